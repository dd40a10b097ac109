/*
 * Checks the font search from the bottom up: single name tables first, then whole font files and
 * collections, then an index built over folders of such files. Fonts are made in memory by the
 * fixture's builders and written under a temporary folder, so the expected names, scores and
 * counts follow from the input in each test. Only the last test looks at the fonts installed on
 * the machine, through the shared index, and it skips itself when Liberation Sans is absent.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <vector>

#include "FontDiscoveryFixture.h"
#include "core/fonts/discovery/FontFamilyKey.h"
#include "core/fonts/discovery/SystemFontMetadataIndex.h"
#include "core/fonts/discovery/SystemFontNameMetadataReader.h"
#include "core/fonts/discovery/TrueTypeNameTableReader.h"

namespace marlune::core::fonts {
namespace {

namespace fs = std::filesystem;
using fonttest::BuildNamedFont;
using fonttest::BuildNameTable;
using fonttest::NameRecord;
using fonttest::TempFolder;
using fonttest::Utf16Be;
using fonttest::WindowsName;
using fonttest::WriteFile;
using testing::ElementsAre;

std::optional<TrueTypeNameMetadata> ReadTable(const std::string& table) {
  // The span only borrows the string's bytes, so the string has to outlive the call. Offset 0 and
  // the full size say that the buffer holds nothing but the name table.
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(table.data()), table.size());
  return TryReadTrueTypeNameTable(bytes, 0, bytes.size());
}

// Drops the folders, which differ from run to run, but keeps order and repeats. An ElementsAre on
// the result therefore still checks the order in which the index answers and that no file comes
// twice.
std::vector<std::string> FileNames(const std::vector<fs::path>& paths) {
  std::vector<std::string> names;
  for (const fs::path& path : paths) names.push_back(path.filename().string());
  return names;
}

TEST(SystemFontIndexTest, NameTableKeepsTheBestScoredValue) {
  // The fields are platform, encoding, language, name id and the raw string bytes. Id 1 is the
  // family, 2 the subfamily, 4 the full name and 6 the PostScript name.
  const NameRecord mac{1, 0, 0, 1, "Arial Mac"};
  const NameRecord unicode{0, 3, 0, 1, Utf16Be(u"Arial Unicode")};
  const NameRecord britishEnglish{3, 1, 0x0809, 1, Utf16Be(u"Arial GB")};
  const NameRecord turkish{3, 1, 0x041F, 1, Utf16Be(u"Arial TR")};
  // Three bytes cannot be whole UTF-16 units. This is one of just two id 4 records here, so
  // dropping both leaves the face without a full name.
  const NameRecord oddLength{3, 1, 0x0409, 4, "abc"};
  const NameRecord macRoman1{1, 1, 0, 4, "Full Mac"};
  const std::optional<TrueTypeNameMetadata> metadata = ReadTable(
      BuildNameTable({mac, unicode, turkish, britishEnglish, oddLength, macRoman1,
                      WindowsName(1, std::u16string_view(u"\0 Arial \0", 9)), WindowsName(1, u"ARIAL"),
                      WindowsName(2, u"Bold"), WindowsName(3, u"unique id"), WindowsName(6, u"  ")}));
  ASSERT_TRUE(metadata);
  ASSERT_TRUE(metadata->familyName);
  EXPECT_EQ(metadata->familyName->value, "Arial");  // NULs then white space trimmed; the first 50 stays
  // The family records score 10, 30, 20, 40, 50 and 50 in table order. The second 50, "ARIAL",
  // does not displace the first, so a later record must score strictly higher to win.
  EXPECT_EQ(metadata->familyName->score, 50);
  EXPECT_EQ(metadata->subfamilyName->value, "Bold");
  EXPECT_FALSE(metadata->fullName);        // odd UTF-16 length and Mac encoding 1 are ignored
  EXPECT_FALSE(metadata->postScriptName);  // blank
  // "ARIAL" differs from "Arial" by case alone and is left out here, while the aliases below keep
  // both spellings. Subfamily and unique id appear in neither list.
  EXPECT_THAT(metadata->familyNames,
              ElementsAre("Arial Mac", "Arial Unicode", "Arial TR", "Arial GB", "Arial"));
  EXPECT_THAT(metadata->aliases,
              ElementsAre("Arial Mac", "Arial Unicode", "Arial TR", "Arial GB", "Arial", "ARIAL"));
  // No full name survived, so the face name is put together from the best family and the best
  // subfamily.
  EXPECT_THAT(metadata->GetFaceNames(), ElementsAre("Arial Bold"));
}

// On platform 3, US English (0x0409) ranks above British English, and that above Turkish. A
// platform 0 name at 30 falls between the last two, so it beats a Turkish Windows name but loses
// to an English one.
TEST(SystemFontIndexTest, NameValueScores) {
  EXPECT_EQ(GetNameValueScore(3, 0x0409), 50);
  EXPECT_EQ(GetNameValueScore(3, 0x0809), 40);
  EXPECT_EQ(GetNameValueScore(3, 0x041F), 20);
  EXPECT_EQ(GetNameValueScore(0, 0), 30);
  EXPECT_EQ(GetNameValueScore(1, 0), 10);
}

TEST(SystemFontIndexTest, NameTableBudgetsAndDamage) {
  std::vector<NameRecord> many;
  // The two letters come from the remainder and the quotient by 26, so no pair repeats within 200
  // names: 0 gives "Face Aa", 27 gives "Face Bb" and 199 gives "Face Rh".
  for (int i = 0; i < 200; ++i)
    many.push_back(
        WindowsName(4, u"Face " + std::u16string(1, u'A' + i % 26) + std::u16string(1, u'a' + i / 26)));
  EXPECT_FALSE(ReadTable(BuildNameTable(many)));  // 200 distinct aliases

  std::string truncated = BuildNameTable({WindowsName(1, u"Arial")});
  // Removes one UTF-16 unit from the end of the table. The reader must give no metadata at all,
  // not a shortened family name.
  truncated.resize(truncated.size() - 2);
  EXPECT_FALSE(ReadTable(truncated));

  std::vector<NameRecord> large;
  // One name takes 30,000 bytes as UTF-16, which still fits a record's 16-bit length, so it takes
  // several records to reach a large total.
  for (int i = 0; i < 5; ++i) large.push_back({3, 1, 0x0409, 2, Utf16Be(std::u16string(15'000, u'x'))});
  EXPECT_FALSE(ReadTable(BuildNameTable(large)));  // 150,000 string bytes

  std::string header = BuildNameTable({});
  // Bytes 2 and 3 of the header are the big-endian record count, so this sets its low byte.
  header[3] = 10;  // ten records declared, none present
  EXPECT_FALSE(ReadTable(header));
}

TEST(SystemFontIndexTest, CombineFamilyAndSubfamily) {
  const auto value = [](const char* text) {
    return std::optional<TrueTypeNameValue>(TrueTypeNameValue{text, 50});
  };
  // "regular" adds nothing to the family name, even in lower case, whereas other styles are
  // appended after a space.
  EXPECT_EQ(CombineFamilyAndSubfamily(value("Arial"), value("regular")), "Arial");
  EXPECT_EQ(CombineFamilyAndSubfamily(value("Arial"), value("Bold Italic")), "Arial Bold Italic");
  EXPECT_EQ(CombineFamilyAndSubfamily(value("Arial"), std::nullopt), "Arial");
  // A blank family gives no name, even with a usable subfamily; otherwise the face would be called
  // just "Bold".
  EXPECT_EQ(CombineFamilyAndSubfamily(value(" "), value("Bold")), std::nullopt);
}

TEST(SystemFontIndexTest, FileReadingOfFacesAndCollections) {
  TempFolder temp;
  const std::string sharedName = BuildNameTable({WindowsName(1, u"Shared Face")});
  WriteFile(temp.Path() / "four.ttc", fonttest::BuildCollectionSharingNameTable(4, sharedName));
  WriteFile(temp.Path() / "many.ttc", fonttest::BuildCollectionSharingNameTable(257, sharedName));
  // Eleven bytes, one short of the 12-byte header that starts an sfnt file.
  WriteFile(temp.Path() / "tiny.ttf", "0123456789a");
  WriteFile(temp.Path() / "plain.ttf", BuildNamedFont(u"Plain Sans"));
  std::string noName = fonttest::BuildSfnt({{"OS/2", fonttest::BuildOs2Table(400, 0)}});
  WriteFile(temp.Path() / "noname.ttf", noName);

  const auto four = TryReadSystemFontNameMetadata(temp.Path() / "four.ttc");
  ASSERT_TRUE(four);
  EXPECT_EQ(four->faces.size(), 4u);
  EXPECT_TRUE(four->complete);
  // Too many faces, too few bytes, no name table and no file all end the same way: an empty
  // result, with no exception for the caller to handle.
  EXPECT_FALSE(TryReadSystemFontNameMetadata(temp.Path() / "many.ttc"));
  EXPECT_FALSE(TryReadSystemFontNameMetadata(temp.Path() / "tiny.ttf"));
  EXPECT_FALSE(TryReadSystemFontNameMetadata(temp.Path() / "noname.ttf"));
  EXPECT_FALSE(TryReadSystemFontNameMetadata(temp.Path() / "missing.ttf"));
  const auto plain = TryReadSystemFontNameMetadata(temp.Path() / "plain.ttf");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->faces.at(0).familyName->value, "Plain Sans");

  // A second face declaring the shared table with another length drops out.
  std::string mismatched = fonttest::BuildCollectionSharingNameTable(2, sharedName);
  // Offset of the second face's table length: 12 bytes of collection header, two 4-byte face
  // offsets, 28 for the first face (12-byte header and one 16-byte table record), 12 for the
  // second header, then 12 for the record's tag, checksum and offset. That makes 72.
  const std::size_t secondLength = 12 + 8 + 12 + 28 + 12;
  // The length is big-endian, so byte 3 is its lowest; the second face now declares the table one
  // byte shorter than the first does.
  mismatched[secondLength + 3] = static_cast<char>(mismatched[secondLength + 3] - 1);
  WriteFile(temp.Path() / "mismatched.ttc", mismatched);
  const auto partial = TryReadSystemFontNameMetadata(temp.Path() / "mismatched.ttc");
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->faces.size(), 1u);
  EXPECT_FALSE(partial->complete);
}

TEST(SystemFontIndexTest, IndexFindsFilesByTheirNamesThenByFilePrefixes) {
  TempFolder temp;
  const fs::path root = temp.Path();
  WriteFile(root / "a" / "unrelated-name.ttf", BuildNamedFont(u"Times New Roman"));
  WriteFile(root / "b" / "timesbd.ttf", BuildNamedFont(u"Times New Roman", u"Bold", 700));
  WriteFile(root / "c" / "times.ttf", "not a font at all, just bytes");
  // Forty bytes end inside the table directory, after the 12-byte header and one and a half
  // 16-byte records.
  WriteFile(root / "c" / "broken.ttf", BuildNamedFont(u"Broken").substr(0, 40));
  WriteFile(root / "c" / "courbi.ttf", "x");

  const SystemFontMetadataIndex index = SystemFontMetadataIndex::Build({root});
  EXPECT_EQ(index.Paths().size(), 5u);
  // times.ttf is missing although its file name fits, because file-name prefixes are used only
  // when no font declares the key.
  EXPECT_THAT(FileNames(index.Find("timesnewroman")), ElementsAre("timesbd.ttf", "unrelated-name.ttf"));
  EXPECT_THAT(FileNames(index.Find(NormalizeFamilyKey("Times New Roman Bold"))), ElementsAre("timesbd.ttf"));
  EXPECT_THAT(FileNames(index.Find("timesnewromanbold")), ElementsAre("timesbd.ttf"));
  // No font here declares Courier New, so the answer comes from the file name courbi.ttf, even
  // though its content is no font.
  EXPECT_THAT(FileNames(index.Find("couriernew")), ElementsAre("courbi.ttf"));
  EXPECT_THAT(FileNames(index.Find("times")), ElementsAre("times.ttf", "timesbd.ttf"));
  // A damaged file adds no names; only the file-name fallback finds it.
  EXPECT_THAT(FileNames(index.Find("broken")), ElementsAre("broken.ttf"));
  EXPECT_TRUE(index.Find("").empty());
  // A folder reached from two roots is walked twice, yet each key lists a file once.
  const SystemFontMetadataIndex twice = SystemFontMetadataIndex::Build({root, root / "b"});
  // The five files under the root, plus timesbd.ttf once more through folder b.
  EXPECT_EQ(twice.Paths().size(), 6u);
  EXPECT_THAT(FileNames(twice.Find("timesnewroman")), ElementsAre("timesbd.ttf", "unrelated-name.ttf"));

  // Lookups answer from memory: the folder is gone, the answers stay.
  fs::remove_all(root / "a");
  EXPECT_THAT(FileNames(index.Find("timesnewroman")), ElementsAre("timesbd.ttf", "unrelated-name.ttf"));
}

TEST(SystemFontIndexTest, IndexHoldsTheFirst8192FilesInAStableOrder) {
  TempFolder temp;
  const std::string font = BuildNamedFont(u"Dummy Sans");
  // One file past the limit: the last one is left out. (Under Wine each new
  // file of a large folder costs more than the one before.)
  for (int i = 0; i <= static_cast<int>(SystemFontMetadataIndex::kMaxIndexedFiles); ++i) {
    char name[16];
    // Zero padding makes name order equal number order, so the file left out is known to be
    // f08192.ttf.
    std::snprintf(name, sizeof name, "f%05d.ttf", i);
    WriteFile(temp.Path() / name, i % 2 == 0 ? std::string_view(font) : std::string_view("dummy"));
  }
  const SystemFontMetadataIndex first = SystemFontMetadataIndex::Build({temp.Path()});
  ASSERT_EQ(first.Paths().size(), SystemFontMetadataIndex::kMaxIndexedFiles);
  EXPECT_EQ(first.Paths().back().filename(), "f08191.ttf");
  // Even numbers hold the real font: 4,096 of them lie in 0 to 8191. The file past the limit is
  // even too, so letting it in would make 4,097.
  EXPECT_EQ(first.Find("dummysans").size(), 4'096u);
  const SystemFontMetadataIndex second = SystemFontMetadataIndex::Build({temp.Path()});
  // The order must not depend on which worker finishes a file first.
  EXPECT_EQ(first.Paths(), second.Paths());
  EXPECT_EQ(first.Find("dummysans"), second.Find("dummysans"));
}

TEST(SystemFontIndexTest, WorkerCountIsCapped) {
  EXPECT_GE(SystemFontMetadataIndex::BuildWorkerCount(), 1u);
  EXPECT_LE(SystemFontMetadataIndex::BuildWorkerCount(), 4u);
}

TEST(SystemFontIndexTest, SharedIndexFindsTheInstalledFamilies) {
  const SystemFontMetadataIndex& index = SystemFontMetadataIndex::Shared();
  EXPECT_EQ(&index, &SystemFontMetadataIndex::Shared());
  const std::vector<fs::path> liberation = index.Find("liberationsans");
  if (liberation.empty()) GTEST_SKIP() << "Liberation Sans is not installed";
  // The same files may be installed under two roots (under Wine: the Windows
  // font folder and the Linux one), but no path is listed twice.
  EXPECT_EQ(std::set<fs::path>(liberation.begin(), liberation.end()).size(), liberation.size());
  const std::vector<std::string> names = FileNames(liberation);
  EXPECT_THAT(std::set<std::string>(names.begin(), names.end()),
              ElementsAre("LiberationSans-Bold.ttf", "LiberationSans-BoldItalic.ttf",
                          "LiberationSans-Italic.ttf", "LiberationSans-Regular.ttf"));
  // Each also passes on an empty list, so the emptiness check is what makes a failed lookup show.
  EXPECT_THAT(FileNames(index.Find("liberationsansbold")),
              testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each("LiberationSans-Bold.ttf")));
  // Once Liberation Sans is found, these three families must be installed too; a missing one fails
  // the test instead of skipping it.
  EXPECT_THAT(FileNames(index.Find("carlito")), testing::Contains("Carlito-Regular.ttf"));
  EXPECT_THAT(FileNames(index.Find("caladea")), testing::Contains("Caladea-Regular.ttf"));
  EXPECT_THAT(FileNames(index.Find("dejavusans")), testing::Contains("DejaVuSans.ttf"));
}

}  // namespace
}  // namespace marlune::core::fonts
