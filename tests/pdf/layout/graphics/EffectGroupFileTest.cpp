/*
 * Builds small scenes of translucent, masked, shadowed and tiled drawings, saves them as one-page
 * PDFs and checks the result in two ways. Uncompressed bytes are searched for the form, graphics
 * state and pattern objects; the saved page is then rendered and sampled at chosen points.
 * SaveGroups and SavePattern each build a fresh document, so the tests share no state. Expected
 * coordinates follow from the scene's origin at (72, 720), with scene y running down and page y
 * running up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "../FlowTestSupport.h"
#include "core/drawing/OfficeDrawingShape.h"
#include "core/drawing/effects/OfficeDrawingSoftMask.h"
#include "core/drawing/effects/OfficeShadow.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/writer/PageRaster.h"

namespace marlune::pdf {
namespace {

using core::OfficeColor;
using core::drawing::OfficeBlendMode;
using core::drawing::OfficeDrawing;
using core::drawing::OfficeDrawingShape;
using core::drawing::OfficeDrawingSoftMask;
using core::drawing::OfficeShape;

// The drawing is widened by x so that the offset rectangle still lies inside it: 50 wide at x =
// 150 gives a drawing 200 wide.
std::unique_ptr<OfficeDrawing> Filled(OfficeColor color, double width, double height, double x = 0) {
  auto drawing = std::make_unique<OfficeDrawing>(width + x, height);
  OfficeShape shape = OfficeShape::Rectangle(width, height);
  shape.FillColor = color;
  drawing->AppendShape(std::make_shared<OfficeDrawingShape>(shape, x, 0));
  return drawing;
}

// A 468 x 150 scene at the top of the body, (72, 720) on the page: a red
// rectangle at half opacity; a blue one masked by the luminance of a white
// square over its left half, opaque and at half opacity; and a red
// rectangle with a blurred shadow of opacity 0.8 inside a group at half
// opacity, 100 pt lower.
std::string SaveGroups(bool compress) {
  auto options = layoutflowtest::LetterOptions();
  // The searches for operators and names need the content streams as plain text, so that test
  // passes false.
  options->SetCompressContentStreams(compress);
  PdfDocument document(options);
  OfficeDrawing scene(468, 150);
  // On the page this covers x 72 to 172 and y 670 to 720.
  scene.AddEffectDrawing(*Filled(OfficeColor(255, 0, 0), 100, 50), 0.5, core::OfficeTransform::Identity());
  const auto mask = std::make_shared<OfficeDrawingSoftMask>(
      *Filled(OfficeColor(255, 255, 255), 50, 50, 150), core::drawing::OfficeSoftMaskMode::Luminosity,
      std::nullopt, std::nullopt, core::drawing::OfficeSoftMaskLuminosityStandard::PdfDeviceRgb);
  // Blue spans page x 222 to 322, while the white of the mask ends at 272; the rest of the mask
  // has no luminance and hides the blue.
  scene.AddEffectDrawing(*Filled(OfficeColor(0, 0, 255), 100, 50, 150), 1, mask, OfficeBlendMode::Normal,
                         core::OfficeTransform::Identity());
  // The same mask is used again, moved along with its group: blue shows from 372 to 422 and is
  // hidden up to 472.
  scene.AddEffectDrawing(*Filled(OfficeColor(0, 0, 255), 100, 50, 150), 0.5, mask, OfficeBlendMode::Normal,
                         core::OfficeTransform::Translate(150, 0));
  OfficeDrawing shadowed(100, 50);
  OfficeShape shape = OfficeShape::Rectangle(100, 50);
  shape.FillColor = OfficeColor(255, 0, 0);
  shape.Shadow = core::drawing::OfficeShadow(OfficeColor(0, 0, 0), 0.8, 4, 4, 8);
  shadowed.AppendShape(std::make_shared<OfficeDrawingShape>(shape, 0, 0));
  // The shape lands at y 570 to 620, and its shadow, offset by 4, reaches x 176.
  scene.AddEffectDrawing(shadowed, 0.5, core::OfficeTransform::Translate(0, 100));
  PdfContentBuilder(&document).Drawing(scene, PdfAlign::Left, {}, {}, nullptr, std::nullopt);
  return layoutflowtest::Save(document);
}

TEST(EffectGroupFile, GroupsAreFormsDrawnAtTheirPlaceholders) {
  const std::string file = SaveGroups(false);
  EXPECT_EQ(file.find("%VTLX_"), std::string::npos) << "every placeholder completed";
  EXPECT_NE(file.find("q\n/GS1 gs\n1 0 0 1 0 0 cm\n/Fx1 Do\nQ\n"), std::string::npos);
  EXPECT_NE(file.find("q\n1 0 0 1 0 0 cm\n/GM3 gs\n/Fx3 Do\nQ\n"), std::string::npos) << "masked, opaque";
  // Opacity and mask sit on separate levels here: the page draws Fx6 at half opacity, and the mask
  // is applied to Fx5 inside it.
  EXPECT_NE(file.find("q\n/GS1 gs\n1 0 0 1 0 0 cm\n/Fx6 Do\nQ\n"), std::string::npos)
      << "the outer group of the translucent masked one";
  // The box is the page seen from the group's space: moved 100 down, 0 to 792 becomes 100 to 892.
  EXPECT_TRUE(
      std::regex_search(file, std::regex("/BBox \\[0 100 612 892\\] /Group << /S /Transparency /I true "
                                         "/K false >> /Resources << /XObject << /Im1 \\d+ 0 R >> "
                                         "/ExtGState << /GS2 \\d+ 0 R >> >>")))
      << "the shadow's picture and its state, used only inside the group";
  EXPECT_NE(file.find("/Interpolate true"), std::string::npos) << "the shadow's raster is smoothed when scaled";
  EXPECT_TRUE(std::regex_search(file, std::regex("/ExtGState << /GS1 \\d+ 0 R /GM3 \\d+ 0 R >> >>")))
      << "the page's own states alone";
  // Likewise a move of 150 to the right turns the page's 0 to 612 into -150 to 462.
  EXPECT_NE(file.find("/BBox [-150 0 462 792] /Group << /S /Transparency /I true /K false /CS /DeviceRGB >>"),
            std::string::npos)
      << "the moved group's mask, in the group's space and blending in RGB";
  EXPECT_NE(file.find("/Resources << /XObject << /Fx5 "), std::string::npos) << "the outer group's content";
  EXPECT_NE(file.find("<< /Type /ExtGState /ca 1 /CA 1 /BM /Normal /SMask << /S /Luminosity /G "),
            std::string::npos);
  EXPECT_NE(file.find(" /BC [0 0 0] >> >>"), std::string::npos);
  EXPECT_NE(file.find("/ExtGState << /GM5 "), std::string::npos);
  EXPECT_EQ(file.find("/Fx2 Do"), std::string::npos) << "masks are drawn by their graphics state only";
}

TEST(EffectGroupFile, TheSavedPageShowsTheGroups) {
  const std::string file = SaveGroups(true);
  EXPECT_EQ(SaveGroups(true), file) << "two saves give equal bytes";
  // The comparison of the two saves has already run, so a machine without the tools skips just the
  // rendering.
  if (!writertest::ToolAvailable("pdftoppm") || !writertest::ToolAvailable("qpdf")) GTEST_SKIP();
  writertest::Raster page;
  ASSERT_NO_FATAL_FAILURE(writertest::RenderCheckedPage(file, "effect-groups.pdf", page));
  const unsigned char* pink = page.At(120, 695);
  EXPECT_GT(pink[0], 235) << "half-transparent red over white is pink";
  EXPECT_GT(pink[1], 100);
  EXPECT_LT(pink[1], 160);
  EXPECT_TRUE(page.IsBlue(240, 695)) << "the mask shows the left half";
  EXPECT_TRUE(page.IsWhite(300, 695)) << "and hides the right half";
  const unsigned char* light = page.At(390, 695);
  EXPECT_GT(light[0], 100) << "the masked group at half opacity";
  EXPECT_LT(light[0], 160);
  EXPECT_GT(light[2], 235);
  EXPECT_TRUE(page.IsWhite(450, 695));
  // Opacity must apply to the group as a whole, giving a green of about 128. Faded one by one, the
  // shadow would show through the red: 255 x 0.6 = 153 under the shadow, then about 77 under half
  // red.
  const unsigned char* faded = page.At(120, 595);
  EXPECT_GT(faded[1], 100) << "the shadowed shape at half opacity";
  EXPECT_TRUE(page.IsWhite(100, 640)) << "nothing between the rows";
  // x = 174 lies between the shape's edge at 172 and the shadow's unblurred edge at 176.
  const unsigned char* shadow = page.At(174, 590);
  EXPECT_LT(shadow[0], 235) << "the blurred shadow shows beside its shape";
  EXPECT_EQ(shadow[0], shadow[2]);
}

// A checkerboard-like pattern: 10 x 10 tiles, each a red 5 x 5 square in
// its top-left corner, over a 100 x 40 area at the top of the body.
std::string SavePattern(bool repeat = true) {
  PdfDocument document(layoutflowtest::LetterOptions());
  OfficeDrawing tile(10, 10);
  OfficeShape square = OfficeShape::Rectangle(5, 5);
  square.FillColor = OfficeColor(255, 0, 0);
  tile.AppendShape(std::make_shared<OfficeDrawingShape>(square, 0, 0));
  OfficeDrawing scene(468, 150);
  // The area is given in scene units from the top left, and the two steps equal the tile's size,
  // so neighbouring tiles touch.
  scene.AddTilingPattern(tile, {0, 0, 100, 40}, 10, 10, repeat, repeat, std::nullopt, 0, 0, 1000, 1);
  PdfContentBuilder(&document).Drawing(scene, PdfAlign::Left, {}, {}, nullptr, std::nullopt);
  return layoutflowtest::Save(document);
}

TEST(EffectGroupFile, PatternsRepeatTheirTileOverTheirArea) {
  const std::string file = SavePattern();
  // The matrix puts the origin at the first tile's bottom-left corner: 720 - 10 = 710.
  EXPECT_NE(file.find("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10 "
                      "/YStep 10 /Matrix [1 0 0 1 72 710]"),
            std::string::npos);
  // The group's box is the area itself, 72 + 100 = 172 and 720 - 40 = 680, which cuts the tiles
  // off at its edges.
  EXPECT_TRUE(
      std::regex_search(file, std::regex("/BBox \\[72 680 172 720\\] /Group << /S /Transparency /I true "
                                         "/K false >> /Resources << /Pattern << /Pt \\d+ 0 R >> >>")));
  if (!writertest::ToolAvailable("pdftoppm") || !writertest::ToolAvailable("qpdf")) GTEST_SKIP();
  writertest::Raster page;
  ASSERT_NO_FATAL_FAILURE(writertest::RenderCheckedPage(file, "pattern.pdf", page));
  // These points are 2 pt into tiles 0, 3 and 9; 5 pt further right is the empty half of the same
  // tile.
  for (const double x : {74.0, 104.0, 164.0}) {
    EXPECT_TRUE(page.IsRed(x, 718)) << "a tile's square at " << x;
    EXPECT_TRUE(page.IsWhite(x + 5, 718)) << "beside it at " << x;
  }
  EXPECT_TRUE(page.IsWhite(180, 718)) << "past the area";
  EXPECT_TRUE(page.IsWhite(74, 670)) << "below the area";

  // Repeating along neither axis: steps past twice the area, one tile.
  const std::string single = SavePattern(false);
  // 222 and 102 exceed 2 x 100 and 2 x 40, so no second tile can reach the area.
  EXPECT_NE(single.find("/XStep 222 /YStep 102 "), std::string::npos);
  writertest::Raster one;
  ASSERT_NO_FATAL_FAILURE(writertest::RenderCheckedPage(single, "pattern-once.pdf", one));
  EXPECT_TRUE(one.IsRed(74, 718));
  // With repetition, (84, 718) and (74, 708) would fall on the red squares of the next column and
  // the next row.
  EXPECT_TRUE(one.IsWhite(84, 718));
  EXPECT_TRUE(one.IsWhite(74, 708));
}

}  // namespace
}  // namespace marlune::pdf
