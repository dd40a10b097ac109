/*
 * Checks, mostly character by character, the content stream text of the drawing primitives. A
 * figure is written between q and Q in a fixed order: colours, line width, stroke style, path and
 * at last the operator that paints it. Where nothing would be painted, nothing is written at all,
 * not even the q and Q. The box primitives turn y over in the coordinates themselves, while
 * transformed shapes do it with a matrix and keep their local coordinates. The stroke style and
 * path helpers are also tested by themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Errors.h"
#include "pdf/layout/graphics/shapes/ShapePaths.h"
#include "pdf/layout/graphics/shapes/ShapePrimitives.h"

namespace marlune::pdf {
namespace shape_primitives_test {
namespace {

using core::OfficeColor;
using core::OfficePathCommand;
using core::OfficePathCommandKind;
using core::OfficePoint;
using core::OfficeStrokeDashStyle;
using core::drawing::OfficeFillRule;
using core::drawing::OfficeShape;
using core::drawing::OfficeStrokeLineCap;
using core::drawing::OfficeStrokeLineJoin;

const OfficeColor kRed(255, 0, 0);
const OfficeColor kBlack(0, 0, 0);
// The scene box of the drawing tests: 100 x 50 with its bottom-left at (82, 650).
const PdfPaintBox kBox{82, 650, 100, 50};

// A colour left unset means no fill or no stroke, and this choice selects the operator: f, S or B
// for both. The width is set even without a stroke, where it has no effect.
PdfPrimitivePaint Paint(bool fill, bool stroke) {
  PdfPrimitivePaint paint;
  if (fill) paint.Fill = kRed;
  if (stroke) paint.Stroke = kBlack;
  paint.StrokeWidth = 1;
  return paint;
}

// Compares plain text and not operators, so " c" would also be found in " cm".
std::size_t Count(const std::string& text, const std::string& word) {
  std::size_t count = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++count;
  return count;
}

TEST(ShapePrimitives, RectanglesPaintOnTheirRectangleLine) {
  std::string content;
  DrawRectangle(content, Paint(true, true), kBox);
  EXPECT_EQ(content, "q\n1 0 0 rg\n0 0 0 RG\n1 w\n82 650 100 50 re B\nQ\n");
  content.clear();
  DrawRectangle(content, Paint(true, false), kBox);
  EXPECT_EQ(content, "q\n1 0 0 rg\n82 650 100 50 re f\nQ\n");
  content.clear();
  DrawRectangle(content, Paint(false, true), kBox);
  EXPECT_EQ(content, "q\n0 0 0 RG\n1 w\n82 650 100 50 re S\nQ\n");

  content.clear();
  // A width of zero counts as no stroke. Written out, 0 w would draw the thinnest line the device
  // can make.
  PdfPrimitivePaint zeroWidth = Paint(false, true);
  zeroWidth.StrokeWidth = 0;
  DrawRectangle(content, zeroWidth, kBox);
  DrawEllipse(content, Paint(false, false), kBox);
  EXPECT_EQ(content, "") << "nothing to paint writes nothing";
}

TEST(ShapePrimitives, RoundedRectanglesClampTheirRadius) {
  std::string plain;
  DrawRoundedRectangle(plain, Paint(true, false), kBox, 0);
  EXPECT_EQ(plain, "q\n1 0 0 rg\n82 650 100 50 re f\nQ\n");

  std::string clamped;
  std::string half;
  // The radius is held to half the shorter side, 50 / 2 = 25, so 80 and 25 have to give the same
  // text.
  DrawRoundedRectangle(clamped, Paint(true, false), kBox, 80);
  DrawRoundedRectangle(half, Paint(true, false), kBox, 25);
  EXPECT_EQ(clamped, half);
  // The lower edge runs from 82 + 25 = 107 to 182 - 25 = 157. The corner's control points lie
  // 0.5523 * 25 = 13.807 along the tangents: 157 + 13.807 = 170.807 and 675 - 13.807 = 661.193.
  EXPECT_TRUE(half.starts_with("q\n1 0 0 rg\n107 650 m 157 650 l 170.807 650 182 661.193 182 675 c")) << half;
  EXPECT_TRUE(half.ends_with(" c h f\nQ\n")) << half;
}

TEST(ShapePrimitives, EllipsesStartRightAndStayOpen) {
  std::string content;
  DrawEllipse(content, Paint(true, false), kBox);
  // The path starts at the rightmost point, (132 + 50, 675), and goes up first. The same factor
  // gives 675 + 13.807 = 688.807 and 132 + 27.614 = 159.614.
  EXPECT_TRUE(content.starts_with("q\n1 0 0 rg\n182 675 m 182 688.807 159.614 700 132 700 c")) << content;
  EXPECT_EQ(Count(content, " c"), 4u);
  EXPECT_EQ(Count(content, " h"), 0u);
  // The fourth curve ends on the starting point, which is why the path can do without an h.
  EXPECT_TRUE(content.ends_with(" 182 675 c f\nQ\n")) << content;
}

TEST(ShapePrimitives, PolygonsAndPathsTakeTheirFillRule) {
  const std::vector<OfficePoint> triangle{{0, 0}, {100, 0}, {50, 50}};
  std::string content;
  DrawPolygon(content, Paint(true, false), OfficeFillRule::EvenOdd, kBox, triangle);
  // Local y 0 is the top of the box, 650 + 50 = 700, and the tip at y 50 lands on 650.
  EXPECT_EQ(content, "q\n1 0 0 rg\n82 700 m 182 700 l 132 650 l h f*\nQ\n");
  content.clear();
  DrawPolygon(content, Paint(true, false), OfficeFillRule::EvenOdd, kBox,
              std::vector<OfficePoint>{{0, 0}, {1, 1}});
  DrawPath(content, Paint(true, false), OfficeFillRule::NonZero, kBox, {});
  EXPECT_EQ(content, "") << "two points are no polygon, no commands no path";

  const std::vector<OfficePathCommand> path{
      OfficePathCommand::MoveTo({0, 0}),   OfficePathCommand::LineTo({10, 0}), OfficePathCommand::Close(),
      OfficePathCommand::MoveTo({20, 20}), OfficePathCommand::Close(),
  };
  // The last close follows a move with no line between them and is dropped, so that subpath is
  // only "102 680 m".
  DrawPath(content, Paint(true, true), OfficeFillRule::NonZero, kBox, path);
  EXPECT_EQ(content, "q\n1 0 0 rg\n0 0 0 RG\n1 w\n82 700 m 92 700 l h\n102 680 m B\nQ\n")
      << "a second subpath starts a line; a close right after a move writes nothing";
}

TEST(ShapePrimitives, QuadraticsBecomeCubics) {
  std::string content;
  ContentStreamBuilder builder(content);
  // The first curve has no point to start from and becomes a move to its end, (30, 0). The second
  // starts there, and its cubic controls lie two thirds of the way from each end to (45, 30): 30 +
  // 10 = 40 and 60 - 10 = 50, both at height 20. The unknown kind 9 writes nothing.
  const std::vector<OfficePathCommand> commands{
      {OfficePathCommandKind::QuadraticBezierTo, {30, 0}, {15, 30}},
      {OfficePathCommandKind::QuadraticBezierTo, {60, 0}, {45, 30}},
      {static_cast<OfficePathCommandKind>(9), {1, 1}},
  };
  AppendPathCommandsCore(builder, commands, 0, 0, 1);
  EXPECT_EQ(content, "30 0 m 40 20 50 20 60 0 c") << "without a current point a quadratic only moves";
  // The control point comes first and the end point second: 30 + 2/3 * (15 - 30) = 20 and 0 + 2/3
  // * 30 = 20.
  const OfficePoint control = ConvertQuadraticControlPoint({15, 30}, {30, 0});
  EXPECT_DOUBLE_EQ(control.X, 20);
  EXPECT_DOUBLE_EQ(control.Y, 20);
  // Rounding noise such as -1e-13 is written as zero, while 1e-11 passes unchanged, so the cut-off
  // lies between them.
  EXPECT_EQ(NormalizePdfZero(-1e-13), 0);
  EXPECT_EQ(NormalizePdfZero(1e-11), 1e-11);
}

TEST(ShapePrimitives, LinesNeedTwoPointsAndAStroke) {
  const std::vector<OfficePoint> line{{0, 0}, {100, 0}};
  std::string content;
  PdfPrimitivePaint dotted = Paint(true, true);
  dotted.StrokeWidth = 2;
  dotted.StrokeStyle.Dash = OfficeStrokeDashStyle::Dot;
  DrawLine(content, dotted, kBox, line);
  // Dots are one width long with gaps of one and a half, so a width of 2 gives [2 3], and they
  // bring round caps (1 J). The fill in the paint is ignored.
  EXPECT_EQ(content, "q\n0 0 0 RG\n2 w\n1 J\n[2 3] 0 d\n82 700 m 182 700 l S\nQ\n") << "never filled";

  content.clear();
  DrawLine(content, dotted, kBox, std::vector<OfficePoint>{{0, 0}});
  DrawLine(content, dotted, kBox, std::vector<OfficePoint>{{0, 0}, {1, 1}, {2, 2}});
  DrawLine(content, Paint(true, false), kBox, line);
  EXPECT_EQ(content, "");
}

TEST(ShapePrimitives, PrimitiveStrokeStyles) {
  struct Case {
    PdfPrimitiveStrokeStyle Style;
    double Width;
    std::string Expected;
  };
  // Dashes are 3 widths long with gaps of 1.5, so a width of 2 gives [6 3]. For dots, 0.05 is
  // raised to 0.1 before the pattern is worked out, which gives [0.1 0.15]. An explicit square cap
  // (2 J) replaces the round one dots would bring, and DashDotDot writes no pattern.
  const Case cases[] = {
      {{OfficeStrokeDashStyle::Dash, std::nullopt, std::nullopt}, 2, "[6 3] 0 d\n"},
      {{OfficeStrokeDashStyle::Dot, std::nullopt, std::nullopt}, 0.05, "1 J\n[0.1 0.15] 0 d\n"},
      {{OfficeStrokeDashStyle::Dot, OfficeStrokeLineJoin::Bevel, OfficeStrokeLineCap::Square},
       1,
       "2 J\n2 j\n[1 1.5] 0 d\n"},
      {{OfficeStrokeDashStyle::DashDotDot, std::nullopt, std::nullopt}, 2, ""},
  };
  for (const Case& c : cases) {
    std::string content;
    ContentStreamBuilder builder(content);
    ApplyStrokeStyle(builder, c.Style, c.Width);
    EXPECT_EQ(content, c.Expected);
  }
  // Values outside the enums throw, so no invalid J or j operand can reach the stream.
  EXPECT_THROW(LineCapValue(static_cast<OfficeStrokeLineCap>(3)), core::ArgumentOutOfRangeError);
  EXPECT_THROW(LineJoinValue(static_cast<OfficeStrokeLineJoin>(-1)), core::ArgumentOutOfRangeError);
}

TEST(ShapePrimitives, ShapeStrokeStylesAndTheExactWriter) {
  OfficeShape shape = OfficeShape::Rectangle(100, 50);
  EXPECT_FALSE(RequiresExactStrokeWriter(shape));
  EXPECT_EQ(PdfPaintMiterLimit(shape), 10);
  shape.StrokeLineJoin = OfficeStrokeLineJoin::Round;
  EXPECT_FALSE(RequiresExactStrokeWriter(shape));
  // Naming the miter join outright changes the result even though no limit was set: the exact
  // writer is needed and the limit falls from 10 to 4.
  shape.StrokeLineJoin = OfficeStrokeLineJoin::Miter;
  EXPECT_TRUE(RequiresExactStrokeWriter(shape)) << "a miter join is written exactly";
  EXPECT_EQ(PdfPaintMiterLimit(shape), 4);
  // The join is cleared first, so the limit of 8 alone has to call for the exact writer.
  shape.StrokeLineJoin.reset();
  shape.SetStrokeMiterLimit(8);
  EXPECT_TRUE(RequiresExactStrokeWriter(shape));
  shape.SetStrokeMiterLimit(4);
  const std::vector<double> dashes{5, 2.5};
  shape.SetStrokeDashArray(&dashes, 1);
  EXPECT_TRUE(RequiresExactStrokeWriter(shape));

  std::string content;
  ContentStreamBuilder builder(content);
  ApplyStrokeStyle(builder, shape);
  // The shape's form writes its miter limit as well, which the form for primitives above does not.
  // The 1 after the array is the phase given to SetStrokeDashArray.
  EXPECT_EQ(content, "4 M\n[5 2.5] 1 d\n");
  // The array is removed before the style is set, so the pattern that follows can come only from
  // the dot style.
  shape.SetStrokeDashArray(nullptr, 0);
  shape.StrokeDashStyle = OfficeStrokeDashStyle::Dot;
  shape.StrokeWidth = 2;
  content.clear();
  ApplyStrokeStyle(builder, shape);
  EXPECT_EQ(content, "4 M\n1 J\n[2 3] 0 d\n");
}

TEST(ShapePrimitives, TransformedShapesDrawInTheirLocalFrame) {
  OfficeShape shape = OfficeShape::Rectangle(100, 50);
  const std::vector<double> dashes{5, 2.5};
  shape.SetStrokeDashArray(&dashes, 1);
  std::string content;
  // The last two colours are the stroke and then the fill, here black and red.
  DrawTransformedShape(content, shape, 82, 650, std::nullopt, kBlack, kRed);
  EXPECT_EQ(content, "") << "without a transform nothing is drawn";

  shape.Transform = core::OfficeTransform::Identity();
  DrawTransformedShape(content, shape, 82, 650, std::nullopt, kBlack, kRed);
  // The matrix puts the origin at the shape's top left, 650 + 50 = 700, and turns y downwards. The
  // rectangle can then be written with its own numbers, 0 0 100 50.
  EXPECT_EQ(content,
            "q\n1 0 0 -1 82 700 cm\n1 0 0 rg\n0 0 0 RG\n1 w\n4 M\n[5 2.5] 1 d\n0 0 100 50 re B\nQ\n");

  content.clear();
  shape.Transform = core::OfficeTransform(1, 1e-13, 0, 1, 0, 0);
  shape.ClipPath = core::drawing::OfficeClipPath::Rectangle(40, 20);
  DrawTransformedShape(content, shape, 82, 650, std::nullopt, std::nullopt, kRed);
  // The slant of 1e-13 is written as 0. The clip stands after cm and so is in local coordinates
  // too, and without a stroke colour the dash array set above leaves no trace.
  EXPECT_EQ(content, "q\n1 0 0 -1 82 700 cm\n0 0 40 20 re W n\n1 0 0 rg\n0 0 100 50 re f\nQ\n");

  content.clear();
  OfficeShape line = OfficeShape::Line(0, 0, 100, 0);
  line.Transform = core::OfficeTransform::Identity();
  DrawTransformedShape(content, line, 82, 650, std::nullopt, std::nullopt, kRed);
  EXPECT_EQ(content, "") << "a line without a stroke paints nothing";
  DrawTransformedShape(content, line, 82, 650, std::nullopt, kBlack, kRed);
  // A level line has no height, so its origin stays at 650 and not 700. The red fill is ignored,
  // as a line has no area.
  EXPECT_EQ(content, "q\n1 0 0 -1 82 650 cm\n0 0 0 RG\n1 w\n4 M\n0 0 m 100 0 l S\nQ\n");
}

}  // namespace
}  // namespace shape_primitives_test
}  // namespace marlune::pdf
