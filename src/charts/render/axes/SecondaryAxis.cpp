/*
 * Derives the secondary value axis from a chart's snapshot and layout, then draws it from that
 * result. CreateSecondaryAxisRenderContext builds a layout of its own for the axis, scales the
 * range of the secondary series with it, and takes the ticks and the label band from that range.
 * The two drawing functions read the finished context, so line, major ticks and minor ticks share
 * one range and one set of tick marks. The title is drawn separately and needs no context.
 */
#include "charts/render/axes/SecondaryAxis.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>

#include "charts/render/axes/AxisAppearance.h"
#include "charts/render/axes/AxisLabels.h"
#include "charts/render/axes/AxisLines.h"
#include "charts/render/axes/AxisTicks.h"
#include "charts/render/axes/AxisTitles.h"
#include "charts/render/axes/ValueRanges.h"
#include "charts/render/labels/ChartText.h"
#include "charts/render/series/SeriesValues.h"
#include "core/text/RecordText.h"
#include "core/text/WhiteSpace.h"

namespace marlune::charts::render {

namespace {

// Extra gap between the title's box and the plot's top, on top of the box's own height.
constexpr double kHorizontalTitleOffset = 17;

// Bounds and units go into the horizontal and the vertical settings alike, because the axis has
// just one set of them and the code that reads the layout picks a direction later. Without a
// secondary axis definition they stay unset.
std::shared_ptr<const OfficeChartLayout> BuildSecondaryLayout(const OfficeChartLayout& layout) {
  const auto& axis = layout.SecondaryValueAxis();
  const auto& v = layout.Values();
  OfficeChartLayout::Settings s;
  if (axis) {
    s.HorizontalAxisMinimum = s.VerticalAxisMinimum = axis->Minimum();
    s.HorizontalAxisMaximum = s.VerticalAxisMaximum = axis->Maximum();
    s.HorizontalAxisMajorUnit = s.VerticalAxisMajorUnit = axis->MajorUnit();
    s.HorizontalAxisMinorUnit = s.VerticalAxisMinorUnit = axis->MinorUnit();
  }
  // A tick mark the secondary axis doesn't set falls back to the chart's own mark for the same
  // direction, so the two directions can still differ.
  const auto major = axis ? axis->MajorTickMark() : std::nullopt;
  const auto minor = axis ? axis->MinorTickMark() : std::nullopt;
  s.HorizontalAxisMajorTickMark = major.value_or(v.HorizontalAxisMajorTickMark);
  s.VerticalAxisMajorTickMark = major.value_or(v.VerticalAxisMajorTickMark);
  s.HorizontalAxisMinorTickMark = minor.value_or(v.HorizontalAxisMinorTickMark);
  s.VerticalAxisMinorTickMark = minor.value_or(v.VerticalAxisMinorTickMark);
  // Unlike the tick marks, the number format isn't inherited from the chart's layout: without one
  // of its own the axis uses General.
  s.AxisNumberFormat = axis && axis->NumberFormat() ? axis->NumberFormat() : std::u16string(u"General");
  s.AxisLabelFontFamily = v.AxisLabelFontFamily;
  s.AxisLabelFontSize = v.AxisLabelFontSize;
  s.AxisLabelFontStyle = v.AxisLabelFontStyle;
  return std::make_shared<const OfficeChartLayout>(s);
}

// Tick marks take width and color from the same line appearance as the axis itself, so they match
// it. Extent and start run along the axis, position lies across it.
AxisTickPlacement Placement(const OfficeChartStyle& style, bool positiveOutward, OfficeChartAxisTickMark mark,
                            double extent, double position, double start) {
  const ChartLineAppearance axis = GetValueAxisLine(style);
  return {positiveOutward, axis.Width, axis.Color, mark, extent, position, start};
}

}  // namespace

bool operator==(const SecondaryAxisRenderContext& a, const SecondaryAxisRenderContext& b) noexcept {
  return core::SameDouble(a.LabelBandWidth, b.LabelBandWidth) &&
         std::ranges::equal(a.MajorTicks, b.MajorTicks, core::SameDouble) && a.Layout == b.Layout &&
         a.HasSecondaryAxis == b.HasSecondaryAxis && a.UsesPercentFormat == b.UsesPercentFormat &&
         a.Range == b.Range;
}

std::int32_t SecondaryAxisRenderContext::GetHashCode() const noexcept {
  // The tick count seeds the hash and the ticks follow in order. The layout enters by address,
  // matching its comparison by identity, so the hash isn't stable between runs and mustn't be
  // stored. A member added to operator== may be left out here, but one hashed here must also be
  // compared there.
  std::int32_t ticks = core::HashInteger(static_cast<std::int64_t>(MajorTicks.size()));
  for (const double tick : MajorTicks) ticks = core::CombineHash(ticks, core::HashDouble(tick));
  std::int32_t hash = core::HashRecordType("SecondaryAxisRenderContext");
  for (const std::int32_t next :
       {core::HashDouble(LabelBandWidth), ticks, core::FoldHash(std::hash<const void*>{}(Layout.get())),
        static_cast<std::int32_t>(HasSecondaryAxis), static_cast<std::int32_t>(UsesPercentFormat),
        Range.GetHashCode()})
    hash = core::CombineHash(hash, next);
  return hash;
}

std::string SecondaryAxisRenderContext::ToString() const {
  return core::text::RecordText("SecondaryAxisRenderContext")
      .Add("LabelBandWidth", LabelBandWidth)
      .List("MajorTicks", MajorTicks, core::text::RecordText::NumberText)
      .Add("Layout", Layout ? std::optional<std::string_view>("OfficeChartLayout") : std::nullopt)
      .Add("HasSecondaryAxis", HasSecondaryAxis)
      .Add("UsesPercentFormat", UsesPercentFormat)
      .Add("Range", Range.ToString())
      .Finish();
}

// Needs a non-null Layout, which a default-constructed context lacks and
// CreateSecondaryAxisRenderContext sets on both of its paths. A minor mark in either direction
// asks for automatic ticks. Reading just the vertical unit is enough for a layout from
// BuildSecondaryLayout, where both directions hold the same unit.
std::vector<double> SecondaryAxisRenderContext::MinorTicks() const {
  const auto& v = Layout->Values();
  const bool automatic = v.VerticalAxisMinorTickMark != OfficeChartAxisTickMark::None ||
                         v.HorizontalAxisMinorTickMark != OfficeChartAxisTickMark::None;
  return GetValueAxisMinorTicks(MajorTicks, automatic, v.VerticalAxisMinorUnit, Range);
}

SecondaryAxisRenderContext CreateSecondaryAxisRenderContext(const OfficeChartSnapshot& snapshot, bool measure,
                                                            bool horizontal,
                                                            const OfficeChartLayout& layout) {
  const auto& series = snapshot.Data().Series();
  bool anySecondary = false;
  // Starts true and is cleared by the first secondary series of another kind; it means something
  // only once anySecondary is set, since with no such series it would stay true.
  bool allPercent = true;
  for (const OfficeSeries& one : series) {
    if (one.AxisGroup() != OfficeChartAxisGroup::Secondary) continue;
    anySecondary = true;
    allPercent = allPercent && IsPercentKind(GetEffectiveSeriesKind(snapshot, one));
  }
  SecondaryAxisRenderContext context;
  // Ticks, band width and both flags keep their defaults here, but Layout and Range are still
  // filled, so callers can read them without checking HasSecondaryAxis first.
  if (!anySecondary) {
    context.Layout = std::make_shared<const OfficeChartLayout>(layout);
    context.Range = GetCartesianValueRange(snapshot);
    return context;
  }
  // The order matters: the range is scaled with the new layout, the ticks are laid out in the
  // scaled range, and the band is measured from the ticks.
  context.Layout = BuildSecondaryLayout(layout);
  context.Range = ApplyValueAxisScale(GetMixedCartesianValueRange(snapshot, OfficeChartAxisGroup::Secondary),
                                      *context.Layout, horizontal);
  const auto& axis = layout.SecondaryValueAxis();
  context.MajorTicks = GetValueAxisMajorTicks(axis ? axis->MajorUnit() : std::nullopt, context.Range);
  context.UsesPercentFormat = allPercent;
  if (measure) {
    context.LabelBandWidth = MeasureValueAxisLabelBandWidth(context.MajorTicks, *context.Layout, horizontal,
                                                            allPercent, context.Range);
  }
  context.HasSecondaryAxis = true;
  return context;
}

void AddSecondaryValueAxis(core::drawing::OfficeDrawing& drawing, const OfficeChartStyle& style,
                           double plotHeight, double plotTop, double axisX,
                           const SecondaryAxisRenderContext& context) {
  AddChartLine(drawing, axisX, plotTop, axisX, plotTop + plotHeight, GetValueAxisLine(style));
  const auto& v = context.Layout->Values();
  // Outward is to the right here, the direction in which x grows, hence true for positiveOutward.
  AddVerticalValueAxisMajorTickMarks(
      drawing, context.MajorTicks,
      Placement(style, true, v.VerticalAxisMajorTickMark, plotHeight, axisX, plotTop), context.Range);
  AddVerticalValueAxisMinorTickMarks(
      drawing, context.MinorTicks(),
      Placement(style, true, v.VerticalAxisMinorTickMark, plotHeight, axisX, plotTop), context.Range);
}

void AddHorizontalSecondaryValueAxis(core::drawing::OfficeDrawing& drawing, const OfficeChartStyle& style,
                                     double plotWidth, double axisY, double plotLeft,
                                     const SecondaryAxisRenderContext& context) {
  AddChartLine(drawing, plotLeft, axisY, plotLeft + plotWidth, axisY, GetValueAxisLine(style));
  const auto& v = context.Layout->Values();
  // Outward is upwards here, against the direction in which y grows, hence false for
  // positiveOutward.
  AddHorizontalValueAxisMajorTickMarks(
      drawing, context.MajorTicks,
      Placement(style, false, v.HorizontalAxisMajorTickMark, plotWidth, axisY, plotLeft), context.Range);
  AddHorizontalValueAxisMinorTickMarks(
      drawing, context.MinorTicks(),
      Placement(style, false, v.HorizontalAxisMinorTickMark, plotWidth, axisY, plotLeft), context.Range);
}

void AddSecondaryAxisTitle(core::drawing::OfficeDrawing& drawing, const std::optional<std::u16string>& title,
                           const OfficeChartLayout& layout, const OfficeChartStyle& style, bool horizontal,
                           double titleX, double plotHeight, double plotWidth, double plotTop,
                           double plotLeft) {
  if (!title || core::text::IsBlank(*title)) return;
  const AxisTitleFont font = GetAxisTitleFont(layout, style);
  // Only the vertical title uses titleX and plotHeight; the horizontal one is placed from
  // plotLeft, plotWidth and plotTop.
  if (!horizontal) {
    AddVerticalAxisTitle(drawing, *title, titleX, plotTop, plotHeight, font.Size, font.Color, style,
                         font.Family, font.Style);
    return;
  }
  // A font size of 12 gives a height of 14, so with plotTop at 40 the title starts at 40 - 14 - 17
  // = 9. With plotTop at 20 the result would be -11 and is held at 0, which keeps the title on the
  // drawing but moves it closer to the plot.
  const double h = std::max(10.0, font.Size + 2);
  AddChartText(drawing, *title, plotLeft, std::max(0.0, plotTop - h - kHorizontalTitleOffset), plotWidth, h,
               font.Size, font.Color, OfficeTextAlignment::Right, style, font.Family, font.Style);
}

}  // namespace marlune::charts::render
