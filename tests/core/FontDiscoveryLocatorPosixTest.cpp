// The candidate folders of a POSIX system: the Linux and macOS folders and the
// user's trees under $HOME.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "FontDiscoveryFixture.h"
#include "FontFixture.h"
#include "PosixHomeOverride.h"
#include "core/fonts/discovery/OfficeCloudFontFiles.h"
#include "core/fonts/discovery/OfficeFontNameMetadata.h"
#include "core/fonts/discovery/OfficeTrueTypeFont.h"
#include "core/fonts/discovery/SystemFontMetadataIndex.h"

namespace marlune::core::fonts {
namespace {

namespace fs = std::filesystem;
using fonttest::HomeOverride;
using fonttest::TempFolder;
using fonttest::WriteFile;
using testing::Contains;
using testing::UnorderedElementsAre;

// Reduces paths to their last component, so that expectations hold wherever the temporary or
// system folder lies.
std::vector<std::string> FileNames(const std::vector<fs::path>& paths) {
  std::vector<std::string> names;
  for (const fs::path& path : paths) names.push_back(path.filename().string());
  return names;
}

// Searches for a family, deletes its file and searches again, so a second answer cannot come from
// reading the disk.
TEST(FontDiscoveryLocatorTest, ASecondFamilySearchReadsNoFile) {
  TempFolder temp;
  test::CraftedFont font;
  font.Outlines = {"", test::SimpleOutline(12)};
  font.Names = {{3, 1, 1033, 1, u"Vantrelox Cache"}, {3, 1, 1033, 2, u"Regular"}};
  const fs::path file = temp.Path() / ".fonts" / "VantreloxCache.ttf";
  WriteFile(file, font.Build());
  // Set up once the font is in place and before the first search, and kept until the end of the
  // test, so both searches see the same home folder.
  const HomeOverride home(temp.Path());
  const auto first = OfficeTrueTypeFont::GetNumericFamily("Vantrelox Cache");
  ASSERT_EQ(first.size(), 1u);
  // With the file gone, only the caches can answer.
  fs::remove(file);
  // Written in lower case this time, so the cache must also treat letter case as irrelevant.
  const auto second = OfficeTrueTypeFont::GetNumericFamily("vantrelox cache");
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].first, first[0].first);
  // Loading by path gives an equal result too, although nothing exists at that path any more.
  EXPECT_EQ(OfficeTrueTypeFont::TryLoad(first[0].second), first[0].first);
}

TEST(FontDiscoveryLocatorTest, CandidateFoldersAndFilesIncludeTheUserTrees) {
  SystemFontMetadataIndex::Shared();  // built over the real profile, before it is redirected
  TempFolder temp;
  WriteFile(temp.Path() / ".fonts" / "office" / "calibril.ttf", "x");
  WriteFile(temp.Path() / ".fonts" / "office" / "notes.txt", "x");
  WriteFile(temp.Path() / ".local" / "share" / "fonts" / "Calibri.TTF", "x");
  const HomeOverride home(temp.Path());

  const std::vector<fs::path> folders = OfficeTrueTypeFont::CandidateFontDirectories();
  // The macOS folder is expected in front on Linux as well, so candidates are listed without
  // regard to whether they exist. The user's trees close the list.
  EXPECT_EQ(folders.front(), fs::path("/System/Library/Fonts"));
  EXPECT_THAT(folders, Contains(fs::path("/usr/share/fonts/truetype/liberation2")));
  EXPECT_THAT(folders, Contains(temp.Path() / ".fonts" / "office"));
  EXPECT_EQ(folders.back(), temp.Path() / ".local" / "share" / "fonts");
  // Both keys, "calibril" and "calibri", are beginnings of "calibrilight", so both files are
  // candidates even though one may turn out to be another weight. The upper-case extension is
  // accepted, while notes.txt is dropped.
  EXPECT_THAT(FileNames(OfficeTrueTypeFont::CandidateFontDirectoryPaths("calibrilight")),
              UnorderedElementsAre("calibril.ttf", "Calibri.TTF"));
  const std::vector<std::string> liberation =
      FileNames(OfficeTrueTypeFont::CandidateFontDirectoryPaths("liberationsans"));
  // Checked just where the Liberation fonts are installed; elsewhere the list is empty and there
  // is nothing to compare.
  if (!liberation.empty()) {
    EXPECT_THAT(liberation,
                UnorderedElementsAre("LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                                     "LiberationSans-Italic.ttf", "LiberationSans-BoldItalic.ttf"));
  }
}

}  // namespace
}  // namespace marlune::core::fonts
