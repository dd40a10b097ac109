/*
 * Reads the fill, hatch and outline of series and single points, and decides which point
 * formatting the shared chart model can carry. GetBoundedPoints collects the point records and
 * Read turns them into a list of styles by value index, vetting content and appearance before
 * ReadStyle extracts anything. ReadStyle itself is lenient and skips what it cannot resolve, so
 * the strict checks have to run first wherever loss matters. ReadSeriesStyle and ReadRibbonPaint
 * build on ReadStyle and separate a series' own colours from automatic ones. No state is kept
 * here; the automatic colour context belongs to the caller.
 */
#include "charts/read/plots/OfficeOpenXmlChartPointStyles.h"

#include <string>

#include "core/Errors.h"
#include "core/office/colors/OfficeOpenXmlThemeColorResolver.h"
#include "core/ooxml/Elements.h"

namespace marlune::charts::read {

namespace ox = core::ooxml;
using core::OfficeColor;
using Resolver = core::OfficeOpenXmlThemeColorResolver;

namespace {

constexpr std::int64_t kMaximumOutlineWidthEmu = 20'116'800;  // 1584 points
constexpr std::string_view kUniqueIdUri = "{C3380CC4-5D6E-409C-BE32-E72D297353CC}";
constexpr std::string_view kChart2014 = "http://schemas.microsoft.com/office/drawing/2014/chart";

std::optional<OfficeColor> ResolveColor(pugi::xml_node host, pugi::xml_node colorScheme) {
  // A missing host gives no colour, so callers can hand in the result of FirstChild without
  // testing it.
  if (!host) return std::nullopt;
  return Resolver::ResolveColorElement(Resolver::FindColorElement(host), colorScheme, {}, {});
}

bool IsResolvableSolidFill(pugi::xml_node fill, pugi::xml_node colorScheme) {
  // A colour can resolve although it carries a transform the resolver does not support, so both
  // questions are asked.
  return !Resolver::HasUnsupportedTransforms(fill) && ResolveColor(fill, colorScheme).has_value();
}

bool IsBare(pugi::xml_node element) {
  return !element.first_attribute() && !ox::FirstElement(element);
}

bool IsPieTypeSeries(pugi::xml_node series) {
  const std::string_view layer = ox::LocalName(ox::ParentElement(series));
  return ox::Is(series, ox::QName{"c:ser"}) &&
         (layer == "pieChart" || layer == "pie3DChart" || layer == "doughnutChart" || layer == "ofPieChart");
}

// An element without val is not false, since the schema's default for these switches is true.
bool IsFalseValue(pugi::xml_node element) {
  const std::string_view value = element.attribute("val").value();
  return element.attribute("val") && (value == "0" || value == "false");
}

// Strict decimal reading: an optional minus and then digits only. A plus sign, blanks, a fraction,
// empty text or a lone minus give none.
std::optional<std::int64_t> ReadInteger(pugi::xml_node element, const char* attribute) {
  const pugi::xml_attribute value = element.attribute(attribute);
  if (!value) return std::nullopt;
  const std::string_view text = value.value();
  std::int64_t result = 0;
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) i = 1;
  if (i == text.size()) return std::nullopt;
  for (; i < text.size(); ++i) {
    // The bound is tested before multiplying, so the next step cannot overflow even with a digit
    // of 9. It is slightly tight: the very largest 64-bit values are refused too.
    if (text[i] < '0' || text[i] > '9' || result > (INT64_MAX - 9) / 10) return std::nullopt;
    result = result * 10 + (text[i] - '0');
  }
  return negative ? -result : result;
}

bool IsGuid(std::string_view text) {
  // Braces are dropped only as a pair. What remains must be 32 hex digits, or 36 characters with
  // dashes splitting them 8-4-4-4-12.
  if (text.size() >= 2 && text.front() == '{' && text.back() == '}') text = text.substr(1, text.size() - 2);
  const auto hex = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  };
  if (text.size() == 32) {
    for (char c : text)
      if (!hex(c)) return false;
    return true;
  }
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !hex(text[i])) return false;
  }
  return true;
}

