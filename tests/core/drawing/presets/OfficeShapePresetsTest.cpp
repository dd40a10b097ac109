/*
 * Checks the named shape presets: a name is normalised, looked up in a sorted table and turned
 * into a shape scaled to the requested width and height, optionally mirrored. Some tests walk the
 * whole table and test general rules, such as fitting the box and mirroring cleanly; others pin
 * single outlines to written coordinates. Y grows downward, so y = 0 is the top. A request that
 * can't be met gives an empty optional, which is why tests assert has_value before using a shape.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/drawing/presets/OfficeShapePresetTable.h"
#include "core/drawing/presets/OfficeShapePresets.h"

namespace {

using namespace marlune::core;
using namespace marlune::core::drawing;

// Absolute, in the units of the box; the shapes here are at most 200 units across, so it absorbs
// rounding but no visible shift.
constexpr double kTolerance = 1e-9;

std::optional<OfficeShape> Create(std::string_view name, double width, double height, bool flipH = false,
                                  bool flipV = false) {
  return OfficeShapePresets::TryCreate(name, width, height, flipH, flipV);
}

// The point reflected within a box of the given size.
OfficePoint Reflected(OfficePoint p, double width, double height, bool flipH, bool flipV) {
  return {flipH ? width - p.X : p.X, flipV ? height - p.Y : p.Y};
}

// The label is printed on failure. Without it, a mismatch inside the loops over presets and points
// couldn't be traced to its shape.
void ExpectNear(OfficePoint actual, OfficePoint expected, const std::string& where) {
  EXPECT_NEAR(actual.X, expected.X, kTolerance) << where;
  EXPECT_NEAR(actual.Y, expected.Y, kTolerance) << where;
}

// A mirrored polygon or path is the plain one reflected within its box;
// mirroring leaves rectangles, ellipses and rounded rectangles alone.
void ExpectMirrorOf(const OfficeShape& plain, const OfficeShape& mirrored, bool flipH, bool flipV,
                    const std::string& where) {
  // A failed ASSERT in a helper leaves the helper alone, not the test that called it, so the
  // caller goes on to the next mirroring.
  ASSERT_EQ(mirrored.Kind(), plain.Kind()) << where;
  EXPECT_NEAR(mirrored.Width(), plain.Width(), kTolerance) << where;
  EXPECT_NEAR(mirrored.Height(), plain.Height(), kTolerance) << where;
  // Reflection uses the shape's own box, not the requested size. A can asked for at 100 by 100 is
  // 92 high, and reflecting within 100 would put every point 8 off.
  const double w = plain.Width(), h = plain.Height();
  if (plain.Kind() == OfficeShapeKind::Polygon || plain.Kind() == OfficeShapeKind::Line) {
    // Must hold before the loop, which indexes both lists by the plain shape's count.
    ASSERT_EQ(mirrored.Points().size(), plain.Points().size()) << where;
    for (std::size_t i = 0; i < plain.Points().size(); ++i) {
      ExpectNear(mirrored.Points()[i], Reflected(plain.Points()[i], w, h, flipH, flipV),
                 where + " point " + std::to_string(i));
    }
  } else if (plain.Kind() == OfficeShapeKind::Path) {
    ASSERT_EQ(mirrored.PathCommands().size(), plain.PathCommands().size()) << where;
    for (std::size_t i = 0; i < plain.PathCommands().size(); ++i) {
      const OfficePathCommand& a = plain.PathCommands()[i];
      const OfficePathCommand& b = mirrored.PathCommands()[i];
      const std::string at = where + " command " + std::to_string(i);
      ASSERT_EQ(b.Kind(), a.Kind()) << at;
      // Close has no point of its own to reflect.
      if (a.Kind() == OfficePathCommandKind::Close) continue;
      ExpectNear(b.Point(), Reflected(a.Point(), w, h, flipH, flipV), at);
      // Control points are compared for cubics; other commands are done once their end point
      // matches.
      if (a.Kind() != OfficePathCommandKind::CubicBezierTo) continue;
      ExpectNear(b.Control1(), Reflected(a.Control1(), w, h, flipH, flipV), at + " control 1");
      ExpectNear(b.Control2(), Reflected(a.Control2(), w, h, flipH, flipV), at + " control 2");
    }
  } else {
    // These kinds are described by box and radius, so there are no points to reflect.
    EXPECT_EQ(mirrored.CornerRadius(), plain.CornerRadius()) << where;
  }
}

TEST(OfficeShapePresets, TableHoldsEveryNameOnceSortedAndNormalised) {
  const auto rows = OfficeShapePresetRows();
  // Adding or removing a preset means changing this count as well.
  ASSERT_EQ(rows.size(), 103u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Names are stored in the form that normalising gives, so normalising a stored name must
    // change nothing. Otherwise a normalised request could miss its row.
    EXPECT_EQ(OfficeShapePresets::NormalizePresetName(rows[i].Name), rows[i].Name);
    if (i > 0) {
      // Strictly less rules out duplicates as well as wrong order.
      EXPECT_LT(rows[i - 1].Name, rows[i].Name) << rows[i].Name;
    }
  }
}

TEST(OfficeShapePresets, EveryPresetFitsItsBoxUnderEveryMirroring) {
  for (const OfficeShapePresetRow& row : OfficeShapePresetRows()) {
    const std::string name(row.Name);
    // Unequal sides make a mix-up of width and height visible, which a square box would hide.
    const auto plain = Create(name, 100, 60);
    ASSERT_TRUE(plain.has_value()) << name;
    EXPECT_GT(plain->Width(), 0) << name;
    // Fitting is an upper bound: a preset may come out smaller than the request, as the next test
    // shows.
    EXPECT_LE(plain->Width(), 100 + kTolerance) << name;
    EXPECT_LE(plain->Height(), 60 + kTolerance) << name;
    for (const auto& [flipH, flipV] : {std::pair{true, false}, {false, true}, {true, true}}) {
      const auto mirrored = Create(name, 100, 60, flipH, flipV);
      ASSERT_TRUE(mirrored.has_value()) << name;
      ExpectMirrorOf(*plain, *mirrored, flipH, flipV,
                     name + (flipH ? " flipped across" : "") + (flipV ? " flipped down" : ""));
    }
  }
}

TEST(OfficeShapePresets, BoxesAndRadiiOfTheFamilies) {
  struct Case {
    const char* name;
    double width, height;
    OfficeShapeKind kind;
    double boxWidth, boxHeight;
  };
  // The last two numbers are the box of the resulting shape. Outlines that don't reach the edges
  // of the request are trimmed to their own extent: the can loses 4 at top and bottom, which
  // leaves 92.
  const Case cases[] = {
      {"roundrect", 100, 40, OfficeShapeKind::RoundedRectangle, 100, 40},
      {"rect", 30, 20, OfficeShapeKind::Rectangle, 30, 20},
      {"oval", 30, 20, OfficeShapeKind::Ellipse, 30, 20},
      {"can", 100, 100, OfficeShapeKind::Path, 100, 92},
      {"leftuparrow", 100, 100, OfficeShapeKind::Polygon, 90, 100},
      {"uturnarrow", 100, 100, OfficeShapeKind::Polygon, 94, 100},
      {"bentuparrow", 100, 100, OfficeShapeKind::Polygon, 100, 88},
      {"star5", 100, 60, OfficeShapeKind::Polygon, 100, 60},
      {"hexagon", 100, 60, OfficeShapeKind::Polygon, 100, 60},
  };
  for (const Case& c : cases) {
    const auto shape = Create(c.name, c.width, c.height);
    ASSERT_TRUE(shape.has_value()) << c.name;
    EXPECT_EQ(shape->Kind(), c.kind) << c.name;
    EXPECT_NEAR(shape->Width(), c.boxWidth, kTolerance) << c.name;
    EXPECT_NEAR(shape->Height(), c.boxHeight, kTolerance) << c.name;
  }
  // The radius follows the shorter side: 0.18 * 40 = 7.2. The terminator takes half of it, 20, so
  // its ends are full half circles.
  EXPECT_DOUBLE_EQ(Create("roundrect", 100, 40)->CornerRadius(), 7.2);
  EXPECT_DOUBLE_EQ(Create("flowchartterminator", 100, 40)->CornerRadius(), 20);
}

TEST(OfficeShapePresets, QuadArrowIsItsTwentyFourPointsScaled) {
  // Fractions of the box, clockwise from the top tip. With the box 200 by 100, (0.65, 0.18) lands
  // at (130, 18), so each axis must use its own factor.
  const std::vector<OfficePoint> unit{{0.5, 0},     {0.65, 0.18}, {0.57, 0.18}, {0.57, 0.43}, {0.82, 0.43},
                                      {0.82, 0.35}, {1, 0.5},     {0.82, 0.65}, {0.82, 0.57}, {0.57, 0.57},
                                      {0.57, 0.82}, {0.65, 0.82}, {0.5, 1},     {0.35, 0.82}, {0.43, 0.82},
                                      {0.43, 0.57}, {0.18, 0.57}, {0.18, 0.65}, {0, 0.5},     {0.18, 0.35},
                                      {0.18, 0.43}, {0.43, 0.43}, {0.43, 0.18}, {0.35, 0.18}};
  const auto shape = Create("quadArrow", 200, 100);
  ASSERT_TRUE(shape.has_value());
  ASSERT_EQ(shape->Points().size(), unit.size());
  for (std::size_t i = 0; i < unit.size(); ++i) {
    ExpectNear(shape->Points()[i], {unit[i].X * 200, unit[i].Y * 100}, "point " + std::to_string(i));
  }
}

TEST(OfficeShapePresets, RegularPolygonsAndStarsFillTheBoxFromTheTop) {
  const auto hexagon = Create("hexagon", 100, 60);
  ASSERT_TRUE(hexagon.has_value());
  // Vertices at 30 + 60 i degrees: i = 1 at the bottom, i = 4 at the top.
  ExpectNear(hexagon->Points()[1], {50, 60}, "hexagon bottom");
  ExpectNear(hexagon->Points()[4], {50, 0}, "hexagon top");

  const auto star = Create("star5", 100, 60);
  ASSERT_TRUE(star.has_value());
  // Tips have even indices, inner corners odd ones.
  ASSERT_EQ(star->Points().size(), 10u);
  ExpectNear(star->Points()[0], {50, 0}, "star top tip");
  EXPECT_NEAR(star->Points()[2].X, 100, kTolerance);
  EXPECT_NEAR(star->Points()[8].X, 0, kTolerance);
  // On a plain circle these two lower tips would reach sin 54° = 0.81 of the radius. Touching y =
  // 60 shows that the star is stretched to fill its box, and the side tips at x = 0 and 100 show
  // the same across.
  EXPECT_NEAR(star->Points()[4].Y, 60, kTolerance);
  EXPECT_NEAR(star->Points()[6].Y, 60, kTolerance);

  // With an odd number of corners, turning the shape upside down changes it. Point 0 moves from
  // the top to the bottom, so mirroring keeps the point order and changes the coordinates.
  for (const char* name : {"pentagon", "heptagon"}) {
    const auto upright = Create(name, 100, 60);
    const auto upsideDown = Create(name, 100, 60, false, true);
    ASSERT_TRUE(upright.has_value() && upsideDown.has_value()) << name;
    ExpectNear(upright->Points()[0], {50, 0}, name);
    ExpectNear(upsideDown->Points()[0], {50, 60}, name);
  }
}

TEST(OfficeShapePresets, RightHandAndDownwardNamesAreTheirMirrors) {
  // In each pair the first name is created flipped across and must then match the second
  // unflipped, so the flip undoes the mirroring built into the name.
  const std::pair<const char*, const char*> pairs[] = {{"rightbracket", "leftbracket"},
                                                       {"rightbrace", "leftbrace"},
                                                       {"leftarrowcallout", "rightarrowcallout"}};
  for (const auto& [mirrored, plain] : pairs) {
    const auto a = Create(mirrored, 20, 60, true, false);
    const auto b = Create(plain, 20, 60);
    ASSERT_TRUE(a.has_value() && b.has_value()) << mirrored;
    // Commands and points are both compared, so the same check serves presets built as paths and
    // those built as polygons.
    EXPECT_EQ(a->PathCommands(), b->PathCommands()) << mirrored;
    EXPECT_EQ(a->Points(), b->Points()) << mirrored;
  }
  const auto down = Create("downarrowcallout", 40, 40, false, true);
  const auto up = Create("uparrowcallout", 40, 40);
  ASSERT_TRUE(down.has_value() && up.has_value());
  EXPECT_EQ(down->Points(), up->Points());
}

TEST(OfficeShapePresets, OutlinesKeepTheirWrittenConstants) {
  const auto callout = Create("wedgeRoundRectCallout", 100, 100);
  ASSERT_TRUE(callout.has_value());
  // Command 2 is the top right corner. Its two constants add up to 1, as the corner is symmetric
  // about the diagonal.
  const OfficePathCommand& corner = callout->PathCommands()[2];
  EXPECT_DOUBLE_EQ(corner.Control1().X, 0.937319864976311 * 100);
  EXPECT_DOUBLE_EQ(corner.Control2().Y, 0.06268013502368891 * 100);

  // The box of the can starts at its top apex, y 0.04, and the drum's at x 0.04.
  const auto can = Create("can", 100, 100);
  ASSERT_TRUE(can.has_value());
  // Moving the box to the apex takes 4 from each y: 10.26 becomes 6.26. The x values stay as
  // written, because the can is trimmed in height alone.
  EXPECT_NEAR(can->PathCommands()[1].Control1().Y, 10.26 - 4, kTolerance);
  EXPECT_NEAR(can->PathCommands()[1].Control2().X, 22.39, kTolerance);
  const auto drum = Create("flowchartmagneticdrum", 100, 100);
  ASSERT_TRUE(drum.has_value());
  // The drum is trimmed sideways, so here the 4 comes off x instead.
  EXPECT_NEAR(drum->PathCommands()[9].Control1().X, 25.74 - 4, kTolerance);

  // The donut's hole winds the other way: its first quarter goes up.
  const auto donut = Create("donut", 100, 100);
  ASSERT_TRUE(donut.has_value());
  // Two subpaths of six commands each: a MoveTo, four quarter curves and a Close. The hole
  // therefore starts at index 6.
  ASSERT_EQ(donut->PathCommands().size(), 12u);
  ExpectNear(donut->PathCommands()[1].Point(), {50, 100}, "outer quarter");
  ExpectNear(donut->PathCommands()[6].Point(), {72, 50}, "hole start");
  // From (72, 50) the hole goes up to (50, 28), while the outer ring goes down to (50, 100) first.
  // Opposite directions cancel, which keeps the hole empty under a nonzero fill rule too.
  ExpectNear(donut->PathCommands()[7].Point(), {50, 28}, "hole quarter");

  const auto collate = Create("flowchartcollate", 10, 20);
  ASSERT_TRUE(collate.has_value());
  // The order of the points makes the two long edges cross at (5, 10), forming an hourglass;
  // sorting them around the box would give a plain rectangle.
  EXPECT_EQ(collate->Points(), (std::vector<OfficePoint>{{0, 0}, {10, 0}, {0, 20}, {10, 20}}));
  EXPECT_EQ(collate->FillRule, OfficeFillRule::EvenOdd);
}

TEST(OfficeShapePresets, NamesNormalise) {
  // Case, spaces and punctuation are dropped, and so is a leading ShapeTypeValuesInnerText in any
  // of the spellings shown; that prefix alone leaves an empty name. Letters beyond ASCII are kept
  // and lowered too, as the two UTF-8 bytes in the last row show.
  const std::pair<const char*, const char*> cases[] = {
      {"Round-Rectangle", "roundrectangle"},
      {"  flow_chart Process. ", "flowchartprocess"},
      {"ShapeTypeValuesInnerTextRECT", "rect"},
      {"shapeTypeValuesInnerText", ""},
      {" \t ", ""},
      {"\xC3\x84rger-1", "\xC3\xA4rger1"},
  };
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(OfficeShapePresets::NormalizePresetName(name), expected) << name;
  }
  // Runs the whole way from a loosely written name to a shape, so normalising must happen inside
  // TryCreate and not be left to the caller.
  EXPECT_TRUE(Create("Round-Rectangle", 10, 10).has_value());
  EXPECT_TRUE(Create("ShapeTypeValuesInnerTextRECT", 10, 10).has_value());
  EXPECT_TRUE(Create("Flow Chart: Alternate Process", 10, 10).has_value());
}

TEST(OfficeShapePresets, RefusalsGiveNoShape) {
  struct Case {
    const char* name;
    double width, height;
  };
  // An accented letter isn't reduced to its base letter, so that name stays unknown. Its literal
  // is split in two because the c after the escape would otherwise be read as another hex digit.
  // Most shapes need both sides above zero; a line is refused here for having no length at all or
  // a negative side.
  const Case cases[] = {
      {"", 10, 10},
      {"   ", 10, 10},
      {"blockArc", 10, 10},
      {"r\xC3\xA9"
       "ct",
       10, 10},
      {"rect", NAN, 10},
      {"rect", 10, INFINITY},
      {"rect", -1, 10},
      {"rect", 0, 10},
      {"ellipse", 10, 0},
      {"star5", 0, 10},
      {"can", 10, 0},
      {"line", 0, 0},
      {"line", -1, 5},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Create(c.name, c.width, c.height).has_value())
        << c.name << " " << c.width << " x " << c.height;
  }
}

TEST(OfficeShapePresets, LinesRunCornerToCornerAndMayBeFlat) {
  // One zero side is allowed for a line, unlike a rectangle of the same size, which is refused
  // above.
  const auto vertical = Create("line", 0, 10);
  ASSERT_TRUE(vertical.has_value());
  EXPECT_EQ(vertical->Kind(), OfficeShapeKind::Line);
  EXPECT_EQ(vertical->Points(), (std::vector<OfficePoint>{{0, 0}, {0, 10}}));

  const auto across = Create("straightConnector1", 30, 20, true, false);
  ASSERT_TRUE(across.has_value());
  // Flipping across moves the start to the right edge, and the points still run from start to end
  // instead of being sorted by position.
  EXPECT_EQ(across->Points(), (std::vector<OfficePoint>{{30, 0}, {0, 20}}));
  const auto both = Create("line", 30, 20, true, true);
  ASSERT_TRUE(both.has_value());
  // With both flips the line covers the same diagonal as the plain one but runs backwards, which
  // the order of the points has to show.
  EXPECT_EQ(both->Points(), (std::vector<OfficePoint>{{30, 20}, {0, 0}}));
}

}  // namespace
