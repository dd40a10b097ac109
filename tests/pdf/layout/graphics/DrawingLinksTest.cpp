/*
 * Checks the link rectangles that drawings and shapes leave on a page, in PDF points with y
 * upwards. The tests start a page through the Page helper, call AddDrawingLinkAnnotation or
 * AddShapeLinkAnnotation with a body whose left is 72, top 720 and usual width 468, and read the
 * page's annotation list back. Annotations add up on one page, so the indexes and sizes expected
 * later in a test depend on the calls before them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/Errors.h"
#include "core/drawing/OfficeDrawingShape.h"
#include "pdf/layout/graphics/DrawingLinks.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"

namespace marlune::pdf {
namespace {

using core::drawing::OfficeDrawing;
using core::drawing::OfficeDrawingShape;
using core::drawing::OfficeShape;

LayoutContextInputs Inputs(const PdfCreateOptionsPtr& options) {
  LayoutContextInputs inputs;
  inputs.Options = options;
  return inputs;
}

// Members are initialised in declaration order, so options must stay declared above context, which
// is built from it. StartPage has to run before Links(), which dereferences the current page.
struct Page {
  explicit Page(std::optional<std::u16string> base = std::nullopt)
      : options(MakeOptions(std::move(base))), context(Inputs(options)) {
    StartPage(context, options);
  }
  static PdfCreateOptionsPtr MakeOptions(std::optional<std::u16string> base) {
    auto options = std::make_shared<PdfCreateOptions>();
    options->CatalogUriBase = std::move(base);
    return options;
  }
  const std::vector<PdfWriter::LinkAnnotation>& Links() const { return context.currentPage->Annotations; }
  PdfCreateOptionsPtr options;
  LayoutContext context;
};

// The shape stays 10 by 10 whatever the drawing's size, so the expected boxes show that the link
// covers the drawing's own width and height, not the extent of its shapes.
DrawingBlock Drawing(double width, double height, std::optional<std::u16string> uri) {
  OfficeDrawing drawing(width, height);
  drawing.AppendShape(std::make_shared<OfficeDrawingShape>(OfficeShape::Rectangle(10, 10), 0, 0));
  return DrawingBlock(drawing, nullptr, std::move(uri), std::nullopt);
}

void ExpectBox(const PdfWriter::LinkAnnotation& link, double x1, double y1, double x2, double y2) {
  EXPECT_DOUBLE_EQ(link.X1, x1);
  EXPECT_DOUBLE_EQ(link.Y1, y1);
  EXPECT_DOUBLE_EQ(link.X2, x2);
  EXPECT_DOUBLE_EQ(link.Y2, y2);
}

TEST(DrawingLinks, ADrawingLinksItsAlignedBox) {
  Page page;
  PdfDrawingStyle style;
  style.SetAlign(PdfAlign::Center);
  // Centring leaves (468 - 200) / 2 = 134 pt on each side: the box runs from 72 + 134 = 206 to
  // 406, and down to 720 - 100 = 620.
  AddDrawingLinkAnnotation(page.context, Drawing(200, 100, u"https://example.com/r"), std::nullopt, 720, 72,
                           468, style);
  ASSERT_EQ(page.Links().size(), 1u);
  ExpectBox(page.Links()[0], 206, 620, 406, 720);
  EXPECT_EQ(page.Links()[0].Uri, u"https://example.com/r");
  EXPECT_EQ(page.Links()[0].Contents, u"Drawing");

  PdfDrawingStyle fitted;
  fitted.SetFitToWidth(true);
  // The drawing is twice as wide as the body, so fitting halves both sides to 468 by 50 and the
  // bottom lands at 720 - 50 = 670.
  AddDrawingLinkAnnotation(page.context, Drawing(936, 100, u"https://example.com/r"), std::nullopt, 720, 72,
                           468, fitted);
  ASSERT_EQ(page.Links().size(), 2u);
  ExpectBox(page.Links()[1], 72, 670, 540, 720);
  // A negative body width is reported as an error, not turned into an empty or mirrored link.
  EXPECT_THROW(AddDrawingLinkAnnotation(page.context, Drawing(936, 100, u"https://example.com/r"),
                                        std::nullopt, 720, 72, -1, fitted),
               core::ArgumentOutOfRangeError);

  AddDrawingLinkAnnotation(page.context, Drawing(200, 100, std::nullopt), std::nullopt, 720, 72, 468, style);
  EXPECT_EQ(page.Links().size(), 2u) << "an unlinked drawing adds nothing";
}

TEST(DrawingLinks, ALineLinksABandAroundItsStroke) {
  Page page;
  OfficeShape line = OfficeShape::Line(0, 0, 0, 50);
  line.StrokeWidth = 4;
  // A vertical line has a box of zero width, so half the stroke is added on each side: 72 - 2 to
  // 72 + 2. The ends are not extended, which keeps y at 670 to 720.
  AddShapeLinkAnnotation(page.context, ShapeBlock(line, nullptr, u"https://example.com", std::nullopt),
                         std::nullopt, 720, 72, 468, PdfDrawingStyle());
  OfficeShape thin = OfficeShape::Line(0, 0, 0, 50);
  thin.StrokeWidth = 0.25;
  AddShapeLinkAnnotation(page.context, ShapeBlock(thin, nullptr, u"https://example.com", std::nullopt),
                         std::nullopt, 720, 72, 468, PdfDrawingStyle());
  ASSERT_EQ(page.Links().size(), 2u);
  ExpectBox(page.Links()[0], 70, 670, 74, 720);
  ExpectBox(page.Links()[1], 71.5, 670, 72.5, 720);  // at least 1 pt wide
  EXPECT_EQ(page.Links()[0].Contents, u"Shape");

  // The rectangle takes in what the shape and its markers paint beyond the
  // box: a triangle 6 wide at the lower end of the line.
  OfficeShape marked = OfficeShape::Line(0, 0, 0, 50);
  marked.StrokeColor = core::OfficeColor(0, 0, 0);
  marked.EndMarker = core::drawing::OfficeLineMarker(core::drawing::OfficeLineMarkerKind::Triangle, 6, 7);
  AddShapeLinkAnnotation(page.context, ShapeBlock(marked, nullptr, u"https://example.com", std::nullopt),
                         std::nullopt, 720, 72, 468, PdfDrawingStyle());
  ASSERT_EQ(page.Links().size(), 3u);
  // Half the marker's width of 6 lies on each side of x = 72, while the bottom stays at the line's
  // own end.
  ExpectBox(page.Links()[2], 69, 670, 75, 720);
}

TEST(DrawingLinks, ARelativeTargetNeedsACatalogBase) {
  const ShapeBlock shape(OfficeShape::Rectangle(100, 50), nullptr, u"part2.html", std::nullopt);
  const DrawingBlock drawing = Drawing(200, 100, u"part2.html");
  Page unresolved;
  // With no base set, both calls return normally and leave the link out.
  AddShapeLinkAnnotation(unresolved.context, shape, std::nullopt, 720, 72, 468, PdfDrawingStyle());
  AddDrawingLinkAnnotation(unresolved.context, drawing, std::nullopt, 720, 72, 468, PdfDrawingStyle());
  EXPECT_TRUE(unresolved.Links().empty()) << "the writer would refuse the whole file";

  Page resolved(u"https://example.com/reports/");
  AddShapeLinkAnnotation(resolved.context, shape, std::nullopt, 720, 72, 468, PdfDrawingStyle());
  AddDrawingLinkAnnotation(resolved.context, drawing, std::nullopt, 720, 72, 468, PdfDrawingStyle());
  ASSERT_EQ(resolved.Links().size(), 2u);
  ExpectBox(resolved.Links()[0], 72, 670, 172, 720);
  // The base decides whether the link is kept; the annotation still holds the relative target as
  // it was given, not joined to the base.
  EXPECT_EQ(resolved.Links()[1].Uri, u"part2.html");
}

}  // namespace
}  // namespace marlune::pdf
