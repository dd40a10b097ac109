/*
 * Checks an archive editor that opens a zip package from bytes, lets entries be read, replaced or
 * added, and returns the new package from Close(). Results are looked at on two levels:
 * ReadPackage gives order and decoded content, while ReadRaw asks libzip for method, time and
 * compressed data, which shows whether an entry was carried over or written anew.
 * PackageWithStoredEntry supplies input with mixed compression, and coretest::BuildZip supplies
 * input whose header fields are set by hand. Close() ends the use of an archive: a Read() or
 * second Close() after it throws.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <stdexcept>

#include "../ZipFixture.h"
#include "core/Errors.h"
#include "core/io/MemoryStream.h"
#include "core/package/OfficeArchiveSafety.h"
#include "core/zip/ZipUpdateArchive.h"
#include "support/PackageBuilder.h"

namespace marlune::core::zip {
namespace {

using testsupport::BuildPackage;
using testsupport::ReadPackage;

// Holds an entry as the archive records it. Comparing stored is stricter than comparing content,
// since data compressed again can inflate to the same text and still differ here.
struct RawEntry {
  int method = -1;
  time_t mtime = 0;
  std::string stored;  // the entry's data as it stands in the archive
};

RawEntry ReadRaw(const std::string& bytes, const std::string& name) {
  zip_error_t error;
  zip_error_init(&error);
  // The source borrows bytes without copying or freeing them, so the string must stay alive until
  // zip_discard. Once the open succeeds, the archive owns the source.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  if (archive == nullptr) throw std::runtime_error("not an archive");
  zip_stat_t st;
  if (zip_stat(archive, name.c_str(), 0, &st) < 0) throw std::runtime_error("no entry " + name);
  RawEntry raw{st.comp_method, st.mtime, std::string(st.comp_size, '\0')};
  // ZIP_FL_COMPRESSED hands out the data without inflating it, so the amount to read is comp_size
  // and not the entry's full size.
  zip_file_t* file = zip_fopen(archive, name.c_str(), ZIP_FL_COMPRESSED);
  zip_fread(file, raw.stored.data(), st.comp_size);
  zip_fclose(file);
  zip_discard(archive);
  return raw;
}

// A package whose second entry is stored without compression, as some
// generators write pictures.
std::string PackageWithStoredEntry(const std::string& storedContent) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
  // zip_close gives up the archive's reference to the source. This extra one keeps the finished
  // buffer readable afterwards, until zip_source_free below releases it.
  zip_source_keep(source);
  zip_t* archive = zip_open_from_source(source, ZIP_TRUNCATE, &error);
  const std::string first = "<a>first entry, deflated at level 1</a><a>first entry, deflated</a>";
  // libzip reads the entry data only in zip_close, so first and storedContent must both live until
  // then.
  zip_int64_t i =
      zip_file_add(archive, "a.xml", zip_source_buffer(archive, first.data(), first.size(), 0), 0);
  // A level of 1 helps tell copied data from data deflated again, which may come out different at
  // another level.
  zip_set_file_compression(archive, i, ZIP_CM_DEFLATE, 1);
  // A DOS date is packed as years since 1980 << 9 | month << 5 | day, so 0x0021 is 1 January 1980,
  // and time 0 is midnight. Without this, libzip would stamp the entry with the current time.
  zip_file_set_dostime(archive, i, 0, 0x0021, 0);
  i = zip_file_add(archive, "b.bin",
                   zip_source_buffer(archive, storedContent.data(), storedContent.size(), 0), 0);
  zip_set_file_compression(archive, i, ZIP_CM_STORE, 0);
  zip_file_set_dostime(archive, i, 0, 0x0021, 0);
  zip_close(archive);
  zip_stat_t st;
  // The finished archive now sits in the buffer source, whose size tells how much to allocate
  // before reading it back.
  zip_source_open(source);
  zip_source_stat(source, &st);
  std::string bytes(st.size, '\0');
  zip_source_read(source, bytes.data(), st.size);
  zip_source_close(source);
  zip_source_free(source);
  return bytes;
}

// The order matters: tests look up word/document.xml at index 1 and word/styles.xml at index 2 of
// the written package.
const std::vector<std::pair<std::string, std::string>> kEntries = {
    {"[Content_Types].xml", "<Types/>"},
    {"word/document.xml", "<doc>old text old text old text</doc>"},
    {"word/styles.xml", "<styles>unchanged unchanged unchanged</styles>"},
};

TEST(ZipUpdateArchive, ListsAndFindsEntriesByExactName) {
  ZipUpdateArchive archive(BuildPackage(kEntries));
  EXPECT_EQ(archive.EntryNames(),
            (std::vector<std::string>{"[Content_Types].xml", "word/document.xml", "word/styles.xml"}));
  EXPECT_TRUE(archive.Contains("word/document.xml"));
  // Names match by full path and exact case, so neither other capitals nor the bare file name
  // finds the entry.
  EXPECT_FALSE(archive.Contains("Word/Document.xml"));
  EXPECT_FALSE(archive.Contains("document.xml"));
  EXPECT_EQ(archive.Read("word/styles.xml"), "<styles>unchanged unchanged unchanged</styles>");
}

TEST(ZipUpdateArchive, WriteKeepsOrderAndUntouchedEntriesByteForByte) {
  const std::string input = BuildPackage(kEntries);
  ZipUpdateArchive archive(input);
  archive.Write("word/document.xml", "<doc>new</doc>");
  // The last argument picks the method: false stores the data as it is, true deflates it. The
  // method checks below rely on this.
  archive.Add("word/media/image1.png", "PNGDATA-PNGDATA-PNGDATA", false);
  archive.Add("word/new.xml", "<new>deflated deflated deflated</new>", true);
  const std::string output = archive.Close();

  const auto entries = ReadPackage(output);
  // A replaced entry keeps its place and added ones follow in the order of the Add() calls, so
  // indexes 0 to 2 are the input's entries and 3 and 4 the new ones.
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[0].first, "[Content_Types].xml");
  EXPECT_EQ(entries[1], (std::pair<std::string, std::string>{"word/document.xml", "<doc>new</doc>"}));
  EXPECT_EQ(entries[2].first, "word/styles.xml");
  EXPECT_EQ(entries[3].first, "word/media/image1.png");
  EXPECT_EQ(entries[4].second, "<new>deflated deflated deflated</new>");

  // These two were neither read nor written, so even their compressed bytes must match the input.
  for (const char* name : {"[Content_Types].xml", "word/styles.xml"}) {
    EXPECT_EQ(ReadRaw(output, name).stored, ReadRaw(input, name).stored) << name;
  }
  EXPECT_EQ(ReadRaw(output, "word/document.xml").method, ZIP_CM_DEFLATE);
  EXPECT_EQ(ReadRaw(output, "word/media/image1.png").method, ZIP_CM_STORE);
  EXPECT_EQ(ReadRaw(output, "word/new.xml").method, ZIP_CM_DEFLATE);
  // Written entries carry the fixed 1980-01-01 time the fixture's entries have, not the clock's.
  const time_t fixedTime = ReadRaw(input, "word/styles.xml").mtime;
  for (const char* name : {"word/document.xml", "word/media/image1.png", "word/new.xml"}) {
    EXPECT_EQ(ReadRaw(output, name).mtime, fixedTime) << name;
  }
}

TEST(ZipUpdateArchive, UntouchedEntriesWithTheUtf8NameFlagStayConsistent) {
  // Some generators flag even ASCII names as UTF-8. libzip rewrites the
  // central records of such entries without the flag; their local headers
  // must follow, or the package opener refuses the merged package.
  // The entries before the first written one are what libzip keeps in place.
  const std::string input =
      coretest::BuildZip({{"[Content_Types].xml", "<Types/>", true, 0x0800},
                          {"word/media/big.bin", std::string(40000, 'x'), false, 0x0800},
                          {"word/document.xml", "<doc>old</doc>", true, 0x0800}})
          .Bytes;
  ZipUpdateArchive archive(input);
  archive.Write("word/document.xml", "<doc>new</doc>");
  const std::string bytes = archive.Close();
  MemoryStream output(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));

  std::vector<ZipCentralDirectoryRecord> records;
  ASSERT_TRUE(
      OfficeArchiveSafety::ScanZipCentralDirectory(output, output.Length(), 10, {}, &records).IsValid);
  ASSERT_EQ(records.size(), 3u);
  // The scan only lists the central records. This step checks each one against the entry's own
  // data in the stream, where a local header left with a different flag would be refused.
  for (const ZipCentralDirectoryRecord& record : records) {
    EXPECT_NO_THROW(OfficeArchiveSafety::ValidateEntryPayload(output, record)) << record.FileNameBytes;
  }
  EXPECT_EQ(ReadPackage(bytes)[1].second, std::string(40000, 'x'));
}

TEST(ZipUpdateArchive, EntryReadButNotWrittenIsStoredAgainDeflated) {
  const std::string content(2000, 'x');
  const std::string input = PackageWithStoredEntry(content);
  ZipUpdateArchive archive(input);
  // Reading alone is enough to change how an entry is saved: b.bin comes in stored and goes out
  // deflated, with content and time kept. Two thousand equal characters are sure to shrink, so the
  // size check below holds.
  EXPECT_EQ(archive.Read("b.bin"), content);
  const std::string output = archive.Close();

  const RawEntry reRead = ReadRaw(output, "b.bin");
  EXPECT_EQ(reRead.method, ZIP_CM_DEFLATE);
  EXPECT_LT(reRead.stored.size(), content.size());
  EXPECT_EQ(ReadPackage(output)[1].second, content);
  EXPECT_EQ(reRead.mtime, ReadRaw(input, "b.bin").mtime);
  // The entry never opened keeps its level-1 data.
  EXPECT_EQ(ReadRaw(output, "a.xml").stored, ReadRaw(input, "a.xml").stored);
}

TEST(ZipUpdateArchive, ReadSeesWrittenContent) {
  ZipUpdateArchive archive(BuildPackage(kEntries));
  archive.Write("word/document.xml", "<doc>first</doc>");
  archive.Write("word/document.xml", "<doc>second</doc>");
  // The second Write() replaces the first, and both the open archive and the closed package must
  // show only the last content.
  EXPECT_EQ(archive.Read("word/document.xml"), "<doc>second</doc>");
  EXPECT_EQ(ReadPackage(archive.Close())[1].second, "<doc>second</doc>");
}

TEST(ZipUpdateArchive, WritingTheLastEntry) {
  // libzip keeps the leading, unchanged part of the archive by reference here
  // and later frees it: the working copy must be libzip's to free.
  const std::string input = testsupport::MinimalDocx("<a/>");
  std::string output;
  {
    // The inner block destroys the archive before output is examined, so the freeing described
    // above happens within the test and output has to stand on its own.
    ZipUpdateArchive archive(input);
    archive.Read("word/document.xml");
    archive.Write("word/document.xml", "<b/>");
    output = archive.Close();
  }
  EXPECT_EQ(ReadPackage(output)[2], (std::pair<std::string, std::string>{"word/document.xml", "<b/>"}));
  EXPECT_EQ(ReadRaw(output, "_rels/.rels").stored, ReadRaw(input, "_rels/.rels").stored);
}

TEST(ZipUpdateArchive, SameInputGivesSameBytes) {
  const std::string input = PackageWithStoredEntry(std::string(500, 'y'));
  // One run covers an entry read and saved again, a replaced entry and a new stored one. Any of
  // them taking its time from the clock could make two runs differ.
  const auto run = [&] {
    ZipUpdateArchive archive(input);
    archive.Read("b.bin");
    archive.Write("a.xml", "<a>changed</a>");
    archive.Add("c.png", "PNG", false);
    return archive.Close();
  };
  const std::string first = run();
  EXPECT_EQ(first, run());
}

TEST(ZipUpdateArchive, CallersBytesAreNotWritten) {
  const std::string input = BuildPackage(kEntries);
  // Kept apart from input, so that an edit made in place in the caller's buffer would show as a
  // difference.
  const std::string copy = input;
  ZipUpdateArchive archive(input);
  archive.Write("word/document.xml", "<doc/>");
  archive.Close();
  EXPECT_EQ(input, copy);
}

TEST(ZipUpdateArchive, DamagedArchivesAreInvalidData) {
  const std::string package = BuildPackage(kEntries);
  // Without an archive comment, the end of central directory record is the last 22 bytes. Cutting
  // it off leaves the entries whole but gives a reader no starting point to find them.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"three bytes", "PK\x03"},
      {"a PDF", "%PDF-1.7\n1 0 obj\n<<>>\nendobj\n"},
      {"cut short", package.substr(0, package.size() / 2)},
      {"no central directory", package.substr(0, package.size() - 22)},
  };
  for (const auto& [label, bytes] : cases) {
    // The damage must be noticed by the constructor, before any entry is asked for.
    EXPECT_THROW(ZipUpdateArchive archive(bytes), InvalidDataError) << label;
  }
}

TEST(ZipUpdateArchive, CrcMismatchIsInvalidData) {
  const std::string content = "stored content that the checksum covers";
  std::string bytes = PackageWithStoredEntry(content);
  // The entry is stored, so its text stands unchanged in the archive and a plain search finds it.
  // Changing the r of "stored" keeps all sizes right and breaks only the checksum.
  const auto at = bytes.find(content);
  ASSERT_NE(at, std::string::npos);
  bytes[at + 3] = 'X';
  // Opening still succeeds, because the checksum is compared only when the entry is read.
  ZipUpdateArchive archive(bytes);
  EXPECT_THROW(archive.Read("b.bin"), InvalidDataError);
}

// An entry's declared size bounds its read: one declaring more than the
// archive allows is refused before inflating, and a stream running past
// what its headers declare (a bomb behind lying sizes) is cut off there.
TEST(ZipUpdateArchive, DeclaredSizesBoundTheRead) {
  const std::string content(100'000, ' ');
  // SizeLimit names the expected error: true for SizeLimitExceededError, false for
  // InvalidDataError.
  const struct {
    const char* Label;
    std::uint32_t Declared;
    bool SizeLimit;
  } cases[] = {
      {"declared beyond the bound", static_cast<std::uint32_t>(ZipUpdateArchive::kMaxEntryBytes) + 1, true},
      {"declared smaller than the data", 4'096, false},
  };
  for (const auto& c : cases) {
    coretest::BuiltZip zip =
        coretest::BuildZip({{.Name = "word/document.xml", .Content = content, .Deflate = true}});
    // The uncompressed size is at offset 22 of a local header and offset 24 of a central record.
    // Both are patched to the same value, so the headers agree with each other and only the data
    // contradicts them, as with 4,096 declared for 100,000 bytes.
    coretest::Put32(zip.Bytes, zip.LocalHeaders[0] + 22, c.Declared);
    coretest::Put32(zip.Bytes, zip.CentralHeaders[0] + 24, c.Declared);
    ZipUpdateArchive archive(zip.Bytes);
    // Each handler checks the flag, so the wrong one of the two errors fails the case just as a
    // completed read does.
    try {
      archive.Read("word/document.xml");
      ADD_FAILURE() << c.Label << ": read";
    } catch (const SizeLimitExceededError& error) {
      EXPECT_TRUE(c.SizeLimit) << c.Label << ": " << error.what();
    } catch (const InvalidDataError& error) {
      EXPECT_FALSE(c.SizeLimit) << c.Label << ": " << error.what();
    }
  }
}

// Mistakes by the caller have their own error types: an unknown name for Read() or Write(), a name
// already present for Add(). The refused calls leave the archive usable, since Close() still
// succeeds after them.
TEST(ZipUpdateArchive, MisuseIsNotInvalidData) {
  ZipUpdateArchive archive(BuildPackage(kEntries));
  EXPECT_THROW(archive.Read("missing.xml"), InvalidOperationError);
  EXPECT_THROW(archive.Write("missing.xml", "x"), InvalidOperationError);
  EXPECT_THROW(archive.Add("word/styles.xml", "x", true), InvalidOperationError);
  archive.Close();
  EXPECT_THROW(archive.Read("word/styles.xml"), ObjectDisposedError);
  EXPECT_THROW(archive.Close(), ObjectDisposedError);
}

}  // namespace
}  // namespace marlune::core::zip
