/*
 * Builds small OOXML packages as in-memory zip archives and checks how WordZipPackage opens,
 * reads, declines and rewrites them. Each test wraps the archive bytes in a MemoryStream, calls
 * TryOpen on it and treats null as "declined". Flush writes back into that same stream, so a test
 * can compare its bytes before and after and then open it again. Small helpers parse the zip
 * headers by hand, which lets tests compare compressed bytes or plant a false size without going
 * through the code under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/io/MemoryStream.h"
#include "core/zip/ZipUpdateArchive.h"
#include "support/PackageBuilder.h"
#include "word/package/WordZipPackage.h"
#include "word/package/WordZipPartStream.h"

namespace marlune::word {
namespace {

using testsupport::BuildPackage;

// The override spells its folder WORD while the archives use word/, so document.xml gets doc/main
// only if part names are matched without regard to case; otherwise it would fall back to
// application/xml from the Default.
const std::string kTypes =
    "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Default Extension=\"png\" ContentType=\"image/png\"/>"
    "<Override PartName=\"/WORD/document.xml\" ContentType=\"doc/main\"/></Types>";

core::MemoryStream StreamOf(const std::string& bytes) {
  return core::MemoryStream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// Reads a little-endian number by starting at its highest byte: the two bytes 34 12 (hex) give
// 0x1234. The cast to unsigned char matters, since a signed char of 0x80 or above would
// sign-extend and overwrite the higher bits.
std::uint32_t Le(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

// The compressed bytes of one member, found through the central directory.
std::string RawPayload(const std::string& archive, const std::string& name) {
  for (std::size_t p = archive.find("PK\x01\x02"); p != std::string::npos;
       p = archive.find("PK\x01\x02", p + 1)) {
    // The name follows the 46 fixed bytes of a central directory header. Just the first
    // name.size() bytes are compared, so pass a name that no earlier member starts with.
    if (archive.compare(p + 46, name.size(), name) != 0) continue;
    const std::uint32_t size = Le(archive, p + 20, 4);
    const std::uint32_t local = Le(archive, p + 42, 4);
    // The data starts after the 30 fixed bytes of the local header, its name and its extra field.
    // Both lengths come from the local header because its extra field may differ in length from
    // the central one.
    const std::uint32_t start = local + 30 + Le(archive, local + 26, 2) + Le(archive, local + 28, 2);
    return archive.substr(start, size);
  }
  // A missing member gives an empty string, so a caller comparing two payloads must first check
  // that one is not empty, or two misses would count as equal.
  return {};
}

// The attributes are pasted directly behind the xmlns value, so a non-empty rootAttributes has to
// begin with a space.
std::string TypesWith(const std::string& children, const std::string& rootAttributes = "") {
  return "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"" + rootAttributes +
         ">" + children + "</Types>";
}

TEST(WordZipPackage, OpensResolvesContentTypesWithoutCaseAndInflatesOnDemand) {
  auto stream = StreamOf(BuildPackage({{"[Content_Types].xml", kTypes},
                                       {"word/document.xml", "<a>doc</a>"},
                                       {"word/media/IMAGE.PNG", "png"}}));
  // An odd starting position shows that TryOpen finds the archive from wherever the stream stands
  // and puts the position back afterwards.
  stream.Seek(7);
  auto package = WordZipPackage::TryOpen(stream);
  ASSERT_NE(package, nullptr);
  EXPECT_EQ(stream.Position(), 7);
  const auto entries = package->Entries();
  // Three members went in but two entries come out: [Content_Types].xml is used for typing and is
  // not listed as a part.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].contentType, "doc/main");
  EXPECT_EQ(entries[1].contentType, "image/png");
  // Opening has already read the content types, yet the count is still 0; it covers parts, and
  // none has been read so far.
  EXPECT_EQ(package->InflateCount(), 0);
  const auto bytes = package->ReadPart("Word/Document.xml");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "<a>doc</a>");
  EXPECT_TRUE(package->WasInflated("word/document.xml"));
  EXPECT_FALSE(package->WasInflated("word/media/IMAGE.PNG"));
}

// A bounded read inflates no more than it returns, whatever the entry
// declares; a changed part is read from memory the same way.
TEST(WordZipPackage, APrefixReadStopsAtItsBound) {
  const std::string large(200'000, 'x');
  auto stream = StreamOf(BuildPackage({{"[Content_Types].xml", kTypes}, {"word/document.xml", large}}));
  auto package = WordZipPackage::TryOpen(stream);
  ASSERT_NE(package, nullptr);
  EXPECT_EQ(package->ReadPartPrefix("word/document.xml", 5).size(), 5u);
  // A bound above the part's length is no error: asking for 300,000 of 200,000 bytes returns all
  // 200,000.
  EXPECT_EQ(package->ReadPartPrefix("word/document.xml", 300'000).size(), large.size());
  package->OpenPartStream("word/document.xml", WordZipPackage::StreamMode::Open, true);
  EXPECT_EQ(package->ReadPartPrefix("word/document.xml", 7).size(), 7u);
  EXPECT_THROW(package->ReadPartPrefix("word/none.xml", 7), core::InvalidOperationError);
}

TEST(WordZipPackage, DeclinesWhatItDoesNotFullyUnderstand) {
  const std::string doc = "<a/>";
  // Each archive holds one reason to decline: a folder entry, a space or percent escape in a name,
  // a content types member in the wrong case or absent, an unknown root attribute, an override
  // without its leading slash, the same extension declared twice, a part without a type, an
  // element after the root, and two names differing only in case.
  const std::vector<std::vector<std::pair<std::string, std::string>>> cases = {
      {{"[Content_Types].xml", kTypes}, {"word/", ""}, {"word/document.xml", doc}},
      {{"[Content_Types].xml", kTypes}, {"word/my doc.xml", doc}},
      {{"[Content_Types].xml", kTypes}, {"word/a%20b.xml", doc}},
      {{"[content_types].xml", kTypes}, {"word/document.xml", doc}},
      {{"word/document.xml", doc}},
      {{"[Content_Types].xml", TypesWith("<Default Extension=\"xml\" ContentType=\"a/b\"/>", " foo=\"1\"")},
       {"a.xml", doc}},
      {{"[Content_Types].xml", TypesWith("<Override PartName=\"a.xml\" ContentType=\"a/b\"/>")},
       {"a.xml", doc}},
      {{"[Content_Types].xml", TypesWith("<Default Extension=\"xml\" ContentType=\"a/b\"/><Default "
                                         "Extension=\"XML\" ContentType=\"c/d\"/>")},
       {"a.xml", doc}},
      {{"[Content_Types].xml", TypesWith("<Default Extension=\"xml\" ContentType=\"a/b\"/>")},
       {"a.bin", doc}},
      {{"[Content_Types].xml", TypesWith("<Default Extension=\"xml\" ContentType=\"a/b\"/>") + "<x/>"},
       {"a.xml", doc}},
      {{"[Content_Types].xml", kTypes}, {"a.xml", doc}, {"A.XML", doc}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // The trace prints the zero-based index of the failing case, so 3 is the archive with the
    // lower-case [content_types].xml.
    SCOPED_TRACE(i);
    auto stream = StreamOf(BuildPackage(cases[i]));
    EXPECT_EQ(WordZipPackage::TryOpen(stream), nullptr);
    EXPECT_EQ(stream.Position(), 0);
  }
  // Two bytes are too few for any zip record; the answer is null here as well, not an exception.
  auto notZip = StreamOf("PK");
  EXPECT_EQ(WordZipPackage::TryOpen(notZip), nullptr);
}

TEST(WordZipPackage, FlushCopiesUnchangedMembersAndRewritesChangedOnes) {
  const std::string big(5000, 'x');
  const std::string original = BuildPackage(
      {{"[Content_Types].xml", kTypes}, {"word/document.xml", big}, {"word/styles.xml", "<s/>"}});
  auto stream = StreamOf(original);
  auto package = WordZipPackage::TryOpen(stream);
  ASSERT_NE(package, nullptr);
  package->Flush();
  EXPECT_EQ(std::string(stream.Bytes().begin(), stream.Bytes().end()), original);  // no change, untouched

  {
    // Create empties the existing part, hence the length of 0 although styles.xml held <s/>. The
    // inner scope lets go of the stream before Flush runs.
    auto part = package->OpenPartStream("word/styles.xml", WordZipPackage::StreamMode::Create, true);
    EXPECT_EQ(part->Length(), 0);
    const std::string text = "<styles/>";
    part->Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  }
  package->CreatePart("word/new.bin", "application/octet-stream");
  package->Flush();
  const std::string flushed(stream.Bytes().begin(), stream.Bytes().end());
  const auto entries = testsupport::ReadPackage(flushed);
  // Members keep their order and the new part comes last: content types, document, styles,
  // new.bin.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[1].second, big);
  EXPECT_EQ(entries[2].second, "<styles/>");
  EXPECT_EQ(entries[3].first, "word/new.bin");
  // No Default covered the bin extension, so creating the part had to add one. The search pins the
  // exact spelling, including the space before the closing slash.
  EXPECT_NE(entries[0].second.find("<Default Extension=\"bin\" ContentType=\"application/octet-stream\" />"),
            std::string::npos);
  // The unchanged member's compressed bytes are the original ones.
  EXPECT_FALSE(RawPayload(original, "word/document.xml").empty());
  EXPECT_EQ(RawPayload(flushed, "word/document.xml"), RawPayload(original, "word/document.xml"));
  // The flushed archive opens again.
  auto reopened = WordZipPackage::TryOpen(stream);
  ASSERT_NE(reopened, nullptr);
  const auto styles = reopened->ReadPart("word/styles.xml");
  EXPECT_EQ(std::string(styles.begin(), styles.end()), "<styles/>");
}

// Rewrites the uncompressed size one member declares, in both its headers.
std::string WithDeclaredSize(std::string archive, const std::string& name, std::uint32_t size) {
  for (std::size_t p = archive.find("PK\x01\x02"); p != std::string::npos;
       p = archive.find("PK\x01\x02", p + 1)) {
    if (archive.compare(p + 46, name.size(), name) != 0) continue;
    const std::uint32_t local = Le(archive, p + 42, 4);
    for (int i = 0; i < 4; ++i) {
      // The uncompressed size sits at offset 24 of the central header and 22 of the local one,
      // lowest byte first: 2,000,000,000 is 0x77359400 and is stored as 00 94 35 77. Overwriting
      // in place moves no other byte, so the archive's offsets stay valid.
      archive[p + 24 + i] = static_cast<char>(size >> (8 * i));
      archive[local + 22 + i] = static_cast<char>(size >> (8 * i));
    }
  }
  return archive;
}

TEST(WordZipPackage, DeclaredSizesAreOnlyAHint) {
  const std::string text(100'000, 'a');
  const std::string archive = BuildPackage({{"[Content_Types].xml", kTypes}, {"word/document.xml", text}});
  // One size far too small and one far too large: the first must not cut the part short, and the
  // second must not make the read fail. Both return the real 100,000 bytes.
  for (std::uint32_t declared : {1u, 2'000'000'000u}) {
    SCOPED_TRACE(declared);
    auto stream = StreamOf(WithDeclaredSize(archive, "word/document.xml", declared));
    auto package = WordZipPackage::TryOpen(stream);
    ASSERT_NE(package, nullptr);
    const auto bytes = package->ReadPart("word/document.xml");
    EXPECT_EQ(bytes.size(), text.size());
  }
}

TEST(WordZipPackage, PartStreamRules) {
  auto stream = StreamOf(BuildPackage({{"[Content_Types].xml", kTypes}, {"word/document.xml", "abc"}}));
  auto package = WordZipPackage::TryOpen(stream);
  ASSERT_NE(package, nullptr);
  auto readOnly = package->OpenPartStream("word/document.xml", WordZipPackage::StreamMode::Open, false);
  // The reference is valid only while readOnly owns the stream. The cast is unchecked and relies
  // on OpenPartStream returning this type.
  auto& part = static_cast<WordZipPartStream&>(*readOnly);
  EXPECT_EQ(part.Length(), 3);
  try {
    part.SeekFrom(-1, 0);
    // Reached only if the seek did not throw.
    FAIL();
  } catch (const core::IoError& e) {
    EXPECT_STREQ(e.what(), "Cannot seek before the beginning of a package part.");
  }
  EXPECT_THROW(part.SeekFrom(0, 3), core::ArgumentOutOfRangeError);
  // The stream was opened with false as its last argument, so changing the length is refused even
  // though 1 lies within the part.
  EXPECT_THROW(part.SetLength(1), core::NotSupportedError);
  part.Dispose();
  EXPECT_THROW((void)part.Length(), core::ObjectDisposedError);
}

// The changed entries of an update, opened over the original archive, give
// the parts the rewritten archive gives; what the rewritten archive would be
// declined for declines here too.
TEST(WordZipPackage, ChangedEntriesOpenAsTheRewrittenArchive) {
  // Gives styles.xml its own type and drops the override for document.xml, which thereby falls
  // back to application/xml; both kept parts change type while their bytes stay the same.
  const std::string typesWithOverride =
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/word/styles.xml\" ContentType=\"doc/styles\"/></Types>";
  struct Change {
    std::string name;
    std::string content;
    bool added;
  };
  struct Case {
    const char* what;
    std::vector<Change> changes;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"rewritten part", {{"word/document.xml", "<a>merged</a>", false}}, true},
      {"added parts follow",
       {{"word/document.xml", "<a/>", false},
        {"word/media/image1.png", "png", true},
        {"word/extra.xml", "<r/>", true}},
       true},
      {"rewritten content types retype a kept part",
       {{"[Content_Types].xml", typesWithOverride, false}},
       true},
      {"added part without a content type", {{"word/media/image1.gif", "gif", true}}, false},
      {"added part named like a kept one", {{"WORD/Styles.xml", "<s/>", true}}, false},
  };
  const std::string original = BuildPackage(
      {{"[Content_Types].xml", kTypes}, {"word/document.xml", "<a>doc</a>"}, {"word/styles.xml", "<s/>"}});
  for (const Case& c : cases) {
    core::zip::ZipUpdateArchive update(original);
    for (const Change& change : c.changes) {
      if (change.added) {
        update.Add(change.name, change.content, false);
      } else {
        update.Write(change.name, change.content);
      }
    }
    auto originalStream = StreamOf(original);
    // The changed entries are taken before Close() produces the rewritten archive, so both
    // packages describe the same update, one as a layer over the original and one as a finished
    // file.
    auto changed = WordZipPackage::TryOpen(originalStream, update.ChangedEntries());
    auto rewrittenStream = StreamOf(update.Close());
    auto rewritten = WordZipPackage::TryOpen(rewrittenStream);
    ASSERT_EQ(changed != nullptr, c.opens) << c.what;
    ASSERT_EQ(rewritten != nullptr, c.opens) << c.what;
    // Both sides were declined as expected, so there are no packages to compare.
    if (!c.opens) continue;
    const auto entries = rewritten->Entries();
    ASSERT_EQ(changed->Entries().size(), entries.size()) << c.what;
    // Comparing by index checks the order too: added parts must follow the kept ones in both
    // packages.
    for (std::size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(changed->Entries()[i].name, entries[i].name) << c.what;
      EXPECT_EQ(changed->Entries()[i].contentType, entries[i].contentType) << c.what;
      EXPECT_EQ(changed->ReadPart(entries[i].name), rewritten->ReadPart(entries[i].name)) << c.what;
    }
  }
}

TEST(WordZipPackage, ChangedEntriesDeclineAnAddedNameBeyondAscii) {
  const std::string original = BuildPackage({{"[Content_Types].xml", kTypes}, {"word/document.xml", "<a/>"}});
  auto stream = StreamOf(original);
  // The escapes are the UTF-8 bytes of two non-ASCII letters. The png extension has a Default in
  // kTypes, so a missing content type cannot be what causes the decline.
  const std::vector<core::zip::ChangedEntry> changes = {{"word/media/g\xC3\xB6r\xC3\xBC.png", "png", true}};
  EXPECT_EQ(WordZipPackage::TryOpen(stream, changes), nullptr);
  // The same stream opens without the change, which pins the decline on the added name and not on
  // the archive.
  EXPECT_NE(WordZipPackage::TryOpen(stream, {}), nullptr);
}

}  // namespace
}  // namespace marlune::word
