/*
 * Carries the fill, outline, shadow, flip and rotation of a VML element over to a drawing shape.
 * Values are looked up on the element and its style children first and on the shape type after
 * them, then mapped to the drawing model's colours and enumerations. One entry point sets the fill
 * and stroke from nothing, with defaults; the other refines a shape that already has its colours,
 * removing what is switched off and adding gradient, stroke details and transform. Both add the
 * shadow through the same function.
 */
#include "convert/drawings/vml/NativeVmlShapeStyle.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "convert/NativeColor.h"
#include "convert/drawings/NativeVmlSwitch.h"
#include "convert/drawings/vml/NativeVmlStyleAttributes.h"
#include "convert/drawings/vml/NativeVmlValues.h"
#include "core/ooxml/Elements.h"
#include "core/text/AsciiCase.h"
#include "core/text/WhiteSpace.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
using core::OfficeColor;
using core::drawing::OfficeShape;

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// Gives the first match among the direct children, or a null node, which tests as false.
pugi::xml_node VmlChild(pugi::xml_node element, std::string_view localName) {
  for (pugi::xml_node child : ox::ElementChildren(element)) {
    if (ox::NamespaceOf(child) == ox::Ns::V &&
        core::text::EqualsIgnoringAsciiCase(ox::LocalName(child), localName))
      return child;
  }
  return {};
}

// A fill or stroke child of the shape with the rendering attributes its
// shape type's child adds, read without copying either. The type's child
// is held to the extension-attribute limit.
class StyleChild {
 public:
  StyleChild(pugi::xml_node element, pugi::xml_node type, std::string_view name)
      : own_(VmlChild(element, name)), inherited_(VmlChild(type, name)), fill_(name == "fill") {
    // Checked on construction, before any attribute of the type's child is read.
    EnsureNativeVmlExtensionAttributeLimit(inherited_);
  }

  bool Exists() const { return own_ || inherited_; }
  std::optional<std::string_view> Get(std::string_view attribute) const {
    if (const auto value = GetNativeOpenXmlAttribute(own_, attribute)) return value;
    // With a child of its own, the shape takes just the listed rendering attributes from the
    // type's child. Others, such as color and weight, are not inherited here; callers look those
    // up through the chain below, where the shape's own attributes come before the type's child.
    if (!own_ || IsRendered(attribute)) return GetNativeOpenXmlAttribute(inherited_, attribute);
    return std::nullopt;
  }

 private:
  bool IsRendered(std::string_view attribute) const {
    static constexpr std::string_view kFill[] = {"type", "color2", "angle", "colors", "opacity"};
    static constexpr std::string_view kStroke[] = {"dashstyle", "endcap", "joinstyle", "opacity"};
    // Two arrays of different length need a common type for the conditional, hence the spans.
    const auto names =
        fill_ ? std::span<const std::string_view>(kFill) : std::span<const std::string_view>(kStroke);
    return std::ranges::any_of(
        names, [&](std::string_view name) { return core::text::EqualsIgnoringAsciiCase(name, attribute); });
  }

  pugi::xml_node own_;
  pugi::xml_node inherited_;
  bool fill_;
};

// The child's attribute, the shape's, the type's child's, the type's: the
// first present, even when empty.
std::optional<std::string_view> Chain(pugi::xml_node element, pugi::xml_node type, std::string_view child,
                                      std::string_view childAttribute, std::string_view attribute) {
  if (auto value = GetNativeOpenXmlAttribute(VmlChild(element, child), childAttribute)) return value;
  if (auto value = GetNativeOpenXmlAttribute(element, attribute)) return value;
  if (auto value = GetNativeOpenXmlAttribute(VmlChild(type, child), childAttribute)) return value;
  return GetNativeOpenXmlAttribute(type, attribute);
}

std::optional<OfficeColor> ParseColor(std::optional<std::string_view> text) {
  const auto normalized = NormalizeNativeVmlColor(text);
  return normalized ? ParseNativeColor(*normalized) : std::nullopt;
}

