/*
 * Builds one OfficeChartStyle from a chart's XML and refuses formatting that the style cannot
 * express. ReadStyle first picks the two main axes with FindAxes and turns away unsupported
 * frames, legend entries and title shapes, then reads the text and the surfaces, and finally
 * copies the results into a Settings object. ReadSurface does the shared work: it reduces the
 * shape properties of the frame, plot area, legend, axes and gridlines to the same few fill and
 * line fields. What the chart leaves out stays unset in the settings instead of being given a
 * value here.
 */
#include "charts/read/OfficeOpenXmlChartStyleReader.h"

#include <vector>

#include "charts/read/ChartElementValues.h"
#include "charts/read/ChartXmlNodes.h"
#include "charts/read/OfficeOpenXmlChartLabels.h"
#include "charts/read/OfficeOpenXmlChartLayoutReader.h"
#include "charts/read/plots/OfficeOpenXmlChartAxisGroups.h"
#include "charts/read/plots/OfficeOpenXmlChartSeriesReader.h"
#include "core/Errors.h"
#include "core/office/colors/OfficeOpenXmlThemeColorResolver.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Package.h"
#include "core/text/ParseInteger.h"

namespace marlune::charts::read::OfficeOpenXmlChartStyleReader {

namespace ox = core::ooxml;
using Resolver = core::OfficeOpenXmlThemeColorResolver;
using Reader = OfficeOpenXmlChartTextReader;

namespace {

// Takes the element that wraps the colour, such as a:solidFill, not the colour itself. An empty
// result means the colour could not be resolved, and ReadSurface turns that into a refusal.
std::optional<core::OfficeColor> Resolve(pugi::xml_node fill, pugi::xml_node colorMap,
                                         pugi::xml_node colorScheme) {
  return Resolver::ResolveColorElement(Resolver::FindColorElement(fill), colorScheme, {}, colorMap);
}

// Either node is null when no matching axis was found, and both are for pie and doughnut charts.
struct Axes {
  pugi::xml_node first;
  pugi::xml_node second;
};

// The primary layer's category (or X) axis and value (or Y) axis.
Axes FindAxes(pugi::xml_node plotArea, OfficeChartType kind) {
  if (!plotArea || kind == OfficeChartType::Pie || kind == OfficeChartType::Doughnut) return {};
  const auto groups = OfficeOpenXmlChartAxisGroups::Create(plotArea);
  pugi::xml_node layer;
  // Stops at the first layer that groups.Read does not claim, so in a combined chart the axes come
  // from that layer alone.
  for (pugi::xml_node child = ox::FirstElement(plotArea); child && !layer; child = ox::NextElement(child))
    if (IsLayerName(ox::LocalName(child), false) && !groups.Read(child)) layer = child;
  std::vector<pugi::xml_node> resolved;
  // Starts at the first c:axId and walks on through its siblings, which may be other elements,
  // hence the name check. The has_value flag is passed beside the number so that an unreadable id
  // is not taken for a real id of 0.
  for (pugi::xml_node id = Child(layer, "c:axId"); id; id = ox::NextElement(id)) {
    if (!Is(id, "c:axId")) continue;
    const auto value = UnsignedValue(id);
    if (const pugi::xml_node axis = groups.Resolve(value.has_value(), value.value_or(0)))
      resolved.push_back(axis);
  }
  Axes axes;
  // Both axes of a scatter or bubble chart are normally c:valAx, so the element name cannot tell X
  // from Y; the order of the ids decides, X first.
  if (kind == OfficeChartType::Scatter || kind == OfficeChartType::Bubble) {
    if (!resolved.empty()) axes.first = resolved[0];
    if (resolved.size() > 1) axes.second = resolved[1];
    return axes;
  }
  // Here the element name decides, so ids that lead to a c:valAx and then a c:catAx still put the
  // category axis first. The first match of each kind wins, and other axes, such as c:serAx, are
  // passed over.
  for (pugi::xml_node axis : resolved) {
    if (!axes.first && (Is(axis, "c:catAx") || Is(axis, "c:dateAx"))) axes.first = axis;
    if (!axes.second && Is(axis, "c:valAx")) axes.second = axis;
  }
  return axes;
}

// A gridlines element shows the grid just by being present, even without line formatting; only an
// explicit a:noFill on its line hides it.
bool ShowsGrid(pugi::xml_node grid, const ChartSurface& surface) {
  return grid && !surface.LineNone;
}

}  // namespace

// Works in two stages: the children of the shape and of its outline are checked against short
// lists of what can be drawn, then the values are read. Missing shape properties give a default
// surface, which lets ReadStyle call this for elements the chart does not have.
ChartSurface ReadSurface(pugi::xml_node shapeProperties, pugi::xml_node colorMap,
                         pugi::xml_node colorScheme) {
  ChartSurface surface;
  if (!shapeProperties) return surface;
  // An a:effectLst passes only when empty, since it then states that there is no effect; one with
  // children is refused.
  for (pugi::xml_node child = ox::FirstElement(shapeProperties); child; child = ox::NextElement(child))
    if (!Is(child, "a:solidFill") && !Is(child, "a:noFill") && !Is(child, "a:ln") &&
        !(Is(child, "a:effectLst") && !ox::FirstElement(child)))
      Refuse("The chart surface has an unsupported fill or effect.");
  const pugi::xml_node line = Child(shapeProperties, "a:ln");
  if (line) {
    // Word writes the defaults (flat caps, one centred stroke) and a round
    // join on nearly every outline; they draw as the renderer's own outline
    // does, but for a join no wider than half the stroke, as series
    // outlines already accept.
    const auto other = [&](const char* name, std::string_view drawnAs) {
      const pugi::xml_attribute attribute = line.attribute(name);
      return attribute && std::string_view(attribute.value()) != drawnAs;
    };
    if (other("cap", "flat") || other("algn", "ctr") || other("cmpd", "sng"))
      Refuse("The chart outline attributes cannot be projected.");
    // A plain a:miter is accepted, but one with an attribute, such as a miter limit, is refused
    // because ChartSurface is given no join settings.
    for (pugi::xml_node child = ox::FirstElement(line); child; child = ox::NextElement(child))
      if (!Is(child, "a:solidFill") && !Is(child, "a:noFill") && !Is(child, "a:prstDash") &&
          !Is(child, "a:round") && !Is(child, "a:bevel") &&
          !(Is(child, "a:miter") && !child.first_attribute()))
        Refuse("The chart surface has an unsupported outline.");
  }
  const pugi::xml_node fill = Child(shapeProperties, "a:solidFill");
  const pugi::xml_node lineFill = Child(line, "a:solidFill");
  // Transforms are checked before any colour is resolved, so an unsupported one leads to a refusal
  // and not to a colour that is slightly off.
  if ((fill && Resolver::HasUnsupportedTransforms(fill)) ||
      (lineFill && Resolver::HasUnsupportedTransforms(lineFill)))
    Refuse("The chart surface has an unsupported colour transform.");
  if (fill) {
    surface.FillColor = Resolve(fill, colorMap, colorScheme);
    if (!surface.FillColor) Refuse("The chart surface colour cannot be resolved.");
  }
  surface.FillNone = static_cast<bool>(Child(shapeProperties, "a:noFill"));
  if (line) {
    surface.LineNone = static_cast<bool>(Child(line, "a:noFill"));
    // An a:ln that has neither a solid fill nor a:noFill is refused, because its colour would have
    // to come from somewhere else. Leaving out a:ln altogether is accepted and leaves the line
    // fields at their defaults.
    if (lineFill) {
      surface.LineColor = Resolve(lineFill, colorMap, colorScheme);
      if (!surface.LineColor) Refuse("The chart surface colour cannot be resolved.");
    } else if (!surface.LineNone) {
      Refuse("The chart surface outline colour cannot be projected.");
    }
    if (const pugi::xml_attribute width = line.attribute("w")) {
      const std::optional<std::int64_t> emu = core::text::ParseInt64(width.value());
      // Widths are in EMU, 12,700 to the point, so w="9525" gives 0.75 points. Text that does not
      // parse is refused, as are negative widths and those above kMaxOutlinePoints.
      const double points = emu ? static_cast<double>(*emu) / 12'700.0 : -1;
      if (!emu || points < 0 || points > kMaxOutlinePoints)
        Refuse("The chart outline width is outside the supported range.");
      // A width of zero still means a visible line, so it becomes a hairline. With a:noFill there
      // is no line to draw, and the width stays unset.
      if (points > 0) {
        surface.LineWidth = points;
      } else if (!surface.LineNone) {
        surface.LineWidth = kHairlinePoints;
      }
    }
    if (Child(line, "a:prstDash")) {
      const auto dash = OfficeOpenXmlChartSeriesReader::ReadDash(line);
      if (!dash.Supported) Refuse("The chart outline dash pattern cannot be projected.");
      surface.Dash = dash.Style;
    }
  }
  return surface;
}

// Unsupported formatting ends the call with a refusal and no partial style is returned. The shared
// text style and labelsRead are both optional; through the latter the caller gets the label layout
// that was read on the way.
OfficeChartStyle ReadStyle(ox::Part& chartPart, pugi::xml_node chart, std::int32_t categoryCount,
                           const std::optional<OfficeChartStyle>& sharedTextStyle,
                           const OfficeOpenXmlChartTextReader::TextContext& context, OfficeChartType kind,
                           LabelLayout* labelsRead) {
  const pugi::xml_node chartSpace = ox::ParentElement(chart);
  const pugi::xml_node plotArea = Child(chart, "c:plotArea");
  const pugi::xml_node legend = Child(chart, "c:legend");
  const pugi::xml_node colorMap = context.ColorMap;
  const pugi::xml_node scheme = context.ColorScheme;
  const Axes axes = FindAxes(plotArea, kind);

  const pugi::xml_attribute rounded = Child(chartSpace, "c:roundedCorners").attribute("val");
  if (rounded && IsTrueText(rounded.value())) Refuse("Rounded native chart frames cannot be projected.");
  // Only entries with their own text formatting are refused. Entries without c:txPr, for example
  // those that merely delete a legend item, pass.
  for (pugi::xml_node entry = Child(legend, "c:legendEntry"); entry; entry = ox::NextElement(entry))
    if (Is(entry, "c:legendEntry") && Child(entry, "c:txPr"))
      Refuse("Per-entry legend text formatting cannot be projected.");
  // Visits every c:title below the chart, so axis titles are checked as well as the main one. A
  // title shape passes if it is empty or if it sets a:noFill for both its fill and its line; the
  // settings filled below have no place for a title box.
  ox::WalkDescendants(chart, [&](pugi::xml_node node) {
    if (!Is(node, "c:title")) return true;
    const pugi::xml_node shape = Child(node, "c:spPr");
    if (shape && (shape.first_attribute() || ox::FirstElement(shape))) {
      const ChartSurface surface = ReadSurface(shape, colorMap, scheme);
      if (!(surface.FillNone && surface.LineNone && !surface.FillColor && !surface.LineColor))
        Refuse("The title shape appearance cannot be projected.");
    }
    return true;
  });
  const ChartSurface legendSurface = ReadSurface(Child(legend, "c:spPr"), colorMap, scheme);
  // No setting below carries a legend dash, so only a solid one, or none, can pass without
  // changing the look.
  if (legendSurface.Dash && *legendSurface.Dash != core::OfficeStrokeDashStyle::Solid)
    Refuse("The legend border dash cannot be projected.");

  const bool bubble = kind == OfficeChartType::Bubble;
  const Reader::NativeText title = Reader::ReadNativeText(context, Child(chart, "c:title"), bubble);
  const Reader::NativeText chartText = Reader::ReadNativeText(context, chart, bubble);
  // Bubble charts skip the label reader and get an empty layout, which also means that nothing in
  // their labels can cause a refusal here.
  const LabelLayout labels =
      bubble ? LabelLayout{} : OfficeOpenXmlChartLabels::ReadLabels(&chartPart, chart, context);
  // Handed over before the remaining reads, so the caller's layout may already be filled when a
  // later step refuses the chart.
  if (labelsRead != nullptr) *labelsRead = labels;
  const Reader::NativeText legendText = Reader::ReadNativeText(context, legend, false);
  const std::vector<pugi::xml_node> textAxes = OfficeOpenXmlChartLayoutReader::TextAxes(chart);
  std::vector<pugi::xml_node> axisTitles;
  for (pugi::xml_node axis : textAxes)
    if (const pugi::xml_node axisTitle = Child(axis, "c:title")) axisTitles.push_back(axisTitle);
  // The settings hold one text colour for all axes and one for all axis titles, so each group is
  // read as a whole and not axis by axis.
  const Reader::NativeText axisText = Reader::ReadUniformNativeText(context, false, textAxes);
  const Reader::NativeText axisTitleText = Reader::ReadUniformNativeText(context, false, axisTitles);

  const ChartSurface area = ReadSurface(Child(chartSpace, "c:spPr"), colorMap, scheme);
  const ChartSurface plot = ReadSurface(Child(plotArea, "c:spPr"), colorMap, scheme);
  // For a pie chart both axes are null, and so are the gridlines looked up from them; the reads
  // below then give default surfaces.
  const ChartSurface firstAxis = ReadSurface(Child(axes.first, "c:spPr"), colorMap, scheme);
  const ChartSurface secondAxis = ReadSurface(Child(axes.second, "c:spPr"), colorMap, scheme);
  const pugi::xml_node firstMajor = Child(axes.first, "c:majorGridlines");
  const pugi::xml_node secondMajor = Child(axes.second, "c:majorGridlines");
  const pugi::xml_node firstMinor = Child(axes.first, "c:minorGridlines");
  const pugi::xml_node secondMinor = Child(axes.second, "c:minorGridlines");
  const ChartSurface firstMajorSurface = ReadSurface(Child(firstMajor, "c:spPr"), colorMap, scheme);
  const ChartSurface secondMajorSurface = ReadSurface(Child(secondMajor, "c:spPr"), colorMap, scheme);
  const ChartSurface firstMinorSurface = ReadSurface(Child(firstMinor, "c:spPr"), colorMap, scheme);
  const ChartSurface secondMinorSurface = ReadSurface(Child(secondMinor, "c:spPr"), colorMap, scheme);

  OfficeChartStyle::Settings s;
  if ((kind == OfficeChartType::Pie || kind == OfficeChartType::Doughnut) && plotArea) {
    pugi::xml_node series;
    // Stops at the first series that sits directly in a pie, 3-D pie, doughnut or of-pie layer.
    // Series of other layers are skipped together with their contents.
    ox::WalkDescendantsUntil(plotArea, [&](pugi::xml_node node) {
      if (!Is(node, "c:ser")) return ox::WalkStep::Descend;
      const pugi::xml_node layer = ox::ParentElement(node);
      if (Is(layer, "c:pieChart") || Is(layer, "c:pie3DChart") || Is(layer, "c:doughnutChart") ||
          Is(layer, "c:ofPieChart")) {
        series = node;
        return ox::WalkStep::Stop;
      }
      return ox::WalkStep::Skip;
    });
    // The palette stays unset when no such series exists or none can be read for it, and the style
    // then keeps its default.
    if (series)
      if (auto palette = Resolver::ReadRadialPalette(chartPart, series, categoryCount, scheme, false, false))
        s.Palette = std::move(*palette);
  }
  // Only the two font families come from the shared style; colours, the title size and the title
  // style are taken from this chart.
  if (sharedTextStyle) {
    s.FontFamily = sharedTextStyle->FontFamily();
    s.TitleFontFamily = sharedTextStyle->TitleFontFamily();
  }
  // An axis has no show switch among these settings, so a line with a:noFill is given a fully
  // transparent colour. An unset colour would only say that the chart names none.
  const auto transparentUnless = [](const ChartSurface& surface) {
    return surface.LineNone ? std::optional<core::OfficeColor>(core::OfficeColor(0, 0, 0, 0))
                            : surface.LineColor;
  };
  // Left on for every chart; the four switches for category and value gridlines further down carry
  // what the chart itself says.
  s.ShowGridLines = true;
  s.ShowBackground = !area.FillNone;
  s.BackgroundColor = area.FillColor;
  s.ShowBorder = !area.LineNone;
  s.BorderColor = area.LineColor;
  s.ChartBorderWidth = area.LineWidth;
  s.BorderDashStyle = area.Dash;
  // Unlike the frame, the plot area has no show switches here, so a:noFill is expressed by leaving
  // the colour unset. The legend is handled the same way below.
  if (!plot.FillNone) s.PlotAreaBackgroundColor = plot.FillColor;
  if (!plot.LineNone) s.PlotAreaBorderColor = plot.LineColor;
  s.PlotAreaBorderWidth = plot.LineWidth;
  s.PlotAreaBorderDashStyle = plot.Dash;
  s.CategoryAxisColor = transparentUnless(firstAxis);
  s.ValueAxisColor = transparentUnless(secondAxis);
  s.CategoryAxisLineWidth = firstAxis.LineWidth;
  s.ValueAxisLineWidth = secondAxis.LineWidth;
  s.CategoryAxisLineDashStyle = firstAxis.Dash;
  s.ValueAxisLineDashStyle = secondAxis.Dash;
  s.ShowCategoryGridLines = ShowsGrid(firstMajor, firstMajorSurface);
  s.ShowValueGridLines = ShowsGrid(secondMajor, secondMajorSurface);
  s.ShowCategoryMinorGridLines = ShowsGrid(firstMinor, firstMinorSurface);
  s.ShowValueMinorGridLines = ShowsGrid(secondMinor, secondMinorSurface);
  // Colour, width and dash are copied even for a hidden grid; the switches above decide whether it
  // shows.
  s.CategoryGridLineColor = firstMajorSurface.LineColor;
  s.ValueGridLineColor = secondMajorSurface.LineColor;
  s.CategoryMinorGridLineColor = firstMinorSurface.LineColor;
  s.ValueMinorGridLineColor = secondMinorSurface.LineColor;
  s.CategoryGridLineWidth = firstMajorSurface.LineWidth;
  s.ValueGridLineWidth = secondMajorSurface.LineWidth;
  s.CategoryMinorGridLineWidth = firstMinorSurface.LineWidth;
  s.ValueMinorGridLineWidth = secondMinorSurface.LineWidth;
  s.CategoryGridLineDashStyle = firstMajorSurface.Dash;
  s.ValueGridLineDashStyle = secondMajorSurface.Dash;
  s.CategoryMinorGridLineDashStyle = firstMinorSurface.Dash;
  s.ValueMinorGridLineDashStyle = secondMinorSurface.Dash;
  if (!legendSurface.FillNone) s.LegendBackgroundColor = legendSurface.FillColor;
  if (!legendSurface.LineNone) s.LegendBorderColor = legendSurface.LineColor;
  s.LegendBorderWidth = legendSurface.LineWidth;
  s.TextColor = chartText.Color;
  s.LegendTextColor = legendText.Color;
  s.AxisTextColor = axisText.Color;
  s.AxisTitleTextColor = axisTitleText.Color;
  s.TitleColor = title.Color;
  s.TitleFontSize = title.Size;
  s.TitleFontStyle = title.FontStyle;
  // A colour read from the labels wins; otherwise they take the chart's general text colour, which
  // may itself be unset.
  s.DataLabelTextColor = labels.Color ? labels.Color : chartText.Color;
  return OfficeChartStyle(s);
}

}  // namespace marlune::charts::read::OfficeOpenXmlChartStyleReader
