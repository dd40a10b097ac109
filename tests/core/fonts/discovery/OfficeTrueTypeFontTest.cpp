/*
 * Loads TrueType faces from files and from bytes built in memory, then checks their names,
 * coverage, descriptors and caching, and how a family and style request picks a face. Tests that
 * need the installed DejaVu files skip themselves when those are absent, while the descriptor test
 * crafts its own font and runs on any host. Faces are compared as handles, so equality there means
 * the same cached object and not merely the same font.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "../../FontFixture.h"
#include "core/fonts/discovery/OfficeTrueTypeFont.h"

namespace {

using marlune::core::fonts::OfficeFontFaceDescriptor;
using marlune::core::fonts::OfficeTrueTypeFont;

const std::filesystem::path kDejaVu = "/usr/share/fonts/truetype/dejavu";

// Both files are needed, since the tests compare the regular face with the bold one.
bool DejaVuInstalled() {
  return std::filesystem::exists(kDejaVu / "DejaVuSans.ttf") &&
         std::filesystem::exists(kDejaVu / "DejaVuSans-Bold.ttf");
}

TEST(OfficeTrueTypeFont, LoadsFacesOfFilesAndBytes) {
  if (!DejaVuInstalled()) GTEST_SKIP() << "DejaVu Sans is not installed";
  const auto regular = OfficeTrueTypeFont::TryLoad(kDejaVu / "DejaVuSans.ttf");
  ASSERT_TRUE(regular);
  EXPECT_EQ(OfficeTrueTypeFont::TryLoad(kDejaVu / "DejaVuSans.ttf"), regular) << "one cache entry";
  EXPECT_NE(OfficeTrueTypeFont::TryLoad(kDejaVu / "DejaVuSans.ttf", "", 0), regular)
      << "index 0 is another key";
  // A family name given with the path acts as a filter that ignores case: the file loads only if
  // it holds that family.
  EXPECT_TRUE(OfficeTrueTypeFont::TryLoad(kDejaVu / "DejaVuSans.ttf", "dejavu sans"));
  EXPECT_FALSE(OfficeTrueTypeFont::TryLoad(kDejaVu / "DejaVuSans.ttf", "Helvetica"));
  EXPECT_FALSE(OfficeTrueTypeFont::TryLoad(kDejaVu / "missing.ttf"));
  // A negative index loads nothing, unlike index 0 above.
  EXPECT_FALSE(OfficeTrueTypeFont::TryLoad(kDejaVu / "DejaVuSans.ttf", "", -1));

  const auto names = OfficeTrueTypeFont::ReadNames(*regular);
  EXPECT_NE(std::find(names.begin(), names.end(), "DejaVuSans"), names.end());
  // Keys are compared in lower case without spaces, so "DejaVu Sans" is looked up as "dejavusans".
  EXPECT_TRUE(OfficeTrueTypeFont::HasFamilyKey(*regular, "dejavusans"));
  EXPECT_FALSE(OfficeTrueTypeFont::HasFamilyKey(*regular, "arial"));
  EXPECT_TRUE(OfficeTrueTypeFont::MayHaveFamilyKey(kDejaVu / "DejaVuSans.ttf", "dejavusans"));
  EXPECT_FALSE(OfficeTrueTypeFont::MayHaveFamilyKey(kDejaVu / "DejaVuSans.ttf", "arial"));
  // This check may only rule a file out when it is sure. A file it cannot read stays a candidate,
  // so a true answer still has to be confirmed by loading.
  EXPECT_TRUE(OfficeTrueTypeFont::MayHaveFamilyKey(kDejaVu / "missing.ttf", "arial")) << "doubtful";

  EXPECT_TRUE(regular->Covers(u"Vantrelox 0123456789\t\u011F"));
  EXPECT_FALSE(regular->Covers(u"\U0001F600\uE000"));
  EXPECT_EQ(regular->Descriptor().Weight(), 400);
  EXPECT_EQ(OfficeTrueTypeFont::TryLoad(kDejaVu / "DejaVuSans-Bold.ttf")->Descriptor().Weight(), 700);

  // A collection of more faces than any font holds loads nothing; OTTO
  // faces are not loaded.
  std::string collection = "ttcf";
  // The count is big-endian: 1 × 256 + 44 = 300.
  collection += std::string{0, 1, 0, 0, 0, 0, 1, 44};  // version, 300 faces
  // Makes room for the 12 header bytes and one 4-byte offset per face, 1212 bytes in all, so the
  // offset table is not cut short.
  collection.resize(12 + 4 * 300, '\0');
  EXPECT_FALSE(OfficeTrueTypeFont::TryLoad(std::make_shared<const std::string>(collection)));
  EXPECT_TRUE(
      OfficeTrueTypeFont::LoadFaces("/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf").empty());
}

TEST(OfficeTrueTypeFont, DescriptorOfAShortOs2Table) {
  // 40 bytes reach the weight and width classes but not the selection
  // flags: the slant comes from the head table's style bits.
  marlune::test::CraftedFont font;
  font.Outlines = {"", marlune::test::SimpleOutline(12)};
  font.Os2Length = 40;
  font.WeightClass = 300;
  font.WidthClass = 3;
  // Bit 1 of the head table's style field marks an italic face.
  font.MacStyle = 2;
  const auto face = OfficeTrueTypeFont::TryLoad(marlune::test::Bytes(font.Build()));
  ASSERT_TRUE(face);
  // Width class 3 stands for a stretch of 75 percent, and the weight class is taken over as it is.
  EXPECT_EQ(face->Descriptor(),
            OfficeFontFaceDescriptor(300, 75, marlune::core::fonts::OfficeFontSlant::Italic, 0));
}

TEST(OfficeTrueTypeFont, FamiliesAndTheFaceForAText) {
  if (!DejaVuInstalled()) GTEST_SKIP() << "DejaVu Sans is not installed";
  // Nine files; a host whose font folders reach them twice (a Windows Fonts
  // folder beside the system's own) lists a face once per path.
  const auto faces = OfficeTrueTypeFont::GetNumericFamily("DejaVu Sans");
  std::set<std::string> files;
  for (const auto& [face, path] : faces) {
    // "DejaVu Sans Mono" starts with the requested name but is a family of its own, so its files
    // must not be listed.
    EXPECT_EQ(path.filename().string().find("Mono"), std::string::npos) << path;
    files.insert(path.filename().string());
  }
  // Counts distinct file names and not faces, which may repeat when folders overlap.
  EXPECT_EQ(files.size(), 9u);
  const auto again = OfficeTrueTypeFont::GetNumericFamily("DejaVu Sans");
  ASSERT_EQ(again.size(), faces.size());
  EXPECT_EQ(again.front().first, faces.front().first) << "the family is cached";

  // Starts at a value that the lookups are not expected to write, so the later checks see what a
  // call stored.
  std::int32_t style = -1;
  const auto bold = OfficeTrueTypeFont::TryLoadFontFamilyForText(
      "DejaVu Sans", std::u16string_view(u"A"), OfficeFontFaceDescriptor(700, 100, {}, 0), style);
  ASSERT_TRUE(bold);
  EXPECT_EQ(bold->Descriptor().Weight(), 700);
  const auto boldNames = OfficeTrueTypeFont::ReadNames(*bold);
  EXPECT_NE(std::find(boldNames.begin(), boldNames.end(), "DejaVuSans-Bold"), boldNames.end());
  // The reported style is that of the face found: 1 for bold.
  EXPECT_EQ(style, 1);
  std::filesystem::path defaultPath;
  const auto fallback = OfficeTrueTypeFont::TryLoadDefault(&defaultPath);
  EXPECT_EQ(defaultPath, kDejaVu / "DejaVuSans.ttf");
  // A blank family name gives the default face, the very object that TryLoadDefault returned.
  EXPECT_EQ(OfficeTrueTypeFont::TryLoadFontFamilyForText(" ", std::nullopt, {}, style), fallback);
  EXPECT_FALSE(
      OfficeTrueTypeFont::TryLoadFontFamilyForText("Cantarell", std::u16string_view(u"A"), {}, style))
      << "OpenType/CFF files are not loaded";
  // A lookup that finds no face leaves the style at 0.
  EXPECT_EQ(style, 0);
  EXPECT_FALSE(
      OfficeTrueTypeFont::TryLoadFontFamilyForText("Nonexistent", std::u16string_view(u"A"), {}, style));
}

}  // namespace