// A missing colour is not "none": it leaves the choice of a default to the caller.
bool IsNone(std::optional<std::string_view> text) {
  return text && IsNativeVmlNoColor(*text);
}

// Reduces a list of stops to its two outer colours; those between them are read but not used.
// Fewer than two readable stops give none.
std::optional<std::pair<OfficeColor, OfficeColor>> TryGetNativeVmlGradientStopColors(
    std::string_view colors) {
  struct Stop {
    double position;
    OfficeColor color;
  };
  std::vector<Stop> stops;
  for (std::size_t start = 0; start <= colors.size();) {
    const std::size_t end = std::min(colors.find(';', start), colors.size());
    const std::string_view entry = core::text::TrimAsciiWhiteSpace(colors.substr(start, end - start));
    start = end + 1;
    const std::size_t blank = entry.find_first_of(" \t\r\n");
    // A stop is a position, a blank and a colour. An entry without the blank, an empty one
    // included, is passed over.
    if (blank == std::string_view::npos) continue;
    std::string_view position = entry.substr(0, blank);
    double divisor = 1;
    if (!position.empty() && position.back() == '%') divisor = 100;
    // The suffix sets the unit: "50%" is divided by 100 and "32768f" by 65536, and both give 0.5.
    // A bare number is taken as the fraction itself.
    if (!position.empty() && (position.back() == 'f' || position.back() == 'F')) divisor = 65536;
    if (divisor != 1) position.remove_suffix(1);
    // Limits the position to digits, points and signs before it is parsed, so a word or an
    // exponent drops the stop.
    const bool numeric = !position.empty() && std::ranges::all_of(position, [](char c) {
      return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-';
    });
    const auto value = numeric ? ParseNativeVmlDouble(position) : std::nullopt;
    const auto color = ParseColor(core::text::TrimAsciiWhiteSpace(entry.substr(blank)));
    if (!value || !color) continue;
    stops.push_back({std::clamp(*value / divisor, 0.0, 1.0), *color});
  }
  if (stops.size() < 2) return std::nullopt;
  // The sort is stable, so of several stops at one position the first written stays first and the
  // last written stays last. That decides which colour is picked when the outer positions are
  // shared.
  std::ranges::stable_sort(stops, {}, &Stop::position);
  return std::pair{stops.front().color, stops.back().color};
}

std::optional<core::drawing::OfficeLinearGradient> TryGetNativeVmlGradientFill(
    const StyleChild& fill, std::optional<OfficeColor> base) {
  if (!fill.Exists()) return std::nullopt;
  std::string type(fill.Get("type").value_or(""));
  for (char& c : type) c = Lower(c);
  // Matches the word anywhere in the type, so "gradientRadial" gets a linear gradient too.
  if (type.find("gradient") == std::string::npos) return std::nullopt;
  const auto stops = TryGetNativeVmlGradientStopColors(fill.Get("colors").value_or(""));
  // The fill colour is the start and the first stop only replaces a missing one. The end works
  // likewise, with color2 before the last stop. Without both colours there is no gradient and the
  // caller keeps its plain fill.
  const std::optional<OfficeColor> start = base ? base : stops ? std::optional(stops->first) : std::nullopt;
  std::optional<OfficeColor> end = ParseColor(fill.Get("color2"));
  if (!end && stops) end = stops->second;
  if (!start || !end) return std::nullopt;
  return CreateNativeVmlLinearGradient(fill.Get("angle").value_or(""), *start, *end);
}

void ApplyStrokeDetails(OfficeShape& shape, pugi::xml_node element, const StyleChild& stroke) {
  const auto read = [&](std::string_view name) {
    // Once a stroke child exists on the shape or its type, the element's own attributes are not
    // consulted for these details.
    return stroke.Exists() ? stroke.Get(name) : GetNativeOpenXmlAttribute(element, name);
  };
  // The dash is always set, to solid when nothing is given, while an unknown cap or join leaves
  // the shape's present value alone.
  shape.StrokeDashStyle = MapNativeVmlStrokeDashStyle(read("dashstyle").value_or(""));
  if (const auto cap = MapNativeVmlStrokeLineCap(read("endcap").value_or(""))) shape.StrokeLineCap = cap;
  if (const auto join = MapNativeVmlStrokeLineJoin(read("joinstyle").value_or("")))
    shape.StrokeLineJoin = join;
  if (stroke.Exists()) {
    if (const auto opacity = ParseNativeVmlOpacity(stroke.Get("opacity").value_or("")))
      shape.StrokeOpacity = opacity;
  }
}

