/*
 * Assembles small PDF files from stored objects and compares the bytes with values worked out by
 * hand. Objects of known length go into a PdfObjectStore, and PdfFileAssembler writes header,
 * objects, cross-reference table and trailer, either as a returned string or into a stream. The
 * file identifier is a hash of the bytes before the table, so the tests recompute it, compare it
 * between runs, or feed it in through a hashing stream. A store is assembled several times in some
 * tests, which relies on assembly leaving its objects in place.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/crypto/Sha256.h"
#include "core/io/MemoryStream.h"
#include "pdf/model/saving/PdfPipelineHashingStream.h"
#include "pdf/writer/PdfFileAssembler.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"

namespace marlune::pdf {
namespace {

// An object of exactly `length` bytes.
std::string ObjectOfLength(std::int32_t number, std::size_t length) {
  // The filler takes what header and suffix leave over: for object 3 at 25 bytes, 8 + 8 are fixed
  // and 9 are 'x'. A length below the fixed part would wrap the unsigned subtraction, so callers
  // must ask for at least 16 bytes with a one-digit number.
  std::string bytes = std::to_string(number) + " 0 obj\n";
  const std::string suffix = "\nendobj\n";
  bytes.append(length - bytes.size() - suffix.size(), 'x');
  return bytes + suffix;
}

// The header is 15 bytes long, so objects of 40, 60 and 25 bytes start at 15, 55 and 115, and the
// table starts at 140. Changing one length moves the later offsets and the startxref value.
TEST(WriterFileAssembler, WritesOffsetsTrailerAndIdentifier) {
  PdfObjectStore store(1 << 20);
  store.Add(ObjectOfLength(1, 40));
  store.Add(ObjectOfLength(2, 60));
  store.Add(ObjectOfLength(3, 25));
  PdfFileAssemblyBufferEvidence evidence;
  const std::string file =
      PdfFileAssembler::AssembleWithEvidence(store, 3, evidence, {}, 1 << 20, PdfFileVersion::Pdf17, 0);
  EXPECT_EQ(file.substr(0, 15), "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n");
  // The first match is the table itself; the "startxref" line holds the same letters but comes
  // after it.
  const std::size_t xref = file.find("xref\n");
  ASSERT_EQ(xref, 140u);
  // The identifier is the first 16 bytes of the SHA-256 over everything before the table. The
  // trailer that carries it lies outside the hashed range, so the value does not depend on itself.
  const core::crypto::Sha256::Digest digest =
      core::crypto::Sha256::Hash(std::string_view(file).substr(0, xref));
  const std::string id =
      PdfSyntaxEscaper::HexString(std::string_view(reinterpret_cast<const char*>(digest.data()), 16));
  EXPECT_EQ(file.substr(xref),
            "xref\n0 4\n0000000000 65535 f \n0000000015 00000 n \n0000000055 00000 n \n0000000115 00000 n \n"
            "trailer\n<< /Size 4 /Root 3 0 R /ID [" +
                id + " " + id + "] >>\nstartxref\n140\n%%EOF\n");
  EXPECT_EQ(evidence.LargestObjectBytes, 60);
  EXPECT_FALSE(evidence.UsedSpillStorage);

  core::MemoryStream stream;
  // The stream form takes the info object before the root object, here 2 and then 3, and returns
  // the number of bytes written. In the string form above the info number is 0, which leaves /Info
  // out of the trailer.
  const std::int64_t written = PdfFileAssembler::AssembleWithEvidence(stream, store, evidence, {}, 1 << 20,
                                                                      PdfFileVersion::Pdf17, 2, 3);
  const std::string streamed(stream.Bytes().begin(), stream.Bytes().end());
  EXPECT_EQ(written, static_cast<std::int64_t>(streamed.size()));
  EXPECT_NE(streamed.find("/Root 3 0 R /Info 2 0 R /ID"), std::string::npos);
}

// A given first identifier leads the pair; trailer entries that are not
// blank stand in place of the /ID entry as they are, blank ones do not.
TEST(WriterFileAssembler, TrailerTakesAFirstIdentifierOrItsOwnEntries) {
  PdfFileAssembler::PdfFileId fileId{};
  fileId.fill(0xAB);
  PdfFileAssembler::PdfFileId first{};
  first.fill(0x01);
  std::string earlierDigits;
  for (int i = 0; i < 16; ++i) earlierDigits += "01";
  const std::vector<std::int64_t> offsets = {0, 15};
  // Fixes all arguments but the two under test: root object 1, table offset 40 and info object 0.
  // Entry 0 of the offsets stands for the free object 0, so object 1 is at 15.
  const auto trailer = [&](const std::optional<PdfFileAssembler::PdfFileId>& firstId,
                           std::string_view entries) {
    return PdfFileAssembler::BuildTrailerBytes(offsets, 1, fileId, 40, 0, {}, firstId, entries);
  };
  std::string ownDigits;
  for (int i = 0; i < 16; ++i) ownDigits += "AB";
  EXPECT_NE(trailer(std::nullopt, {}).find("/Root 1 0 R /ID [<" + ownDigits + "> <" + ownDigits + ">] >>"),
            std::string::npos);
  EXPECT_NE(trailer(first, {}).find("/ID [<" + earlierDigits + "> <" + ownDigits + ">] >>"),
            std::string::npos);
  // The entries win even though a first identifier is given, and their own leading blank separates
  // them from /Root.
  EXPECT_NE(trailer(first, " /Custom 1").find("/Root 1 0 R /Custom 1 >>\nstartxref\n40\n"),
            std::string::npos);
  EXPECT_NE(trailer(std::nullopt, " \n").find("/ID [<" + ownDigits + ">"), std::string::npos);
}

// The identifier read from the save's output hash is the one the assembler
// computes itself; an output hash that has already seen other bytes is not
// used, and the output hash still covers the whole file.
TEST(WriterFileAssembler, IdentifierFromTheOutputHashMatchesItsOwn) {
  // The expected file comes from the string form, without an outside hash. The loop then writes
  // the same store through a hashing stream, once untouched and once after four bytes of other
  // data.
  PdfObjectStore store(1 << 20);
  store.Add(ObjectOfLength(1, 40));
  store.Add(ObjectOfLength(2, 70'000));
  PdfFileAssemblyBufferEvidence evidence;
  const std::string expected =
      PdfFileAssembler::AssembleWithEvidence(store, 2, evidence, {}, 1 << 20, PdfFileVersion::Pdf17, 1);
  for (const std::string_view before : {std::string_view(), std::string_view("junk")}) {
    core::MemoryStream memory;
    PdfPipelineHashingStream hashing(memory);
    hashing.Write({reinterpret_cast<const std::uint8_t*>(before.data()), before.size()});
    // With "junk" already hashed, the running digest no longer describes the file alone, so the
    // assembler has to fall back on its own. The output must equal the prefix plus the expected
    // file, which also means that offsets count from the start of the file and not from the start
    // of the stream.
    PdfFileAssembler::AssembleWithEvidence(hashing, store, evidence, {}, 1 << 20, PdfFileVersion::Pdf17, 1, 2,
                                           &hashing);
    const std::string written(memory.Bytes().begin(), memory.Bytes().end());
    EXPECT_EQ(written, std::string(before) + expected) << before;
    // Taking the identifier halfway must not end the running hash: the final digest covers the
    // prefix, the table and the trailer too.
    EXPECT_EQ(hashing.Complete(std::nullopt).Sha256(),
              core::crypto::Sha256::ToLowerHex(core::crypto::Sha256::Hash(written)));
  }
}

TEST(WriterFileAssembler, IdentifierFollowsObjectBytes) {
  // Both fills give objects of equal length, so the offsets stay the same and a difference after
  // "/ID" can only come from the identifier. Two runs with the same fill must agree, so nothing
  // such as the time may enter it.
  auto assemble = [](char fill) {
    PdfObjectStore store(1 << 20);
    store.Add("1 0 obj\n<< /A (" + std::string(1, fill) + ") >>\nendobj\n");
    PdfFileAssemblyBufferEvidence evidence;
    const std::string file =
        PdfFileAssembler::AssembleWithEvidence(store, 1, evidence, {}, 0, PdfFileVersion::Pdf20, 0);
    return file.substr(file.find("/ID"));
  };
  EXPECT_EQ(assemble('a'), assemble('a'));
  EXPECT_NE(assemble('a'), assemble('b'));
}

TEST(WriterFileAssembler, RefusesBadVersionsAndLimits) {
  PdfObjectStore store(0);
  PdfFileAssemblyBufferEvidence evidence;
  core::MemoryStream stream;
  // The cast does not check the number, so the assembler has to reject it itself. The limit of 0
  // in this call is a legal value, as the test above assembles with it; -1 in the next call is
  // not.
  EXPECT_THROW(PdfFileAssembler::AssembleWithEvidence(stream, store, evidence, {}, 0,
                                                      static_cast<PdfFileVersion>(5), 0, 1),
               core::ArgumentOutOfRangeError);
  EXPECT_THROW(
      PdfFileAssembler::AssembleWithEvidence(stream, store, evidence, {}, -1, PdfFileVersion::Pdf14, 0, 1),
      core::ArgumentOutOfRangeError);
  // A required version above the current one raises it, here from 1.4 to 1.6.
  EXPECT_EQ(PdfFileVersions::RequireAtLeast(PdfFileVersion::Pdf14, PdfFileVersion::Pdf16),
            PdfFileVersion::Pdf16);
}

}  // namespace
}  // namespace marlune::pdf
