/*
 * Swaps near-white text in a grouped header or footer text box for a fill colour from the same
 * group. The run's ancestors decide whether the rule applies; only then is the group searched, in
 * document order.
 */
#include "convert/headers/text/NativeGroupedHeaderFooterTextColor.h"

#include "convert/NativeColor.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/drawings/WordDrawingNames.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace dn = word::drawing_names;

namespace {

constexpr double kNearWhite = 0.9;

bool IsNearWhite(const core::OfficeColor& color) {
  const core::OfficeColor::NormalizedRgb rgb = color.ToNormalizedRgb();
  return rgb.red >= kNearWhite && rgb.green >= kNearWhite && rgb.blue >= kNearWhite;
}

// Reads only an a:srgbClr in the shape's own a:solidFill; a theme colour or a gradient gives
// nullopt, and the search goes on to the next shape.
std::optional<core::OfficeColor> SolidShapeFill(pugi::xml_node shape) {
  const pugi::xml_node rgb =
      ox::FirstChild(ox::FirstChild(ox::FirstChild(shape, dn::wps::spPr), dn::a::solidFill), dn::a::srgbClr);
  if (!rgb) return std::nullopt;
  return ParseNativeColor(ox::Attribute(rgb, ox::QName{"val"}));
}

}  // namespace

std::optional<core::OfficeColor> ResolveNativeGroupedHeaderFooterTextColor(
    pugi::xml_node run, const std::optional<core::OfficeColor>& color) {
  if (!color || !IsNearWhite(*color)) return color;
  const pugi::xml_node textBox = ox::NearestAncestor(run, ox::names::w::txbxContent);
  const pugi::xml_node group = ox::NearestAncestor(textBox, ox::names::wpg::wgp);
  if (!textBox || !group || !ox::NearestAncestor(textBox, {ox::names::w::hdr, ox::names::w::ftr}))
    return color;
  std::optional<core::OfficeColor> fill;
  // The first usable fill stops the walk. A shape without one is skipped whole, so shapes nested
  // in its text box are not considered.
  ox::WalkDescendantsUntil(group, [&](pugi::xml_node node) {
    if (!ox::Is(node, dn::wps::wsp)) return ox::WalkStep::Descend;
    const std::optional<core::OfficeColor> shapeFill = SolidShapeFill(node);
    if (!shapeFill || IsNearWhite(*shapeFill)) return ox::WalkStep::Skip;
    fill = shapeFill;
    return ox::WalkStep::Stop;
  });
  return fill ? fill : color;
}

}  // namespace marlune::convert
