/*
 * Lays out one chart and paints it into a new drawing. Render first reserves space for the title,
 * legend, labels and axis titles, and gives what remains to the plot rectangle, on which axes,
 * grid lines and series are then placed. Pie and doughnut charts leave once the title is settled,
 * and radar charts after the legend bands, since neither uses the axis layout. Shapes are added in
 * a fixed sequence, so moving a call can change what covers what. RenderWithQuality calls Render
 * and attaches an analysis of the finished drawing.
 */
#include "charts/render/ChartFrame.h"

#include <algorithm>

#include "charts/render/Legends.h"
#include "charts/render/PlotPositions.h"
#include "charts/render/axes/AxisAppearance.h"
#include "charts/render/axes/AxisLabels.h"
#include "charts/render/axes/AxisLines.h"
#include "charts/render/axes/AxisTicks.h"
#include "charts/render/axes/AxisTitles.h"
#include "charts/render/axes/SecondaryAxis.h"
#include "charts/render/axes/ValueRanges.h"
#include "charts/render/labels/ChartText.h"
#include "charts/render/labels/ScopedLabelRegistry.h"
#include "charts/render/series/AreaSeries.h"
#include "charts/render/series/BarSeries.h"
#include "charts/render/series/BubbleSizing.h"
#include "charts/render/series/LineSeries.h"
#include "charts/render/series/MixedSeries.h"
#include "charts/render/series/PieSeries.h"
#include "charts/render/series/RadarSeries.h"
#include "charts/render/series/RenderableSeries.h"
#include "charts/render/series/ScatterSeries.h"
#include "charts/render/series/SeriesColors.h"
#include "charts/render/series/SeriesValues.h"
#include "core/Errors.h"
#include "core/drawing/OfficeShape.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"