void ClearStroke(OfficeShape& shape) {
  // Colour and width go together, as an outline needs both.
  shape.StrokeColor.reset();
  shape.StrokeWidth = 0;
}

// The outline switched off on the way, or coloured "none".
bool IsStrokeOff(pugi::xml_node element, pugi::xml_node type) {
  const auto on = Chain(element, type, "stroke", "on", "stroked");
  // A missing switch counts as on; it takes an explicit off, or the colour "none", to remove the
  // outline.
  return (on && !IsNativeVmlSwitchEnabled(*on)) ||
         IsNone(Chain(element, type, "stroke", "color", "strokecolor"));
}

bool IsFillOn(pugi::xml_node element, pugi::xml_node type) {
  const auto on = Chain(element, type, "fill", "on", "filled");
  return !on || IsNativeVmlSwitchEnabled(*on);
}

// The letter must be given in lower case, since only the text is lowered.
bool Contains(std::string_view text, char letter) {
  return std::ranges::any_of(text, [&](char c) { return Lower(c) == letter; });
}

// A copy: the parsed style that holds the value ends with this call.
std::string StyleOrAttribute(pugi::xml_node element, std::string_view name) {
  const NativeVmlStyle style = ParseNativeVmlStyle(GetNativeOpenXmlAttribute(element, "style"));
  // The style entry wins over an attribute of the same name.
  if (const auto value = FindNativeVmlStyleValue(style, name)) return std::string(*value);
  return std::string(GetNativeOpenXmlAttribute(element, name).value_or(""));
}

}  // namespace

void ApplyNativeVmlShapeStyle(OfficeShape& shape, pugi::xml_node element, pugi::xml_node type) {
  const StyleChild fill(element, type, "fill");
  // A line encloses nothing and gets no fill.
  if (shape.Kind() != core::drawing::OfficeShapeKind::Line && IsFillOn(element, type)) {
    const auto text = Chain(element, type, "fill", "color", "fillcolor");
    if (!IsNone(text)) {
      // The parsed colour is kept apart from the white that stands in for a missing one. Passing
      // the white on would make it the gradient's start and hide the first stop's colour.
      const std::optional<OfficeColor> parsed = ParseColor(text);
      shape.FillColor = parsed.value_or(OfficeColor(255, 255, 255));
      if (auto gradient = TryGetNativeVmlGradientFill(fill, parsed)) shape.FillGradient = *gradient;
      if (fill.Exists()) {
        if (const auto opacity = ParseNativeVmlOpacity(fill.Get("opacity").value_or("")))
          shape.FillOpacity = opacity;
      }
    }
  }
  // The shadow comes before the stroke because a shape without an outline returns early below and
  // would otherwise lose it.
  ApplyNativeVmlShapeShadow(shape, element);
  if (IsStrokeOff(element, type)) {
    ClearStroke(shape);
    return;
  }
  shape.StrokeColor =
      ParseColor(Chain(element, type, "stroke", "color", "strokecolor")).value_or(OfficeColor(0, 0, 0));
  // An outline whose weight is missing or cannot be read is 0.75 wide, as one without a readable
  // colour is black.
  shape.StrokeWidth =
      ParseNativeVmlStrokeWeight(Chain(element, type, "stroke", "weight", "strokeweight").value_or(""))
          .value_or(0.75);
  ApplyStrokeDetails(shape, element, StyleChild(element, type, "stroke"));
}

