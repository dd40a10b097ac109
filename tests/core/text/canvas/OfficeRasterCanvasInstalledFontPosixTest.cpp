// Drawn text in an installed variable font, found through the user font
// folder under $HOME.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/FontDiscoveryFixture.h"
#include "core/FontFixture.h"
#include "core/PosixHomeOverride.h"
#include "core/fonts/discovery/OfficeTrueTypeFont.h"
#include "core/fonts/variations/OfficeFontVariationAxes.h"
#include "core/text/canvas/OfficeRasterCanvas.h"
#include "support/TrackedFontBuilder.h"
#include "support/VariableFontBuilder.h"

namespace marlune::core::text {
namespace {

using fonts::OfficeTrueTypeFont;
using fonttest::HomeOverride;
using fonttest::TempFolder;
using fonttest::WindowsName;

TEST(OfficeRasterCanvasInstalledFontTest, AVariableFamilyIsDrawnAtTheTextSizeAndBoldWeight) {
  const std::shared_ptr<const std::string> dejaVu = test::LoadInstalledFont("dejavu/DejaVuSans.ttf");
  if (!dejaVu) GTEST_SKIP() << "DejaVu Sans is not installed";
  // DejaVu Sans made variable (optical size 8 to 72, weight 100 to 900) and
  // installed under a family of its own.
  const std::string variable = test::WithSfntTable(
      test::WithSfntTable(*dejaVu, "fvar",
                          test::BuildFvarTable({{"opsz", 8, 12, 72}, {"wght", 100, 400, 900}})),
      "name",
      fonttest::BuildNameTable({WindowsName(1, u"Vantrelox Optical"), WindowsName(2, u"Regular"),
                                WindowsName(4, u"Vantrelox Optical"), WindowsName(6, u"VantreloxOptical")}));
  TempFolder home;
  fonttest::WriteFile(home.Path() / ".fonts" / "VantreloxOptical.ttf", variable);
  const HomeOverride profile(home.Path());

  OfficeRasterCanvas canvas(std::make_shared<images::OfficeRasterImage>(1, 1));
  std::int32_t style = -1;
  const OfficeTrueTypeFont::Face large = canvas.ResolveTextFont(u"l", style, 72, 0, u"Vantrelox Optical");
  ASSERT_TRUE(large);
  EXPECT_TRUE(fonts::ReadFontVariationAxes(*large->Data()).empty());
  EXPECT_EQ(style, 0);
  const OfficeTrueTypeFont::Face small = canvas.ResolveTextFont(u"l", style, 12, 0, u"Vantrelox Optical");
  ASSERT_TRUE(small);
  EXPECT_NE(small->Data(), large->Data());

  // The optical size is the size before the metric scale.
  canvas.SetFontMetricScale(2);
  const OfficeTrueTypeFont::Face scaled = canvas.ResolveTextFont(u"l", style, 144, 0, u"Vantrelox Optical");
  ASSERT_TRUE(scaled);
  EXPECT_EQ(scaled->Data(), large->Data());
  EXPECT_EQ(scaled->OutputScale(), 2);

  // Bold is the weight axis at bold: the face provides it, nothing is
  // synthesised.
  canvas.SetFontMetricScale(1);
  const OfficeTrueTypeFont::Face bold = canvas.ResolveTextFont(u"l", style, 12, 1, u"Vantrelox Optical");
  ASSERT_TRUE(bold);
  EXPECT_TRUE(bold->SelectedBoldWeight());
  EXPECT_EQ(style, 1);
}

}  // namespace
}  // namespace marlune::core::text
