#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H

#include <memory>
#include <string>
#include <vector>

#include "FontFixture.h"
#include "core/fonts/discovery/OfficeTrueTypeFont.h"
#include "core/fonts/faces/OfficeFontFaceCollection.h"
#include "core/fonts/variations/OfficeFontVariationAxes.h"
#include "core/fonts/variations/OfficeFontVariationInstance.h"
#include "support/TrackedFontBuilder.h"
#include "support/VariableFontBuilder.h"

namespace marlune::core::fonts {
namespace {

using test::BuildFvarTable;
using test::BuildGvarTable;
using test::WithSfntTable;

// The glyph of "l": its first outline point's x, in font units, at the
// design coordinates (none: the font's defaults), and whether FreeType sees
// variation axes.
struct Glyph {
  long X = 0;
  bool Variable = false;
};

Glyph GlyphOfL(const std::string& font, std::vector<FT_Fixed> coordinates = {}) {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  Glyph glyph;
  if (FT_Init_FreeType(&library) == 0 &&
      FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(font.data()),
                         static_cast<FT_Long>(font.size()), 0, &face) == 0) {
    glyph.Variable = FT_HAS_MULTIPLE_MASTERS(face);
    if (!coordinates.empty())
      FT_Set_Var_Design_Coordinates(face, static_cast<FT_UInt>(coordinates.size()), coordinates.data());
    if (FT_Load_Char(face, 'l', FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
      glyph.X = face->glyph->outline.points[0].x;
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return glyph;
}

std::uint16_t GlyphIdOfL(const std::string& font) {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::uint16_t id = 0;
  if (FT_Init_FreeType(&library) == 0 &&
      FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(font.data()),
                         static_cast<FT_Long>(font.size()), 0, &face) == 0) {
    id = static_cast<std::uint16_t>(FT_Get_Char_Index(face, 'l'));
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return id;
}

class FontOpticalSizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    source_ = test::LoadInstalledFont("dejavu/DejaVuSans.ttf");
    if (!source_) GTEST_SKIP() << "DejaVu Sans is not installed";
    // DejaVu Sans made variable: optical size 8 to 72 (default 12) and a
    // weight axis; at the largest size "l" stands 100 units to the right.
    const std::string axes =
        WithSfntTable(*source_, "fvar", BuildFvarTable({{"opsz", 8, 12, 72}, {"wght", 100, 400, 900}}));
    variable_ = std::make_shared<const std::string>(
        WithSfntTable(axes, "gvar", BuildGvarTable(axes, 2, GlyphIdOfL(axes), 100)));
    sourceX_ = GlyphOfL(*source_).X;
  }

  std::shared_ptr<const std::string> source_;
  std::shared_ptr<const std::string> variable_;
  long sourceX_ = 0;
};

TEST_F(FontOpticalSizeTest, AxesComeFromTheFvarTable) {
  EXPECT_TRUE(ReadFontVariationAxes(*source_).empty());
  const std::vector<OfficeFontVariationAxis> axes = ReadFontVariationAxes(*variable_);
  ASSERT_EQ(axes.size(), 2u);
  EXPECT_EQ(axes[0].Tag, "opsz");
  EXPECT_EQ(axes[0].Minimum, 8);
  EXPECT_EQ(axes[0].Default, 12);
  EXPECT_EQ(axes[0].Maximum, 72);
  EXPECT_EQ(axes[1].Tag, "wght");
  ASSERT_TRUE(FindOpticalSizeAxis(axes));
  EXPECT_EQ(FindOpticalSizeAxis(axes)->Maximum, 72);
  EXPECT_FALSE(FindOpticalSizeAxis({axes[1]}));

  // Tables a reader must not trust give no axes.
  std::string cut = BuildFvarTable({{"opsz", 8, 12, 72}});
  cut.resize(cut.size() - 1);
  std::string version2 = BuildFvarTable({{"opsz", 8, 12, 72}});
  version2[1] = 2;
  for (const std::string& table : {cut, version2, BuildFvarTable({{"opsz", 8, 80, 72}})})
    EXPECT_TRUE(ReadFontVariationAxes(WithSfntTable(*source_, "fvar", table)).empty());
}

TEST_F(FontOpticalSizeTest, AnInstancePinsTheSizeAndNoLongerVaries) {
  ASSERT_EQ(GlyphOfL(*variable_).X, sourceX_);
  const struct {
    double Size;
    long Shift;
  } cases[] = {{12, 0}, {42, 50}, {72, 100}, {200, 100}, {4, 0}};
  for (const auto& c : cases) {
    const auto instance = InstantiateFontVariation(*variable_, {{"opsz", c.Size}});
    ASSERT_TRUE(instance) << c.Size;
    const Glyph glyph = GlyphOfL(*instance);
    EXPECT_FALSE(glyph.Variable) << c.Size;
    EXPECT_EQ(glyph.X, sourceX_ + c.Shift) << c.Size;
    // FreeType drawing the variable font at those coordinates agrees.
    if (c.Size >= 8 && c.Size <= 72) {
      EXPECT_EQ(GlyphOfL(*variable_, {static_cast<FT_Fixed>(c.Size * 65536), 400 * 65536}).X, glyph.X);
    }
  }
  EXPECT_FALSE(InstantiateFontVariation(*source_, {{"opsz", 12}}));
}

TEST_F(FontOpticalSizeTest, TheCollectionDrawsEachSizeWithItsOwnInstance) {
  OfficeFontFaceCollection fonts;
  ASSERT_TRUE(fonts.TryAdd(u"Variable", variable_, 0, std::nullopt));
  ASSERT_TRUE(fonts.TryAdd(u"Static", source_, 0, std::nullopt));
  const OfficeFontFaceCollection::Face variable = fonts.Faces()[0];
  const OfficeFontFaceCollection::Face fixed = fonts.Faces()[1];
  EXPECT_FALSE(variable->IsStaticProgram);
  EXPECT_TRUE(fixed->IsStaticProgram);
  EXPECT_FALSE(fixed->ForOpticalSize(72));

  const auto large = variable->ForOpticalSize(72);
  ASSERT_TRUE(large);
  EXPECT_EQ(GlyphOfL(*large->FontData).X, sourceX_ + 100);
  EXPECT_FALSE(GlyphOfL(*large->FontData).Variable);
  EXPECT_FALSE(large->IsStaticProgram);
  EXPECT_EQ(large->FamilyName, u"Variable");
  // Beyond the axis the same instance serves.
  EXPECT_EQ(variable->ForOpticalSize(100), large);

  std::int32_t style = 0;
  const auto resolved =
      fonts.ResolveForText(u"l", u"Variable", OfficeFontFaceDescriptor::FromStyle(0), 72, true, style);
  ASSERT_TRUE(resolved);
  EXPECT_TRUE(*resolved == large->Program);
  EXPECT_TRUE(*fonts.ResolveForText(u"l", u"Variable", OfficeFontFaceDescriptor::FromStyle(0), 72, false,
                                    style) == variable->Program);

  // Sixteen sizes are kept; the next one starts the store over.
  for (int size = 9; size < 24; ++size) variable->ForOpticalSize(size);
  EXPECT_EQ(variable->ForOpticalSize(72), large);
  variable->ForOpticalSize(30);
  EXPECT_NE(variable->ForOpticalSize(72), large);
}

TEST_F(FontOpticalSizeTest, AnInstalledVariableFontIsDrawnAtItsSizeAndBoldWeight) {
  const OfficeTrueTypeFont::Face installed = OfficeTrueTypeFont::TryLoad(variable_);
  ASSERT_TRUE(installed);
  const OfficeTrueTypeFont::Face large = OfficeTrueTypeFont::ForInstalledOpticalSize(installed, false, 72);
  ASSERT_TRUE(large);
  ASSERT_NE(large, installed);
  EXPECT_EQ(GlyphOfL(*large->Data()).X, sourceX_ + 100);
  EXPECT_FALSE(GlyphOfL(*large->Data()).Variable);
  EXPECT_FALSE(large->SelectedBoldWeight());
  // Each size and weight is instanced once; past the axis its end serves.
  EXPECT_EQ(OfficeTrueTypeFont::ForInstalledOpticalSize(installed, false, 200), large);

  // Bold pins the weight axis as well, and the face then counts as bold.
  const OfficeTrueTypeFont::Face bold = OfficeTrueTypeFont::ForInstalledOpticalSize(installed, true, 12);
  ASSERT_TRUE(bold);
  EXPECT_NE(bold, large);
  EXPECT_TRUE(bold->SelectedBoldWeight());
  EXPECT_EQ(GlyphOfL(*bold->Data()).X, sourceX_);
  EXPECT_TRUE(ReadFontVariationAxes(*bold->Data()).empty());

  // A weight axis that ends below bold selects no bold weight.
  const auto light = OfficeTrueTypeFont::TryLoad(std::make_shared<const std::string>(
      WithSfntTable(*source_, "fvar", BuildFvarTable({{"wght", 100, 300, 500}}))));
  ASSERT_TRUE(light);
  const OfficeTrueTypeFont::Face lightBold = OfficeTrueTypeFont::ForInstalledOpticalSize(light, true, 12);
  ASSERT_TRUE(lightBold);
  EXPECT_FALSE(lightBold->SelectedBoldWeight());
  // Without the weight asked for, no axis of that font applies.
  EXPECT_EQ(OfficeTrueTypeFont::ForInstalledOpticalSize(light, false, 12), light);

  // A static font is drawn as it is.
  const OfficeTrueTypeFont::Face fixed = OfficeTrueTypeFont::TryLoad(source_);
  EXPECT_EQ(OfficeTrueTypeFont::ForInstalledOpticalSize(fixed, true, 72), fixed);
}

}  // namespace
}  // namespace marlune::core::fonts
