/*
 * Reads the one label layout a chart's layers share, and throws on markup that layout cannot
 * express rather than approximating it. ReadLabels builds a layout per chart layer through
 * ReadLayer and demands that they agree. ReadLayer settles flags and position first, then has
 * ReadAppearance resolve fonts and colours for visible labels. HasSuppressedOverMaximumDataLabels
 * is a separate path that compares already read series with the axis maxima in the XML.
 */
#include "charts/read/OfficeOpenXmlChartLabels.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "charts/read/ChartElementValues.h"
#include "charts/read/ChartXmlNodes.h"
#include "charts/read/OfficeOpenXmlChartStyleLabelText.h"
#include "charts/read/plots/OfficeOpenXmlChartSecondaryAxis.h"
#include "core/Errors.h"
#include "core/office/colors/OfficeOpenXmlThemeColorResolver.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Package.h"
#include "core/text/AsciiCase.h"
#include "core/text/Utf.h"

namespace marlune::charts::read {

namespace ox = core::ooxml;
using NativeText = OfficeOpenXmlChartTextReader::NativeText;

// Decides whether two layers can share one layout. Font families match regardless of ASCII case,
// so "Sans" equals "SANS". A field left out of this list would let differing layers pass as the
// same.
bool LabelLayout::SameAs(const LabelLayout& other) const {
  const bool sameFamily =
      FontFamily.has_value() == other.FontFamily.has_value() &&
      (!FontFamily || core::text::EqualsIgnoringAsciiCase(*FontFamily, *other.FontFamily));
  return ShowValue == other.ShowValue && ShowCategoryName == other.ShowCategoryName &&
         ShowSeriesName == other.ShowSeriesName && ShowPercent == other.ShowPercent &&
         Separator == other.Separator && NumberFormat == other.NumberFormat && Position == other.Position &&
         ShowLeaderLines == other.ShowLeaderLines && FontSize == other.FontSize && sameFamily &&
         FontStyle == other.FontStyle && Color == other.Color;
}

namespace OfficeOpenXmlChartLabels {

bool LabelFlag(pugi::xml_node labels, const char* element) {
  return labels && IsOn(Child(labels, element));
}

namespace {

bool IsLayer(pugi::xml_node child) {
  return IsLayerName(ox::LocalName(child), false);
}

bool IsRadial(pugi::xml_node layer) {
  return ox::Is(layer, ox::QName{"c:pieChart"}) || ox::Is(layer, ox::QName{"c:doughnutChart"});
}

// A missing element and "bestFit" both mean Default. Other unlisted text, a missing val included,
// is refused, even for labels that are switched off, since ReadLayer reads the position before it
// tests visibility.
OfficeChartDataLabelPosition ReadPosition(pugi::xml_node labels) {
  const pugi::xml_node position = Child(labels, "c:dLblPos");
  if (!position) return OfficeChartDataLabelPosition::Default;
  const std::string_view value = position.attribute("val").value();
  using P = OfficeChartDataLabelPosition;
  if (value == "bestFit") return P::Default;
  if (value == "b") return P::Below;
  if (value == "ctr") return P::Center;
  if (value == "inBase") return P::InsideBase;
  if (value == "inEnd") return P::InsideEnd;
  if (value == "l") return P::Left;
  if (value == "outEnd") return P::OutsideEnd;
  if (value == "r") return P::Right;
  if (value == "t") return P::Top;
  Refuse("The native data label position cannot be projected.");
}

// showPercent counts for pie and doughnut layers only. On a bar layer the flag is neither drawn
// nor a reason to refuse.
bool IsShowElement(pugi::xml_node node, bool radial) {
  return ox::Is(node, ox::QName{"c:showVal"}) || ox::Is(node, ox::QName{"c:showCatName"}) ||
         ox::Is(node, ox::QName{"c:showSerName"}) || ox::Is(node, ox::QName{"c:showLegendKey"}) ||
         ox::Is(node, ox::QName{"c:showBubbleSize"}) || (radial && ox::Is(node, ox::QName{"c:showPercent"}));
}

bool IsAllowedChild(pugi::xml_node child) {
  static constexpr const char* kAllowed[] = {"c:txPr",           "c:showVal",         "c:showCatName",
                                             "c:showSerName",    "c:showPercent",     "c:showLegendKey",
                                             "c:showBubbleSize", "c:showLeaderLines", "c:separator",
                                             "c:numFmt",         "c:dLblPos"};
  for (const char* name : kAllowed)
    if (ox::Is(child, ox::QName{name})) return true;
  return ox::Is(child, ox::QName{"c:leaderLines"}) && !child.first_attribute() && !ox::FirstElement(child);
}

// The label look: the labels' own text over the chart's, each part
// otherwise from the chart-style part.
void ReadAppearance(core::ooxml::Part* chartPart, pugi::xml_node labels,
                    const OfficeOpenXmlChartTextReader::TextContext& context, LabelLayout& layout) {
  const NativeText text = OfficeOpenXmlChartTextReader::ReadNativeText(context, labels, false);
  const NativeText styled = chartPart != nullptr ? OfficeOpenXmlChartStyleLabelText::ReadChartStyleLabelText(
                                                       *chartPart, context.ColorScheme)
                                                 : NativeText{};
  // With a chart style part attached, label text must spell out whatever the style sets. The
  // properties are read twice, alone and over the style, to find parts the labels would inherit.
  const pugi::xml_node properties = Child(labels, "c:txPr");
  if (properties && chartPart != nullptr &&
      !chartPart->PartsOfType("http://schemas.microsoft.com/office/2011/relationships/chartStyle").empty()) {
    const pugi::xml_node colorMap = core::OfficeOpenXmlThemeColorResolver::ResolveChartColorMap(*chartPart);
    const NativeText alone =
        OfficeOpenXmlChartTextReader::ReadTextPropertyDefaults(properties, colorMap, context.ColorScheme, {});
    const NativeText over = OfficeOpenXmlChartTextReader::ReadTextPropertyDefaults(
        properties, colorMap, context.ColorScheme, styled);
    // Refuses if the style gives a size, colour or typeface the labels leave out: a style size
    // with labels stating just a colour throws. A font style must also read the same alone and
    // over the style.
    if ((styled.Size && !alone.Size) ||
        (styled.FontStyle && (!alone.FontStyle || alone.FontStyle != over.FontStyle)) ||
        (styled.Color && !alone.Color) || (styled.Typeface && !alone.Typeface))
      Refuse("Styled chart data-label text inheritance cannot be projected.");
  }
  // Each part falls back separately, so the size can come from the labels and the colour from the
  // style.
  layout.FontSize = text.Size ? text.Size : styled.Size;
  layout.FontFamily = text.Typeface ? text.Typeface : styled.Typeface;
  layout.FontStyle = text.FontStyle ? text.FontStyle : styled.FontStyle;
  layout.Color = text.Color ? text.Color : styled.Color;
  if (OfficeOpenXmlChartSecondaryAxis::HasUnsupportedSharedAxisNumberFormat(labels))
    Refuse("The native data label format cannot be projected.");
  for (pugi::xml_node child = ox::FirstElement(labels); child; child = ox::NextElement(child))
    if (!IsAllowedChild(child)) Refuse("The native data label appearance cannot be projected.");
  if (IsTrueText(Child(labels, "c:numFmt").attribute("sourceLinked").value()))
    Refuse("Source-linked data label formats require qualified workbook formatting.");
}

LabelLayout ReadLayer(core::ooxml::Part* chartPart, pugi::xml_node layer,
                      const OfficeOpenXmlChartTextReader::TextContext& context) {
  const pugi::xml_node labels = Child(layer, "c:dLbls");
  const bool radial = IsRadial(layer);
  // Checked before visibility, so a bad separator is refused even on hidden labels. The limit
  // counts UTF-16 units, hence the conversion; the layout keeps the unconverted text.
  if (const pugi::xml_node separator = Child(labels, "c:separator")) {
    const std::u16string text = core::text::Utf8ToUtf16(ox::Text(separator));
    if (text.empty()) Refuse("An empty native data label separator cannot be projected.");
    if (text.size() > kMaxSeparatorCharacters)
      Refuse("The native data label separator exceeds the supported rendered-text limit.");
  }
  LabelLayout layout;
  layout.ShowValue = LabelFlag(labels, "c:showVal");
  layout.ShowCategoryName = LabelFlag(labels, "c:showCatName");
  layout.ShowSeriesName = LabelFlag(labels, "c:showSerName");
  layout.ShowLeaderLines = LabelFlag(labels, "c:showLeaderLines");
  layout.ShowPercent = radial && LabelFlag(labels, "c:showPercent");
  if (const pugi::xml_node separator = Child(labels, "c:separator")) layout.Separator = ox::Text(separator);
  if (const pugi::xml_attribute code = Child(labels, "c:numFmt").attribute("formatCode"))
    layout.NumberFormat = code.value();
  layout.Position = ReadPosition(labels);
  using P = OfficeChartDataLabelPosition;
  const bool visible = layout.Visible();
  // Visible pie and doughnut labels support the default and outside-end positions; a hidden layer
  // skips the test because its position is reset below.
  if (visible && radial && layout.Position != P::Default && layout.Position != P::OutsideEnd)
    Refuse("The native radial data label position cannot be projected.");
  for (pugi::xml_node series = Child(layer, "c:ser"); series; series = ox::NextElement(series)) {
    if (!ox::Is(series, ox::QName{"c:ser"})) continue;
    const pugi::xml_node own = Child(series, "c:dLbls");
    // A series' own labels are refused if the layer shows labels at all, even when they merely
    // switch them off, or if they show something themselves. Hidden ones on a hidden layer pass.
    if (own && (visible || HasVisibleLabelContent(own, radial)))
      Refuse("Series-specific chart labels cannot be projected by this layout reader.");
  }
  // Content outside the layer's flags, such as a labelled single point, is refused. Otherwise the
  // leftovers are cleared, so two hidden layers with different separators or positions still
  // compare equal in SameAs.
  if (!visible) {
    if (labels && HasVisibleLabelContent(labels, radial))
      Refuse("The native data label overrides cannot be projected.");
    layout.Separator.reset();
    layout.NumberFormat.reset();
    layout.Position = P::Default;
    layout.ShowLeaderLines = false;
    return layout;
  }
  const bool insidePosition = layout.Position == P::Default || layout.Position == P::Center ||
                              layout.Position == P::InsideBase || layout.Position == P::InsideEnd;
  // Single-point labels, legend keys and bubble sizes are refused on a visible layer. Leader lines
  // pass on a radial layer at OutsideEnd, and on other layers at the default, centre and inside
  // positions; a line layer with leader lines at Top is refused.
  if (Child(labels, "c:dLbl") || LabelFlag(labels, "c:showLegendKey") ||
      LabelFlag(labels, "c:showBubbleSize") ||
      (layout.ShowLeaderLines && radial && layout.Position == P::Default) ||
      (layout.ShowLeaderLines && (!radial || layout.Position != P::OutsideEnd) && !insidePosition))
    Refuse("The native data label overrides cannot be projected.");
  if (labels) ReadAppearance(chartPart, labels, context, layout);
  return layout;
}

}  // namespace

bool IsStackedForLabelMaximum(OfficeChartType kind) noexcept {
  return IsStackedKind(kind) || IsPercentKind(kind);
}
bool IsPercentStackedForLabelMaximum(OfficeChartType kind) noexcept {
  return IsPercentKind(kind);
}

// Looks for anything a label list would show, first in its own flags, then in its single-point
// labels.
bool HasVisibleLabelContent(pugi::xml_node labels, bool radial) {
  for (pugi::xml_node child = ox::FirstElement(labels); child; child = ox::NextElement(child))
    if (IsShowElement(child, radial) && IsOn(child)) return true;
  for (pugi::xml_node point = Child(labels, "c:dLbl"); point; point = ox::NextElement(point)) {
    if (!ox::Is(point, ox::QName{"c:dLbl"})) continue;
    // Custom text counts as visible whatever the flags say.
    if (Child(point, "c:tx")) return true;
    bool shows = false;
    ox::WalkDescendantsUntil(point, [&](pugi::xml_node node) {
      // The walk stops at the first hit, so the flag still holds true afterwards; walking on would
      // let a later node overwrite it.
      shows = IsShowElement(node, radial) && IsOn(node);
      return shows ? ox::WalkStep::Stop : ox::WalkStep::Descend;
    });
    if (shows) return true;
  }
  return false;
}

// With no layers the default layout comes back. A layer with hidden labels counts too: a bar layer
// showing values beside a line layer showing none is refused.
LabelLayout ReadLabels(core::ooxml::Part* chartPart, pugi::xml_node chart,
                       const OfficeOpenXmlChartTextReader::TextContext& context) {
  const pugi::xml_node plotArea = Child(chart, "c:plotArea");
  std::optional<LabelLayout> result;
  for (pugi::xml_node layer = ox::FirstElement(plotArea); layer; layer = ox::NextElement(layer)) {
    if (!IsLayer(layer)) continue;
    LabelLayout layout = ReadLayer(chartPart, layer, context);
    if (result && !result->SameAs(layout))
      Refuse("Different label layouts across chart layers cannot be projected together.");
    result = std::move(layout);
  }
  return result ? *result : LabelLayout{};
}

// Reports whether some value lies above its axis maximum in a chart that shows labels but turns
// off those beyond the maximum. It gathers the maxima first, then tests the series; a value equal
// to the maximum is within it.
bool HasSuppressedOverMaximumDataLabels(pugi::xml_node chart, const std::vector<OfficeSeries>& series,
                                        OfficeChartType kind) {
  const pugi::xml_node plotArea = Child(chart, "c:plotArea");
  const pugi::xml_node overMaximum = Child(chart, "c:showDLblsOverMax");
  if (!plotArea || !overMaximum) return false;
  const std::string_view flag = overMaximum.attribute("val").value();
  if (!overMaximum.attribute("val") || (flag != "0" && flag != "false")) return false;
  bool shown = false;
  bool horizontalBars = false;
  bool hasScatter = false;
  // One walk over all depths, so labels on layers, series and points count alike. A point label
  // counts by being present.
  ox::WalkDescendants(plotArea, [&](pugi::xml_node node) {
    if (ox::Is(node, ox::QName{"c:dLbls"}) &&
        (Child(node, "c:dLbl") || LabelFlag(node, "c:showVal") || LabelFlag(node, "c:showCatName") ||
         LabelFlag(node, "c:showSerName") || LabelFlag(node, "c:showPercent") ||
         LabelFlag(node, "c:showBubbleSize")))
      shown = true;
    if (ox::Is(node, ox::QName{"c:barChart"}) &&
        std::string_view(Child(node, "c:barDir").attribute("val").value()) == "bar")
      horizontalBars = true;
    if (ox::Is(node, ox::QName{"c:scatterChart"})) hasScatter = true;
    return true;
  });
  if (!shown) return false;
  std::vector<std::pair<std::pair<bool, bool>, double>> maxima;  // (secondary, x values) → maximum
  for (pugi::xml_node axis = Child(plotArea, "c:valAx"); axis; axis = ox::NextElement(axis)) {
    if (!ox::Is(axis, ox::QName{"c:valAx"})) continue;
    const std::optional<double> maximum = NumberValue(Child(Child(axis, "c:scaling"), "c:max"));
    if (!maximum || std::isnan(*maximum)) continue;
    const std::string_view position = Child(axis, "c:axPos").attribute("val").value();
    const bool horizontal = position == "b" || position == "t";
    const bool secondarySide = position == "r" || position == "t";
    // Keeps the axes that measure values: with horizontal bars those at the bottom or top,
    // otherwise those at the sides, plus bottom and top ones when a scatter layer exists.
    if ((horizontal && !horizontalBars && !hasScatter) || (horizontalBars && !horizontal)) continue;
    // A secondary axis is known by its side, right or top. The second half marks a scatter X axis,
    // whose maximum is tested against X values.
    const std::pair<bool, bool> key{secondarySide, horizontal && hasScatter};
    const auto found =
        std::find_if(maxima.begin(), maxima.end(), [&](const auto& entry) { return entry.first == key; });
    if (found == maxima.end()) {
      maxima.emplace_back(key, *maximum);
    } else {
      // Axes with the same key keep the lowest maximum: 80 and 100 give 80.
      found->second = std::min(found->second, *maximum);
    }
  }
  for (const auto& [key, axisMaximum] : maxima) {
    // A plain copy for the lambda below: clang before 16 cannot capture a structured binding.
    const double maximum = axisMaximum;
    const OfficeChartAxisGroup group =
        key.first ? OfficeChartAxisGroup::Secondary : OfficeChartAxisGroup::Primary;
    std::map<OfficeChartType, std::vector<const OfficeSeries*>> stacked;
    for (const OfficeSeries& entry : series) {
      if (entry.AxisGroup() != group) continue;
      const OfficeChartType own = entry.Kind().value_or(kind);
      if (IsStackedForLabelMaximum(own)) {
        // Set aside by kind, since a stack's height depends on all its members.
        stacked[own].push_back(&entry);
        continue;
      }
      const std::vector<double>* values =
          key.second ? (entry.XValues() ? &*entry.XValues() : nullptr) : &entry.Values();
      if (values != nullptr &&
          std::any_of(values->begin(), values->end(), [&](double v) { return v > maximum; }))
        return true;
    }
    for (const auto& [own, members] : stacked) {
      std::size_t longest = 0;
      for (const OfficeSeries* member : members) longest = std::max(longest, member->Values().size());
      const bool percent = IsPercentStackedForLabelMaximum(own);
      for (std::size_t i = 0; i < longest; ++i) {
        double positiveTotal = 0;
        double negativeTotal = 0;
        if (percent)
          for (const OfficeSeries* member : members) {
            if (i >= member->Values().size()) continue;
            const double v = member->Values()[i];
            if (v > 0) positiveTotal += v;
            if (v < 0) negativeTotal += -v;
          }
        double positive = 0;
        double negative = 0;
        for (const OfficeSeries* member : members) {
          if (i >= member->Values().size()) continue;
          const double v = member->Values()[i];
          if (v == 0) continue;
          // Positive and negative values stack apart. With 60, -20 and 50 the positive side runs
          // 60, 110, so a maximum of 100 is exceeded though no single value is above it.
          double stackedValue = v > 0 ? (positive += v) : (negative += v);
          // Shares are fractions: 30 and 70 add up to shares of 0.3 and then 1.0, so a maximum of
          // 0.8 is exceeded. The totals had to be complete before this pass for that.
          if (percent) stackedValue /= v > 0 ? positiveTotal : negativeTotal;
          if (stackedValue > maximum) return true;
        }
      }
    }
  }
  return false;
}

}  // namespace OfficeOpenXmlChartLabels
}  // namespace marlune::charts::read
