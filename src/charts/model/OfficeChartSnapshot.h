#pragma once

#include <memory>
#include <optional>
#include <string>

#include "charts/model/OfficeChartData.h"
#include "charts/model/OfficeChartLayout.h"
#include "charts/model/OfficeChartRadialLayout.h"
#include "charts/model/OfficeChartStyle.h"
#include "charts/model/OfficeChartType.h"
#include "core/office/OfficeLength.h"

namespace marlune::charts {

// The complete, checked description of one chart that the renderer draws.
// Immutable; the records it holds are shared between copies.
class OfficeChartSnapshot {
 public:
  // Checks, first failure winning: data, width, height (at least 1 EMU), the
  // bubble scale (0 to 300), the bubble size mode, the bubble series, then
  // the radial layout. No style or layout takes the shared defaults.
  OfficeChartSnapshot(std::u16string name, std::optional<std::u16string> title, OfficeChartType type,
                      std::shared_ptr<const OfficeChartData> data, core::OfficeLength width,
                      core::OfficeLength height, std::shared_ptr<const OfficeChartStyle> style,
                      std::shared_ptr<const OfficeChartLayout> layout, double bubbleScalePercent,
                      OfficeChartBubbleSizeMode bubbleSizeMode,
                      std::shared_ptr<const OfficeChartRadialLayout> radialLayout);

  // The same chart at another size, through the same checks.
  OfficeChartSnapshot WithSize(core::OfficeLength width, core::OfficeLength height) const;

  const std::u16string& Name() const noexcept { return name_; }
  const std::optional<std::u16string>& Title() const noexcept { return title_; }
  OfficeChartType Type() const noexcept { return type_; }
  const OfficeChartData& Data() const noexcept { return *data_; }
  core::OfficeLength Width() const noexcept { return width_; }
  core::OfficeLength Height() const noexcept { return height_; }
  const OfficeChartStyle& Style() const noexcept { return *style_; }
  const OfficeChartLayout& Layout() const noexcept { return *layout_; }
  const OfficeChartRadialLayout& RadialLayout() const noexcept { return *radialLayout_; }
  double BubbleScalePercent() const noexcept { return bubbleScalePercent_; }
  OfficeChartBubbleSizeMode BubbleSizeMode() const noexcept { return bubbleSizeMode_; }

  // The series' own kind when it has one, else the chart's.
  OfficeChartType EffectiveKind(const OfficeSeries& series) const noexcept {
    return series.Kind().value_or(type_);
  }

 private:
  std::u16string name_;
  std::optional<std::u16string> title_;
  OfficeChartType type_;
  std::shared_ptr<const OfficeChartData> data_;
  core::OfficeLength width_;
  core::OfficeLength height_;
  std::shared_ptr<const OfficeChartStyle> style_;
  std::shared_ptr<const OfficeChartLayout> layout_;
  double bubbleScalePercent_;
  OfficeChartBubbleSizeMode bubbleSizeMode_;
  std::shared_ptr<const OfficeChartRadialLayout> radialLayout_;
};

}  // namespace marlune::charts
