/*
 * Tests how candidate font files for a family are found: the bounded walk of a user's font folder,
 * the comparison of file names with a family key, the cloud font folders with their alias index,
 * and the family keys read from name tables. Most tests lay out a small tree in a TempFolder, run
 * one search on it and compare the file names or keys that come back. The fonts written here carry
 * a name table and nothing else, or are just the text "x" where the content should not matter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "FontDiscoveryFixture.h"
#include "core/fonts/discovery/OfficeCloudFontFiles.h"
#include "core/fonts/discovery/OfficeFontNameMetadata.h"
#include "core/fonts/discovery/OfficeTrueTypeFont.h"
#include "core/fonts/discovery/SystemFontMetadataIndex.h"

namespace marlune::core::fonts {
namespace font_discovery_locator_test {
namespace {

namespace fs = std::filesystem;
using fonttest::BuildNameTable;
using fonttest::NameRecord;
using fonttest::TempFolder;
using fonttest::Utf16Be;
using fonttest::WindowsName;
using fonttest::WriteFile;
using testing::Contains;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

std::vector<std::string> FileNames(const std::vector<fs::path>& paths) {
  std::vector<std::string> names;
  for (const fs::path& path : paths) names.push_back(path.filename().string());
  return names;
}

// A font with a name table alone is enough for code that reads family names, and it leaves the
// choice of records to the test.
std::string NamedOnly(const std::vector<NameRecord>& records) {
  return fonttest::BuildSfnt({{"name", BuildNameTable(records)}});
}

TEST(FontDiscoveryLocatorTest, UserFolderWalkIsBreadthFirstAndBounded) {
  TempFolder temp;
  // A missing root is still returned as the single entry, so callers cannot take a listed folder
  // for an existing one.
  EXPECT_THAT(OfficeTrueTypeFont::EnumerateUserFontDirectories(temp.Path() / "missing"),
              ElementsAre(temp.Path() / "missing"));
  fs::path deep = temp.Path() / "deep";
  for (int depth = 1; depth <= 10; ++depth) deep /= "d" + std::to_string(depth);
  fs::create_directories(deep);
  fs::create_directory(temp.Path() / "deep" / "d1" / "b");
  const std::vector<fs::path> folders =
      OfficeTrueTypeFont::EnumerateUserFontDirectories(temp.Path() / "deep");
  // The chain goes down to d10, but d9 and d10 lie beyond the depth limit: nine folders from
  // "deep" to d8, plus b, make 10.
  ASSERT_EQ(folders.size(), 10u);  // depths 0 to 8 and the sibling b
  // Breadth first means that b, a sibling of d2, comes before anything deeper: deep, d1, b, d2 and
  // so on. A depth-first walk that went down d2 last or first could not also end on d8 with b in
  // third place by rule.
  EXPECT_EQ(folders[2].filename(), "b");
  EXPECT_EQ(folders.back().filename(), "d8");

  for (int i = 0; i < 600; ++i) fs::create_directories(temp.Path() / "wide" / std::to_string(i));
  // There are 601 folders with the root. The cap of 512 includes the root, so 511 of the 600
  // children are returned.
  EXPECT_EQ(OfficeTrueTypeFont::EnumerateUserFontDirectories(temp.Path() / "wide").size(), 512u);
}

TEST(FontDiscoveryLocatorTest, FileNamesThatMayBelongToAFamily) {
  // The cases agree with a prefix test in both directions: "calibril" begins the family key, and
  // "arialbd" begins with one. The test is coarse by design of its inputs, as "arialnova" passes
  // for "arial" although it names another family, and an empty family key accepts any file.
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"calibril", "calibrilight", true},
      {"calibrili", "calibrilight", true},
      {"arial", "arial", true},
      {"arialbd", "arial", true},
      {"arialnova", "arial", true},
      {"times", "arial", false},
      {"anything", "", true},
  };
  for (const auto& [file, family, expected] : cases) {
    EXPECT_EQ(OfficeTrueTypeFont::IsCandidateFileKey(file, family), expected) << file << " " << family;
  }
}

TEST(FontDiscoveryLocatorTest, CloudFamilyFoldersThenTheAliasIndex) {
  TempFolder temp;
  const fs::path root = temp.Path() / "CloudFonts";
  // The folder name reduces to the key "segoeui", and that alone selects its files: their content
  // is no font, so no name could be read from it. The extension decides which of them are listed,
  // whatever its letter case.
  WriteFile(root / "Segoe-UI" / "a.ttf", "x");
  WriteFile(root / "Segoe-UI" / "b.OTF", "x");
  WriteFile(root / "Segoe-UI" / "c.txt", "x");
  // This folder's name says nothing about the family, so the file can be found just through its
  // name records. Having name ids 1 and 16, it answers to both "cloudsans" and "cloud".
  WriteFile(root / "f123" / "cloud.ttf",
            NamedOnly({WindowsName(1, u"Cloud Sans"), WindowsName(16, u"Cloud")}));
  WriteFile(root / "f124" / "gone.ttf", NamedOnly({WindowsName(1, u"Cloud Sans")}));

  EXPECT_THAT(FileNames(OfficeCloudFontFiles::EnumerateFamilyFiles(root, "segoeui")),
              ElementsAre("a.ttf", "b.OTF"));
  EXPECT_THAT(FileNames(OfficeCloudFontFiles::EnumerateFamilyFiles(root, "cloudsans")),
              ElementsAre("cloud.ttf", "gone.ttf"));
  EXPECT_THAT(FileNames(OfficeCloudFontFiles::GetAliasFiles(root, "cloud")), ElementsAre("cloud.ttf"));
  fs::remove(root / "f124" / "gone.ttf");  // the index still lists it, the answer does not
  EXPECT_THAT(FileNames(OfficeCloudFontFiles::GetAliasFiles(root, "cloudsans")), ElementsAre("cloud.ttf"));
  EXPECT_TRUE(OfficeCloudFontFiles::GetFamilyFiles("segoeui").empty());  // no cloud cache on this system
}

TEST(FontDiscoveryLocatorTest, FamilyKeysOfFontFiles) {
  TempFolder temp;
  // Writes the bytes under the given name and reads the keys back from disk, so the extension goes
  // through the reader as well.
  const auto keysOf = [&](const std::string& name, const std::string& bytes) {
    WriteFile(temp.Path() / name, bytes);
    return OfficeFontNameMetadata::ReadFamilyKeys(temp.Path() / name);
  };
  // Name ids 1 and 16 supply keys and id 4 does not. The platform 1 record is read as single-byte
  // text. The last record holds three bytes, which cannot be whole UTF-16 units, and adds no key.
  const std::string plain =
      NamedOnly({WindowsName(1, u" Noto Sans "), WindowsName(16, u"Noto"), WindowsName(4, u"Not Read"),
                 NameRecord{1, 0, 0, 1, "Mac Name"}, NameRecord{3, 1, 0x409, 1, "odd"}});
  EXPECT_THAT(keysOf("plain.ttf", plain), ElementsAre("macname", "noto", "notosans"));
  // The keys of both faces are merged into one sorted list.
  EXPECT_THAT(keysOf("pair.ttc", fonttest::BuildCollection({plain, NamedOnly({WindowsName(1, u"Second")})})),
              ElementsAre("macname", "noto", "notosans", "second"));
  // The 65 faces share one valid name table, so it is the number of faces that makes the file
  // yield no keys, not damage to a face.
  EXPECT_TRUE(keysOf("many.ttc",
                     fonttest::BuildCollectionSharingNameTable(65, BuildNameTable({WindowsName(1, u"X")})))
                  .empty());
  std::vector<NameRecord> large;
  // Each record adds 12 bytes and 440 bytes of text. With the "Big" record and the 6-byte header
  // the table comes to 271,224 bytes, just past the limit. The filler uses name id 4, which is not
  // a family name.
  for (int i = 0; i < 600; ++i) large.push_back(WindowsName(4, std::u16string(220, u'x')));
  large.push_back(WindowsName(1, u"Big"));
  EXPECT_TRUE(keysOf("large.ttf", NamedOnly(large)).empty());  // a name table above 262,144 bytes
  // The name table starts at byte 28, so a cut at 40 leaves its 6-byte header and half of the
  // first record.
  EXPECT_TRUE(keysOf("short.ttf", plain.substr(0, 40)).empty());
  EXPECT_TRUE(OfficeFontNameMetadata::ReadFamilyKeys(temp.Path() / "missing.ttf").empty());
}

}  // namespace
}  // namespace font_discovery_locator_test
}  // namespace marlune::core::fonts
