/*
 * Checks how VML attribute text becomes numbers, colours and boxes in points. The first tests feed
 * single values to the parsers, including malformed ones that must fall back or give no value. The
 * box test then combines them: a parsed style, an element and an optional group frame go in with
 * the page size, and a position and size come out. Elements are built by a helper that parses a
 * snippet into a document owned by the test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "convert/drawings/vml/NativeVmlBoxes.h"
#include "convert/drawings/vml/NativeVmlValues.h"

namespace marlune::convert {
namespace {

// The returned node is a handle into the caller's document, so that document must outlive it.
// Loading again replaces the old content, which is why tests that need another element use another
// document.
pugi::xml_node Element(pugi::xml_document& document, const std::string& xml) {
  document.load_string(xml.c_str());
  return document.first_child();
}

// Two entries remain of the five written: the second width replaces the first, while ":x" has no
// name and "y:" has no value, so both are dropped.
TEST(NativeVmlValues, StylesIgnoreCaseAndKeepTheLaterDeclaration) {
  const NativeVmlStyle style = ParseNativeVmlStyle(" width:100pt; WIDTH:50pt;:x;y:;visibility : Hidden ");
  EXPECT_EQ(FindNativeVmlStyleValue(style, "Width"), "50pt");
  EXPECT_EQ(style.size(), 2u);
  EXPECT_TRUE(IsNativeVmlHidden(style));
  EXPECT_TRUE(ParseNativeVmlStyle(std::nullopt).empty());
}

// A percentage is taken of the parent length: 50% of 300 is 150. A bare number is scaled from the
// coordinate extent to the parent, so 500 of 1000 on 100 pt gives 50. With an extent of 100.005 on
// 100 pt the two count as equal and 500 stays 500 instead of 499.975. A comma works as a decimal
// sign; unknown units, blank text, infinity and huge lengths give no value.
TEST(NativeVmlValues, LengthsReadUnitsPercentagesAndCoordinates) {
  struct Case {
    const char* text;
    double parent;
    double coord;
    std::optional<double> points;
  } const cases[] = {
      {"1in", 0, 0, 72},       {"2.54cm", 0, 0, 72}, {"96px", 0, 0, 72},     {"25.4MM", 0, 0, 72},
      {"10em", 0, 0, {}},      {"50%", 300, 0, 150}, {"500", 100, 1000, 50}, {"500", 100, 100.005, 500},
      {"2000000pt", 0, 0, {}}, {"1,5", 0, 0, 1.5},   {"", 0, 0, {}},         {"inf", 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto points = ResolveNativeVmlLength(c.text, c.parent, c.coord);
    // An assertion, not an expectation, because the expected value is dereferenced below whenever
    // a result exists.
    ASSERT_EQ(points.has_value(), c.points.has_value());
    if (points) {
      EXPECT_NEAR(*points, *c.points, 1e-9);
    }
  }
  // A bare position loses the origin before it is scaled; a unit keeps it.
  EXPECT_EQ(ResolveNativeVmlPosition("500", 100, 1000, 0), 50);
  // The origin comes off first: (500 - 200) / 1000 * 100 = 30.
  EXPECT_EQ(ResolveNativeVmlPosition("500", 100, 1000, 200), 30);
  EXPECT_EQ(ResolveNativeVmlPosition("50pt", 100, 1000, 200), 50);
}

TEST(NativeVmlValues, ColoursSwitchesWeightsAndFractions) {
  // Blanks at the front and the bracketed index after the colour are removed.
  EXPECT_EQ(NormalizeNativeVmlColor(" #ff0000 [3204]"), "#ff0000");
  EXPECT_EQ(NormalizeNativeVmlColor("None"), std::nullopt);
  EXPECT_TRUE(IsNativeVmlNoColor(" none "));
  // A bare weight counts 12700 to the point, whereas one with a unit is converted by that unit.
  EXPECT_EQ(ParseNativeVmlStrokeWeight("12700"), 1);
  EXPECT_EQ(ParseNativeVmlStrokeWeight("2pt"), 2);
  // The "f" suffix marks a fraction of 65536, so 32768 gives 0.5. A share above one is held at 1.
  EXPECT_EQ(ParseNativeVmlOpacity("32768f"), 0.5);
  EXPECT_EQ(ParseNativeVmlOpacity("150%"), 1);
  EXPECT_EQ(ParseNativeVmlOpacity("x"), std::nullopt);
  // An offset needs both halves, and a half without a unit is read as points.
  EXPECT_EQ(ParseNativeVmlOffset("2pt,3"), (std::pair{2.0, 3.0}));
  EXPECT_EQ(ParseNativeVmlOffset("2pt"), std::nullopt);

  pugi::xml_document document;
  const pugi::xml_node shape = Element(
      document, "<v:shape coordsize=\"21600,0\" coordorigin=\"-10,abc\" adj=\" ,10800;5\" arcsize=\"0.3\"/>");
  // One bad half rejects the pair: the zero extent also discards 21600, and "abc" below also
  // discards the -10.
  EXPECT_EQ(GetNativeVmlCoordSize(shape, 1000, 1000), (std::pair{1000.0, 1000.0}));
  EXPECT_EQ(GetNativeVmlCoordOrigin(shape), (std::pair{0.0, 0.0}));
  // The blank entry before the comma is passed over.
  EXPECT_EQ(GetNativeVmlFirstAdjustment(shape, 0), 10800);
  // The fraction applies to the shorter side: 0.3 * 40 = 12. Without the attribute the result is
  // 8, which is 0.2 * 40.
  EXPECT_DOUBLE_EQ(GetNativeVmlRoundRectCornerRadius(shape, 100, 40), 12);
  pugi::xml_document other;
  EXPECT_DOUBLE_EQ(GetNativeVmlRoundRectCornerRadius(Element(other, "<v:roundrect/>"), 100, 40), 8);
}

TEST(NativeVmlBoxes, BoxesComeFromTheStyleInTheirFrame) {
  struct Case {
    const char* style;
    // No value here means that no box is expected, and the width is then not looked at.
    std::optional<double> x;
    double width = 0;
  } const cases[] = {
      {"width:100pt;height:10pt;margin-left:1in", 72, 100},
      {"mso-width-percent:500;height:10pt", 0, 297.65},
      {"mso-width-percent:0;height:10pt", {}},
      // A share of the page outweighs the width kept from another page.
      {"width:100pt;height:10pt;mso-width-percent:950;mso-width-relative:page", 0, 565.535},
      {"width:100pt;height:10pt;mso-width-percent:950;mso-width-relative:margin", 0, 100},
      {"width:100pt;height:10pt;mso-width-percent:0;mso-width-relative:page", 0, 100},
      {"width:2000000pt;height:10pt", {}},
      {"width:100pt;height:10pt;margin-left:0;mso-position-horizontal:center", 247.65, 100},
      {"width:100pt;height:10pt;margin-left:10pt;mso-position-horizontal:center", 10, 100},
      {"width:100pt;height:10pt;mso-position-horizontal:right", 495.3, 100},
  };
  pugi::xml_document document;
  const pugi::xml_node rect = Element(document, "<v:rect/>");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    // Percent values count in tenths of a percent, so 500 of a 595.3 pt page is 297.65 and 950 is
    // 565.535. Centring a width of 100 leaves (595.3 - 100) / 2 = 247.65 on the left. A margin of
    // zero leaves the centring in force, but one of 10pt replaces it.
    const auto box = TryGetNativeVmlBox(rect, ParseNativeVmlStyle(c.style), {}, 595.3, 841.9);
    ASSERT_EQ(box.has_value(), c.x.has_value());
    if (!box) continue;
    EXPECT_NEAR(box->X, *c.x, 1e-9);
    EXPECT_NEAR(box->Width, c.width, 1e-9);
  }
  // A backdrop sized on a portrait page, drawn on a landscape one.
  const auto backdrop = TryGetNativeVmlBox(
      rect,
      ParseNativeVmlStyle("width:581.4pt;height:752.4pt;mso-height-percent:950;mso-height-relative:page"), {},
      792, 612);
  ASSERT_TRUE(backdrop);
  // The page height decides: 0.95 * 612 = 581.4, not the 752.4 written in the style.
  EXPECT_NEAR(backdrop->Height, 581.4, 1e-9);
  // In a group frame of coordinate width 1000 on 100 pt, moved to (20, 30).
  const NativeVmlFrame group{20, 30, 100, 100, 1000, 1000, 200, 0};
  const auto inner = TryGetNativeVmlBox(rect, ParseNativeVmlStyle("left:500;top:100;width:100;height:100"),
                                        group, 595.3, 841.9);
  ASSERT_TRUE(inner);
  // Both coordinates go through the frame: 20 + (500 - 200) / 10 = 50 across and 30 + 100 / 10 =
  // 40 down. Sizes are scaled without the origin.
  EXPECT_DOUBLE_EQ(inner->X, 50);
  EXPECT_DOUBLE_EQ(inner->Y, 40);
  EXPECT_DOUBLE_EQ(inner->Width, 10);

  pugi::xml_document lines;
  const pugi::xml_node line = Element(lines, "<v:line from=\"10pt,10pt\" to=\"110pt,10pt\"/>");
  const auto bounds = TryGetNativeVmlBox(line, {}, {}, 595.3, 841.9);
  ASSERT_TRUE(bounds);
  EXPECT_EQ(bounds->X, 10);
  EXPECT_EQ(bounds->Y, 10);
  EXPECT_EQ(bounds->Width, 100);
  // A flat line keeps a tiny height so that its box is not empty. A line whose ends coincide, as
  // below, has no box at all.
  EXPECT_EQ(bounds->Height, 0.01);
  pugi::xml_document point;
  EXPECT_FALSE(TryGetNativeVmlBox(Element(point, "<v:line from=\"5pt,5pt\" to=\"5pt,5pt\"/>"), {}, {}, 1, 1));
}

}  // namespace
}  // namespace marlune::convert
