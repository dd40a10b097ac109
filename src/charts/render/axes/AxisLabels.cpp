/*
 * Places and draws the texts along chart axes, and measures the bands those texts need beside the
 * plot. Category labels are thinned by a stride that starts from the layout's label limit and may
 * be widened to avoid overlap, while value labels follow the major ticks of the axis. Measuring
 * and drawing share the axis label font and, for values, the same formatter, so a band is sized
 * for the text that is drawn. Positions use the same ratios and slots as the plot, which keeps
 * labels in line with the data.
 */
#include "charts/render/axes/AxisLabels.h"

#include <algorithm>
#include <cmath>

#include "charts/render/PlotPositions.h"
#include "charts/render/axes/AxisTicks.h"
#include "charts/render/labels/ChartNumberFormats.h"
#include "core/text/WhiteSpace.h"

namespace marlune::charts::render {

namespace {

constexpr double kMinimumLabelBand = 34;
constexpr double kMaximumLabelBand = 92;
constexpr double kLabelBandPadding = 6;
// Label thinning and band measuring look at this many categories at most,
// so that long category lists do not measure every text per rendering.
constexpr std::size_t kMeasuredCategoryLimit = 512;
constexpr double kMinimumCategoryLabelWidth = 18;
constexpr double kLabelTextPadding = 4;
constexpr double kBarLabelSpacing = 12;
constexpr double kDisplayUnitExtraWidth = 34;
constexpr double kHorizontalDisplayUnitWidth = 58;
constexpr double kHorizontalDisplayUnitOffset = 11;

// The padding is added before clamping: a widest label of 20 gives 34, one of 50 gives 56, and one
// of 100 gives 92.
double ClampBand(double widest) {
  return std::clamp(widest + kLabelBandPadding, kMinimumLabelBand, kMaximumLabelBand);
}

// Rounds up so that the labels stay within the limit: 25 categories with a limit of 10 give (25 +
// 9) / 10 = 3, which shows 9 labels. A limit of zero or less counts as 1, and the result is at
// least 1, so loops that step by it always advance.
std::int64_t CeilingDivide(std::int64_t n, std::int32_t maximum) {
  const std::int64_t m = std::max<std::int64_t>(1, maximum);
  return std::max<std::int64_t>(1, (n + m - 1) / m);
}

void AddAxisLabel(core::drawing::OfficeDrawing& drawing, std::u16string_view text, double x, double y,
                  double width, double height, OfficeTextAlignment alignment, const OfficeChartLayout& layout,
                  const OfficeChartStyle& style) {
  const auto& v = layout.Values();
  AddChartText(drawing, text, x, y, width, height, layout.AxisLabelFontSize(), style.AxisTextColor(),
               alignment, style, v.AxisLabelFontFamily, v.AxisLabelFontStyle);
}

}  // namespace

double GetAxisLabelBoxHeight(const OfficeChartLayout& layout) {
  return std::max(10.0, layout.AxisLabelFontSize() + 3);
}

double MeasureAxisLabelWidth(std::u16string_view text, const OfficeChartLayout& layout) {
  const auto& v = layout.Values();
  return MeasureChartText(text, v.AxisLabelFontFamily, layout.AxisLabelFontSize(), v.AxisLabelFontStyle);
}

double MeasureValueAxisLabelBandWidth(const std::vector<double>& ticks, const OfficeChartLayout& layout,
                                      bool horizontal, bool percent, const ValueRange& range) {
  const auto& v = layout.Values();
  const auto& format = horizontal ? v.HorizontalAxisNumberFormat : v.VerticalAxisNumberFormat;
  const auto& divisor = horizontal ? v.HorizontalAxisDisplayUnitDivisor : v.VerticalAxisDisplayUnitDivisor;
  double widest = 0;
  auto measure = [&](double value) {
    widest = std::max(
        widest, MeasureAxisLabelWidth(FormatAxisValue(layout, percent, divisor, format, value), layout));
  };
  // Without ticks the two ends of the range stand in for the labels, so the band still reflects
  // the size of the numbers.
  if (ticks.empty()) {
    measure(range.Minimum);
    measure(range.Maximum);
  } else {
    for (double tick : ticks) measure(tick);
  }
  return ClampBand(widest);
}

double MeasureCategoryAxisLabelBandWidth(const std::vector<std::u16string>& categories,
                                         const OfficeChartLayout& layout) {
  if (categories.empty()) return kMinimumLabelBand;
  const auto n = static_cast<std::int64_t>(categories.size());
  const std::int64_t stride = CeilingDivide(n, layout.MaximumHorizontalCategoryAxisLabels());
  double widest = 0;
  // Only every stride-th text counts, so a long text that the label limit skips does not widen the
  // band.
  for (std::int64_t i = 0; i < n; i += stride) {
    const std::u16string& text = categories[static_cast<std::size_t>(i)];
    if (core::text::IsBlank(text)) continue;
    // Here the limit cuts one text to its first 512 UTF-16 units, which bounds the cost of
    // measuring a very long category.
    const std::u16string_view cut = std::u16string_view(text).substr(0, kMeasuredCategoryLimit);
    widest = std::max(widest, MeasureAxisLabelWidth(cut, layout));
  }
  return ClampBand(widest);
}

// Slots of 5 with a spacing of 18 turn a stride of 1 into 4, as 4 * 5 = 20 is the first product
// that reaches it. The slot must be positive, since only the growing product ends the loop.
std::int64_t EnsureLabelStride(std::int64_t stride, double slot, double minimumSpacing) {
  std::int64_t result = std::max<std::int64_t>(1, stride);
  while (static_cast<double>(result) * slot < minimumSpacing) ++result;
  return result;
}

void AddCategoryAxisLabels(core::drawing::OfficeDrawing& drawing,
                           const std::vector<std::u16string>& categories, bool tickMarkPoints,
                           const OfficeChartLayout& layout, const OfficeChartStyle& style, double plotWidth,
                           double labelTop, double plotLeft) {
  if (categories.empty()) return;
  const auto n = static_cast<std::int64_t>(categories.size());
  std::int64_t stride = CeilingDivide(n, layout.MaximumCategoryAxisLabels());
  // The slot width is used for thinning even when labels sit on tick marks. Tick points lie
  // slightly further apart, at plotWidth / (n - 1), so the estimate errs towards more room.
  const double slot = plotWidth / static_cast<double>(n);
  const double labelWidth = layout.CategoryAxisLabelWidth();

  // The texts and widths of the first categories are kept between the
  // thinning and the drawing, so each is formatted and measured once.
  const std::size_t kept = std::min(categories.size(), kMeasuredCategoryLimit);
  // An empty optional means not computed yet, which keeps it apart from a label that was formatted
  // to an empty text.
  std::vector<std::optional<std::u16string>> texts(kept);
  std::vector<std::optional<double>> widths(kept);
  auto textAt = [&](std::size_t i) -> std::u16string {
    // Indexes past the kept ones have no entry in the vectors, so their text is worked out on each
    // call; the width lookup does the same.
    if (i >= kept) return FormatCategoryAxisLabel(categories[i], layout);
    if (!texts[i]) texts[i] = FormatCategoryAxisLabel(categories[i], layout);
    return *texts[i];
  };
  auto widthAt = [&](std::size_t i, const std::u16string& text) {
    if (i >= kept) return MeasureAxisLabelWidth(text, layout);
    if (!widths[i]) widths[i] = MeasureAxisLabelWidth(text, layout);
    return *widths[i];
  };
  if (layout.Values().AvoidLabelOverlap) {
    double widest = kMinimumCategoryLabelWidth;
    // All kept labels are measured, not just those the current stride shows, because widening the
    // stride changes which ones are shown. Labels past the first 512 have no say in the stride.
    for (std::size_t i = 0; i < kept; ++i) {
      const std::u16string text = textAt(i);
      if (core::text::IsBlank(text)) continue;
      widest = std::max(widest, widthAt(i, text) + kLabelTextPadding);
    }
    // The box width caps the demand, so one very long label cannot thin out the rest. With slots
    // of 20, a text of 50 and a box width of 48, the spacing is min(54, 48) + 2 = 50 and the
    // stride becomes 3.
    stride = EnsureLabelStride(stride, slot, std::min(widest, labelWidth) + 2);
  }

  const double boxHeight = GetAxisLabelBoxHeight(layout);
  const double span = static_cast<double>(stride) * slot;
  const bool reversed = layout.Values().ReverseCategoryAxis;
  for (std::int64_t i = 0; i < n; i += stride) {
    const auto index = static_cast<std::size_t>(i);
    const std::u16string text = textAt(index);
    if (core::text::IsBlank(text)) continue;
    const double textWidth = widthAt(index, text);
    double w = std::min(labelWidth, std::max(kMinimumCategoryLabelWidth, span));
    // A text too wide for its box may grow it up to 2 less than the span between labels, which
    // leaves a gap to the neighbour. With a box of 48, a text of 50 and a span of 60, the width
    // becomes min(54, 58) = 54. The outer maximum keeps the box from shrinking when the span is
    // narrow.
    if (w < textWidth + kLabelTextPadding) w = std::max(w, std::min(textWidth + kLabelTextPadding, span - 2));
    // Reversing moves the label, not the choice of labels: counting still starts at category 0,
    // which then lands at the right end.
    const double p = static_cast<double>(reversed ? n - 1 - i : i);
    // These are the formulas of the point positions in PlotPositions, so a label stays centred
    // under its data point. A change to one has to be made in the other.
    const double center = tickMarkPoints
                              ? plotLeft + p * (n >= 2 ? plotWidth / static_cast<double>(n - 1) : 0.0)
                              : plotLeft + p * slot + slot / 2;
    AddAxisLabel(drawing, text, center - w / 2, labelTop, w, boxHeight, OfficeTextAlignment::Center, layout,
                 style);
  }
}

void AddHorizontalCategoryAxisLabels(core::drawing::OfficeDrawing& drawing,
                                     const std::vector<std::u16string>& categories,
                                     const OfficeChartLayout& layout, const OfficeChartStyle& style,
                                     OfficeTextAlignment alignment, double labelWidth, double labelX,
                                     double plotHeight, double plotTop) {
  if (categories.empty()) return;
  const auto n = static_cast<std::int64_t>(categories.size());
  const double slot = plotHeight / static_cast<double>(n);
  std::int64_t stride = CeilingDivide(n, layout.MaximumHorizontalCategoryAxisLabels());
  // Labels are stacked vertically here, so a fixed spacing between rows is enough and no text has
  // to be measured.
  if (layout.Values().AvoidLabelOverlap) stride = EnsureLabelStride(stride, slot, kBarLabelSpacing);
  const double boxHeight = GetAxisLabelBoxHeight(layout);
  const bool reversed = layout.Values().ReverseCategoryAxis;
  for (std::int64_t i = 0; i < n; i += stride) {
    const std::u16string text = FormatCategoryAxisLabel(categories[static_cast<std::size_t>(i)], layout);
    if (core::text::IsBlank(text)) continue;
    // Row 0 is at the top because y grows downwards. With four categories on a height of 200,
    // category 0 takes row 3, centred at plotTop + 175, or row 0 on a reversed axis.
    const double q = static_cast<double>(reversed ? i : n - 1 - i);
    AddAxisLabel(drawing, text, labelX, plotTop + q * slot + slot / 2 - boxHeight / 2, labelWidth, boxHeight,
                 alignment, layout, style);
  }
}

void AddValueAxisLabels(core::drawing::OfficeDrawing& drawing, OfficeTextAlignment alignment, bool percent,
                        const OfficeChartLayout& layout, const OfficeChartStyle& style, double labelWidth,
                        double labelX, double plotHeight, double plotTop, const ValueRange& range) {
  const auto& v = layout.Values();
  const std::vector<double> ticks = GetValueAxisMajorTicks(v.VerticalAxisMajorUnit, range);
  const double boxHeight = GetAxisLabelBoxHeight(layout);
  // Walking the ticks backwards adds the labels from the top of the plot down, given ticks in
  // rising order.
  for (auto tick = ticks.rbegin(); tick != ticks.rend(); ++tick) {
    const double y = plotTop + plotHeight - GetPlotRatio(*tick, range.Minimum, range.Maximum) * plotHeight;
    AddAxisLabel(
        drawing,
        FormatAxisValue(layout, percent, v.VerticalAxisDisplayUnitDivisor, v.VerticalAxisNumberFormat, *tick),
        labelX, y - boxHeight / 2, labelWidth, boxHeight, alignment, layout, style);
  }
  const double unitSize = std::max(5.0, layout.AxisLabelFontSize() - 0.2);
  // The unit label must clear the top value label, which reaches half a box above the plot. For a
  // font size of 8 and a plot top of 30 this gives 30 - 5.5 - 10.8 - 1 = 12.7. The height term
  // repeats the one in AddAxisDisplayUnitLabel and must change with it.
  const double unitY = std::max(0.0, plotTop - boxHeight / 2 - std::max(9.0, unitSize + 3) - 1);
  AddAxisDisplayUnitLabel(drawing, v.VerticalAxisDisplayUnitLabel, alignment, layout, style,
                          labelWidth + kDisplayUnitExtraWidth, unitY, labelX);
}

void AddHorizontalValueAxisLabels(core::drawing::OfficeDrawing& drawing, bool atTop, bool percent,
                                  const OfficeChartLayout& layout, const OfficeChartStyle& style,
                                  double labelWidth, double plotWidth, double labelTop, double plotLeft,
                                  const ValueRange& range) {
  const auto& v = layout.Values();
  const std::vector<double> ticks = GetValueAxisMajorTicks(v.HorizontalAxisMajorUnit, range);
  const double boxHeight = GetAxisLabelBoxHeight(layout);
  for (double tick : ticks) {
    const double x = plotLeft + GetPlotRatio(tick, range.Minimum, range.Maximum) * plotWidth;
    OfficeTextAlignment alignment = OfficeTextAlignment::Center;
    double boxX = std::max(0.0, x - labelWidth / 2);
    // A centred end label would hang half outside the plot, so the first one starts 2 before its
    // tick and the last one ends 2 past it. Between them labels are centred, and no box starts
    // left of 0.
    if (tick <= range.Minimum) {
      alignment = OfficeTextAlignment::Left;
      boxX = std::max(0.0, x - 2);
    } else if (tick >= range.Maximum) {
      alignment = OfficeTextAlignment::Right;
      boxX = std::max(0.0, x - labelWidth + 2);
    }
    AddAxisLabel(drawing,
                 FormatAxisValue(layout, percent, v.HorizontalAxisDisplayUnitDivisor,
                                 v.HorizontalAxisNumberFormat, tick),
                 boxX, labelTop, labelWidth, boxHeight, alignment, layout, style);
  }
  // The box is set back by its own width so that the right-aligned text ends at the plot's right
  // edge. It sits 11 beyond the label row, on the side away from the plot.
  AddAxisDisplayUnitLabel(drawing, v.HorizontalAxisDisplayUnitLabel, OfficeTextAlignment::Right, layout,
                          style, kHorizontalDisplayUnitWidth,
                          labelTop + (atTop ? -1 : 1) * kHorizontalDisplayUnitOffset,
                          plotLeft + plotWidth - kHorizontalDisplayUnitWidth);
}

void AddAxisDisplayUnitLabel(core::drawing::OfficeDrawing& drawing, const std::optional<std::u16string>& text,
                             OfficeTextAlignment alignment, const OfficeChartLayout& layout,
                             const OfficeChartStyle& style, double width, double y, double x) {
  // Callers pass the optional text on unchecked, so an axis without a display unit ends here and
  // draws nothing.
  if (!text || core::text::IsBlank(*text)) return;
  const auto& v = layout.Values();
  const double size = std::max(5.0, layout.AxisLabelFontSize() - 0.2);
  AddChartText(drawing, *text, x, y, std::max(1.0, width), std::max(9.0, size + 3), size,
               style.AxisTextColor(), alignment, style, v.AxisLabelFontFamily, v.AxisLabelFontStyle);
}

}  // namespace marlune::charts::render