bool IsSupportedLine(pugi::xml_node line, pugi::xml_node colorScheme) {
  const std::optional<std::int64_t> width = ReadInteger(line, "w");
  const bool noFill = static_cast<bool>(ox::FirstChild(line, ox::QName{"a:noFill"}));
  // A width that is present but unreadable is refused, while an absent one is fine.
  if (line.attribute("w") && !width) return false;
  // A zero width is accepted only together with a:noFill, where nothing is drawn anyway. With a
  // solid fill, w="0" is refused.
  if (width && (*width < 0 || *width > kMaximumOutlineWidthEmu || (*width == 0 && !noFill))) return false;
  if (OfficeOpenXmlChartPointStyles::HasUnsupportedLineAttributes(line)) return false;
  for (pugi::xml_node child : ox::ElementChildren(line)) {
    if (ox::Is(child, ox::QName{"a:noFill"}) || ox::Is(child, ox::QName{"a:round"}) ||
        ox::Is(child, ox::QName{"a:bevel"}))
      continue;
    if (ox::Is(child, ox::QName{"a:solidFill"}) && IsResolvableSolidFill(child, colorScheme)) continue;
    // A miter join passes only without attributes, so one that states a limit is refused. Dash
    // elements and line ends match none of these cases and reach the refusal below.
    if (ox::Is(child, ox::QName{"a:miter"}) && !child.first_attribute()) continue;
    return false;
  }
  return true;
}

}  // namespace

std::vector<pugi::xml_node> OfficeOpenXmlChartPointStyles::GetBoundedPoints(pugi::xml_node series,
                                                                            std::int32_t limit) {
  std::vector<pugi::xml_node> points;
  for (pugi::xml_node child : ox::ElementChildren(series)) {
    if (!ox::Is(child, ox::QName{"c:dPt"})) continue;
    // Tested before the push, so exactly limit overrides are accepted and the next one throws.
    if (static_cast<std::int64_t>(points.size()) >= limit) {
      throw core::InvalidDataError("The chart exceeds the supported limit of " + std::to_string(limit) +
                                   " point overrides.");
    }
    points.push_back(child);
  }
  return points;
}

// Only these seven presets have a counterpart in the model. A missing or other name gives none,
// which IsSupportedPattern treats as a refusal and ReadStyle as no hatch.
std::optional<OfficeChartHatchPattern> OfficeOpenXmlChartPointStyles::ReadHatch(
    std::optional<std::string_view> preset) {
  if (!preset) return std::nullopt;
  if (*preset == "horz") return OfficeChartHatchPattern::Horizontal;
  if (*preset == "vert") return OfficeChartHatchPattern::Vertical;
  if (*preset == "upDiag") return OfficeChartHatchPattern::ForwardDiagonal;
  if (*preset == "dnDiag") return OfficeChartHatchPattern::BackwardDiagonal;
  if (*preset == "cross") return OfficeChartHatchPattern::Cross;
  if (*preset == "diagCross") return OfficeChartHatchPattern::DiagonalCross;
  if (*preset == "wdUpDiag") return OfficeChartHatchPattern::WideForwardDiagonal;
  return std::nullopt;
}

bool OfficeOpenXmlChartPointStyles::IsSupportedPattern(pugi::xml_node pattFill, pugi::xml_node colorScheme) {
  const pugi::xml_attribute preset = pattFill.attribute("prst");
  if (!ReadHatch(preset ? std::optional<std::string_view>(preset.value()) : std::nullopt)) return false;
  const pugi::xml_node foreground = ox::FirstChild(pattFill, ox::QName{"a:fgClr"});
  const pugi::xml_node background = ox::FirstChild(pattFill, ox::QName{"a:bgClr"});
  if (Resolver::HasUnsupportedTransforms(foreground) || Resolver::HasUnsupportedTransforms(background))
    return false;
  // Both colours have to resolve, because the hatch is drawn in the foreground colour over a fill
  // in the background colour.
  return ResolveColor(foreground, colorScheme) && ResolveColor(background, colorScheme);
}

