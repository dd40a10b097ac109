/*
 * Checks that shapes, drawings and their pictures placed on a page canvas land at the right page
 * coordinates, alone or turned. Each test fills a canvas through a callback, lays its items out in
 * one block, then reads the drawing operators, link rectangles or picture bounds of the first
 * page. Canvas positions count from the top and page output from the bottom, so an item at y with
 * height h has its lower edge at 792 - y - h.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../../PdfTestSupport.h"
#include "../../FlowTestSupport.h"
#include "core/Errors.h"
#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/OfficeDrawingShape.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"
#include "pdf/model/canvas/PdfPageCanvas.h"
#include "support/ImageFixtures.h"

namespace marlune::pdf {
namespace canvas_vector_items_test {
namespace {

using namespace layoutflowtest;
using core::OfficeColor;
using core::drawing::OfficeDrawing;
using core::drawing::OfficeShape;

// Zero stroke width leaves a pure fill, which is why the tests can look for a rectangle followed
// directly by the fill operator.
OfficeShape Red(double width, double height) {
  OfficeShape shape = OfficeShape::Rectangle(width, height);
  shape.FillColor = OfficeColor(255, 0, 0);
  shape.StrokeWidth = 0;
  return shape;
}

// The callback runs to its end before layout starts, so it may capture the caller's locals by
// reference. Errors about page bounds surface from the layout, not only from a bad callback.
FlowLayout Paint(const PdfPageCanvas::Build& build) {
  PdfPageCanvas canvas;
  build(canvas);
  return FlowLayout({std::make_shared<PdfCanvasBlock>(canvas.Items()), Paragraph(u"text")});
}

TEST(CanvasVectorItems, AShapeStandsAtItsBoxAndTurnsItsLink) {
  const FlowLayout flat(Paint([](PdfPageCanvas& canvas) {
    canvas.Shape(Red(100, 20), Pt(50), Pt(100), nullptr, u"https://example.com/");
  }));
  // The lower edge is 792 - 100 - 20 = 672, and the link below covers exactly the same box.
  EXPECT_NE(flat.Content(0).find("50 672 100 20 re f"), std::string::npos) << flat.Content(0);
  ASSERT_EQ(flat.result.Pages[0].Annotations.size(), 1u);
  const PdfWriter::LinkAnnotation& link = flat.result.Pages[0].Annotations[0];
  EXPECT_DOUBLE_EQ(link.X1, 50);
  EXPECT_DOUBLE_EQ(link.Y1, 672);
  EXPECT_DOUBLE_EQ(link.X2, 150);
  EXPECT_DOUBLE_EQ(link.Y2, 692);

  // A quarter turn: the 100 × 20 link becomes 20 × 100 about the centre
  // (100, 682).
  const FlowLayout turned(Paint([](PdfPageCanvas& canvas) {
    canvas.Shape(Red(100, 20), Pt(50), Pt(100), nullptr, u"https://example.com/", std::nullopt, 90);
  }));
  ASSERT_EQ(turned.result.Pages[0].Annotations.size(), 1u);
  const PdfWriter::LinkAnnotation& quarter = turned.result.Pages[0].Annotations[0];
  // Half of each swapped side is laid off from the centre: 100 ± 10 across and 682 ± 50 upwards.
  // The annotation stays an upright rectangle around the turned shape.
  EXPECT_NEAR(quarter.X1, 90, 1e-9);
  EXPECT_NEAR(quarter.X2, 110, 1e-9);
  EXPECT_NEAR(quarter.Y1, 632, 1e-9);
  EXPECT_NEAR(quarter.Y2, 732, 1e-9);
}

TEST(CanvasVectorItems, ADrawingIsScaledToItsBoxOnlyWhenTheSizesDiffer) {
  // The scene is 100 by 50 and only the target width varies, so any scaling must come from that
  // width.
  const auto paint = [](double width) {
    return Paint([width](PdfPageCanvas& canvas) {
      OfficeDrawing scene(100, 50);
      scene.AppendShape(std::make_shared<core::drawing::OfficeDrawingShape>(Red(100, 50), 0, 0));
      canvas.AddDrawing(scene, Pt(72), Pt(72), Pt(width), Pt(50), nullptr);
    });
  };
  const std::string same = paint(100.00005).Content(0);
  // A difference of 0.00005 pt counts as the same size, so the page must hold no matrix operator
  // and the shape is written straight at its place, 792 - 72 - 50 = 670.
  EXPECT_EQ(same.find(" cm"), std::string::npos) << same;
  EXPECT_NE(same.find("72 670 100 50 re f"), std::string::npos) << same;
  const std::string wider = paint(100.1).Content(0);
  // Here the difference is real and the width is scaled by 100.1 / 100 = 1.001, while the height
  // factor stays 1.
  EXPECT_NE(wider.find("1.001 0 0 1 "), std::string::npos) << wider;
}

TEST(CanvasVectorItems, ARotatedDrawingTurnsAboutItsCentre) {
  const FlowLayout layout(Paint([](PdfPageCanvas& canvas) {
    OfficeDrawing scene(100, 50);
    scene.AppendShape(std::make_shared<core::drawing::OfficeDrawingShape>(Red(100, 50), 0, 0));
    canvas.AddDrawing(scene, Pt(72), Pt(72), Pt(100), Pt(50), nullptr, u"https://example.com/", std::nullopt,
                      90);
  }));
  const std::string content = layout.Content(0);
  // About (122, 695): x' = -y + 817, y' = x + 573.
  const std::size_t turn = content.find("q\n0 1 -1 0 817 573 cm");
  // Stops here if the matrix is absent, because the position is the reference for the order check
  // that follows.
  ASSERT_NE(turn, std::string::npos) << content;
  // A matrix affects only what is drawn after it, so the turn must come first. The rectangle keeps
  // its unturned coordinates and the matrix does the rest.
  EXPECT_GT(content.find("72 670 100 50 re f"), turn);
  ASSERT_EQ(layout.result.Pages[0].Annotations.size(), 1u);
  const PdfWriter::LinkAnnotation& link = layout.result.Pages[0].Annotations[0];
  // The turned 100 by 50 box is 50 wide and 100 high: 122 ± 25 and 695 ± 50.
  EXPECT_NEAR(link.X1, 97, 1e-9);
  EXPECT_NEAR(link.X2, 147, 1e-9);
  EXPECT_NEAR(link.Y1, 645, 1e-9);
  EXPECT_NEAR(link.Y2, 745, 1e-9);
}

TEST(CanvasVectorItems, BoxesAreCheckedAgainstThePage) {
  // The shape would reach x = 600 + 100 = 700 on a 612 pt wide page.
  pdftest::ExpectError<core::ArgumentError>(
      [] { Paint([](PdfPageCanvas& canvas) { canvas.Shape(Red(100, 20), Pt(600), Pt(10), nullptr); }); }, "",
      "Canvas shape exceeds the current page bounds.");
  pdftest::ExpectError<core::ArgumentError>(
      [] {
        // This one breaks the lower edge instead: 780 + 20 = 800 is more than 792. The message
        // names a drawing, so each kind of item is told apart.
        Paint([](PdfPageCanvas& canvas) {
          OfficeDrawing scene(10, 10);
          scene.AppendShape(std::make_shared<core::drawing::OfficeDrawingShape>(Red(10, 10), 0, 0));
          canvas.AddDrawing(scene, Pt(10), Pt(780), Pt(10), Pt(20), nullptr);
        });
      },
      "", "Canvas drawing exceeds the current page bounds.");
}

TEST(CanvasVectorItems, PicturesOfARotatedDrawingTakeItsTurnedBounds) {
  testsupport::images::PngSpec spec;
  spec.Width = 2;
  spec.Height = 1;
  // Six samples for two pixels, three for each.
  spec.Samples.assign(6, 0x80);
  const auto png = core::images::MakeImageBytes(testsupport::images::Png(spec));
  // Both lambdas capture by reference, which holds because each painting finishes before the call
  // returns.
  const auto paint = [&](double rotation) {
    return Paint([&](PdfPageCanvas& canvas) {
      OfficeDrawing scene(100, 50);
      // The picture fills the whole 100 by 50 scene, so its bounds should match those of the
      // drawing.
      scene.AddImageCore(png, "image/png",
                         core::images::OfficeImageProjection({0, 0, 100, 50}, {}, 0, std::nullopt, std::nullopt,
                                                             false, false),
                         std::nullopt, 1, false, false);
      canvas.AddDrawing(scene, Pt(72), Pt(72), Pt(100), Pt(50), nullptr, std::nullopt, std::nullopt, rotation);
    });
  };
  const FlowLayout flat(paint(0));
  ASSERT_EQ(flat.result.Pages[0].Images.size(), 1u);
  // An upright picture carries no separate bounds; they appear only once a turn is involved.
  EXPECT_FALSE(flat.result.Pages[0].Images[0].PlacedBounds.has_value());
  const FlowLayout turned(paint(90));
  ASSERT_EQ(turned.result.Pages[0].Images.size(), 1u);
  const auto& bounds = turned.result.Pages[0].Images[0].PlacedBounds;
  // The bounds are optional, so they must be known to exist before their sides are read.
  ASSERT_TRUE(bounds.has_value());
  // The 100 x 50 picture turned a quarter about (122, 695).
  EXPECT_NEAR(bounds->minX, 97, 1e-9);
  // The sides follow from the centre as for the link of a turned drawing: 122 ± 25 and 695 ± 50.
  EXPECT_NEAR(bounds->maxX, 147, 1e-9);
  EXPECT_NEAR(bounds->minY, 645, 1e-9);
  EXPECT_NEAR(bounds->maxY, 745, 1e-9);
}

}  // namespace
}  // namespace canvas_vector_items_test
}  // namespace marlune::pdf
