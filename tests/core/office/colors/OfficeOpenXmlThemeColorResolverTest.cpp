/*
 * Checks how DrawingML colour elements become concrete colours, and how two colours are blended.
 * Resolver tests parse a small XML fragment, take the root's child elements by position and hand
 * them over as colour, scheme, placeholder and colour map, with an empty node for an absent
 * argument. A colour that cannot be resolved comes back as no value rather than as an error. The
 * nodes point into the parsed tree, which therefore has to stay alive until their last use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/office/colors/OfficeGradientColors.h"
#include "core/office/colors/OfficeOpenXmlThemeColorResolver.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/XmlTree.h"

namespace marlune::core {
namespace office_open_xml_theme_color_resolver_test {
namespace {

namespace ox = ooxml;
using Resolver = OfficeOpenXmlThemeColorResolver;

const std::string kA = "http://schemas.openxmlformats.org/drawingml/2006/main";
const std::string kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// The root binds both prefixes, so callers can pass several sibling elements without declaring
// namespaces. The returned pointer owns the nodes.
std::unique_ptr<ox::XmlTree> Parse(const std::string& inner) {
  std::string xml = "<a:root xmlns:a=\"" + kA + "\" xmlns:w=\"" + kW + "\">" + inner + "</a:root>";
  return ox::XmlTree::Parse(std::vector<std::uint8_t>(xml.begin(), xml.end()));
}

const std::string kScheme =
    "<a:clrScheme name=\"t\"><a:dk1><a:sysClr val=\"windowText\" lastClr=\"000000\"/></a:dk1>"
    "<a:lt1><a:srgbClr val=\"FFFFFF\"/></a:lt1><a:dk2><a:sysClr val=\"windowText\"/></a:dk2>"
    "<a:accent1><a:srgbClr val=\"4F81BD\"/></a:accent1><a:accent2><a:srgbClr val=\"C0504D\"/></a:accent2>"
    "</a:clrScheme>";

// Position decides the role: child 0 is the scheme, 1 the colour and 2 the map, so color has to
// hold exactly one top-level element.
std::optional<std::string> Resolve(const std::string& color, const std::string& map = "") {
  auto tree = Parse(kScheme + color + map);
  std::vector<pugi::xml_node> children = ox::ChildElementList(tree->Root());
  pugi::xml_node colorMap = map.empty() ? pugi::xml_node() : children[2];
  std::optional<OfficeColor> resolved =
      Resolver::ResolveColorElement(children[1], children[0], pugi::xml_node(), colorMap);
  if (!resolved) return std::nullopt;
  return resolved->A() == 255 ? resolved->ToRgbHex() : resolved->ToHex();
}

TEST(OfficeOpenXmlThemeColorResolverTest, ResolvesColourElementsWithTransforms) {
  // Transform values are thousandths of a percent. 4F81BD has an HSL lightness of about 0.525:
  // lumMod 75000 brings it to 0.394, giving 376092, and lumMod 60000 with lumOff 40000 to 0.315 +
  // 0.4 = 0.715, giving 95B3D7. A tint above 100000 and a hue transform leave the colour as it
  // was.
  struct Case {
    std::string color;
    // No value is expected for bad hex digits, a slot the scheme lacks, phClr without a
    // placeholder and an scrgbClr with a missing channel.
    std::optional<std::string> expected;
  } cases[] = {
      {"<a:srgbClr val=\"4F81BD\"><a:lumMod val=\"75000\"/></a:srgbClr>", "376092"},
      {"<a:srgbClr val=\"4F81BD\"><a:lumMod val=\"60000\"/><a:lumOff val=\"40000\"/></a:srgbClr>", "95B3D7"},
      {"<a:prstClr val=\"dkBlue\"/>", "00008B"},
      {"<a:prstClr val=\"medPurple\"/>", "9370DB"},
      {"<a:srgbClr val=\"4F81BD\"><a:tint val=\"0\"/></a:srgbClr>", "FFFFFF"},
      {"<a:srgbClr val=\"4F81BD\"><a:shade val=\"100000\"/></a:srgbClr>", "4F81BD"},
      {"<a:srgbClr val=\"4F81BD\"><a:tint val=\"150000\"/></a:srgbClr>", "4F81BD"},
      {"<a:srgbClr val=\"4F81BD\"><a:hue val=\"0\"/></a:srgbClr>", "4F81BD"},
      {"<a:srgbClr val=\"zz\"/>", std::nullopt},
      {"<a:schemeClr val=\"bg1\"/>", "FFFFFF"},
      {"<a:schemeClr val=\"accent9\"/>", std::nullopt},
      {"<a:schemeClr val=\"phClr\"/>", std::nullopt},
      {"<a:scrgbClr r=\"100000\" g=\"0\" b=\"0\"/>", "FF0000"},
      {"<a:scrgbClr r=\"100000\" g=\"0\"/>", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Resolve(c.color), c.expected) << c.color;
}

TEST(OfficeOpenXmlThemeColorResolverTest, AlphaDoesNotEndTheHslPhase) {
  auto tree = Parse(
      "<a:srgbClr val=\"4F81BD\"><a:lumMod val=\"50000\"/><a:alpha val=\"50000\"/><a:lumOff val=\"10000\"/>"
      "</a:srgbClr><a:srgbClr val=\"4F81BD\"><a:lumMod val=\"50000\"/><a:lumOff val=\"10000\"/></a:srgbClr>");
  std::vector<pugi::xml_node> children = ox::ChildElementList(tree->Root());
  // Alpha stands between two lightness transforms in this element only. If it forced a conversion
  // back to RGB bytes, lumOff would start from a rounded colour and the two results could differ.
  OfficeColor withAlpha = *Resolver::ResolveColorElement(children[0], {}, {}, {});
  OfficeColor opaque = *Resolver::ResolveColorElement(children[1], {}, {}, {});
  EXPECT_EQ(withAlpha.ToRgbHex(), opaque.ToRgbHex());
  // Half of 255 is 127.5, rounded up.
  EXPECT_EQ(withAlpha.A(), 128);
}

TEST(OfficeOpenXmlThemeColorResolverTest, WordColourMapsUseTheirOwnKeys) {
  const std::string wordMap = "<w:clrSchemeMapping w:bg1=\"light1\" w:t1=\"dark1\" w:t2=\"dark2\"/>";
  // tx1 is found under w:t1, whose value dark1 selects dk1 with its lastClr of 000000.
  EXPECT_EQ(Resolve("<a:schemeClr val=\"tx1\"/>", wordMap), "000000");
  EXPECT_EQ(Resolve("<a:schemeClr val=\"tx2\"/>", wordMap), std::nullopt);  // dk2 has no lastClr
  // Without a map the name comes back unchanged.
  EXPECT_EQ(Resolver::MapSchemeColor("tx1", pugi::xml_node()), "tx1");
}

TEST(OfficeOpenXmlThemeColorResolverTest, PlaceholderBringsItsOwnTransformsFirst) {
  // Child 0 is the scheme, 1 the placeholder (accent2 at half lightness) and 2 the phClr reference
  // that adds its own alpha.
  auto tree = Parse(kScheme +
                    "<a:schemeClr val=\"accent2\"><a:lumMod val=\"50000\"/></a:schemeClr>"
                    "<a:schemeClr val=\"phClr\"><a:alpha val=\"50000\"/></a:schemeClr>");
  std::vector<pugi::xml_node> children = ox::ChildElementList(tree->Root());
  std::optional<OfficeColor> color =
      Resolver::ResolveColorElement(children[2], children[0], children[1], pugi::xml_node());
  ASSERT_TRUE(color);
  // The expected value uses accent2 and the placeholder's transforms alone. ToRgbHex leaves alpha
  // out, so the reference's alpha is checked separately.
  OfficeColor halfLightness = Resolver::ApplyTransforms(OfficeColor::ParseHex("C0504D"), children[1]);
  EXPECT_EQ(color->ToRgbHex(), halfLightness.ToRgbHex());
  EXPECT_EQ(color->A(), 128);
}

TEST(OfficeOpenXmlThemeColorResolverTest, SpreadsheetIndexesFallBackToTheDefaultScheme) {
  // With no scheme node the default scheme answers for index 4, while 12 lies past its last slot
  // and gives no value.
  EXPECT_EQ(Resolver::ResolveSpreadsheetThemeColor(pugi::xml_node(), 4)->ToRgbHex(), "4F81BD");
  EXPECT_FALSE(Resolver::ResolveSpreadsheetThemeColor(pugi::xml_node(), 12));
  auto tree = Parse(
      "<a:srgbClr val=\"000000\"><a:hue val=\"0\"/></a:srgbClr><a:solidFill><a:prstClr val=\"red\"/>"
      "<a:srgbClr val=\"00FF00\"><a:lumMod val=\"x\"/></a:srgbClr></a:solidFill>");
  std::vector<pugi::xml_node> children = ox::ChildElementList(tree->Root());
  EXPECT_TRUE(Resolver::HasUnsupportedTransforms(children[0]));
  EXPECT_TRUE(ox::Is(Resolver::FindColorElement(children[1]), ox::QName{"a:srgbClr"}));  // kind order decides
  // Given a container, the check looks at the colour element found inside it. A lumMod whose value
  // is not a number counts as unsupported.
  EXPECT_TRUE(Resolver::HasUnsupportedTransforms(children[1]));
}

TEST(OfficeGradientColorsTest, InterpolatesWithOrWithoutStraightAlpha) {
  OfficeColor red(255, 0, 0, 255), clearBlue(0, 0, 255, 0);
  // Weighted by alpha, the fully clear blue adds nothing: red stays 255 and only alpha is halved.
  OfficeColor weighted =
      OfficeGradientColors::Interpolate(red, clearBlue, 0.5, OfficeGradientColorInterpolation::Srgb, false);
  EXPECT_EQ(weighted, OfficeColor(255, 0, 0, 128));
  // With straight alpha each channel is averaged on its own, so the clear blue still tints the
  // result.
  OfficeColor straight =
      OfficeGradientColors::Interpolate(red, clearBlue, 0.5, OfficeGradientColorInterpolation::Srgb, true);
  EXPECT_EQ(straight, OfficeColor(128, 0, 128, 128));
  // Both ends are fully clear, so no colour has any weight and the default colour comes back.
  EXPECT_EQ(OfficeGradientColors::Interpolate(OfficeColor(9, 9, 9, 0), clearBlue, 0.3,
                                              OfficeGradientColorInterpolation::LinearRgb, false),
            OfficeColor());
  // The midpoint 0.5 is taken in linear light. Encoded as sRGB it is about 0.735, and times 255
  // that rounds to 188; a plain sRGB average would give 128.
  EXPECT_EQ(OfficeGradientColors::Interpolate(OfficeColor(0, 0, 0), OfficeColor(255, 255, 255), 0.5,
                                              OfficeGradientColorInterpolation::LinearRgb, true),
            OfficeColor(188, 188, 188));
  // A role has no channel values until a theme resolves it, so blending one is refused.
  EXPECT_THROW(OfficeGradientColors::Interpolate(OfficeColor(OfficeColorRole::Accent1), red, 0.5,
                                                 OfficeGradientColorInterpolation::Srgb, true),
               InvalidOperationError);
}

}  // namespace
}  // namespace office_open_xml_theme_color_resolver_test
}  // namespace marlune::core