// An absent attribute is accepted; a present one must state the plain form: flat cap, centred
// alignment, single line.
bool OfficeOpenXmlChartPointStyles::HasUnsupportedLineAttributes(pugi::xml_node line) {
  const pugi::xml_attribute cap = line.attribute("cap");
  const pugi::xml_attribute align = line.attribute("algn");
  const pugi::xml_attribute compound = line.attribute("cmpd");
  return (cap && std::string_view(cap.value()) != "flat") ||
         (align && std::string_view(align.value()) != "ctr") ||
         (compound && std::string_view(compound.value()) != "sng");
}

// Works as a list of what is allowed, so gradients, pictures and elements unknown to it are
// refused without being named.
bool OfficeOpenXmlChartPointStyles::IsSupported(pugi::xml_node shapeProperties, pugi::xml_node colorScheme,
                                                bool allow3D) {
  if (shapeProperties.first_attribute()) return false;
  for (pugi::xml_node child : ox::ElementChildren(shapeProperties)) {
    // An empty effect list only says that there are no effects, so nothing is lost by ignoring it.
    if (ox::Is(child, ox::QName{"a:effectLst"}) && IsBare(child)) continue;
    // With allow3D the shape settings pass whatever they contain; otherwise only an empty element
    // does.
    if (ox::Is(child, ox::QName{"a:sp3d"}) && (allow3D || IsBare(child))) continue;
    if (ox::Is(child, ox::QName{"a:noFill"})) continue;
    if (ox::Is(child, ox::QName{"a:solidFill"}) && IsResolvableSolidFill(child, colorScheme)) continue;
    if (ox::Is(child, ox::QName{"a:pattFill"}) && IsSupportedPattern(child, colorScheme)) continue;
    if (ox::Is(child, ox::QName{"a:ln"}) && IsSupportedLine(child, colorScheme)) continue;
    return false;
  }
  return true;
}

// Accepts an extension list only if it holds a single series or point identifier and nothing else,
// since that has no effect on the drawing.
bool OfficeOpenXmlChartPointStyles::HasOnlyUniqueIdMetadata(pugi::xml_node extensionList) {
  if (ox::ElementChildCount(extensionList) != 1) return false;
  const pugi::xml_node extension = ox::FirstElement(extensionList);
  if (!ox::Is(extension, ox::QName{"c:ext"}) ||
      std::string_view(extension.attribute("uri").value()) != kUniqueIdUri ||
      ox::ElementChildCount(extension) != 1)
    return false;
  const pugi::xml_node id = ox::FirstElement(extension);
  const std::string_view qualified = id.name();
  const std::size_t colon = qualified.find(':');
  // The namespace is looked up from the element's own prefix, so a file may use another prefix for
  // it. A name without a colon is looked up with an empty prefix, the default namespace.
  const std::optional<std::string_view> uri = ox::LookupNamespaceUri(
      id, colon == std::string_view::npos ? std::string_view() : qualified.substr(0, colon));
  if (ox::LocalName(id) != "uniqueId" || uri != kChart2014 || ox::FirstElement(id)) return false;
  const pugi::xml_attribute only = id.first_attribute();
  return only && !only.next_attribute() && std::string_view(only.name()) == "val" && IsGuid(only.value());
}

