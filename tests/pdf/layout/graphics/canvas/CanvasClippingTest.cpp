#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pdf/layout/graphics/EffectGroups.h"
#include "pdf/layout/graphics/canvas/CanvasClipping.h"

namespace marlune::pdf {
namespace {

using core::drawing::OfficeClipPath;

PdfWriter::LinkAnnotation Link(double x1, double y1, double x2, double y2) {
  PdfWriter::LinkAnnotation link;
  link.X1 = x1;
  link.Y1 = y1;
  link.X2 = x2;
  link.Y2 = y2;
  return link;
}

TEST(CanvasClipping, RectangularClipsCutLinksToTheirBoxAndDropThoseOutside) {
  const CanvasClipRegion region(OfficeClipPath::Rectangle(100, 100), {100, 100, 200, 200});
  std::vector<PdfWriter::LinkAnnotation> links{Link(0, 0, 10, 10), Link(150, 150, 250, 170),
                                               Link(300, 300, 310, 310)};
  region.ClipCanvasLinkAnnotations(links, 1);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].X2, 10) << "links placed before the clip stay as they are";
  EXPECT_EQ(links[1].X1, 150);
  EXPECT_EQ(links[1].X2, 200);
  EXPECT_EQ(links[1].Y2, 170);

  const CanvasClipRegion empty(OfficeClipPath::Empty(), {100, 100, 200, 200});
  std::vector<PdfWriter::LinkAnnotation> hidden{Link(120, 120, 130, 130)};
  empty.ClipCanvasLinkAnnotations(hidden, 0);
  EXPECT_TRUE(hidden.empty());
}

TEST(CanvasClipping, CurvedClipsLeaveTheLargestRectangleOfWholeGridCellsInside) {
  // A circle: a 96 pt square with corners of half its size.
  const CanvasClipRegion region(OfficeClipPath::RoundedRectangle(96, 96, 48), {0, 0, 96, 96});
  std::vector<PdfWriter::LinkAnnotation> links{Link(0, 0, 96, 96)};
  region.ClipCanvasLinkAnnotations(links, 0);
  ASSERT_EQ(links.size(), 1u);
  const PdfWriter::LinkAnnotation& link = links[0];
  const double cell = 96.0 / 24;
  for (const double edge : {link.X1, link.X2, link.Y1, link.Y2})
    EXPECT_NEAR(std::remainder(edge, cell), 0, 1e-9) << edge;
  EXPECT_GT(link.X2 - link.X1, 48);
  EXPECT_LT(link.X2 - link.X1, 96);
  // Every corner lies inside the circle.
  for (const double x : {link.X1, link.X2}) {
    for (const double y : {link.Y1, link.Y2}) EXPECT_LE(std::hypot(x - 48, y - 48), 48 + 1e-3);
  }
  // The square grid is symmetric, so the first largest rectangle found is
  // the centred square.
  EXPECT_DOUBLE_EQ(link.X1 + link.X2, 96);
  EXPECT_DOUBLE_EQ(link.Y1 + link.Y2, 96);
}

TEST(CanvasClipping, PathClipsCountTheirOutlineAsInside) {
  // A triangle (0,0) (100,0) (0,100) in clip space, y down.
  const std::vector<core::OfficePathCommand> commands{
      core::OfficePathCommand::MoveTo({0, 0}), core::OfficePathCommand::LineTo({100, 0}),
      core::OfficePathCommand::LineTo({0, 100}), core::OfficePathCommand::Close()};
  const CanvasClipRegion region(OfficeClipPath::Path(commands, core::drawing::OfficeFillRule::NonZero),
                                {0, 0, 100, 100});
  EXPECT_TRUE(region.CanvasClipContainsPoint(50, 50)) << "on the slanted edge";
  EXPECT_TRUE(region.CanvasClipContainsPoint(10, 10));
  EXPECT_FALSE(region.CanvasClipContainsPoint(60, 60));
  // A link over the whole box keeps only cells below the diagonal.
  std::vector<PdfWriter::LinkAnnotation> links{Link(0, 0, 100, 100)};
  region.ClipCanvasLinkAnnotations(links, 0);
  ASSERT_EQ(links.size(), 1u);
  const PdfWriter::LinkAnnotation& link = links[0];
  // Clip space v grows down from the box top (y 100).
  EXPECT_LE((link.X2 - 0) + (100 - link.Y1), 100 + 1e-9);
  EXPECT_GE(link.X1, 0);
  EXPECT_LE(link.Y2, 100);
  // Near the best rectangle in the triangle (50 x 50), less the cells the
  // outline passes through.
  EXPECT_GT((link.X2 - link.X1) * (link.Y2 - link.Y1), 1500);
}

