/*
 * Paints a shape whose geometry is already built by writing its fill and stroke fields in place.
 * The fill comes first and is skipped for lines, then the outline. Each takes the first source
 * that yields something, DrawingML markup before the literal values of the source shape. A VML
 * source has no wps shape, so its properties node is empty and the literal values and VML defaults
 * decide.
 */
#include "convert/drawings/NativeShapeStyle.h"

#include <algorithm>
#include <optional>
#include <string>

#include "convert/NativeColor.h"
#include "core/ooxml/Elements.h"
#include "word/drawings/WordDrawingNames.h"
#include "word/drawings/WordShape.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace dn = word::drawing_names;

// Plain substring search folding A to Z. The bound is written as start + word.size() so that a
// text shorter than the word gives no match instead of wrapping the unsigned subtraction.
bool ContainsIgnoringAsciiCase(std::string_view text, std::string_view word) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t start = 0; start + word.size() <= text.size(); ++start) {
    bool same = true;
    for (std::size_t i = 0; i < word.size() && same; ++i) same = lower(text[start + i]) == lower(word[i]);
    if (same) return true;
  }
  return false;
}

void ClearOutline(core::drawing::OfficeShape& shape) {
  shape.StrokeColor.reset();
  shape.StrokeWidth = 0;
}

// The first match wins and returns. An explicit a:noFill clears all three fill fields, so nothing
// set while the shape was built shows through.
void ApplyFill(core::drawing::OfficeShape& shape, const word::WordShape& source, pugi::xml_node properties,
               const NativeDrawingThemeColors& themeColors) {
  if (ox::FirstChild(properties, dn::a::noFill)) {
    shape.FillColor.reset();
    shape.FillGradient.reset();
    shape.FillRadialGradient.reset();
    return;
  }
  if (NativeDrawingGradient gradient; TryGetNativeDrawingGradientFill(properties, gradient, &themeColors)) {
    shape.FillGradient = std::move(gradient.Linear);
    shape.FillRadialGradient = std::move(gradient.Radial);
    return;
  }
  core::OfficeColor color;
  if (TryGetNativeDrawingColor(ox::FirstChild(properties, dn::a::solidFill), color, &themeColors)) {
    shape.FillColor = color;
    return;
  }
  // Last resort. A literal that does not parse leaves the shape's fill colour as it was.
  const std::string literal = source.FillColorValue();
  if (auto parsed = ParseNativeColor(std::string_view(literal))) shape.FillColor = *parsed;
}

}  // namespace

// Matches by substring, so "lgDashDotDot" holds both words and becomes DashDot, while "sysDot"
// becomes Dot. Without a:prstDash the value is empty and the result is Solid.
core::OfficeStrokeDashStyle MapNativeDrawingPresetDash(pugi::xml_node outline) {
  const std::string_view dash = ox::FirstChild(outline, dn::a::prstDash).attribute("val").value();
  const bool dot = ContainsIgnoringAsciiCase(dash, "dot");
  const bool dashed = ContainsIgnoringAsciiCase(dash, "dash");
  if (dot && dashed) return core::OfficeStrokeDashStyle::DashDot;
  if (dot) return core::OfficeStrokeDashStyle::Dot;
  if (dashed) return core::OfficeStrokeDashStyle::Dash;
  return core::OfficeStrokeDashStyle::Solid;
}

core::drawing::OfficeStrokeCompound MapNativeDrawingCompoundLine(pugi::xml_node outline) {
  return std::string_view(outline.attribute("cmpd").value()) == "dbl"
             ? core::drawing::OfficeStrokeCompound::Double
             : core::drawing::OfficeStrokeCompound::Single;
}

void ApplyNativeShapeStyle(core::drawing::OfficeShape& shape, const word::WordShape& source,
                           const NativeDrawingThemeColors& themeColors) {
  const pugi::xml_node properties = ox::FirstChild(source.WordprocessingShape(), dn::wps::spPr);
  const bool line = shape.Kind() == core::drawing::OfficeShapeKind::Line;
  if (!line) ApplyFill(shape, source, properties, themeColors);

  const pugi::xml_node outline = ox::FirstChild(properties, dn::a::ln);
  // Checked before the stroked flag, so a:noFill takes the outline even from a line.
  if (ox::FirstChild(outline, dn::a::noFill)) {
    ClearOutline(shape);
    return;
  }
  core::OfficeColor drawingColor;
  const bool hasDrawingColor = outline && TryGetNativeDrawingColor(ox::FirstChild(outline, dn::a::solidFill),
                                                                   drawingColor, &themeColors);
  // An outline painted with a gradient takes it along its stroke.
  NativeDrawingGradient gradient;
  // A solid colour wins; the gradient is not tried once one was read.
  const bool hasGradient =
      !hasDrawingColor && outline && TryGetNativeDrawingGradientFill(outline, gradient, &themeColors);
  // VML outlines a shape unless told not to, 0.75 pt wide: Word writes a
  // plain black outline of that weight as a VML shape with neither
  // attribute.
  const bool vml = !source.WordprocessingShape();
  const bool stroked = line || source.Stroked().value_or(vml);
  const std::optional<std::string> literal = source.ReadLiteralShapeColor(true);
  // A literal colour alone is enough to outline a DrawingML shape, but not a VML shape whose
  // stroked flag is off.
  if (!stroked && !hasDrawingColor && !hasGradient && (vml || !literal)) {
    ClearOutline(shape);
    return;
  }
  if (hasGradient) {
    shape.StrokeColor.reset();
    shape.StrokeGradient = std::move(gradient.Linear);
    shape.StrokeRadialGradient = std::move(gradient.Radial);
  } else {
    const core::OfficeColor color =
        hasDrawingColor ? drawingColor
                        : (literal ? ParseNativeColor(std::string_view(*literal)) : std::nullopt)
                              .value_or(core::OfficeColor(0, 0, 0));
    // The alpha moves out of the colour into the opacity: an alpha of 128 gives an opaque colour
    // at about 0.5. Literal colours leave the opacity untouched.
    shape.StrokeColor = core::OfficeColor(color.R(), color.G(), color.B(), 255);
    if (hasDrawingColor) shape.StrokeOpacity = drawingColor.A() / 255.0;
  }
  // A negative weight becomes 0.
  shape.StrokeWidth = std::max(source.StrokeWeightPoints().value_or(vml ? 0.75 : 1.0), 0.0);
  shape.StrokeDashStyle = MapNativeDrawingPresetDash(outline);
  shape.StrokeCompound = MapNativeDrawingCompoundLine(outline);
}

}  // namespace marlune::convert