// Goes through the children of a point record and returns true at the first one that is not known
// to be harmless or carried over by Read.
bool OfficeOpenXmlChartPointStyles::HasUnsupportedPointContent(pugi::xml_node point) {
  const pugi::xml_node ownShape = ox::FirstChild(point, ox::QName{"c:spPr"});
  bool markerSeen = false;
  for (pugi::xml_node child : ox::ElementChildren(point)) {
    if (ox::Is(child, ox::QName{"c:idx"}) || ox::Is(child, ox::QName{"c:spPr"})) continue;
    // Explosion has a meaning only for slices, so it is passed over in pie and doughnut types and
    // refused elsewhere.
    if (ox::Is(child, ox::QName{"c:explosion"}) && IsPieTypeSeries(ox::ParentElement(point))) continue;
    // Only the first marker is examined here. A second one falls through to the refusal at the end
    // of the loop.
    if (ox::Is(child, ox::QName{"c:marker"}) && !markerSeen) {
      markerSeen = true;
      bool onlyShapes = !child.first_attribute();
      for (pugi::xml_node part : ox::ElementChildren(child))
        onlyShapes = onlyShapes && ox::Is(part, ox::QName{"c:spPr"});
      const bool markerShape = static_cast<bool>(ox::FirstChild(child, ox::QName{"c:spPr"}));
      // Read takes the marker's shape in preference to the point's own. If both carried formatting
      // the point's would be dropped silently, so that pair is refused unless the point's shape is
      // empty.
      if (onlyShapes && (!markerShape || !ownShape || IsBare(ownShape))) continue;
      return true;
    }
    // These switches are harmless only when turned off explicitly.
    if ((ox::Is(child, ox::QName{"c:invertIfNegative"}) || ox::Is(child, ox::QName{"c:bubble3D"})) &&
        IsFalseValue(child))
      continue;
    if (ox::Is(child, ox::QName{"c:extLst"}) && HasOnlyUniqueIdMetadata(child)) continue;
    return true;
  }
  return false;
}

std::optional<OfficeChartPointStyle> OfficeOpenXmlChartPointStyles::ReadStyle(pugi::xml_node shapeProperties,
                                                                              pugi::xml_node colorScheme) {
  if (!shapeProperties) return std::nullopt;
  OfficeChartPointStyle::Settings settings;
  settings.FillColor = ResolveColor(ox::FirstChild(shapeProperties, ox::QName{"a:solidFill"}), colorScheme);
  settings.NoFill = static_cast<bool>(ox::FirstChild(shapeProperties, ox::QName{"a:noFill"}));
  if (const pugi::xml_node pattern = ox::FirstChild(shapeProperties, ox::QName{"a:pattFill"})) {
    const pugi::xml_attribute preset = pattern.attribute("prst");
    settings.Hatch = ReadHatch(preset ? std::optional<std::string_view>(preset.value()) : std::nullopt);
    // A hatch needs its foreground colour, or it is dropped again. When it holds, the background
    // colour becomes the fill and replaces a colour found above, even if the background does not
    // resolve.
    if (settings.Hatch) {
      settings.HatchColor = ResolveColor(ox::FirstChild(pattern, ox::QName{"a:fgClr"}), colorScheme);
      if (settings.HatchColor) {
        settings.FillColor = ResolveColor(ox::FirstChild(pattern, ox::QName{"a:bgClr"}), colorScheme);
      } else {
        settings.Hatch.reset();
      }
    }
  }
  const pugi::xml_node line = ox::FirstChild(shapeProperties, ox::QName{"a:ln"});
  if (line) {
    settings.OutlineColor = ResolveColor(ox::FirstChild(line, ox::QName{"a:solidFill"}), colorScheme);
    // Set only when the shape has a line element, so an unset value means the file says nothing
    // about the outline, and false means it was turned off.
    settings.ShowOutline = !ox::FirstChild(line, ox::QName{"a:noFill"});
    const std::optional<std::int64_t> width = ReadInteger(line, "w");
    // A zero or negative width is left unset here; IsSupportedLine is the place that refuses it
    // for points.
    if (width && *width > 0) settings.OutlineWidth = core::OfficeLength(*width);
    if (ox::FirstChild(line, ox::QName{"a:round"}))
      settings.OutlineJoin = core::drawing::OfficeStrokeLineJoin::Round;
    else if (ox::FirstChild(line, ox::QName{"a:bevel"}))
      settings.OutlineJoin = core::drawing::OfficeStrokeLineJoin::Bevel;
    else if (ox::FirstChild(line, ox::QName{"a:miter"}))
      settings.OutlineJoin = core::drawing::OfficeStrokeLineJoin::Miter;
  }
  // A line element alone is enough for a style, even if its colour did not resolve, because it
  // still states whether an outline is shown.
  if (!settings.FillColor && !settings.NoFill && !settings.Hatch && !settings.OutlineColor && !line) {
    return std::nullopt;
  }
  return OfficeChartPointStyle(settings);
}

