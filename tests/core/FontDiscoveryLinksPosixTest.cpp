// Font discovery and symbolic links: no walk enters a folder that is a link,
// and the name readers never take a linked file for a face. The system
// enumeration alone lists a link to a font file, since opening it reads the
// target.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FontDiscoveryFixture.h"
#include "FontFixture.h"
#include "core/fonts/discovery/BoundedFolderListing.h"
#include "core/fonts/discovery/OfficeCloudFontFiles.h"
#include "core/fonts/discovery/OfficeTrueTypeFont.h"
#include "core/fonts/discovery/SystemFontFaceSelection.h"
#include "core/fonts/discovery/SystemFontFileEnumeration.h"
#include "core/fonts/discovery/SystemFontMetadataIndex.h"

namespace marlune::core::fonts {
namespace {

namespace fs = std::filesystem;
using fonttest::BuildNamedFont;
using fonttest::TempFolder;
using fonttest::WriteFile;
using testing::ElementsAre;

// Two folder links are laid as traps: entering "linked" would add e.ttf from outside the root, and
// entering "loop" would list the root's files again under one/loop. The file link f.ttf is
// expected in the result under its own name, next to its target a.ttf.
TEST(FontDiscoveryLinksTest, SystemEnumerationListsFileLinksButNeverEntersFolderLinks) {
  TempFolder temp;
  const fs::path root = temp.Path() / "fonts";
  WriteFile(root / "a.ttf", "x");
  WriteFile(root / "one" / "c.ttc", "x");
  WriteFile(temp.Path() / "outside" / "e.ttf", "x");
  fs::create_directory_symlink(temp.Path() / "outside", root / "linked");
  fs::create_directory_symlink(root, root / "one" / "loop");
  fs::create_symlink(root / "a.ttf", root / "f.ttf");

  std::vector<std::string> files;
  EnumerateSystemTrueTypeFontFiles({root}, [&](const fs::path& path) {
    files.push_back(path.lexically_relative(root).generic_string());
    return true;
  });
  EXPECT_THAT(files, ElementsAre("a.ttf", "f.ttf", "one/c.ttc"));
}

// The main folder has eleven entries with a font extension, ten files and one link, so a count of
// 10 shows that the link was left out.
TEST(FontDiscoveryLinksTest, BoundedListingLeavesLinksOut) {
  TempFolder temp;
  for (int i = 0; i < 10; ++i) WriteFile(temp.Path() / ("f" + std::to_string(i) + ".ttf"), "x");
  fs::create_directory(temp.Path() / "sub");
  fs::create_symlink(temp.Path() / "f0.ttf", temp.Path() / "link.ttf");
  fs::create_directory_symlink(temp.Path(), temp.Path() / "sub" / "up");

  EXPECT_EQ(EnumerateChildren(temp.Path(), FolderChildKind::Files, 100).size(), 10u);
  EXPECT_THAT(EnumerateChildren(temp.Path() / "sub", FolderChildKind::Folders, 100), testing::IsEmpty());
  // Here the folder passed in is itself a link. It yields nothing, although its target holds ten
  // ordinary files, so the check covers the starting folder as well as its children.
  EXPECT_TRUE(EnumerateChildren(temp.Path() / "sub" / "up", FolderChildKind::Files, 100).empty());
  EXPECT_FALSE(IsOrdinaryDirectory(temp.Path() / "sub" / "up"));
  EXPECT_FALSE(IsOrdinaryFile(temp.Path() / "link.ttf"));
}

// The link points to the parent of the walked folder, so following it would come back to "fonts"
// from above, again and again until a limit stopped the walk.
TEST(FontDiscoveryLinksTest, UserFolderWalkDoesNotEnterALinkedFolder) {
  TempFolder temp;
  fs::create_directories(temp.Path() / "fonts" / "a");
  fs::create_directory_symlink(temp.Path(), temp.Path() / "fonts" / "up");
  EXPECT_THAT(OfficeTrueTypeFont::EnumerateUserFontDirectories(temp.Path() / "fonts"),
              ElementsAre(temp.Path() / "fonts", temp.Path() / "fonts" / "a"));
}

TEST(FontDiscoveryLinksTest, CloudFamilyFilesBehindALinkedFolderAreNotFound) {
  TempFolder temp;
  const fs::path root = temp.Path() / "CloudFonts";
  WriteFile(root / "f123" / "cloud.ttf", BuildNamedFont(u"Cloud Sans"));
  WriteFile(temp.Path() / "elsewhere" / "hidden.ttf", BuildNamedFont(u"Hidden Sans"));
  fs::create_directory_symlink(temp.Path() / "elsewhere", root / "linked");
  // The folder name f123 does not resemble the family, so this match comes from the name inside
  // the file. It also shows that the search works on this root, which gives the empty answer below
  // its meaning.
  EXPECT_EQ(OfficeCloudFontFiles::EnumerateFamilyFiles(root, "cloudsans").size(), 1u);
  EXPECT_TRUE(OfficeCloudFontFiles::EnumerateFamilyFiles(root, "hiddensans").empty());
}

// The link's target a.ttf is left out of the list on purpose: if the link were read, the chosen
// path would be link.ttf and the last check would fail. A real installed font is needed, so the
// test is skipped where there is none.
TEST(FontDiscoveryLinksTest, FaceSelectionSkipsALinkedFile) {
  const auto regular = test::LoadInstalledFont("liberation2/LiberationSans-Regular.ttf");
  if (!regular) GTEST_SKIP() << "Liberation Sans is not installed";
  TempFolder temp;
  WriteFile(temp.Path() / "b.ttf", *regular);
  WriteFile(temp.Path() / "a.ttf", *regular);
  fs::create_symlink(temp.Path() / "a.ttf", temp.Path() / "link.ttf");
  // With equal scores the earlier file wins: the link would, were it read.
  const std::vector<fs::path> files{temp.Path() / "link.ttf", temp.Path() / "b.ttf"};
  const auto family = TryFromSystemFontFiles("Liberation Sans", files);
  // ASSERT ends the test here on failure, which keeps the dereferences below from running on an
  // empty result.
  ASSERT_TRUE(family);
  ASSERT_TRUE(family->faces[0]);
  EXPECT_EQ(family->faces[0]->path.filename(), "b.ttf");
}

// If the link were followed, a/times.ttf would turn up once more as c/loop/a/times.ttf, and so on
// with each round. One path in the index means that the walk stopped at the link.
TEST(FontDiscoveryLinksTest, IndexDoesNotFollowALoopOfLinks) {
  TempFolder temp;
  const fs::path root = temp.Path();
  WriteFile(root / "a" / "times.ttf", BuildNamedFont(u"Times New Roman"));
  fs::create_directory(root / "c");
  fs::create_directory_symlink(root, root / "c" / "loop");
  EXPECT_EQ(SystemFontMetadataIndex::Build({root}).Paths().size(), 1u);
}

}  // namespace
}  // namespace marlune::core::fonts
