/*
 * Checks the scan of a ZIP archive's central directory and the later comparison of one entry's
 * local header, payload bounds and data descriptor with its central record. Tests build an archive
 * in memory, change single fields through recorded offsets, scan it and compare the exact message.
 * The scan returns its verdict as a result object, while bad arguments, cancellation and a stream
 * that ends early are raised as exceptions. Records gathered by a scan are the input of the
 * payload check, so they belong with the bytes they came from. The corpus test runs both steps
 * over real documents and compares checksums.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <functional>

#include "../TestStreams.h"
#include "../ZipFixture.h"
#include "core/Errors.h"
#include "core/io/MemoryStream.h"
#include "core/package/OfficeArchiveSafety.h"
#include "support/SharedData.h"

namespace marlune::core {
namespace {

using namespace coretest;
using Patch = std::function<void(BuiltZip&)>;

// One below 65,535, the largest value of the classic 16-bit count, so an archive whose count field
// is saturated is over this limit.
constexpr std::int64_t kOpenerLimit = 65'534;

MemoryStream StreamOf(const std::string& bytes) {
  return MemoryStream(Bytes(bytes));
}

// Records stays empty when the scan ran without a record list.
struct Scanned {
  ZipCentralDirectoryScanResult Result;
  std::vector<ZipCentralDirectoryRecord> Records;
};

// Scans the whole byte string as one archive. Without a record list the scan only counts the
// entries, which also leaves out some checks on each member.
Scanned ScanBytes(const std::string& bytes, std::int64_t entryLimit = kOpenerLimit, bool withRecords = true) {
  MemoryStream stream = StreamOf(bytes);
  Scanned scanned;
  scanned.Result = OfficeArchiveSafety::ScanZipCentralDirectory(stream, stream.Length(), entryLimit, {},
                                                                withRecords ? &scanned.Records : nullptr);
  // The scan must put the stream back where it started, whether it accepts the archive or not.
  EXPECT_EQ(stream.Position(), 0);
  return scanned;
}

// The scan's message, or "valid".
std::string ScanOutcome(const std::string& bytes, bool withRecords = true) {
  // Turns a scan into one string for the tables. Going over the limit is a third outcome: IsValid
  // is still true, but the archive was not walked to its end.
  const Scanned scanned = ScanBytes(bytes, kOpenerLimit, withRecords);
  if (scanned.Result.IsValid) {
    EXPECT_FALSE(scanned.Result.Error.has_value());
    return scanned.Result.EntryLimitExceeded ? "over the limit" : "valid";
  }
  // A refused archive reports no entries, even when some headers were read before the error.
  EXPECT_EQ(scanned.Result.EntryCount, 0);
  return scanned.Result.Error.value_or("(no message)");
}

// zip is a copy, so the patch does not touch the caller's archive. An empty Patch has to be
// skipped, as calling an empty std::function throws.
BuiltZip Patched(BuiltZip zip, const Patch& patch) {
  if (patch) patch(zip);
  return zip;
}

// ValidateEntryPayload on the first entry: its message, or "valid" when the
// returned data start holds the entry's content.
std::string PayloadOutcome(const BuiltZip& zip, const std::string& content,
                           const std::function<void(ZipCentralDirectoryRecord&)>& editRecord = {}) {
  Scanned scanned = ScanBytes(zip.Bytes);
  // The prefix keeps a scan failure from being mistaken for a payload message.
  if (!scanned.Result.IsValid || scanned.Records.empty())
    return "scan: " + scanned.Result.Error.value_or("?");
  ZipCentralDirectoryRecord record = scanned.Records[0];
  // Changes the record but not the bytes. This reaches mismatches that a scan would not hand out,
  // such as a negative position.
  if (editRecord) editRecord(record);
  MemoryStream stream = StreamOf(zip.Bytes);
  try {
    const std::int64_t dataStart = OfficeArchiveSafety::ValidateEntryPayload(stream, record);
    // Cuts the data at the returned start, so a start that is off shows up as different content.
    const std::string data = zip.Bytes.substr(static_cast<std::size_t>(dataStart),
                                              static_cast<std::size_t>(record.CompressedSize));
    // Method 8 is deflate. The other supported method is 0, stored, whose bytes are the content
    // itself.
    const std::string expanded = record.CompressionMethod == 8
                                     ? Inflate(data, static_cast<std::size_t>(record.UncompressedSize))
                                     : data;
    return expanded == content ? "valid" : "wrong data start";
  } catch (const InvalidDataError& error) {
    return error.what();
  }
}

const std::string kNotFound = "The ZIP end-of-central-directory record was not found.";

TEST(OfficeArchiveSafety, AcceptsSoundArchivesAndDescribesTheirEntries) {
  // 3,000 equal characters shrink under deflate, so compressed and expanded sizes that were
  // swapped would be noticed.
  const std::string xml(3'000, 'x');
  const BuiltZip zip =
      BuildZip({{.Name = "a.txt", .Content = "hello"},
                {.Name = "word/document.xml", .Content = xml, .Deflate = true, .Flags = 0x0800}});
  const Scanned scanned = ScanBytes(zip.Bytes);
  EXPECT_TRUE(scanned.Result.IsValid);
  EXPECT_FALSE(scanned.Result.EntryLimitExceeded);
  EXPECT_EQ(scanned.Result.EntryCount, 2);
  ASSERT_EQ(scanned.Records.size(), 2u);
  const ZipCentralDirectoryRecord& document = scanned.Records[1];
  EXPECT_EQ(document.FileNameBytes, "word/document.xml");
  EXPECT_EQ(document.CompressionMethod, 8);
  EXPECT_EQ(document.Flags, 0x0800);
  EXPECT_EQ(document.UncompressedSize, 3'000);
  EXPECT_EQ(document.CompressedSize, static_cast<std::int64_t>(Deflate(xml).size()));
  EXPECT_EQ(document.LocalHeaderPosition, static_cast<std::int64_t>(zip.LocalHeaders[1]));
  // This is the start of the whole directory, not of this entry's own header, although the entry
  // is the second one. The payload check uses it as the upper bound for local data.
  EXPECT_EQ(document.CentralDirectoryPosition, static_cast<std::int64_t>(zip.CentralStart));
  EXPECT_EQ(document.LastWriteDate, 0x21);
  EXPECT_FALSE(document.HasZip64Extra);
  EXPECT_EQ(PayloadOutcome(zip, "hello"), "valid");

  // Without records nothing but the count comes back.
  EXPECT_EQ(ScanBytes(zip.Bytes, kOpenerLimit, false).Result.EntryCount, 2);

  // An archive without entries is just an end record, and it is accepted.
  const Scanned empty = ScanBytes(BuildZip({}).Bytes);
  EXPECT_TRUE(empty.Result.IsValid);
  EXPECT_EQ(empty.Result.EntryCount, 0);
}

TEST(OfficeArchiveSafety, FindsTheEndRecordOrRefuses) {
  const std::string empty = BuildZip({}).Bytes;
  // 22 bytes is the fixed size of an end record, so dropping one byte leaves too few to hold it.
  ASSERT_EQ(empty.size(), 22u);
  std::string shortComment = BuildZip({}, {.Comment = "abc"}).Bytes;
  // Offset 20 holds the comment length: 5 is declared where 3 bytes follow, so the record would
  // end two bytes past the archive.
  Put16(shortComment, 20, 5);
  // An ordinary comment is accepted. One that contains the end signature is refused, because a
  // reader searching backwards would meet that signature first.
  const struct {
    const char* name;
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"21 bytes", empty.substr(1), kNotFound},
      {"no signature", std::string(200, 'j'), kNotFound},
      {"comment shorter than declared", shortComment, kNotFound},
      {"comment", BuildZip({{}}, {.Comment = "made by a test"}).Bytes, "valid"},
      {"comment holding the end signature", BuildZip({{}}, {.Comment = "x" + Le32(0x06054b50) + "y"}).Bytes,
       "The ZIP comment contains another end-of-central-directory signature."},
      // A whole second end record in the comment: the first one is consistent,
      // the second would be too.
      {"comment holding a second end record", BuildZip({{}}, {.Comment = empty}).Bytes,
       "The ZIP comment contains another end-of-central-directory signature."},
  };
  for (const auto& c : cases) EXPECT_EQ(ScanOutcome(c.bytes), c.expected) << c.name;
}

TEST(OfficeArchiveSafety, ArchiveStartsAtTheStreamPosition) {
  const BuiltZip zip = BuildZip({{.Name = "a.txt", .Content = "hello"}, {.Name = "b.txt", .Content = "bye"}});
  const std::string junk(100, 'J');
  // The archive sits between 100 foreign bytes and 8 trailing ones, so reading from offset 0 or up
  // to the end of the stream would go wrong.
  MemoryStream stream = StreamOf(junk + zip.Bytes + "trailing");
  stream.Seek(100);
  std::vector<ZipCentralDirectoryRecord> records;
  // The length covers the archive alone, counted from the current position.
  const auto result = OfficeArchiveSafety::ScanZipCentralDirectory(
      stream, static_cast<std::int64_t>(zip.Bytes.size()), kOpenerLimit, {}, &records);
  EXPECT_TRUE(result.IsValid);
  EXPECT_EQ(result.EntryCount, 2);
  EXPECT_EQ(stream.Position(), 100);
  ASSERT_EQ(records.size(), 2u);
  // Offsets inside the archive count from its own start, while a record holds absolute stream
  // positions, hence the added 100.
  EXPECT_EQ(records[1].LocalHeaderPosition, 100 + static_cast<std::int64_t>(zip.LocalHeaders[1]));
  EXPECT_EQ(records[1].CentralDirectoryPosition, 100 + static_cast<std::int64_t>(zip.CentralStart));
  // The data begins after the 30 fixed bytes of the local header and the 5 bytes of b.txt.
  EXPECT_EQ(OfficeArchiveSafety::ValidateEntryPayload(stream, records[1]),
            100 + static_cast<std::int64_t>(zip.LocalHeaders[1]) + 30 + 5);
}

TEST(OfficeArchiveSafety, EntryLimits) {
  // The classic total decides before anything else is checked.
  BuiltZip damaged = BuildZip({{}, {}, {}});
  // Points the directory far beyond the archive. With three declared entries and a limit of 2 the
  // scan stops before it looks at that offset.
  Put32(damaged.Bytes, damaged.End + 16, 0x7FFFFFF0);
  const Scanned overTotal = ScanBytes(damaged.Bytes, 2);
  EXPECT_TRUE(overTotal.Result.IsValid);
  EXPECT_TRUE(overTotal.Result.EntryLimitExceeded);
  EXPECT_EQ(overTotal.Result.EntryCount, 3);

  // One entry declared, two headers present: the walk stops at the second.
  BuiltZip understated = BuildZip({{.Name = "a"}, {.Name = "b"}});
  // The counts for this disk and for the whole archive have to change together, since a difference
  // would be refused as a multi-disk archive.
  Put16(understated.Bytes, understated.End + 8, 1);
  Put16(understated.Bytes, understated.End + 10, 1);
  const Scanned overCount = ScanBytes(understated.Bytes, 1);
  EXPECT_TRUE(overCount.Result.EntryLimitExceeded);
  // The entry that breaks the limit is counted but not recorded, so EntryCount is one more than
  // the size of Records.
  EXPECT_EQ(overCount.Result.EntryCount, 2);
  ASSERT_EQ(overCount.Records.size(), 1u);
  EXPECT_EQ(overCount.Records[0].FileNameBytes, "a");
  // With the larger limit the walk reaches the end, and the wrong count itself becomes the error.
  EXPECT_EQ(ScanOutcome(understated.Bytes), "The ZIP central directory declares 1 entries but contains 2.");
}

TEST(OfficeArchiveSafety, SaturatedClassicCountWithoutZip64) {
  // The count field is 0xFFFF, which could also be a mask for a ZIP64 value. Here it is the true
  // number, and there is no ZIP64 structure.
  const BuiltZip full = BuildZip(std::vector<FixtureEntry>(65'535, FixtureEntry{.Name = "a", .Content = ""}));
  // A count equal to the limit is still within it. The scan after this one has a limit one lower
  // and is over by one.
  const Scanned valid = ScanBytes(full.Bytes, 65'535, false);
  EXPECT_TRUE(valid.Result.IsValid);
  EXPECT_FALSE(valid.Result.EntryLimitExceeded);
  EXPECT_EQ(valid.Result.EntryCount, 65'535);
  const Scanned opener = ScanBytes(full.Bytes, kOpenerLimit, false);
  EXPECT_TRUE(opener.Result.EntryLimitExceeded);
  EXPECT_EQ(opener.Result.EntryCount, 65'535);

  // A locator signature anywhere before the end record, here inside an
  // entry's data.
  const std::string signature = Le32(0x07064b50);
  // The entry's data starts 35 bytes in; 81,883 puts the signature across
  // the first chunk boundary of the search.
  for (const std::size_t at : {std::size_t{0}, std::size_t{81'883}}) {
    // For the second position the signature runs from 35 + 81,883 = 81,918 to 81,921 and so
    // straddles offset 81,920. A search that treated chunks separately would miss it.
    BuiltZip hidden = BuildZip({{.Content = std::string(at, 'x') + signature + "tail"}});
    Put16(hidden.Bytes, hidden.End + 8, 0xFFFF);
    Put16(hidden.Bytes, hidden.End + 10, 0xFFFF);
    // The limit of 65,535 lets the saturated count pass, so the search for a locator is reached.
    EXPECT_EQ(ScanBytes(hidden.Bytes, 65'535).Result.Error,
              "A saturated classic ZIP count has an earlier ZIP64 locator that readers may follow.")
        << at;
  }
}

TEST(OfficeArchiveSafety, ClassicFieldsThatNeedZip64OrMoreDisks) {
  const std::string masked =
      "A masked ZIP end-of-central-directory field requires a ZIP64 locator immediately before it.";
  const std::string multiDisk = "Multi-disk ZIP packages are not supported.";
  // A field at its maximum says that the real value is in a ZIP64 record, and none is there. A
  // disk number of 1 is an ordinary value and fails as a second disk instead. In the last row this
  // disk claims 2 entries against a total of 1.
  const struct {
    const char* name;
    std::size_t field;  // offset in the end record
    // Selects a 4-byte write. The other fields have 2 bytes, and a wide write would spill into the
    // next field.
    bool wide;
    std::uint32_t value;
    std::string expected;
  } cases[] = {
      {"size masked", 12, true, 0xFFFFFFFF, masked},
      {"offset masked", 16, true, 0xFFFFFFFF, masked},
      {"disk saturated", 4, false, 0xFFFF, masked},
      {"directory disk saturated", 6, false, 0xFFFF, masked},
      {"second disk", 4, false, 1, multiDisk},
      {"directory on another disk", 6, false, 1, multiDisk},
      {"entries on this disk differ", 8, false, 2, multiDisk},
  };
  for (const auto& c : cases) {
    // A fresh archive for each row keeps the patches from adding up.
    BuiltZip zip = BuildZip({{}});
    if (c.wide) {
      Put32(zip.Bytes, zip.End + c.field, c.value);
    } else {
      Put16(zip.Bytes, zip.End + c.field, static_cast<std::uint16_t>(c.value));
    }
    EXPECT_EQ(ScanOutcome(zip.Bytes), c.expected) << c.name;
  }
}

TEST(OfficeArchiveSafety, ReadsZip64Records) {
  const std::string content(500, 'z');
  // With false the classic fields are masked and the values must come from the ZIP64 record. With
  // true both places hold real values, which have to agree.
  for (const bool keepClassic : {false, true}) {
    SCOPED_TRACE(keepClassic);
    const BuiltZip zip =
        BuildZip({{.Name = "big.bin", .Content = content, .Deflate = true, .Zip64 = true}, {.Name = "small"}},
                 {.Zip64End = true, .KeepClassicFields = keepClassic});
    const Scanned scanned = ScanBytes(zip.Bytes);
    EXPECT_EQ(scanned.Result.EntryCount, 2);
    ASSERT_EQ(scanned.Records.size(), 2u);
    // The flag belongs to the entry: the second one has no ZIP64 extra, although the archive as a
    // whole ends in a ZIP64 record.
    EXPECT_TRUE(scanned.Records[0].HasZip64Extra);
    EXPECT_FALSE(scanned.Records[1].HasZip64Extra);
    EXPECT_EQ(scanned.Records[0].UncompressedSize, 500);
    EXPECT_EQ(scanned.Records[0].LocalHeaderPosition, 0);
    EXPECT_EQ(PayloadOutcome(zip, content), "valid");
  }
}

TEST(OfficeArchiveSafety, RefusesInconsistentZip64Records) {
  const std::string multiDisk = "Multi-disk ZIP64 packages are not supported.";
  const std::string inconsistent = "The ZIP64 central-directory structure is inconsistent.";
  const std::string malformed = "The ZIP64 central directory is malformed.";
  const std::string disagrees =
      "The ZIP64 directory disagrees with the classic end-of-central-directory fields.";
  // Each row breaks one thing in an otherwise valid archive. The record's size field counts the
  // bytes after itself, 56 - 4 - 8 = 44 for the smallest record, so 43 is too small. The directory
  // that runs into the record is one byte longer than the distance between their starts.
  const struct {
    const char* name;
    // Real classic values are needed to provoke a disagreement in the total or the size, since a
    // masked field defers to the ZIP64 one.
    bool keepClassic;
    // A patch may also insert bytes. The offsets stored in the BuiltZip are then out of date, so
    // only Bytes is used after patching.
    Patch patch;
    std::string expected;
  } cases[] = {
      {"locator on disk 1", false, [](BuiltZip& z) { Put32(z.Bytes, z.Locator + 4, 1); }, multiDisk},
      {"two disks", false, [](BuiltZip& z) { Put32(z.Bytes, z.Locator + 16, 2); }, multiDisk},
      {"record past the end", false, [](BuiltZip& z) { Put64(z.Bytes, z.Locator + 8, z.Bytes.size()); },
       "The ZIP64 end-of-central-directory record exceeds the package bounds."},
      {"record offset at a local header", false, [](BuiltZip& z) { Put64(z.Bytes, z.Locator + 8, 0); },
       "The ZIP64 end-of-central-directory record was not found at its declared offset."},
      {"record size below 44", false, [](BuiltZip& z) { Put64(z.Bytes, z.Zip64Record + 4, 43); },
       "The ZIP64 end-of-central-directory record has invalid bounds."},
      {"record size past the end", false, [](BuiltZip& z) { Put64(z.Bytes, z.Zip64Record + 4, 1'000); },
       "The ZIP64 end-of-central-directory record has invalid bounds."},
      {"gap before the locator", false, [](BuiltZip& z) { z.Bytes.insert(z.Locator, "gap!"); }, inconsistent},
      {"directory after the record", false,
       [](BuiltZip& z) { Put64(z.Bytes, z.Zip64Record + 48, z.Zip64Record + 1); }, inconsistent},
      {"directory running into the record", false,
       [](BuiltZip& z) { Put64(z.Bytes, z.Zip64Record + 40, z.Zip64Record - z.CentralStart + 1); },
       inconsistent},
      {"ZIP64 disk 1", false, [](BuiltZip& z) { Put32(z.Bytes, z.Zip64Record + 16, 1); }, malformed},
      {"ZIP64 directory disk 1", false, [](BuiltZip& z) { Put32(z.Bytes, z.Zip64Record + 20, 1); },
       malformed},
      {"ZIP64 entries on this disk differ", false, [](BuiltZip& z) { Put64(z.Bytes, z.Zip64Record + 24, 2); },
       malformed},
      {"classic total differs", true, [](BuiltZip& z) { Put16(z.Bytes, z.End + 10, 2); }, disagrees},
      {"classic size differs", true, [](BuiltZip& z) { Put32(z.Bytes, z.End + 12, 1); }, disagrees},
      {"classic disk 1 beside a masked size", false, [](BuiltZip& z) { Put16(z.Bytes, z.End + 4, 1); },
       disagrees},
  };
  for (const auto& c : cases) {
    const BuiltZip zip =
        Patched(BuildZip({{.Zip64 = true}}, {.Zip64End = true, .KeepClassicFields = c.keepClassic}), c.patch);
    EXPECT_EQ(ScanOutcome(zip.Bytes), c.expected) << c.name;
  }
}

TEST(OfficeArchiveSafety, WalksTheCentralDirectoryStrictly) {
  // A complete digital-signature record: the signature, a 2-byte length of 2 and two bytes of
  // data. One such record may end the directory.
  const std::string digitalSignature = Le32(0x05054b50) + Le16(2) + "sg";
  // Between the directory start and the end record of a one-entry archive lies exactly one file
  // header, which a row below places after a signature record.
  const std::string centralCopy = [] {
    const BuiltZip one = BuildZip({{}});
    return one.Bytes.substr(one.CentralStart, one.End - one.CentralStart);
  }();
  const struct {
    const char* name;
    // AfterCentral adds bytes behind the file headers but inside the declared directory size, so
    // the walk meets them as the next record. ABCD read as a little-endian number gives
    // 0x44434241.
    FixtureOptions options;
    // Offsets count from the start of a record. In the end record 12 is the directory size and 16
    // its start; in a file header 24 is the expanded size, 28 the name length and 34 the disk
    // number.
    Patch patch;
    std::string expected;
  } cases[] = {
      {"directory past the archive",
       {},
       [](BuiltZip& z) { Put32(z.Bytes, z.End + 16, z.End + 100); },
       "The ZIP central-directory bounds exceed the package."},
      {"directory over the end record",
       {},
       [](BuiltZip& z) { Put32(z.Bytes, z.End + 12, z.End - z.CentralStart + 10); },
       "The ZIP central directory must precede its end record."},
      {"two stray bytes",
       {.AfterCentral = "xy"},
       {},
       "The ZIP central directory ends inside a record signature."},
      {"stray signature",
       {.AfterCentral = "ABCD"},
       {},
       "The ZIP central directory contains unexpected signature 0x44434241."},
      {"digital signature", {.AfterCentral = digitalSignature}, {}, "valid"},
      {"two digital signatures",
       {.AfterCentral = digitalSignature + digitalSignature},
       {},
       "The ZIP central directory contains more than one digital-signature record."},
      {"file header after the signature",
       {.AfterCentral = digitalSignature + centralCopy},
       {},
       "The ZIP central directory contains a file header after its digital-signature record."},
      {"digital signature cut short",
       {.AfterCentral = Le32(0x05054b50) + "s"},
       {},
       "The ZIP central-directory digital signature is truncated."},
      {"digital signature data past the directory",
       {.AfterCentral = Le32(0x05054b50) + Le16(10) + "sg"},
       {},
       "The ZIP central-directory digital signature exceeds the declared directory bounds."},
      {"file header cut short",
       {.AfterCentral = Le32(0x02014b50) + "0123456789"},
       {},
       "A ZIP central-directory file header is truncated."},
      {"name past the directory",
       {},
       [](BuiltZip& z) { Put16(z.Bytes, z.CentralHeaders[1] + 28, 200); },
       "A ZIP central-directory file header exceeds the declared directory bounds."},
      {"more entries declared",
       {},
       [](BuiltZip& z) {
         Put16(z.Bytes, z.End + 8, 3);
         Put16(z.Bytes, z.End + 10, 3);
       },
       "The ZIP central directory declares 3 entries but contains 2."},
      {"headers beyond the declared size",
       {},
       [](BuiltZip& z) {
         // Count and size both describe the first header alone and so agree with each other. The
         // second header is left between the declared end of the directory and the end record,
         // where only a look past that end finds it.
         Put16(z.Bytes, z.End + 8, 1);
         Put16(z.Bytes, z.End + 10, 1);
         Put32(z.Bytes, z.End + 12, z.CentralHeaders[1] - z.CentralStart);
       },
       "ZIP central-directory file headers continue beyond the declared directory size."},
      {"member on disk 1",
       {},
       [](BuiltZip& z) { Put16(z.Bytes, z.CentralHeaders[0] + 34, 1); },
       "Invalid or multi-disk ZIP member metadata."},
      {"member disk saturated without ZIP64",
       {},
       [](BuiltZip& z) { Put16(z.Bytes, z.CentralHeaders[0] + 34, 0xFFFF); },
       "Invalid or multi-disk ZIP member metadata."},
      {"member size saturated without ZIP64",
       {},
       [](BuiltZip& z) { Put32(z.Bytes, z.CentralHeaders[0] + 24, 0xFFFFFFFF); },
       "Invalid or multi-disk ZIP member metadata."},
  };
  for (const auto& c : cases) {
    // Two entries are needed, as some rows damage the second header or hide it behind a smaller
    // count.
    const BuiltZip zip = Patched(BuildZip({{.Name = "a"}, {.Name = "b"}}, c.options), c.patch);
    EXPECT_EQ(ScanOutcome(zip.Bytes), c.expected) << c.name;
  }
}

TEST(OfficeArchiveSafety, MemberExtraFieldsAreReadWhenRecordsAreAsked) {
  BuiltZip onDisk1 = BuildZip({{}});
  Put16(onDisk1.Bytes, onDisk1.CentralHeaders[0] + 34, 1);
  // Without a record list this refusal has its own wording. With one, the same damage is reported
  // as invalid member metadata.
  EXPECT_EQ(ScanOutcome(onDisk1.Bytes, false), "Multi-disk ZIP members are not supported.");

  // Extra data is a run of sub-records, each with a 2-byte id, a 2-byte length and that many
  // bytes. Three bytes cannot hold the 4-byte header, a length of 9 with 4 bytes present runs over
  // the end, and id 1, ZIP64, may appear only once.
  const struct {
    const char* name;
    std::string extra;
  } malformed[] = {
      {"three stray bytes", "abc"},
      {"data past the field", Le16(0x5455) + Le16(9) + "1234"},
      {"two ZIP64 sub-records", Le16(1) + Le16(0) + Le16(1) + Le16(0)},
  };
  for (const auto& m : malformed) {
    const BuiltZip zip = BuildZip({{.CentralExtra = m.extra}});
    EXPECT_EQ(ScanOutcome(zip.Bytes, true), "Invalid or multi-disk ZIP member metadata.") << m.name;
    // A scan that only counts does not read the extra fields, so its verdict says nothing about
    // them.
    EXPECT_EQ(ScanOutcome(zip.Bytes, false), "valid") << m.name;
  }
}

TEST(OfficeArchiveSafety, RaisesForArgumentsCancellationAndShortStreams) {
  const std::string bytes = BuildZip({{}}).Bytes;
  TestStream forwardOnly(Bytes(bytes), false);
  try {
    // Length and limit would be acceptable here, so the refusal is about the stream alone.
    OfficeArchiveSafety::ScanZipCentralDirectory(forwardOnly, 10, 1);
    ADD_FAILURE();
  } catch (const ArgumentError& error) {
    EXPECT_STREQ(error.what(), "ZIP central-directory inspection requires a readable seekable stream.");
    EXPECT_EQ(error.ParamName(), "source");
  }
  MemoryStream stream = StreamOf("xyz" + bytes);
  stream.Seek(3);
  // Gives the rejected parameter, or an empty string when the scan ran.
  const auto paramOf = [&](std::int64_t archiveLength, std::int64_t entryLimit) -> std::string {
    try {
      OfficeArchiveSafety::ScanZipCentralDirectory(stream, archiveLength, entryLimit);
    } catch (const ArgumentOutOfRangeError& error) {
      return error.ParamName();
    }
    return "";
  };
  const auto length = static_cast<std::int64_t>(bytes.size());
  EXPECT_EQ(paramOf(-1, 1), "archiveLength");
  // Three bytes lie before the position. One byte more than length would still fit in the whole
  // stream, but not in what remains from there.
  EXPECT_EQ(paramOf(length + 1, 1), "archiveLength");
  EXPECT_EQ(paramOf(length, -1), "entryLimit");
  EXPECT_EQ(paramOf(length, 1), "");

  CancellationSource cancelled;
  cancelled.Cancel();
  EXPECT_THROW(OfficeArchiveSafety::ScanZipCentralDirectory(stream, length, 1, cancelled.Token()),
               OperationCanceledError);
  // The position is also unchanged after an exception.
  EXPECT_EQ(stream.Position(), 3);

  // A stream that claims more bytes than it yields.
  TestStream shrunk(Bytes("xyz" + bytes), true);
  // The reported length has to satisfy the range check on archiveLength: 3 + length + 100 stays
  // below length + 200. The real end, at length + 3, is then found only by reading.
  shrunk.ReportLength(static_cast<std::int64_t>(bytes.size()) + 200);
  shrunk.Seek(3);
  try {
    OfficeArchiveSafety::ScanZipCentralDirectory(shrunk, length + 100, 1);
    ADD_FAILURE();
  } catch (const InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "The ZIP package ended before its declared metadata.");
  }
  EXPECT_EQ(shrunk.Position(), 3);
}

TEST(OfficeArchiveSafety, SupportedFlagsByMethod) {
  // 0x0008 (data descriptor) and 0x0800 (UTF-8 name) are allowed with both methods. 0x0002 and
  // 0x0004 are deflate options and pass with method 8 only. 0x0001, encryption, is refused for
  // both, and methods 12 and 14 are refused even without flags.
  const struct {
    std::uint16_t flags, method;
    bool supported;
  } cases[] = {
      {0x0000, 0, true},  {0x0808, 0, true},  {0x0001, 0, false},  {0x0002, 0, false},  {0x0004, 0, false},
      {0x0000, 8, true},  {0x080E, 8, true},  {0x0004, 8, true},   {0x0001, 8, false},  {0x0010, 8, false},
      {0x0041, 8, false}, {0x2000, 8, false}, {0x0000, 12, false}, {0x0000, 14, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OfficeArchiveSafety::HasSupportedZipFlags(c.flags, c.method), c.supported)
        << std::hex << c.flags << " method " << c.method;
  }
}

TEST(OfficeArchiveSafety, EntryPayloadAgreesWithItsCentralRecord) {
  const std::string unsupported = "ZIP entry uses unsupported compression flags.";
  const std::string outside = "ZIP local header is outside its package bounds.";
  const std::string metadata = "ZIP local and central compression metadata disagree.";
  const std::string payload = "ZIP compressed payload or name is outside its package bounds.";
  const std::string checksums = "ZIP local and central checksums or sizes disagree.";
  const std::string descriptor = "ZIP data descriptor disagrees with its central record.";
  const std::string content = "hello, package";
  const FixtureEntry stored{.Name = "a.txt", .Content = content};
  const FixtureEntry deflated{.Name = "a.txt", .Content = content, .Deflate = true};
  // Takes the entry by value, so a change does not leak into the shared base entries and from
  // there into later rows.
  const auto with = [](FixtureEntry entry, const std::function<void(FixtureEntry&)>& change) {
    change(entry);
    return entry;
  };
  // Makes a patch for one field of the first local header and leaves the central record alone,
  // which creates the disagreement. Offsets count from the header: 6 is flags, 8 method, 14
  // checksum, 18 and 22 the sizes, 26 the name length.
  const auto local = [](std::size_t field, std::uint32_t value, bool wide = false) -> Patch {
    // Captures by value because the patch runs after the outer lambda has returned and its
    // parameters are gone.
    return [=](BuiltZip& z) {
      if (wide) {
        Put32(z.Bytes, z.LocalHeaders[0] + field, value);
      } else {
        Put16(z.Bytes, z.LocalHeaders[0] + field, static_cast<std::uint16_t>(value));
      }
    };
  };
  using Edit = std::function<void(ZipCentralDirectoryRecord&)>;
  // A row can act at three points: entry shapes the archive as it is built, patch changes its
  // bytes before the scan, and edit changes the record after the scan.
  const struct {
    const char* name;
    FixtureEntry entry;
    Patch patch;
    // A local header placed 29 bytes before the directory is one byte short of its fixed 30. For
    // the oversized payload both sizes become 1,000, as unequal sizes in a stored entry are an
    // error of their own.
    Edit edit;
    // Flag 0x0008 promises a descriptor after the data. In the row that sets it without writing
    // one, the directory follows the data at once.
    std::string expected;
  } cases[] = {
      {"stored", stored, {}, {}, "valid"},
      {"deflated", deflated, {}, {}, "valid"},
      {"UTF-8 name flag", with(stored, [](FixtureEntry& e) { e.Flags = 0x0800; }), {}, {}, "valid"},
      {"deflated with bits 1 and 2",
       with(deflated, [](FixtureEntry& e) { e.Flags = 0x0006; }),
       {},
       {},
       "valid"},
      {"encrypted", with(deflated, [](FixtureEntry& e) { e.Flags = 0x0001; }), {}, {}, unsupported},
      {"stored with bit 1", with(stored, [](FixtureEntry& e) { e.Flags = 0x0002; }), {}, {}, unsupported},
      {"stored with bit 2", with(stored, [](FixtureEntry& e) { e.Flags = 0x0004; }), {}, {}, unsupported},
      {"method 12", stored, {}, [](ZipCentralDirectoryRecord& r) { r.CompressionMethod = 12; }, unsupported},
      {"negative local position",
       stored,
       {},
       [](ZipCentralDirectoryRecord& r) { r.LocalHeaderPosition = -1; },
       outside},
      {"local header running into the directory",
       stored,
       {},
       [](ZipCentralDirectoryRecord& r) { r.LocalHeaderPosition = r.CentralDirectoryPosition - 29; },
       outside},
      {"directory beyond the stream",
       stored,
       {},
       [](ZipCentralDirectoryRecord& r) { r.CentralDirectoryPosition = 1'000'000; },
       outside},
      {"local signature", stored, local(0, 0x04034b51, true), {}, metadata},
      {"local flags", stored, local(6, 0x0800), {}, metadata},
      {"local method", stored, local(8, 8), {}, metadata},
      {"local name length", stored, local(26, 4), {}, payload},
      {"compressed size past the directory",
       stored,
       {},
       [](ZipCentralDirectoryRecord& r) { r.CompressedSize = r.UncompressedSize = 1'000; },
       payload},
      {"local name",
       stored,
       [](BuiltZip& z) { z.Bytes[z.LocalHeaders[0] + 30] = 'b'; },
       {},
       "ZIP local and central names disagree."},
      {"stored sizes differ",
       stored,
       {},
       [](ZipCentralDirectoryRecord& r) { --r.UncompressedSize; },
       "A stored ZIP member has inconsistent compressed and expanded sizes."},
      {"local extra cut short",
       with(stored, [](FixtureEntry& e) { e.LocalExtra = "abc"; }),
       {},
       {},
       "ZIP local extra fields are malformed or repeat ZIP64 metadata."},
      {"local extra with two ZIP64 sub-records",
       with(stored, [](FixtureEntry& e) { e.LocalExtra = Le16(1) + Le16(0) + Le16(1) + Le16(0); }),
       {},
       {},
       "ZIP local extra fields are malformed or repeat ZIP64 metadata."},
      {"local CRC", stored, local(14, 0x12345678, true), {}, checksums},
      {"local size", deflated, local(22, 1, true), {}, checksums},
      {"local size saturated without ZIP64", deflated, local(18, 0xFFFFFFFF, true), {}, checksums},
      {"local sizes from ZIP64", with(deflated, [](FixtureEntry& e) { e.Zip64 = true; }), {}, {}, "valid"},
      {"descriptor with signature",
       with(deflated, [](FixtureEntry& e) { e.DataDescriptor = Descriptor::WithSignature; }),
       {},
       {},
       "valid"},
      {"descriptor without signature",
       with(deflated, [](FixtureEntry& e) { e.DataDescriptor = Descriptor::WithoutSignature; }),
       {},
       {},
       "valid"},
      {"ZIP64 descriptor",
       with(deflated,
            [](FixtureEntry& e) {
              // The descriptor of a ZIP64 entry has 8-byte sizes instead of 4-byte ones, and
              // HasZip64Extra in the record decides which form is expected. The last row sets that
              // flag for a classic entry, so its descriptor no longer fits.
              e.Zip64 = true;
              e.DataDescriptor = Descriptor::WithSignature;
            }),
       {},
       {},
       "valid"},
      {"descriptor missing",
       with(stored, [](FixtureEntry& e) { e.Flags = 0x0008; }),
       {},
       {},
       "ZIP data descriptor is missing or truncated."},
      {"descriptor CRC",
       with(deflated, [](FixtureEntry& e) { e.DataDescriptor = Descriptor::WithSignature; }),
       {},
       [](ZipCentralDirectoryRecord& r) { r.Crc32 ^= 1; },
       descriptor},
      {"descriptor in ZIP64 form for a classic entry",
       with(deflated, [](FixtureEntry& e) { e.DataDescriptor = Descriptor::WithoutSignature; }),
       {},
       [](ZipCentralDirectoryRecord& r) { r.HasZip64Extra = true; },
       descriptor},
  };
  for (const auto& c : cases) {
    const BuiltZip zip = Patched(BuildZip({c.entry}), c.patch);
    EXPECT_EQ(PayloadOutcome(zip, content, c.edit), c.expected) << c.name;
  }
}

TEST(OfficeArchiveSafety, AcceptsEveryCorpusPackageAndLocatesItsData) {
  MARLUNE_REQUIRE_SHARED(shared);
  int packages = 0;
  for (const auto& file : std::filesystem::directory_iterator(shared / "corpus" / "docx")) {
    if (file.path().extension() != ".docx") continue;
    SCOPED_TRACE(file.path().filename().string());
    // Counted so that a folder without packages fails at the end instead of passing with nothing
    // checked.
    ++packages;
    const std::string bytes = testsupport::ReadFileBytes(file.path());
    MemoryStream stream = StreamOf(bytes);
    std::vector<ZipCentralDirectoryRecord> records;
    const auto result =
        OfficeArchiveSafety::ScanZipCentralDirectory(stream, stream.Length(), kOpenerLimit, {}, &records);
    ASSERT_TRUE(result.IsValid) << result.Error.value_or("");
    ASSERT_FALSE(result.EntryLimitExceeded);
    // Each counted entry must have a record, so the loop below misses none.
    ASSERT_EQ(records.size(), static_cast<std::size_t>(result.EntryCount));
    for (const ZipCentralDirectoryRecord& record : records) {
      SCOPED_TRACE(record.FileNameBytes);
      if (!OfficeArchiveSafety::HasSupportedZipFlags(record.Flags, record.CompressionMethod)) {
        // Some writers mark stored folder entries with deflate options
        // (0x0802); those packages go to the other opener.
        EXPECT_EQ(record.CompressionMethod, 0);
        // The payload check has to agree with HasSupportedZipFlags and refuse the same entry.
        EXPECT_THROW(OfficeArchiveSafety::ValidateEntryPayload(stream, record), InvalidDataError);
        continue;
      }
      const std::int64_t dataStart = OfficeArchiveSafety::ValidateEntryPayload(stream, record);
      const std::string data =
          bytes.substr(static_cast<std::size_t>(dataStart), static_cast<std::size_t>(record.CompressedSize));
      const std::string content = record.CompressionMethod == 8
                                      ? Inflate(data, static_cast<std::size_t>(record.UncompressedSize))
                                      : data;
      ASSERT_EQ(content.size(), static_cast<std::size_t>(record.UncompressedSize));
      // The checksum covers the expanded content, so a match confirms the data start, the
      // compressed length and the method together.
      EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size())),
                record.Crc32);
    }
  }
  EXPECT_GT(packages, 0);
}

}  // namespace
}  // namespace marlune::core
