/*
 * Checks what the shape factories and setters accept, how they store geometry, and what a clone
 * shares with its source. Lines, polygons and paths without a canvas are shifted so that their
 * bounding box starts at the origin, and width and height come from that box. Setters that refuse
 * a value throw an Error, which Message turns into text for comparison. The clone test fills the
 * optional parts of one shape and then replaces some of them on the copy to show that the source
 * keeps its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/drawing/OfficeShape.h"

namespace office_shape_test {

namespace {

using namespace marlune::core;
using namespace marlune::core::drawing;
using Command = OfficePathCommand;

// Gives the text of a thrown Error or "(accepted)", so one table can hold both refused and allowed
// input.
template <typename Call>
std::string Message(Call call) {
  try {
    call();
  } catch (const Error& e) {
    return e.what();
  }
  return "(accepted)";
}

TEST(OfficeShape, FactoriesCheckTheirGeometry) {
  // Moves and closes but draws nothing. The result depends on the overload: without a canvas it is
  // refused, with a 10 by 10 canvas it is accepted, because the canvas supplies the size.
  const std::vector<Command> moveClose{Command::MoveTo({0, 0}), Command::Close()};
  const std::vector<Command> closeFirst{Command::Close(), Command::LineTo({1, 1})};
  const std::vector<Command> badKind{Command::MoveTo({0, 0}),
                                     Command(static_cast<OfficePathCommandKind>(7), {1, 1})};
  // All points share y = 4, so the box has width 2 but height 0.
  const std::vector<OfficePoint> collinear{{0, 4}, {1, 4}, {2, 4}};
  // Breaks two rules at once, a NaN coordinate and too few points for an area. The expected
  // message shows that the finite check runs first.
  const std::vector<OfficePoint> twoWithNaN{{0, 0}, {NAN, 1}};
  // The lambdas have different types and captures, so std::function gives them one type to sit in
  // the table.
  struct Case {
    const char* name;
    std::function<void()> build;
    const char* expected;
  };
  // The smaller side is 4, so a radius of 2 is the largest allowed. The limit has no tolerance
  // that would let 2.0000001 pass.
  const Case cases[] = {
      {"radius at half", [] { OfficeShape::RoundedRectangle(10, 4, 2); }, "(accepted)"},
      {"radius past half", [] { OfficeShape::RoundedRectangle(10, 4, 2.0000001); },
       "Corner radius cannot exceed half of the rounded rectangle width or height."},
      {"NaN radius", [] { OfficeShape::RoundedRectangle(10, 4, NAN); },
       "Corner radius must be a finite non-negative number."},
      {"zero width", [] { OfficeShape::RoundedRectangle(0, 4, 1); },
       "Shape dimensions must be finite positive numbers."},
      {"one point line", [] { OfficeShape::Line(5, 5, 5, 5); }, "Line shapes require two different points."},
      {"infinite line", [] { OfficeShape::Line(0, INFINITY, 1, 1); }, "Line points must be finite numbers."},
      {"collinear", [&] { OfficeShape::Polygon(collinear); },
       "Polygon points must describe a non-empty two-dimensional area."},
      {"NaN before count", [&] { OfficeShape::Polygon(twoWithNaN); },
       "Polygon points must be finite numbers."},
      {"move and close", [&] { OfficeShape::Path(moveClose); },
       "Path shapes require at least one drawing command."},
      {"move and close on canvas", [&] { OfficeShape::Path(moveClose, 10, 10); }, "(accepted)"},
      {"close first", [&] { OfficeShape::Path(closeFirst); },
       "Path shapes must start with a MoveTo command."},
      {"unknown kind", [&] { OfficeShape::Path(badKind, 10, 10); }, "Unsupported path command kind."},
      {"canvas height", [&] { OfficeShape::Path(moveClose, 10, -1); },
       "Path canvas height must be a finite positive value."},
  };
  for (const Case& c : cases) EXPECT_EQ(Message(c.build), c.expected) << c.name;
}

TEST(OfficeShape, LinesPolygonsAndPathsMoveToTheirBox) {
  // The smaller x belongs to the second point and the smaller y to the first, so the box already
  // starts at (0, 0) and the points stay as given.
  auto line = OfficeShape::Line(10, 0, 0, 20);
  EXPECT_EQ(line.Width(), 10);
  EXPECT_EQ(line.Height(), 20);
  EXPECT_EQ(line.Points(), (std::vector<OfficePoint>{{10, 0}, {0, 20}}));
  // A flat line is valid with height 0, unlike a rounded rectangle or a polygon, where a zero
  // dimension is refused.
  EXPECT_EQ(OfficeShape::Line(0, 3, 10, 3).Height(), 0);
  auto polygon = OfficeShape::Polygon(std::vector<OfficePoint>{{5, 5}, {15, 5}, {5, 25}});
  // The box starts at (5, 5), so (15, 5) is stored as (10, 0), and the height is 25 - 5 = 20.
  EXPECT_EQ(polygon.Points()[1], (OfficePoint{10, 0}));
  EXPECT_EQ(polygon.Height(), 20);
  auto path = OfficeShape::Path(std::vector{Command::MoveTo({10, 10}), Command::LineTo({20, 30})});
  EXPECT_EQ(path.Width(), 10);
  EXPECT_EQ(path.Height(), 20);
  EXPECT_EQ(path.PathCommands()[0].Point(), (OfficePoint{0, 0}));
  // Control points count in the box.
  auto curve =
      OfficeShape::Path(std::vector{Command::MoveTo({0, 0}), Command::CubicBezierTo(0, 10, 10, 10, 10, 0)});
  // The curve itself rises only to 7.5, at its middle. The height of 10 comes from the control
  // points.
  EXPECT_EQ(curve.Height(), 10);
}

TEST(OfficeShape, StrokeSettersRefuseAndKeep) {
  auto shape = OfficeShape::Rectangle(10, 10);
  const std::vector<double> zeros{0, 0};
  EXPECT_EQ(Message([&] { shape.SetStrokeDashArray(&zeros, 3); }),
            "A stroke dash array cannot contain only zero values.");
  const std::vector<double> negative{1, -1};
  EXPECT_EQ(Message([&] { shape.SetStrokeDashArray(&negative, 3); }),
            "Stroke dash values must be finite non-negative numbers.");
  // A null array is allowed, but the offset is still checked.
  EXPECT_EQ(Message([&] { shape.SetStrokeDashArray(nullptr, NAN); }), "Stroke dash offset must be finite.");
  const std::vector<double> single{3};
  // An odd number of entries is stored as given, not doubled into dash and gap pairs.
  shape.SetStrokeDashArray(&single, 1);
  EXPECT_EQ(shape.StrokeDashArray(), single);
  EXPECT_EQ(shape.StrokeDashOffset(), 1);
  const std::vector<double> empty;
  // An empty array means no dashes, and the offset of 3 is dropped with it. Otherwise the offset
  // of an earlier pattern could outlive that pattern.
  shape.SetStrokeDashArray(&empty, 3);
  EXPECT_TRUE(shape.StrokeDashArray().empty());
  EXPECT_EQ(shape.StrokeDashOffset(), 0);
  EXPECT_EQ(Message([&] { shape.SetStrokeMiterLimit(0.5); }),
            "Stroke miter limit must be a finite value of at least one.");
  // The refused 0.5 left the limit at the 4 it had before the call.
  EXPECT_EQ(shape.StrokeMiterLimit(), 4);
  using Style = OfficeStrokeDashStyle;
  // Pattern lengths are multiples of the stroke width. At width 2 a dash is 4 * 2 = 8, a gap 4 and
  // a dot 2. Width 0 gives the plain factors 4 and 2, as width 1 would, so the pattern does not
  // shrink to zeros.
  EXPECT_EQ(OfficeStrokeDashStyleExtensions::GetDashPattern(Style::Dash, 0), (std::vector<double>{4, 2}));
  EXPECT_EQ(OfficeStrokeDashStyleExtensions::GetDashPattern(Style::DashDotDot, 2),
            (std::vector<double>{8, 4, 2, 4, 2, 4}));
  EXPECT_TRUE(OfficeStrokeDashStyleExtensions::GetDashPattern(Style::Solid, 5).empty());
  // An unknown style falls back to the same empty pattern as a solid stroke and does not throw.
  EXPECT_TRUE(OfficeStrokeDashStyleExtensions::GetDashPattern(static_cast<Style>(9), 5).empty());
}

TEST(OfficeShape, ValuesAndClones) {
  // The absence of a marker has one representation, an unset marker, so a marker object of kind
  // None cannot be built.
  EXPECT_EQ(Message([] { OfficeLineMarker(OfficeLineMarkerKind::None, 1, 1); }),
            "Use null instead of a None line marker.");
  EXPECT_EQ(Message([] { OfficeLineMarker(OfficeLineMarkerKind::Oval, 0, 1); }),
            "Line marker dimensions must be finite positive numbers.");
  EXPECT_EQ(Message([] { OfficeShadow(OfficeColor(0, 0, 0), 1.5, 0, 0, 0); }),
            "Shadow opacity must be a finite number between 0 and 1.");
  EXPECT_EQ(Message([] { OfficeShadow(OfficeColor(0, 0, 0), 0.5, 0, 0, -1); }),
            "Shadow blur radius must be a finite non-negative number.");
  EXPECT_EQ(Message([] { OfficeShadow(OfficeColor(0, 0, 0), 0, 0, INFINITY, 0); }),
            "Shadow offsets must be finite numbers.");
  // Zero is allowed for the opacity, both offsets and the blur radius. Only values outside their
  // ranges are refused.
  EXPECT_EQ(Message([] { OfficeShadow(OfficeColor(0, 0, 0), 0, 0, 0, 0); }), "(accepted)");

  auto source = OfficeShape::Polygon(std::vector<OfficePoint>{{0, 0}, {4, 0}, {0, 3}});
  source.Shadow = OfficeShadow(OfficeColor(0, 0, 0), 0.5, 2, 2, 4);
  source.EndMarker = OfficeLineMarker(OfficeLineMarkerKind::Triangle, 6, 7);
  source.ClipPath = OfficeClipPath::Rectangle(4, 3);
  source.FillGradient = OfficeLinearGradient::Horizontal(OfficeColor(0, 0, 0), OfficeColor(255, 255, 255));
  source.SetStrokeMiterLimit(2);
  auto clone = source.Clone();
  EXPECT_EQ(&clone.Points(), &source.Points());  // shared, never copied
  // The address comparison shows that the cloned gradient also refers to the source's stop list.
  EXPECT_EQ(&clone.FillGradient->Stops(), &source.FillGradient->Stops());
  EXPECT_EQ(clone.StrokeMiterLimit(), 2);
  // Replaces or clears whole members of the clone. The checks after it show that the source still
  // has its own shadow, marker and clip.
  clone.Shadow = OfficeShadow(OfficeColor(255, 0, 0), 1, 0, 0, 0);
  clone.EndMarker.reset();
  clone.ClipPath = OfficeClipPath::Empty();
  EXPECT_EQ(source.Shadow->Opacity(), 0.5);
  EXPECT_EQ(source.EndMarker->Length(), 7);
  EXPECT_EQ(source.ClipPath->Kind(), OfficeClipPathKind::Rectangle);
}

}  // namespace

}  // namespace office_shape_test
