// Windows tells file names apart without regard to letter case, and so does
// font discovery there: a root or folder reached in two spellings is walked
// once, and a file reached in two spellings is indexed once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FontDiscoveryFixture.h"
#include "core/fonts/discovery/SystemFontFileEnumeration.h"
#include "core/fonts/discovery/SystemFontMetadataIndex.h"
#include "platform/PathIdentity.h"

namespace marlune::core::fonts {
namespace {

namespace fs = std::filesystem;
using fonttest::BuildNamedFont;
using fonttest::TempFolder;
using fonttest::WriteFile;

TEST(FontDiscoveryLetterCaseTest, PathsDifferingInLetterCaseAreOnePath) {
  EXPECT_EQ(platform::PathIdentity(L"C:\\Windows\\Fonts"), platform::PathIdentity(L"c:\\WINDOWS\\fonts"));
  EXPECT_EQ(platform::PathIdentity(L"\u00E7\u0131kt\u0131"), platform::PathIdentity(L"\u00C7\u0131KT\u0131"));
  EXPECT_NE(platform::PathIdentity(L"C:\\Fonts\\a.ttf"), platform::PathIdentity(L"C:\\Fonts\\b.ttf"));
}

TEST(FontDiscoveryLetterCaseTest, ARootInTwoSpellingsIsWalkedOnce) {
  TempFolder temp;
  WriteFile(temp.Path() / "Fonts" / "a.ttf", "x");
  int files = 0;
  EnumerateSystemTrueTypeFontFiles({temp.Path() / "Fonts", temp.Path() / "FONTS"}, [&](const fs::path&) {
    ++files;
    return true;
  });
  EXPECT_EQ(files, 1);
}

TEST(FontDiscoveryLetterCaseTest, AFileReachedInTwoSpellingsIsIndexedOnce) {
  TempFolder temp;
  WriteFile(temp.Path() / "fonts" / "sub" / "times.ttf", BuildNamedFont(u"Times New Roman"));
  // Two different roots, so both walks run; they meet in the same file.
  const SystemFontMetadataIndex index =
      SystemFontMetadataIndex::Build({temp.Path() / "fonts", temp.Path() / "FONTS" / "SUB"});
  EXPECT_EQ(index.Paths().size(), 2u);
  EXPECT_EQ(index.Find("timesnewroman").size(), 1u);
}

}  // namespace
}  // namespace marlune::core::fonts