std::optional<OfficeChartPointStyle> OfficeOpenXmlChartPointStyles::ReadSeriesStyle(
    pugi::xml_node series, pugi::xml_node colorScheme) {
  std::optional<OfficeChartPointStyle> style =
      ReadStyle(ox::FirstChild(series, ox::QName{"c:spPr"}), colorScheme);
  // The style is returned as read when it is hatched or the series' colour is not automatic.
  // Otherwise the fill colour is left out below, so that an automatic colour is not recorded as a
  // chosen one.
  if (!style || style->Hatch() || !core::OfficeOpenXmlChartAutomaticColors::HasAutomaticSeriesColor(series))
    return style;
  OfficeChartPointStyle::Settings kept;
  kept.NoFill = style->NoFill();
  kept.ShowOutline = style->ShowOutline();
  kept.OutlineWidth = style->OutlineWidth();
  kept.OutlineJoin = style->OutlineJoin();
  // The outline colour is kept only where it clearly differs from the fill. If the two are equal,
  // or only one is known, it is dropped along with the fill.
  if (style->FillColor() && style->OutlineColor() && !(*style->FillColor() == *style->OutlineColor()))
    kept.OutlineColor = style->OutlineColor();
  return OfficeChartPointStyle(kept);
}

// Returns none when no point has a style, otherwise a list of valueCount places with the unstyled
// ones empty. If two records with a style name the same index, the later one wins.
std::optional<std::vector<std::optional<OfficeChartPointStyle>>> OfficeOpenXmlChartPointStyles::Read(
    const std::vector<pugi::xml_node>& points, std::int32_t valueCount, bool allow3D,
    pugi::xml_node colorScheme) {
  std::optional<std::vector<std::optional<OfficeChartPointStyle>>> styles;
  for (pugi::xml_node point : points) {
    const std::optional<std::int64_t> index = ReadInteger(ox::FirstChild(point, ox::QName{"c:idx"}), "val");
    // Points outside the values are skipped before their content is checked, so they cannot raise
    // an error. With 5 values, index 5 is already outside.
    if (!index || *index < 0 || *index >= valueCount) continue;
    if (HasUnsupportedPointContent(point))
      throw core::InvalidDataError("The native point record contains unsupported appearance or behavior.");
    pugi::xml_node shape = ox::FirstChild(ox::FirstChild(point, ox::QName{"c:marker"}), ox::QName{"c:spPr"});
    if (!shape) shape = ox::FirstChild(point, ox::QName{"c:spPr"});
    if (!shape) continue;
    // This must come before ReadStyle, which would leave out an unsupported part without a word.
    if (!IsSupported(shape, colorScheme, allow3D))
      throw core::InvalidDataError(
          "The native point appearance cannot be projected by the shared chart model.");
    std::optional<OfficeChartPointStyle> style = ReadStyle(shape, colorScheme);
    if (!style) continue;
    // The list is made at the first style found, so a chart without point formatting pays nothing
    // for it.
    if (!styles) styles.emplace(static_cast<std::size_t>(valueCount));
    (*styles)[static_cast<std::size_t>(*index)] = std::move(style);
  }
  return styles;
}