// One annotation of every kind over the same rectangle (x1, y1, x2, y2),
// placed on the page after one of each that stands before the test.
PdfWriter::Page AnnotatedPage(double x1, double y1, double x2, double y2) {
  PdfWriter::Page page;
  for (int i = 0; i < 2; ++i) {
    page.Annotations.push_back(Link(x1, y1, x2, y2));
    page.TextAnnotations.push_back({x1, y1, x2, y2, u"note"});
    page.HighlightAnnotations.push_back({x1, y1, x2, y2});
    PdfWriter::FreeTextAnnotation text;
    text.Left = x1;
    text.Bottom = y1;
    text.Right = x2;
    text.Top = y2;
    page.FreeTextAnnotations.push_back(text);
  }
  return page;
}

// The rectangles of the page's last annotation of each kind.
std::vector<std::vector<double>> LastRectangles(const PdfWriter::Page& page) {
  std::vector<std::vector<double>> rectangles;
  const auto& link = page.Annotations.back();
  rectangles.push_back({link.X1, link.Y1, link.X2, link.Y2});
  const auto& note = page.TextAnnotations.back();
  rectangles.push_back({note.X1, note.Y1, note.X2, note.Y2});
  const auto& text = page.FreeTextAnnotations.back();
  rectangles.push_back({text.Left, text.Bottom, text.Right, text.Top});
  const auto& highlight = page.HighlightAnnotations.back();
  rectangles.push_back({highlight.X1, highlight.Y1, highlight.X2, highlight.Y2});
  return rectangles;
}

const PageAnnotationCounts kOneOfEach{1, 1, 1, 1};

TEST(CanvasClipping, EveryKindOfAnnotationIsCutAndMovedAlike) {
  const std::vector<double> cut{150, 150, 200, 170};
  PdfWriter::Page half = AnnotatedPage(150, 150, 250, 170);
  CanvasClipRegion(OfficeClipPath::Rectangle(100, 100), {100, 100, 200, 200})
      .ClipAnnotations(half, kOneOfEach);
  EXPECT_EQ(PageAnnotationCounts::Of(half), (PageAnnotationCounts{2, 2, 2, 2}));
  for (const auto& rectangle : LastRectangles(half)) EXPECT_EQ(rectangle, cut);
  EXPECT_EQ(half.Annotations.front().X2, 250) << "those placed before the clip stay as they are";

  PdfWriter::Page outside = AnnotatedPage(300, 300, 310, 310);
  CanvasClipRegion(OfficeClipPath::Rectangle(100, 100), {100, 100, 200, 200})
      .ClipAnnotations(outside, kOneOfEach);
  EXPECT_EQ(PageAnnotationCounts::Of(outside), kOneOfEach);

  const std::vector<double> moved{20, 10, 40, 30};
  PdfWriter::Page page = AnnotatedPage(10, 5, 20, 15);
  TransformCanvasAnnotations(page, kOneOfEach, core::OfficeTransform::Scale(2, 2));
  for (const auto& rectangle : LastRectangles(page)) EXPECT_EQ(rectangle, moved);
  TransformCanvasAnnotations(page, kOneOfEach, core::OfficeTransform::Scale(0, 1));
  EXPECT_EQ(PageAnnotationCounts::Of(page), kOneOfEach) << "a singular transform removes them";
}

}  // namespace
}  // namespace marlune::pdf
