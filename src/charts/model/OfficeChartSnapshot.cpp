/*
 * Gathers everything that describes a chart and checks it before the object can be used. The
 * constructor first moves its arguments into the members, putting shared defaults in place of a
 * null style or layout, and then tests them in a fixed order. WithSize goes back through the same
 * constructor, so a resized copy is checked in full while sharing the data, style and layout
 * records.
 */
#include "charts/model/OfficeChartSnapshot.h"

#include <cmath>

#include "core/Errors.h"

namespace marlune::charts {

OfficeChartSnapshot::OfficeChartSnapshot(std::u16string name, std::optional<std::u16string> title,
                                         OfficeChartType type, std::shared_ptr<const OfficeChartData> data,
                                         core::OfficeLength width, core::OfficeLength height,
                                         std::shared_ptr<const OfficeChartStyle> style,
                                         std::shared_ptr<const OfficeChartLayout> layout,
                                         double bubbleScalePercent, OfficeChartBubbleSizeMode bubbleSizeMode,
                                         std::shared_ptr<const OfficeChartRadialLayout> radialLayout)
    : name_(std::move(name)),
      title_(std::move(title)),
      type_(type),
      data_(std::move(data)),
      width_(width),
      height_(height),
      style_(style ? std::move(style) : OfficeChartStyle::SharedDefault()),
      layout_(layout ? std::move(layout) : OfficeChartLayout::SharedDefault()),
      bubbleScalePercent_(bubbleScalePercent),
      bubbleSizeMode_(bubbleSizeMode),
      radialLayout_(std::move(radialLayout)) {
  // Must precede the series loop below, which dereferences data_.
  if (!data_) throw core::ArgumentNullError("data");
  if (width_.Emu() < 1)
    throw core::ArgumentOutOfRangeError("width", "Chart snapshot dimensions must be positive lengths.");
  if (height_.Emu() < 1) {
    throw core::ArgumentOutOfRangeError("height", "Chart snapshot dimensions must be positive lengths.");
  }
  // The finite test is needed for NaN, which would slip past both range comparisons. Zero and 300
  // themselves pass.
  if (!std::isfinite(bubbleScalePercent) || bubbleScalePercent < 0 || bubbleScalePercent > 300) {
    throw core::ArgumentOutOfRangeError("bubbleScalePercent",
                                        "Bubble scale must be a finite percentage from zero through 300.");
  }
  if (!IsDefined(bubbleSizeMode)) {
    throw core::ArgumentOutOfRangeError("bubbleSizeMode", "The bubble size mode is not a defined value.");
  }
  for (const OfficeSeries& series : data_->Series()) {
    // Judges a series by its own kind first: one without a kind in a Bubble chart is checked here,
    // while one marked as another kind in that chart is skipped.
    if (EffectiveKind(series) != OfficeChartType::Bubble) continue;
    // A Bubble series in a Scatter chart passes; the same series in a Pie chart throws.
    if (type_ != OfficeChartType::Bubble && type_ != OfficeChartType::Scatter) {
      throw core::ArgumentError("Bubble series require a bubble or scatter snapshot with numeric axes.",
                                "data");
    }
    // The number of Y values sets the length the other two lists must match: 3 values with 3 X
    // values and 2 sizes throw. With no values, both lists must still be present, but empty.
    const std::size_t count = series.Values().size();
    if (!series.XValues() || !series.BubbleSizes() || series.XValues()->size() != count ||
        series.BubbleSizes()->size() != count) {
      throw core::ArgumentError(
          "Bubble chart snapshots require matching X, Y, and size values for every bubble series.", "data");
    }
  }
  // Unlike style and layout, a null radial layout has no default and is an error, whatever the
  // chart type.
  if (!radialLayout_) throw core::ArgumentNullError("radialLayout");
}

OfficeChartSnapshot OfficeChartSnapshot::WithSize(core::OfficeLength width, core::OfficeLength height) const {
  return OfficeChartSnapshot(name_, title_, type_, data_, width, height, style_, layout_, bubbleScalePercent_,
                             bubbleSizeMode_, radialLayout_);
}

}  // namespace marlune::charts
