/*
 * Checks how VML fill, stroke, shadow, rotation and flip markup is carried over to an OfficeShape.
 * Most tests pass a snippet to Painted, which applies the style to a fixed rectangle, and then
 * read the fields of the shape that comes back. Attributes may come from the shape itself or from
 * a v:shapetype it refers to, which is looked up before the style is applied. Transforms are
 * applied by a separate call and are tested on nodes directly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "convert/drawings/vml/NativeVmlShapeStyle.h"
#include "convert/drawings/vml/NativeVmlShapeTypes.h"
#include "core/Errors.h"

namespace marlune::convert {
namespace {

using core::OfficeColor;
using core::drawing::OfficeShape;

// The last v:shape (or v:rect) of the markup painted as a 100 x 50 rectangle.
OfficeShape Painted(const std::string& markup) {
  pugi::xml_document document;
  const std::string xml =
      "<w:pict xmlns:w=\"w\" xmlns:v=\"urn:schemas-microsoft-com:vml\">" + markup + "</w:pict>";
  // A fatal assertion cannot be used in a function that returns a value, so a parse failure is
  // only recorded here.
  EXPECT_TRUE(document.load_string(xml.c_str()));
  OfficeShape shape = OfficeShape::Rectangle(100, 50);
  // Taking the last child lets a snippet put a v:shapetype in front of the shape that uses it.
  const pugi::xml_node element = document.first_child().last_child();
  NativeVmlShapeTypeIndex types;
  ApplyNativeVmlShapeStyle(shape, element, types.Find(element));
  return shape;
}

std::string Gradient(const OfficeShape& shape) {
  if (!shape.FillGradient) return "none";
  const auto& g = *shape.FillGradient;
  // The direction is read from the end points: equal y means the colours run across, equal x means
  // they run down, and anything else is a diagonal.
  const char* direction = g.StartY() == g.EndY()   ? "horizontal"
                          : g.StartX() == g.EndX() ? "vertical"
                                                   : "diagonal";
  const auto hex = [](const OfficeColor& c) {
    // Six hex digits and the closing null need seven bytes.
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", c.R(), c.G(), c.B());
    return std::string(text);
  };
  // Only the first and last stops are shown, so a colour in the middle, such as the green at .5 in
  // the cases below, leaves no trace in the result.
  return std::string(direction) + " " + hex(g.Stops().front().Color()) + "-" + hex(g.Stops().back().Color());
}

TEST(NativeVmlShapeStyle, FillAndOutlineDefaultsAndSwitches) {
  // A shape without attributes is still painted: white, with a black outline of 0.75pt.
  const OfficeShape plain = Painted("<v:rect/>");
  EXPECT_EQ(plain.FillColor, OfficeColor(255, 255, 255));
  EXPECT_EQ(plain.StrokeColor, OfficeColor(0, 0, 0));
  EXPECT_EQ(plain.StrokeWidth, 0.75);

  // Both spellings of false switch painting off, and a stroke that is off has width 0 as well as
  // no colour.
  const OfficeShape off = Painted("<v:rect filled=\"f\" stroked=\"false\"/>");
  EXPECT_FALSE(off.FillColor);
  EXPECT_FALSE(off.StrokeColor);
  EXPECT_EQ(off.StrokeWidth, 0);

  // A fill colour of none also rules out the gradient of the child element.
  const OfficeShape none =
      Painted("<v:rect fillcolor=\"none\"><v:fill type=\"gradient\" color2=\"black\"/></v:rect>");
  EXPECT_FALSE(none.FillColor);
  EXPECT_FALSE(none.FillGradient);

  // The bracketed number after the colour is ignored. A weight without a unit is read as EMU,
  // 12700 to the point, so it comes out as 1.
  const OfficeShape weighted = Painted("<v:rect fillcolor=\"#156082 [3204]\" strokeweight=\"12700\"/>");
  EXPECT_EQ(weighted.FillColor, OfficeColor(0x15, 0x60, 0x82));
  EXPECT_EQ(weighted.StrokeWidth, 1);
}

TEST(NativeVmlShapeStyle, GradientsRunBetweenTheirEndColoursInThreeDirections) {
  // Stops are ordered by position, not as written: "1 blue;0 red;.5 green" runs from red to blue.
  // An explicit fill colour replaces the first stop, giving yellow to blue. A radial gradient is
  // drawn as a straight one, and a color2 without a type makes no gradient.
  const struct {
    const char* markup;
    const char* gradient;
  } cases[] = {
      {"<v:rect fillcolor=\"red\"><v:fill type=\"gradient\" color2=\"black\" angle=\"-135\"/></v:rect>",
       "diagonal FF0000-000000"},
      {"<v:rect fillcolor=\"red\"><v:fill type=\"gradientRadial\" color2=\"black\" angle=\"90\"/></v:rect>",
       "vertical FF0000-000000"},
      {"<v:rect><v:fill type=\"gradient\" colors=\"1 blue;0 red;.5 green\"/></v:rect>",
       "horizontal FF0000-0000FF"},
      {"<v:rect fillcolor=\"yellow\"><v:fill type=\"gradient\" colors=\"0 red;.5 green;1 blue\"/></v:rect>",
       "horizontal FFFF00-0000FF"},
      {"<v:rect fillcolor=\"red\"><v:fill color2=\"black\"/></v:rect>", "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.markup);
    EXPECT_EQ(Gradient(Painted(c.markup)), c.gradient);
  }
}

TEST(NativeVmlShapeStyle, StrokesInheritRenderingAttributesFromTheShapeType) {
  // The shape has a v:stroke of its own, but it sets only the dash style; join, cap and colour are
  // filled in one by one from the type. Values match in any case, as BUTT shows, and the longer
  // dash pattern falls back to DashDot.
  const OfficeShape shape = Painted(
      "<v:shapetype id=\"t\"><v:stroke joinstyle=\"miter\" color=\"red\" endcap=\"BUTT\"/></v:shapetype>"
      "<v:shape type=\"#t\"><v:stroke dashstyle=\"long dash dot dot\"/></v:shape>");
  EXPECT_EQ(shape.StrokeDashStyle, core::OfficeStrokeDashStyle::DashDot);
  EXPECT_EQ(shape.StrokeLineJoin, core::drawing::OfficeStrokeLineJoin::Miter);
  EXPECT_EQ(shape.StrokeLineCap, core::drawing::OfficeStrokeLineCap::Flat);
  EXPECT_EQ(shape.StrokeColor, OfficeColor(255, 0, 0)) << "the colour comes through the lookup chain";
}

TEST(NativeVmlShapeStyle, AShapeTypesFillOrStrokeHoldsAtMost256ExtensionAttributes) {
  // The declaration, opacity and On are present at every count. As 256 still passes with them
  // there, only the x: attributes count towards the limit.
  const auto extensions = [](int count) {
    std::string attributes = " xmlns:x=\"urn:x\" opacity=\"0.5\" On=\"t\"";
    for (int i = 0; i < count; ++i) attributes += " x:a" + std::to_string(i) + "=\"1\"";
    return attributes;
  };
  for (const char* child : {"fill", "stroke"}) {
    SCOPED_TRACE(child);
    // The shape has no child of this kind, so the attributes can reach it only through its type.
    const auto typed = [&](int count) {
      return "<v:shapetype id=\"t\"><v:" + std::string(child) + extensions(count) +
             "/></v:shapetype><v:shape type=\"#t\"/>";
    };
    EXPECT_NO_THROW(Painted(typed(256)));
    // The exception is caught by hand because its message is checked too.
    try {
      Painted(typed(257));
      ADD_FAILURE() << "no limit error";
    } catch (const core::NotSupportedError& error) {
      EXPECT_STREQ(error.what(), "VML fill and stroke styles support at most 256 extension attributes.");
    }
    // The shape's own child is not held to it.
    EXPECT_NO_THROW(Painted("<v:shape><v:" + std::string(child) + extensions(300) + "/></v:shape>"));
  }
}

TEST(NativeVmlShapeStyle, ShadowsAndTransforms) {
  // A shadow element without an on attribute counts as switched on. What it leaves out falls back
  // to half opacity and an offset of 2 each way; an empty opacity in a row means no shadow is
  // expected.
  const struct {
    const char* markup;
    std::optional<double> opacity;
    double x = 0, y = 0;
  } shadows[] = {
      {"<v:rect><v:shadow on=\"t\"/></v:rect>", 0.5, 2, 2},
      {"<v:rect><v:shadow/></v:rect>", 0.5, 2, 2},
      {"<v:rect><v:shadow on=\"f\"/></v:rect>", std::nullopt},
      {"<v:rect><v:shadow offset=\"1pt,-1pt\" opacity=\"50%\"/></v:rect>", 0.5, 1, -1},
  };
  for (const auto& c : shadows) {
    SCOPED_TRACE(c.markup);
    const OfficeShape shape = Painted(c.markup);
    ASSERT_EQ(shape.Shadow.has_value(), c.opacity.has_value());
    // Rows without a shadow have nothing more to compare, and reading the empty optional would be
    // undefined.
    if (!shape.Shadow) continue;
    EXPECT_EQ(shape.Shadow->Color(), OfficeColor(0, 0, 0));
    EXPECT_EQ(shape.Shadow->Opacity(), *c.opacity);
    EXPECT_EQ(shape.Shadow->OffsetX(), c.x);
    EXPECT_EQ(shape.Shadow->OffsetY(), c.y);
    EXPECT_EQ(shape.Shadow->BlurRadius(), 0);
  }

  pugi::xml_document document;
  document.load_string(
      "<r xmlns:v=\"urn:schemas-microsoft-com:vml\"><v:rect style=\"rotation:5898240fd\"/>"
      "<v:rect rotation=\"0.00005\"/><v:rect style=\"flip:x y\"/></r>");
  const pugi::xml_node turned = document.first_child().first_child();
  // The fd unit is 1/65536 of a degree: 5898240 / 65536 = 90.
  EXPECT_EQ(GetNativeVmlRotationDegrees(turned), 90);
  OfficeShape noTurn = OfficeShape::Rectangle(100, 50);
  // A rotation as small as 0.00005 degrees is treated as none, so the transform stays unset
  // instead of holding a near-identity.
  ApplyNativeVmlShapeTransform(noTurn, turned.next_sibling());
  EXPECT_FALSE(noTurn.Transform);
  OfficeShape flipped = OfficeShape::Rectangle(100, 50);
  ApplyNativeVmlShapeTransform(flipped, turned.next_sibling().next_sibling());
  ASSERT_TRUE(flipped.Transform);
  // Flipping both axes within the 100 x 50 box sends the top left corner to the opposite one,
  // (100, 50), so the shape stays inside its own frame.
  const core::OfficePoint corner = flipped.Transform->TransformPoint({0, 0});
  EXPECT_DOUBLE_EQ(corner.X, 100);
  EXPECT_DOUBLE_EQ(corner.Y, 50);
}

}  // namespace
}  // namespace marlune::convert