namespace marlune::charts::render {

namespace {

using core::drawing::OfficeDrawing;
using core::drawing::OfficeShape;
using Tick = OfficeChartAxisTickMark;

constexpr char kAreaPointStylesMessage[] =
    "Per-point area styles are not applied by the shared renderer; the series fill remains in use.";
constexpr double kMinimumWidth = 240;
constexpr double kMinimumHeight = 150;
constexpr double kDefaultBorderWidth = 0.75;
constexpr std::int32_t kBold = 1;

bool HasText(const std::optional<std::u16string>& text) {
  return text && !core::text::IsBlank(*text);
}

// Runs before the drawing is created, so a refused snapshot leaves nothing half built. The test
// asks whether a series carries explosions, not how large they are.
void CheckSnapshot(const OfficeChartSnapshot& snapshot) {
  const OfficeChartType type = snapshot.Type();
  if (type != OfficeChartType::Pie && type != OfficeChartType::Doughnut) {
    for (const OfficeSeries& series : snapshot.Data().Series()) {
      if (series.PointExplosions())
        throw core::NotSupportedError("Point explosions require a pie or doughnut chart.");
    }
  }
}

void AddRectangle(OfficeDrawing& drawing, double x, double y, double width, double height,
                  const std::optional<core::OfficeColor>& fill,
                  const std::optional<core::OfficeColor>& stroke, double strokeWidth,
                  core::OfficeStrokeDashStyle dash) {
  OfficeShape rectangle = OfficeShape::Rectangle(width, height);
  rectangle.FillColor = fill;
  rectangle.StrokeColor = stroke;
  rectangle.StrokeWidth = strokeWidth;
  rectangle.StrokeDashStyle = dash;
  drawing.AddShapeForClippedRendering(rectangle, x, y);
}

// Serves both directions with the same arguments: extent is the length of the axis, position its
// fixed coordinate, and start the coordinate where it begins. A horizontal axis therefore passes
// the plot width, its y and the plot's left edge, and a vertical one the plot height, its x and
// the plot's top edge.
AxisTickPlacement Ticks(const ChartLineAppearance& axis, bool positiveOutward, Tick mark, double extent,
                        double position, double start) {
  return {positiveOutward, axis.Width, axis.Color, mark, extent, position, start};
}

}  // namespace

std::unique_ptr<OfficeDrawing> Render(const OfficeChartSnapshot& snapshot, bool enforceMinimumSize,
                                      const ChartDiagnosticSink& sink) {
  CheckSnapshot(snapshot);
  // The sink is tested first, so the snapshot is not scanned when nobody listens. The warning does
  // not stop the rendering.
  if (sink && HasUnsupportedAreaPointStyles(snapshot)) {
    sink(core::images::OfficeImageExportDiagnostic(
        core::images::OfficeImageExportDiagnosticSeverity::Warning,
        core::OfficeConversionLossKind::Approximation, core::text::Utf16ToUtf8(snapshot.Name()),
        std::string(kAreaPointStylesMessage), "ChartPointStylesUnsupported"));
  }
  // Has to stay alive across the calls that add series, so it is declared ahead of the early
  // returns for pie and radar charts and ends with this call. A narrower scope would end label
  // avoidance too soon.
  ScopedLabelRegistry labels;

  // Without the enforced minimum a side is still at least 1 point, so a snapshot of zero size
  // gives a drawing with positive sides. Because the limit is the first argument of std::max, a
  // NaN size falls back to it too.
  const double w = std::max(enforceMinimumSize ? kMinimumWidth : 1.0, snapshot.Width().ToPoints());
  const double h = std::max(enforceMinimumSize ? kMinimumHeight : 1.0, snapshot.Height().ToPoints());
  auto drawing = std::make_unique<OfficeDrawing>(w, h);
  OfficeDrawing& d = *drawing;
  const OfficeChartStyle& style = snapshot.Style();
  const OfficeChartLayout& layout = snapshot.Layout();
  const auto& s = style.Values();
  const auto& l = layout.Values();
  const OfficeChartType type = snapshot.Type();
  const auto& categories = snapshot.Data().Categories();

  // Chart area.
  AddRectangle(d, 0, 0, w, h, style.ShowBackground() ? std::optional(style.BackgroundColor()) : std::nullopt,
               style.ShowBorder() ? std::optional(style.BorderColor()) : std::nullopt,
               style.ShowBorder() ? s.ChartBorderWidth.value_or(kDefaultBorderWidth) : 0.0,
               s.BorderDashStyle.value_or(core::OfficeStrokeDashStyle::Solid));

  // Title.
  double plotTopStart = 0;
  // Holds the title while it still has to be painted. It is empty when there is no title or when
  // the title is already drawn, which is why each way out of this function tests it before
  // calling.
  std::function<void()> drawTitle;
  if (HasText(snapshot.Title())) {
    // The band is 12% of the height, held between 16 and 22 points, and a large font can push the
    // title beyond it. At h = 300 the band is 22: a 14-point font needs 21.5 and stays at 22,
    // while a 20-point font raises the title height to 29.
    const double band = std::min(std::max(16.0, h * 0.12), 22.0);
    const double fontSize = style.TitleFontSize();
    const double titleHeight = std::min(h, std::max(band, fontSize * 1.25 + 4));
    // Limits the padding so that padding and title together still fit in the chart's height.
    const double padding = std::min(layout.TitleTopPadding(), std::max(0.0, h - titleHeight));
    const std::int32_t fontStyle = s.TitleFontStyle.value_or(kBold);
    // The measurements are captured by value because they belong to this block and are gone when
    // an overlaid title is painted later. The drawing, snapshot and style are held by reference,
    // so the function must not be kept beyond this call.
    drawTitle = [&d, &snapshot, &style, w, padding, titleHeight, fontSize, fontStyle] {
      AddChartText(d, *snapshot.Title(), 8, padding, std::max(1.0, w - 16), std::max(1.0, titleHeight - 4),
                   fontSize, style.TitleColor(), OfficeTextAlignment::Center, style, style.TitleFontFamily(),
                   fontStyle);
    };
    // A title that is not overlaid is drawn at once and pushes the plot down. Clearing the
    // function afterwards keeps the final call from painting it a second time.
    if (!l.OverlayTitle) {
      drawTitle();
      drawTitle = nullptr;
      // The first 5 points of padding cost the plot nothing: a padding of 12 adds 7 points to the
      // title height, and a padding of 4 adds none.
      plotTopStart = titleHeight + std::max(0.0, padding - 5);
    }
  }

  // The series legend is not gathered on this path, so the pie code gets only the space below the
  // title. An overlaid title has to be painted before returning.
  if (IsRadialKind(type)) {
    AddPieSeries(d, snapshot, w, h, plotTopStart, 0, type == OfficeChartType::Doughnut);
    if (drawTitle) drawTitle();
    return drawing;
  }

  // Legend bands.
  const LegendSeries legendSeries = GetRenderableLegendSeries(snapshot);
  // LegendPosition has one value, so at most one of the two band heights is above zero. The width
  // measured here, w less 8 points on each side, has to match the width passed when the band is
  // painted, or the number of columns and with it the number of rows could differ from the space
  // reserved.
  const double bandTop = l.LegendPosition == OfficeChartLegendPosition::Top
                             ? GetSeriesLegendBandHeight(legendSeries, layout, w - 16)
                             : 0.0;
  const double bandBottom = l.LegendPosition == OfficeChartLegendPosition::Bottom
                                ? GetSeriesLegendBandHeight(legendSeries, layout, w - 16)
                                : 0.0;
  if (bandTop > 0)
    AddSeriesLegendBand(d, legendSeries, type, layout, style, 8, plotTopStart + 2, std::max(1.0, w - 16));
  if (type == OfficeChartType::Radar) {
    AddRadarSeries(d, snapshot, w, h, plotTopStart + bandTop, bandBottom);
    if (drawTitle) drawTitle();
    return drawing;
  }

  // Orientation: bar charts have the category axis vertical.
  const bool bars = IsBarKind(type);
  // From here the prefix h stands for the axis that lies horizontally on the page and v for the
  // vertical one. The flags named after value and category swap places for bar charts. The layout
  // members already named Horizontal or Vertical follow the page direction and must not be
  // swapped.
  const bool hAxisLine = bars ? l.ShowValueAxisLine : l.ShowCategoryAxisLine;
  const bool vAxisLine = bars ? l.ShowCategoryAxisLine : l.ShowValueAxisLine;
  const bool hLabels = bars ? l.ShowValueAxisLabels : l.ShowCategoryAxisLabels;
  const bool vLabels = bars ? l.ShowCategoryAxisLabels : l.ShowValueAxisLabels;
  // The crossing point on the vertical axis decides where the horizontal axis lies, and the other
  // way round, which is why the names look crossed. Bar charts ignore both settings and keep their
  // axes at the bottom and the left.
  const bool hAxisAtTop = !bars && l.VerticalAxisCrossing == OfficeChartAxisCrossingPosition::Maximum;
  const bool vAxisAtRight = !bars && l.HorizontalAxisCrossing == OfficeChartAxisCrossingPosition::Maximum;
  // High puts the labels at the top wherever the axis is, while NextTo follows the axis. With the
  // other positions they stay at the bottom, even when the axis itself is at the top.
  const bool hLabelsAtTop =
      l.HorizontalAxisTickLabelPosition == OfficeChartAxisTickLabelPosition::High ||
      (l.HorizontalAxisTickLabelPosition == OfficeChartAxisTickLabelPosition::NextTo && hAxisAtTop);
  const bool vLabelsAtRight =
      l.VerticalAxisTickLabelPosition == OfficeChartAxisTickLabelPosition::High ||
      (l.VerticalAxisTickLabelPosition == OfficeChartAxisTickLabelPosition::NextTo && vAxisAtRight);

  // Value range and ticks.
  const SecondaryAxisRenderContext secondaryAxis =
      CreateSecondaryAxisRenderContext(snapshot, bars ? hLabels : vLabels, bars, layout);
  const bool secondary = secondaryAxis.HasSecondaryAxis;
  const auto& secondaryLayout = layout.SecondaryValueAxis();
  const bool secondaryTitle =
      secondary && l.ShowValueAxis && secondaryLayout && HasText(secondaryLayout->Title());
  const ValueRange range = GetPrimaryValueAxisRange(snapshot, secondary, bars, layout);
  const std::vector<double> majorTicks =
      GetValueAxisMajorTicks(bars ? l.HorizontalAxisMajorUnit : l.VerticalAxisMajorUnit, range);
  // These are derived from the major ticks, so they have to be computed after them. An empty
  // result matters later: tick marks and minor grid lines then take branches that need no tick
  // values.
  const std::vector<double> minorTicks = GetValueAxisMinorTicks(
      majorTicks, (bars ? l.HorizontalAxisMinorTickMark : l.VerticalAxisMinorTickMark) != Tick::None,
      bars ? l.HorizontalAxisMinorUnit : l.VerticalAxisMinorUnit, range);
  const bool percent = IsPercentKind(type);

  // Label and title bands.
  double v = 28;
  // v is the width of the label band beside the vertical axis. With labels switched off it keeps
  // its 28 points, so the plot does not move to the edge of the chart.
  if (vLabels) {
    v = bars ? MeasureCategoryAxisLabelBandWidth(categories, layout)
             : MeasureValueAxisLabelBandWidth(majorTicks, layout, false, percent, range);
  }
  const double hValueBand = MeasureValueAxisLabelBandWidth(majorTicks, layout, true, percent, range);
  // Horizontal labels need room above the plot in two cases: a bar chart carries its secondary
  // value labels there, or the labels of the axis itself were moved to the top.
  const double topLabelBand = hLabels && ((bars && secondary) || hLabelsAtTop) ? 15 : 0;
  const double secondaryBand = secondaryAxis.LabelBandWidth;
  // Primary labels on the right and secondary labels both start 4 points beyond the plot, so the
  // wider one decides and the two are not added up. With v = 30 on the right and a secondary band
  // of 40, the reserve is 48.
  const double rightExtra =
      std::max(vLabels && vLabelsAtRight ? v + 8 : 0.0, !bars && secondaryBand > 0 ? secondaryBand + 8 : 0.0);
  const double vTitleBand = HasVerticalAxisTitle(type, layout) ? GetAxisTitleBandHeight(layout) : 0.0;
  const double hTitleBand = HasHorizontalAxisTitle(type, layout) ? GetAxisTitleBandHeight(layout) : 0.0;
  const double secondaryTitleRight = secondaryTitle && !bars ? GetAxisTitleBandHeight(layout) : 0.0;
  const double secondaryTitleTop = secondaryTitle && bars ? GetAxisTitleBandHeight(layout) : 0.0;
  const double unitReserve =
      !bars && vLabels && l.ShowValueAxis && HasText(l.VerticalAxisDisplayUnitLabel) ? 4.0 : 0.0;
  const double sideLegend = GetSeriesLegendWidth(legendSeries, layout, w);
  const bool legendLeft = l.LegendPosition == OfficeChartLegendPosition::Left;

  // Margins and plot rectangle.
  double top = unitReserve + 18 + plotTopStart + bandTop + secondaryTitleTop + topLabelBand;
  // The label position further down repeats the title and legend parts of this sum, so the two
  // must change together. Without title or left legend and with v = 30, left is 38 and the labels
  // run from 2 to 32, which leaves 6 points before the plot.
  double left = vTitleBand + 8 + v + (legendLeft ? sideLegend : 0.0);
  // Any position other than Left is charged to the right margin. That is harmless for top and
  // bottom legends, because their side width is 0.
  double right = secondaryTitleRight + 12 + rightExtra + (legendLeft ? 0.0 : sideLegend);
  double bottom = hTitleBand + (bandBottom > 0 ? 28 : 40) + bandBottom;
  const double minimumPlotWidth = std::min(20.0, w);
  const double minimumPlotHeight = std::min(20.0, h);
  // Margins that leave too little room shrink by a common factor, so they keep their proportion
  // and the plot keeps 20 points, or the whole width of a narrower chart. With w = 240, left = 150
  // and right = 130, the factor is 220 / 280, which gives about 118 and 102. The divisor is above
  // zero here, because it exceeds a difference that cannot be negative.
  if (w - minimumPlotWidth < left + right) {
    const double factor = std::max(0.0, w - minimumPlotWidth) / (left + right);
    left *= factor;
    right *= factor;
  }
  if (h - minimumPlotHeight < top + bottom) {
    const double factor = std::max(0.0, h - minimumPlotHeight) / (top + bottom);
    top *= factor;
    bottom *= factor;
  }
  const PlotRectangle plot{left, top, std::max(minimumPlotWidth, w - left - right),
                           std::max(minimumPlotHeight, h - top - bottom)};
  const double plotRight = plot.Left + plot.Width;
  const double plotBottom = plot.Top + plot.Height;

  // The data rectangle is the plot inset for bubbles; column and bar charts
  // have none.
  const bool scatter = type == OfficeChartType::Scatter || type == OfficeChartType::Bubble;
  const double bubble = scatter ? GetBubbleMaximumDiameter(snapshot, plot.Width, plot.Height) : 0.0;
  const BubblePlotPadding padding = GetBubblePlotPadding(snapshot, bubble, plot.Width, plot.Height);
  // The lower bound of 1 point matters when the inset uses up the plot: a plot 20 points wide with
  // a horizontal padding of 10 would otherwise have a data width of 0.
  const PlotRectangle data{plot.Left + padding.Horizontal, plot.Top + padding.Vertical,
                           std::max(1.0, plot.Width - 2 * padding.Horizontal),
                           std::max(1.0, plot.Height - 2 * padding.Vertical)};

  // Plot area.
  if (s.PlotAreaBackgroundColor || s.PlotAreaBorderColor) {
    // A background without a border colour gets a stroke width of 0, so the default of 0.75
    // applies only when a border was asked for.
    AddRectangle(d, plot.Left, plot.Top, plot.Width, plot.Height, s.PlotAreaBackgroundColor,
                 s.PlotAreaBorderColor,
                 s.PlotAreaBorderColor ? s.PlotAreaBorderWidth.value_or(kDefaultBorderWidth) : 0.0,
                 s.PlotAreaBorderDashStyle.value_or(core::OfficeStrokeDashStyle::Solid));
  }

  // Axis lines and tick marks; the horizontal axis of scatter charts is a
  // value axis of the X values.
  const ValueRange scatterX = scatter ? GetScatterXAxisRange(snapshot) : ValueRange{};
  // The appearances swap with the orientation just as the visibility flags did, so hAxis always
  // describes the line that is drawn horizontally.
  const ChartLineAppearance hAxis = bars ? GetValueAxisLine(style) : GetCategoryAxisLine(style);
  const ChartLineAppearance vAxis = bars ? GetCategoryAxisLine(style) : GetValueAxisLine(style);
  if (hAxisLine) {
    const double y = hAxisAtTop ? plot.Top : plotBottom;
    AddChartLine(d, plot.Left, y, plotRight, y, hAxis);
    // Outward from an axis at the bottom is down, which is the direction of growing y, so the flag
    // is true unless the axis lies at the top. For the vertical axis it is true on the right,
    // where growing x leads away from the plot.
    const auto major = Ticks(hAxis, !hAxisAtTop, l.HorizontalAxisMajorTickMark, plot.Width, y, plot.Left);
    const auto minor = Ticks(hAxis, !hAxisAtTop, l.HorizontalAxisMinorTickMark, plot.Width, y, plot.Left);
    if (bars) {
      AddHorizontalValueAxisMajorTickMarks(d, majorTicks, major, range);
    } else if (scatter) {
      // The X values have a range of their own, so the ticks are computed from scatterX. The ticks
      // in majorTicks belong to the vertical axis of a scatter chart.
      AddHorizontalValueAxisMajorTickMarks(d, GetValueAxisMajorTicks(l.HorizontalAxisMajorUnit, scatterX),
                                           major, scatterX);
    } else {
      AddHorizontalAxisMajorTickMarks(d, major);
    }
    // The values in minorTicks belong to the value axis, which lies horizontally only in a bar
    // chart. Scatter and column charts use the marks without values here, and the vertical axis
    // below mirrors this choice.
    if (bars && !minorTicks.empty()) {
      AddHorizontalValueAxisMinorTickMarks(d, minorTicks, minor, range);
    } else {
      AddHorizontalAxisMinorTickMarks(d, minor);
    }
  }
  if (vAxisLine) {
    const double x = vAxisAtRight ? plotRight : plot.Left;
    AddChartLine(d, x, plot.Top, x, plotBottom, vAxis);
    const auto major = Ticks(vAxis, vAxisAtRight, l.VerticalAxisMajorTickMark, plot.Height, x, plot.Top);
    const auto minor = Ticks(vAxis, vAxisAtRight, l.VerticalAxisMinorTickMark, plot.Height, x, plot.Top);
    if (bars) {
      AddVerticalAxisMajorTickMarks(d, major);
    } else {
      AddVerticalValueAxisMajorTickMarks(d, majorTicks, major, range);
    }
    if (!bars && !minorTicks.empty()) {
      AddVerticalValueAxisMinorTickMarks(d, minorTicks, minor, range);
    } else {
      AddVerticalAxisMinorTickMarks(d, minor);
    }
  }
  // The secondary axis lies opposite the usual place of the primary one: along the top of a bar
  // chart and along the right edge of the others. The bands for its labels were reserved on those
  // same sides.
  if (secondary && l.ShowValueAxisLine) {
    if (bars) {
      AddHorizontalSecondaryValueAxis(d, style, plot.Width, plot.Top, plot.Left, secondaryAxis);
    } else {
      AddSecondaryValueAxis(d, style, plot.Height, plot.Top, plotRight, secondaryAxis);
    }
  }

  // Grid lines: category minor, value minor, category major, value major.
  if (s.ShowCategoryMinorGridLines.value_or(false)) {
    AddCategoryGridLines(d, snapshot, GetCategoryMinorGridLine(style), true, bars, plot, layout);
  }
  if (s.ShowValueMinorGridLines.value_or(false)) {
    const ChartLineAppearance line = GetValueMinorGridLine(style);
    if (!minorTicks.empty()) {
      if (bars) {
        AddVerticalValueGridLines(d, minorTicks, line, range, data);
      } else {
        AddHorizontalValueGridLines(d, minorTicks, line, range, data);
      }
    } else {
      // Without minor ticks the lines fall in the middle of four equal quarters. On a bar plot 400
      // points wide they stand 50, 150, 250 and 350 points from its left edge.
      for (double eighth : {1.0, 3.0, 5.0, 7.0}) {
        if (bars) {
          const double x = plot.Left + plot.Width * eighth / 8;
          AddChartLine(d, x, plot.Top, x, plotBottom, line);
        } else {
          const double y = data.Top + data.Height * eighth / 8;
          AddChartLine(d, plot.Left, y, plotRight, y, line);
        }
      }
    }
  }
  if (style.ShowCategoryGridLines()) {
    AddCategoryGridLines(d, snapshot, GetCategoryGridLine(style), false, bars, plot, layout);
  }
  if (GetShowValueGridLines(style)) {
    if (bars) {
      AddVerticalValueGridLines(d, majorTicks, GetValueGridLine(style), range, data);
    } else {
      AddHorizontalValueGridLines(d, majorTicks, GetValueGridLine(style), range, data);
    }
  }

  // Series.
  if (secondary || HasMixedCartesianSeriesKinds(snapshot)) {
    // This test has to come before the chart type is looked at. A line chart with a secondary axis
    // is still of a line kind, but the plain line branch passes on just the primary range.
    AddMixedCartesianSeries(d, snapshot, plot, data, secondary, secondaryAxis.Range, range, bubble);
  } else if (IsAreaChart(type)) {
    AddAreaSeries(d, snapshot, plot, range, std::nullopt);
  } else if (scatter) {
    AddScatterSeries(d, snapshot, data, plot, range, std::nullopt, bubble);
  } else if (IsLineKind(type)) {
    AddLineSeries(d, snapshot, plot, range, std::nullopt);
  } else {
    AddBarSeries(d, snapshot, plot, range, std::nullopt);
  }

  // Axis labels and titles.
  const double leftLabelX = (legendLeft ? sideLegend + 2 : 2.0) + vTitleBand;
  const double verticalTitleX = (legendLeft ? sideLegend : 0.0) + 4;
  if (!bars) {
    if (l.ShowValueAxis && l.ShowValueAxisLabels) {
      if (vLabelsAtRight) {
        AddValueAxisLabels(d, OfficeTextAlignment::Left, percent, layout, style,
                           std::max(12.0, secondary ? secondaryBand : v), plotRight + 4, data.Height,
                           data.Top, range);
      } else {
        AddValueAxisLabels(d, OfficeTextAlignment::Right, percent, layout, style, std::max(12.0, v),
                           leftLabelX, data.Height, data.Top, range);
      }
      // The layout of the secondary axis is dereferenced under this condition alone. These labels
      // span the plot, while the primary ones span the data rectangle, which is smaller when
      // bubbles need an inset.
      if (secondary) {
        AddValueAxisLabels(d, OfficeTextAlignment::Left, secondaryAxis.UsesPercentFormat,
                           *secondaryAxis.Layout, style, std::max(12.0, secondaryBand), plotRight + 4,
                           plot.Height, plot.Top, secondaryAxis.Range);
      }
    }
    // The horizontal labels of a scatter chart are numbers from scatterX, without percent format.
    // They span the data rectangle so that they line up with the inset points, while category
    // labels span the whole plot.
    if (l.ShowCategoryAxis && l.ShowCategoryAxisLabels && scatter) {
      AddHorizontalValueAxisLabels(d, hLabelsAtTop, false, layout, style, hValueBand, data.Width,
                                   hLabelsAtTop ? plot.Top - 13 : plotBottom + 4, data.Left, scatterX);
    } else if (l.ShowCategoryAxis && l.ShowCategoryAxisLabels) {
      AddCategoryAxisLabels(d, categories, UsesTickMarkCategoryPoints(snapshot, layout), layout, style,
                            plot.Width, hLabelsAtTop ? plot.Top - 13 : plotBottom + 7, plot.Left);
    }
    // The first title goes along the vertical axis and the second along the horizontal one, so the
    // bar branch passes them the other way round. A hidden axis passes no title, even if the
    // layout has one.
    AddAxisTitles(d, l.ShowValueAxis ? l.ValueAxisTitle : std::nullopt, verticalTitleX, layout, style,
                  plot.Height, plotBottom, plot.Top, l.ShowCategoryAxis ? l.CategoryAxisTitle : std::nullopt);
  } else {
    if (l.ShowCategoryAxis && l.ShowCategoryAxisLabels) {
      if (vLabelsAtRight) {
        AddHorizontalCategoryAxisLabels(d, categories, layout, style, OfficeTextAlignment::Left,
                                        std::max(12.0, secondary ? secondaryBand : v), plotRight + 4,
                                        plot.Height, plot.Top);
      } else {
        AddHorizontalCategoryAxisLabels(d, categories, layout, style, OfficeTextAlignment::Right,
                                        std::max(12.0, v), leftLabelX, plot.Height, plot.Top);
      }
    }
    if (l.ShowValueAxis && l.ShowValueAxisLabels) {
      AddHorizontalValueAxisLabels(d, hLabelsAtTop, percent, layout, style, hValueBand, plot.Width,
                                   hLabelsAtTop ? plot.Top - 13 : plotBottom + 4, plot.Left, range);
      // Secondary labels of a bar chart are placed at the top whatever hLabelsAtTop says. They
      // start 13 points above the plot, inside the 15 points that topLabelBand reserved for them.
      if (secondary) {
        AddHorizontalValueAxisLabels(d, true, secondaryAxis.UsesPercentFormat, *secondaryAxis.Layout, style,
                                     std::max(12.0, secondaryBand), plot.Width, plot.Top - 13, plot.Left,
                                     secondaryAxis.Range);
      }
    }
    AddAxisTitles(d, l.ShowCategoryAxis ? l.CategoryAxisTitle : std::nullopt, verticalTitleX, layout, style,
                  plot.Height, plotBottom, plot.Top, l.ShowValueAxis ? l.ValueAxisTitle : std::nullopt);
  }
  if (secondaryTitle) {
    // The title starts beyond the secondary labels: a band of 40 puts its x at 52 points past the
    // plot's right edge. The pointer-like layout was already tested when secondaryTitle was
    // computed.
    AddSecondaryAxisTitle(d, secondaryLayout->Title(), layout, style, bars,
                          (secondaryBand > 0 ? secondaryBand + 8 : 0.0) + plotRight + 4, plot.Height,
                          plot.Width, plot.Top, plot.Left);
  }

  // Legend.
  if (!l.OverlayLegend) {
    // A side width of 92 gives rows 80 points wide with 6 points free on either side. For a hidden
    // or band legend the side width is 0, the row width becomes 0 as well, and AddSeriesLegend
    // then paints nothing.
    AddSeriesLegend(d, legendSeries, type, layout, style, legendLeft ? 6 : w - sideLegend + 6, plot.Top,
                    std::max(0.0, sideLegend - 12), plot.Height);
    if (bandBottom > 0) {
      AddSeriesLegendBand(d, legendSeries, type, layout, style, 8, h - bandBottom + 2, std::max(1.0, w - 16));
    }
  } else {
    AddOverlaySeriesLegend(d, legendSeries, type, layout, style, plot.Left, plot.Top, plot.Width,
                           plot.Height);
  }
  // An overlaid title is added last, so that plot and legend do not cover it.
  if (drawTitle) drawTitle();
  return drawing;
}

// No sink is passed to Render, since the warning about area point styles goes into the report
// instead. A snapshot that Render refuses still throws from here, because the try block covers the
// analysis alone.
OfficeChartRenderingResult RenderWithQuality(const OfficeChartSnapshot& snapshot, bool enforceMinimumSize,
                                             const core::drawing::OfficeDrawingQualityOptions& options) {
  std::shared_ptr<const OfficeDrawing> drawing = Render(snapshot, enforceMinimumSize);
  auto report = std::make_shared<core::drawing::OfficeDrawingQualityReport>();
  try {
    *report = core::drawing::OfficeDrawingQualityAnalyzer::Analyze(*drawing, options);
  } catch (const core::NotSupportedError& error) {
    // The analysis never changes what is painted: past its limits the chart
    // is still drawn, and the report says why it holds no findings.
    report->Issues.emplace_back(error.what(), core::drawing::OfficeDrawingQualityIssueKind::Unsupported, 0);
  }
  // Has to follow the analysis, whose result replaces the whole report. An entry added earlier
  // would be lost.
  if (HasUnsupportedAreaPointStyles(snapshot)) {
    report->Issues.emplace_back(kAreaPointStylesMessage,
                                core::drawing::OfficeDrawingQualityIssueKind::Unsupported, 0);
  }
  return OfficeChartRenderingResult(std::move(drawing), std::move(report));
}

}  // namespace marlune::charts::render
