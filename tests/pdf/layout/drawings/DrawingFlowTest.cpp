/*
 * Lays out scenes and single shapes as flow blocks and checks where they land, how they scale,
 * which marked content and accessibility entries they leave, and when they move to the next page.
 * Small helpers build a red rectangle, a scene around it and the block, which the layout tests
 * pass to FlowLayout before reading the resulting pages. One step drives a LayoutContext by hand
 * to see its state after a failed drawing, and the last test samples rendered pixels. Expected
 * positions assume a frame 468 pt wide with its left edge at 72 and its top at 720, y growing
 * upward.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../FlowTestSupport.h"
#include "core/Errors.h"
#include "core/drawing/OfficeDrawingShape.h"
#include "pdf/layout/graphics/DrawingBlocks.h"
#include "pdf/layout/graphics/DrawingMarkedContent.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/canvas/ShapeBlock.h"
#include "pdf/writer/PageRaster.h"

namespace marlune::pdf {
namespace drawing_flow_test {
namespace {

using core::OfficeColor;
using core::drawing::OfficeDrawing;
using core::drawing::OfficeShape;
using layoutflowtest::CountOf;
using layoutflowtest::FlowLayout;
using layoutflowtest::Pt;

// Only a fill is set, so at its default size the tests can find it in the page content as a
// position followed by "100 50 re f".
OfficeShape RedRectangle(double width = 100, double height = 50) {
  OfficeShape shape = OfficeShape::Rectangle(width, height);
  shape.FillColor = OfficeColor(255, 0, 0);
  return shape;
}

// A scene of that width, 100 high, with the red 100 x 50 rectangle at (10, 20).
std::unique_ptr<OfficeDrawing> Scene(double width = 200) {
  auto scene = std::make_unique<OfficeDrawing>(width, 100);
  // The 20 counts down from the scene's top. With the scene at the top left of the frame, the
  // rectangle starts at x = 72 + 10 = 82 and spans y from 700 down to 650.
  scene->AddShapeForClippedRendering(RedRectangle(), 10, 20);
  return scene;
}

PdfDrawingStylePtr Style(const std::function<void(PdfDrawingStyle&)>& set) {
  auto style = std::make_shared<PdfDrawingStyle>();
  set(*style);
  return style;
}

PdfBlockPtr DrawingOf(const OfficeDrawing& scene, const PdfDrawingStylePtr& style = nullptr,
                      std::optional<std::u16string> uri = std::nullopt) {
  return std::make_shared<DrawingBlock>(scene, style, std::move(uri), std::nullopt);
}

// Gives the error text of a layout, or a marker that matches no expected message, so a comparison
// also fails readably when nothing was thrown.
std::string Failure(const PdfBlockList& blocks) {
  try {
    FlowLayout layout(blocks);
  } catch (const std::exception& error) {
    return error.what();
  }
  return "(laid out)";
}

TEST(DrawingFlow, BlocksLandAtTheCursorOneBelowTheOther) {
  const PdfBlockList blocks{DrawingOf(*Scene(), nullptr, u"https://example.com/d"),
                            std::make_shared<ShapeBlock>(RedRectangle(), Style([](PdfDrawingStyle& s) {
                                                           s.SetAlign(PdfAlign::Right);
                                                           s.SetSpacingBefore(Pt(10));
                                                         }),
                                                         u"https://example.com/s", std::nullopt)};
  const FlowLayout layout(blocks);
  ASSERT_EQ(layout.result.Pages.size(), 1u);
  const std::string content = layout.Content(0);
  EXPECT_NE(content.find("82 650 100 50 re f"), std::string::npos) << content;
  // 72 + 468 - 100 gives x = 440. The scene ends at 720 - 100 = 620, the spacing puts the shape's
  // top at 610, and its 50 pt height ends at 560.
  EXPECT_NE(content.find("440 560 100 50 re f"), std::string::npos) << "right-aligned below the drawing";
  const auto& links = layout.result.Pages[0].Annotations;
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].Uri, u"https://example.com/d");
  // The link reaches down to the bottom of the scene, not just to that of the rectangle inside it
  // at 650.
  EXPECT_DOUBLE_EQ(links[0].Y1, 620);
  EXPECT_DOUBLE_EQ(links[1].X1, 440);
  EXPECT_DOUBLE_EQ(links[1].Y2, 610);
}

TEST(DrawingFlow, FitToWidthScalesAWideSceneIntoTheFrame) {
  const auto fit = Style([](PdfDrawingStyle& s) { s.SetFitToWidth(true); });
  const FlowLayout fitted({DrawingOf(*Scene(800), fit)});
  const std::string content = fitted.Content(0);
  // The factor is 468 / 800 = 0.585. The offsets keep the frame's top left corner in place: 72 *
  // 0.415 = 29.88 and 720 * 0.415 = 298.8. Position 0 means that the transform comes before
  // anything painted.
  EXPECT_EQ(content.find("q\n0.585 0 0 0.585 29.88 298.8 cm\n"), 0u) << content;
  EXPECT_EQ(Failure({DrawingOf(*Scene(800))}), "Drawing width exceeds the available page content width.");
  const FlowLayout exact({DrawingOf(*Scene(468), fit)});
  EXPECT_EQ(exact.Content(0).find(" cm"), std::string::npos) << "as wide as the frame: painted unchanged";
}

TEST(DrawingFlow, MarkedContentOfFiguresAndDecorations) {
  const auto figure = Style([](PdfDrawingStyle& s) { s.SetAlternativeText(u"Logo"); });
  const std::string content = FlowLayout({DrawingOf(*Scene(), figure)}).Content(0);
  EXPECT_EQ(content.find("/Figure << /Alt <4C6F676F> >> BDC\n"), 0u) << content;
  // A single closing mark shows that the rectangle inside the figure adds no marked content of its
  // own.
  EXPECT_EQ(CountOf(content, "EMC\n"), 1u);
  const auto decoration = Style([](PdfDrawingStyle& s) { s.SetIsArtifact(true); });
  const std::string plain = FlowLayout({DrawingOf(*Scene(), decoration)}).Content(0);
  EXPECT_EQ(plain.find("BDC"), std::string::npos);
  EXPECT_EQ(plain.find("EMC"), std::string::npos);

  // A failing scene still closes its figure and gives the nested flag back.
  auto options = std::make_shared<PdfCreateOptions>();
  LayoutContextInputs inputs;
  inputs.Options = options;
  LayoutContext context(inputs);
  // FlowLayout is not used here, so the page has to be started by hand before anything is drawn
  // into the context.
  StartPage(context, options);
  const auto failing = Scene();
  // These three bytes are no PNG. Adding them to the scene must still succeed, because the error
  // is expected from the drawing call alone, once the figure has been opened.
  const auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3});
  failing->AddImageCore(
      bytes, "image/png",
      core::images::OfficeImageProjection({0, 0, 10, 10}, {}, 0, std::nullopt, std::nullopt, false, false),
      std::nullopt, 1, true, false);
  const DrawingBlock block(*failing, figure, std::nullopt, std::nullopt);
  EXPECT_THROW(DrawDrawingAt(context, block, *figure, 72, 468, 720), core::NotSupportedError);
  // A flag left set would carry over to whatever is drawn next in the same context.
  EXPECT_FALSE(context.suppressNestedMarkedContent);
  // The closing mark has to be the last thing written, or the figure's BDC would stay open in the
  // page content.
  EXPECT_EQ(context.content.substr(context.content.size() - 4), "EMC\n");
}

// A scene of one picture at (0, 0), 10 x 10, with that alternative text.
std::unique_ptr<OfficeDrawing> PictureScene(std::optional<std::u16string> altText) {
  auto scene = std::make_unique<OfficeDrawing>(50, 50);
  // The bytes need not be a real picture: the scene is only asked about its alternative texts and
  // never drawn.
  const auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3});
  scene->AddImageCore(
      bytes, "image/png",
      core::images::OfficeImageProjection({0, 0, 10, 10}, {}, 0, std::nullopt, std::nullopt, false, false),
      std::move(altText), 1, true, false);
  return scene;
}

TEST(DrawingFlow, PagesRecordTheAccessibilityOfTheirShapesAndDrawings) {
  const auto figure = Style([](PdfDrawingStyle& s) { s.SetAlternativeText(u"Logo"); });
  const auto decoration = Style([](PdfDrawingStyle& s) { s.SetIsArtifact(true); });
  const FlowLayout layout({DrawingOf(*Scene(), figure), DrawingOf(*Scene(), decoration), DrawingOf(*Scene()),
                           std::make_shared<ShapeBlock>(RedRectangle(), figure, std::nullopt, std::nullopt)});
  const auto& entries = layout.result.Pages[0].DrawingAccessibility;
  // One entry for each block, in block order: described drawing, decoration, plain drawing,
  // described shape. The plain drawing is recorded too, with both flags false.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_TRUE(entries[0].HasAlternativeText && !entries[0].IsArtifact);
  EXPECT_TRUE(!entries[1].HasAlternativeText && entries[1].IsArtifact);
  EXPECT_TRUE(!entries[2].HasAlternativeText && !entries[2].IsArtifact);
  EXPECT_TRUE(entries[3].HasAlternativeText);

  // Pictures that all carry their text speak for the drawing, also inside
  // groups; one without text, a shape, a style of its own or no element at
  // all leaves the drawing to record its entry.
  const PdfDrawingStyle plain;
  const auto described = PictureScene(u"Chart");
  EXPECT_TRUE(ChildImagesOwnDrawingAccessibility(*described, plain));
  OfficeDrawing nested(60, 60);
  nested.AddEffectDrawing(*described, 0.5, core::OfficeTransform::Identity());
  EXPECT_TRUE(ChildImagesOwnDrawingAccessibility(nested, plain));
  // The picture is described, yet a style with its own alternative text or artifact flag takes
  // precedence, so the drawing keeps its entry.
  EXPECT_FALSE(ChildImagesOwnDrawingAccessibility(*described, *figure));
  EXPECT_FALSE(ChildImagesOwnDrawingAccessibility(*described, *decoration));
  // A blank text counts as none.
  EXPECT_FALSE(ChildImagesOwnDrawingAccessibility(*PictureScene(u" "), plain));
  EXPECT_FALSE(ChildImagesOwnDrawingAccessibility(*Scene(), plain));
  EXPECT_FALSE(ChildImagesOwnDrawingAccessibility(OfficeDrawing(10, 10), plain));
}

TEST(DrawingFlow, BlocksMoveWholeAndKeepWithTheNext) {
  // A line and 590 pt of spacer leave 44 pt: a 50-pt shape moves to the next page.
  const PdfBlockList moved{layoutflowtest::Paragraph(u"first"), std::make_shared<SpacerBlock>(590),
                           std::make_shared<ShapeBlock>(RedRectangle(), nullptr, std::nullopt, std::nullopt)};
  const FlowLayout layout(moved);
  ASSERT_EQ(layout.result.Pages.size(), 2u) << layout.Content(0);
  EXPECT_NE(layout.Content(1).find("72 670 100 50 re f"), std::string::npos) << layout.Content(1);

  // A 100-pt drawing fits below a line and 510 pt of spacer, its kept
  // paragraph does not.
  const auto kept = Style([](PdfDrawingStyle& s) { s.SetKeepWithNext(true); });
  // The frame is 648 pt high, so the 14 pt line and the spacer leave 124. After the drawing 24
  // remain, too little for the caption at 40, and the drawing moves along with it.
  const PdfBlockList chain{layoutflowtest::Paragraph(u"first"), std::make_shared<SpacerBlock>(510),
                           DrawingOf(*Scene(), kept),
                           layoutflowtest::Paragraph(u"caption", layoutflowtest::ExactStyle(40))};
  const FlowLayout together(chain);
  ASSERT_EQ(together.result.Pages.size(), 2u);
  EXPECT_NE(together.Content(1).find("82 650 100 50 re f"), std::string::npos) << together.Content(1);
  // The same chain without the flag proves that the move above comes from the keep and not from a
  // lack of room for the drawing.
  const PdfBlockList alone{layoutflowtest::Paragraph(u"first"), std::make_shared<SpacerBlock>(510),
                           DrawingOf(*Scene()),
                           layoutflowtest::Paragraph(u"caption", layoutflowtest::ExactStyle(40))};
  EXPECT_NE(FlowLayout(alone).Content(0).find("re f"), std::string::npos) << "without keep it stays";
}

TEST(DrawingFlow, ASavedPageShowsTheBlocks) {
  PdfDocument document(layoutflowtest::LetterOptions());
  PdfContentBuilder content(&document);
  content.Drawing(*Scene(), PdfAlign::Center, {}, {}, nullptr, u"https://example.com");
  OfficeShape line = OfficeShape::Line(0, 0, 0, 50);
  line.StrokeColor = OfficeColor(0, 0, 255);
  line.StrokeWidth = 4;
  content.Shape(line, {}, Pt(12));
  const std::string file = layoutflowtest::Save(document);
  // Compared before the tool check, so this part also runs where the rendering is skipped.
  EXPECT_EQ(file, layoutflowtest::Save(document)) << "two saves give equal bytes";
  if (!writertest::ToolAvailable("pdftoppm") || !writertest::ToolAvailable("qpdf")) GTEST_SKIP();
  writertest::Raster page;
  writertest::RenderCheckedPage(file, "drawing-flow.pdf", page);
  // Centring puts the scene at 72 + (468 - 200) / 2 = 206, so its rectangle covers x 216 to 316
  // and y 650 to 700. The sample at 266, 675 is well inside, the next one at 211 just left of it.
  EXPECT_TRUE(page.IsRed(206 + 60, 675)) << "the centred scene's rectangle";
  EXPECT_TRUE(page.IsWhite(206 + 5, 675)) << "left of the rectangle, inside the scene";
  // The line runs from 620 - 12 = 608 down to 558. Its 4 pt stroke is centred on x = 72 and covers
  // 70 to 74, which leaves 80 white.
  EXPECT_TRUE(page.IsBlue(72, 590)) << "the line 12 pt below the scene";
  EXPECT_TRUE(page.IsWhite(80, 590));
}

}  // namespace
}  // namespace drawing_flow_test
}  // namespace marlune::pdf