OfficeOpenXmlChartPointStyles::RibbonPaint OfficeOpenXmlChartPointStyles::ReadRibbonPaint(
    pugi::xml_node series, std::int32_t index,
    core::OfficeOpenXmlChartAutomaticColors::SeriesResolutionContext& context, pugi::xml_node colorScheme) {
  (void)index;
  const std::optional<OfficeChartPointStyle> style =
      ReadStyle(ox::FirstChild(series, ox::QName{"c:spPr"}), colorScheme);
  // The two styles have different jobs: style holds the formatting as written and decides what is
  // painted, while seriesStyle has automatic colours taken out and supplies the fill of the
  // result.
  const std::optional<OfficeChartPointStyle> seriesStyle = ReadSeriesStyle(series, colorScheme);
  const bool fillPainted = !style || !style->NoFill();
  // The outline counts as painted unless the file turned it off, so a missing line element does
  // not rule it out.
  const bool outlinePainted = !style || !(style->ShowOutline() && !*style->ShowOutline());
  const std::optional<OfficeColor> ownFill = style ? style->FillColor() : std::nullopt;
  const std::optional<OfficeColor> ownOutline = style ? style->OutlineColor() : std::nullopt;
  std::optional<OfficeColor> automatic;
  // The automatic colour is resolved only if a painted part has no colour of its own.
  if ((fillPainted && !ownFill) || (outlinePainted && !ownOutline))
    automatic = core::OfficeOpenXmlChartAutomaticColors::ResolveSeries(series, colorScheme, context, false);
  const std::optional<OfficeColor> fill = ownFill ? ownFill : (fillPainted ? automatic : std::nullopt);
  const std::optional<OfficeColor> outline =
      ownOutline ? ownOutline : (outlinePainted ? automatic : std::nullopt);
  // A painted part whose colour is unknown still counts as visible; only a fully transparent
  // colour hides it.
  const bool fillVisible = fillPainted && (!fill || fill->A() > 0);
  const bool outlineVisible = outlinePainted && (!outline || outline->A() > 0);
  // The ribbon takes the fill colour if the fill can be seen, otherwise the outline's. With no
  // fill and a red outline it is red. If neither can be seen, a known fill colour is still
  // preferred.
  const std::optional<OfficeColor> ribbon = (fillVisible || (!outlineVisible && fill)) ? fill : outline;
  bool isAutomatic = false;
  // Follows the part that supplied the ribbon colour: a visible fill without a colour of its own
  // makes it automatic, and after that a visible outline without one. If nothing is visible it
  // stays false.
  if (core::OfficeOpenXmlChartAutomaticColors::HasAutomaticSeriesColor(series) || (fillVisible && !ownFill)) {
    isAutomatic = true;
  } else if (outlineVisible) {
    isAutomatic = !ownOutline;
  }
  OfficeChartPointStyle::Settings settings;
  if (style) {
    settings.NoFill = style->NoFill();
    settings.OutlineJoin = style->OutlineJoin();
    settings.OutlineWidth = style->OutlineWidth();
  }
  // The outline stands for the ribbon as a whole here, so a filled series without an outline gets
  // one shown too. It is off only when neither part is visible.
  settings.ShowOutline = fillVisible || outlineVisible;
  // An automatic colour is not written into the style; the caller finds it in the returned ribbon
  // colour beside the flag.
  if (!isAutomatic) settings.OutlineColor = ribbon;
  if (seriesStyle) {
    settings.FillColor = seriesStyle->FillColor();
    settings.Hatch = seriesStyle->Hatch();
    settings.HatchColor = seriesStyle->HatchColor();
  }
  return RibbonPaint{OfficeChartPointStyle(settings), isAutomatic, ribbon};
}

}  // namespace marlune::charts::read