void ApplyNativeVmlShapeEffects(OfficeShape& shape, pugi::xml_node element, pugi::xml_node type) {
  if (shape.Kind() != core::drawing::OfficeShapeKind::Line) {
    // This shape may already carry a fill, so an off switch or the colour "none" has to clear all
    // three fill members, not merely skip setting them.
    if (!IsFillOn(element, type) || IsNone(Chain(element, type, "fill", "color", "fillcolor"))) {
      // A fill colour beside filled="f" (Word writes one for the
      // pattern it keeps ready) paints nothing.
      shape.FillColor.reset();
      shape.FillGradient.reset();
      shape.FillRadialGradient.reset();
    } else if (auto gradient =
                   TryGetNativeVmlGradientFill(StyleChild(element, type, "fill"), shape.FillColor)) {
      shape.FillGradient = *gradient;
    }
  }
  if (IsStrokeOff(element, type)) {
    ClearStroke(shape);
  } else if (shape.StrokeColor && shape.StrokeWidth > 0) {
    ApplyStrokeDetails(shape, element, StyleChild(element, type, "stroke"));
  }
  ApplyNativeVmlShapeShadow(shape, element);
  ApplyNativeVmlShapeTransform(shape, element);
}

void ApplyNativeVmlShapeShadow(OfficeShape& shape, pugi::xml_node element) {
  const pugi::xml_node shadow = VmlChild(element, "shadow");
  if (!shadow) return;
  // Returning here leaves a shadow the shape already had in place.
  if (const auto on = GetNativeOpenXmlAttribute(shadow, "on"); on && !IsNativeVmlSwitchEnabled(*on)) return;
  // A shadow without readable details is black, half opaque and offset by 2 in both directions.
  const auto offset = ParseNativeVmlOffset(GetNativeOpenXmlAttribute(shadow, "offset").value_or(""))
                          .value_or(std::pair{2.0, 2.0});
  shape.Shadow = core::drawing::OfficeShadow(
      ParseColor(GetNativeOpenXmlAttribute(shadow, "color")).value_or(OfficeColor(0, 0, 0)),
      ParseNativeVmlOpacity(GetNativeOpenXmlAttribute(shadow, "opacity").value_or("")).value_or(0.5),
      offset.first, offset.second, 0);
}

// Adds to the transform the shape already has, so it should run once per shape: a second call with
// a rotation of 30 degrees would turn it by 60. It reads the shape's width and height, which must
// be final by then.
void ApplyNativeVmlShapeTransform(OfficeShape& shape, pugi::xml_node element) {
  const double width = shape.Width();
  const double height = shape.Height();
  std::optional<core::OfficeTransform> transform;
  const std::string flip = StyleOrAttribute(element, "flip");
  if (Contains(flip, 'x') || Contains(flip, 'y')) {
    // Mirrors about the centre by moving it to the origin, scaling by -1 and moving it back. At a
    // width of 100, a flipped point at x 0 goes to -50, then 50, then 100.
    transform =
        core::OfficeTransform::Translate(-width / 2, -height / 2)
            .Then(core::OfficeTransform::Scale(Contains(flip, 'x') ? -1 : 1, Contains(flip, 'y') ? -1 : 1))
            .Then(core::OfficeTransform::Translate(width / 2, height / 2));
  }
  // Rotation follows the flip, about the same centre. The reverse order would turn a shape
  // mirrored along one axis the other way. Angles too small to see add no transform.
  if (const auto degrees = GetNativeVmlRotationDegrees(element); degrees && std::abs(*degrees) > 0.0001) {
    const auto rotation = core::OfficeTransform::RotateDegrees(*degrees, width / 2, height / 2);
    transform = transform ? transform->Then(rotation) : rotation;
  }
  if (!transform) return;
  // The present transform is applied first and the flip and rotation after it.
  shape.Transform = shape.Transform ? shape.Transform->Then(*transform) : *transform;
}

