#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "charts/model/OfficeChartSnapshot.h"
#include "charts/render/axes/ValueRange.h"
#include "core/drawing/OfficeDrawing.h"
#include "core/office/OfficeValueHash.h"

namespace marlune::charts::render {

// The secondary value axis of one rendering.
struct SecondaryAxisRenderContext {
  double LabelBandWidth = 0;  // 0 when not measured
  std::vector<double> MajorTicks;
  // The layout that drives the axis: the secondary axis's bounds, units,
  // tick marks and number format with the chart's label font.
  std::shared_ptr<const OfficeChartLayout> Layout;
  bool HasSecondaryAxis = false;
  bool UsesPercentFormat = false;  // every secondary series has a percent kind
  ValueRange Range;

  std::vector<double> MinorTicks() const;

  // Equal member by member (NaN equal to NaN, ticks one by one); the layout
  // by identity, as layouts have no value equality of their own.
  friend bool operator==(const SecondaryAxisRenderContext& a, const SecondaryAxisRenderContext& b) noexcept;
  std::int32_t GetHashCode() const noexcept;
  // "SecondaryAxisRenderContext { LabelBandWidth = 36, MajorTicks = [0, 50, 100], Layout = OfficeChartLayout,
  // ... }"; the layout by its type's name.
  std::string ToString() const;
};

// The secondary axis of a snapshot with series in the secondary group;
// without any, no axis, no band and the chart's value range.
SecondaryAxisRenderContext CreateSecondaryAxisRenderContext(const OfficeChartSnapshot& snapshot, bool measure,
                                                            bool horizontal, const OfficeChartLayout& layout);

// The secondary axis line at axisX with its ticks outward to the right, or
// along axisY with its ticks outward upwards.
void AddSecondaryValueAxis(core::drawing::OfficeDrawing& drawing, const OfficeChartStyle& style,
                           double plotHeight, double plotTop, double axisX,
                           const SecondaryAxisRenderContext& context);
void AddHorizontalSecondaryValueAxis(core::drawing::OfficeDrawing& drawing, const OfficeChartStyle& style,
                                     double plotWidth, double axisY, double plotLeft,
                                     const SecondaryAxisRenderContext& context);

// The secondary axis's title: turned beside a vertical axis, right-aligned
// above a horizontal one.
void AddSecondaryAxisTitle(core::drawing::OfficeDrawing& drawing, const std::optional<std::u16string>& title,
                           const OfficeChartLayout& layout, const OfficeChartStyle& style, bool horizontal,
                           double titleX, double plotHeight, double plotWidth, double plotTop,
                           double plotLeft);

}  // namespace marlune::charts::render

template <>
struct std::hash<marlune::charts::render::SecondaryAxisRenderContext> : marlune::core::GetHashCodeHasher {};
