// On POSIX letter case tells file names apart, and so does font discovery:
// roots and folders that differ only in case are different folders.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FontDiscoveryFixture.h"
#include "core/fonts/discovery/SystemFontFileEnumeration.h"
#include "platform/PathIdentity.h"

namespace marlune::core::fonts {
namespace {

namespace fs = std::filesystem;
using fonttest::TempFolder;
using fonttest::WriteFile;
using testing::ElementsAre;

TEST(FontDiscoveryLetterCaseTest, FoldersDifferingInLetterCaseAreBothWalked) {
  EXPECT_NE(platform::PathIdentity("/usr/share/Fonts"), platform::PathIdentity("/usr/share/fonts"));
  TempFolder temp;
  WriteFile(temp.Path() / "Fonts" / "a.ttf", "x");
  WriteFile(temp.Path() / "fonts" / "b.ttf", "x");
  WriteFile(temp.Path() / "all" / "Sub" / "c.ttf", "x");
  WriteFile(temp.Path() / "all" / "sub" / "d.ttf", "x");
  std::vector<std::string> files;
  EnumerateSystemTrueTypeFontFiles({temp.Path() / "Fonts", temp.Path() / "fonts", temp.Path() / "all"},
                                   [&](const fs::path& path) {
                                     files.push_back(path.lexically_relative(temp.Path()).generic_string());
                                     return true;
                                   });
  EXPECT_THAT(files, ElementsAre("Fonts/a.ttf", "fonts/b.ttf", "all/sub/d.ttf", "all/Sub/c.ttf"));
}

}  // namespace
}  // namespace marlune::core::fonts