std::optional<double> GetNativeVmlRotationDegrees(pugi::xml_node element) {
  const std::string rotation = StyleOrAttribute(element, "rotation");
  // The trimmed view points into the string above, which therefore has to stay alive to the end of
  // the function.
  std::string_view text = core::text::TrimAsciiWhiteSpace(rotation);
  const auto endsWith = [&](std::string_view suffix) {
    // The length is tested first, as the subtraction below would wrap around for a text shorter
    // than the suffix.
    return text.size() >= suffix.size() &&
           core::text::EqualsIgnoringAsciiCase(text.substr(text.size() - suffix.size()), suffix);
  };
  // This suffix marks 65536ths of a degree: "5898240fd" is 90. A plain number and one ending in
  // "deg" are whole degrees.
  if (endsWith("fd")) {
    const auto value = ParseNativeVmlDouble(text.substr(0, text.size() - 2));
    return value ? std::optional(*value / 65536) : std::nullopt;
  }
  if (endsWith("deg")) text.remove_suffix(3);
  return ParseNativeVmlDouble(text);
}

core::OfficeStrokeDashStyle MapNativeVmlStrokeDashStyle(std::string_view text) {
  std::string compact;
  for (char c : text) {
    // Dropping blanks and hyphens and lowering the rest makes "Dash Dot", "dash-dot" and "dashdot"
    // the same word.
    if (c != ' ' && c != '-') compact.push_back(Lower(c));
  }
  const bool dot = compact.find("dot") != std::string::npos;
  const bool dash = compact.find("dash") != std::string::npos;
  // The combined case must be tested first, or "longDashDot" would end as a plain dot. A text with
  // neither word, a list of numbers for example, is solid.
  if (dot && dash) return core::OfficeStrokeDashStyle::DashDot;
  if (dot) return core::OfficeStrokeDashStyle::Dot;
  if (dash) return core::OfficeStrokeDashStyle::Dash;
  return core::OfficeStrokeDashStyle::Solid;
}

std::optional<core::drawing::OfficeStrokeLineCap> MapNativeVmlStrokeLineCap(std::string_view text) {
  using core::drawing::OfficeStrokeLineCap;
  const auto is = [&](std::string_view name) { return core::text::EqualsIgnoringAsciiCase(text, name); };
  if (is("round")) return OfficeStrokeLineCap::Round;
  if (is("square")) return OfficeStrokeLineCap::Square;
  if (is("flat") || is("butt")) return OfficeStrokeLineCap::Flat;
  // No value rather than a default, so that the caller can leave the shape's cap as it is; the
  // join below works the same way.
  return std::nullopt;
}

std::optional<core::drawing::OfficeStrokeLineJoin> MapNativeVmlStrokeLineJoin(std::string_view text) {
  using core::drawing::OfficeStrokeLineJoin;
  const auto is = [&](std::string_view name) { return core::text::EqualsIgnoringAsciiCase(text, name); };
  if (is("round")) return OfficeStrokeLineJoin::Round;
  if (is("bevel")) return OfficeStrokeLineJoin::Bevel;
  if (is("miter")) return OfficeStrokeLineJoin::Miter;
  return std::nullopt;
}

core::drawing::OfficeLinearGradient CreateNativeVmlLinearGradient(std::string_view angle, OfficeColor start,
                                                                  OfficeColor end) {
  // The remainder keeps the sign of the angle, so a negative one is lifted by a full turn: -45
  // becomes 315.
  double degrees = std::fmod(ParseNativeVmlDouble(angle).value_or(0), 360.0);
  if (degrees < 0) degrees += 360;
  const auto near = [&](double target) {
    const double distance = std::abs(degrees - target);
    // Measures the shorter way round the circle: 350 is 10 away from 0, not 350. The four targets
    // each cover 22.5 degrees to both sides, the limit included, and the angles left between them
    // are drawn as the one diagonal.
    return std::min(distance, 360 - distance) <= 22.5;
  };
  using core::drawing::OfficeLinearGradient;
  if (near(0) || near(180)) return OfficeLinearGradient::Horizontal(start, end);
  if (near(90) || near(270)) return OfficeLinearGradient::Vertical(start, end);
  return OfficeLinearGradient::DiagonalDown(start, end);
}

}  // namespace marlune::convert
