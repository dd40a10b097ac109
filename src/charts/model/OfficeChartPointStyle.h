#pragma once

#include <optional>

#include "charts/model/OfficeChartEnums.h"
#include "core/drawing/OfficeStrokeStyle.h"
#include "core/office/OfficeLength.h"
#include "core/office/colors/OfficeColor.h"

namespace marlune::charts {

// The fill and outline of one series or data point.
class OfficeChartPointStyle {
 public:
  struct Settings {
    bool NoFill = false;
    std::optional<core::OfficeColor> FillColor;
    std::optional<OfficeChartHatchPattern> Hatch;
    std::optional<core::OfficeColor> HatchColor;
    std::optional<core::OfficeColor> OutlineColor;
    std::optional<core::OfficeLength> OutlineWidth;
    std::optional<bool> ShowOutline;
    std::optional<core::drawing::OfficeStrokeLineJoin> OutlineJoin;
  };

  // No-fill with a fill or hatch ("noFill"), a hatch without its colour or the
  // reverse ("hatchColor"), an unknown hatch or join, then the line width.
  explicit OfficeChartPointStyle(Settings settings);

  // The point style over the series style: the fill group comes whole from
  // the point when it sets any fill, each outline setting from the point when
  // it has one. Either side may be absent.
  static std::optional<OfficeChartPointStyle> Inherit(const std::optional<OfficeChartPointStyle>& point,
                                                      const std::optional<OfficeChartPointStyle>& series);

  bool NoFill() const noexcept { return settings_.NoFill; }
  // A hatch without its own fill colour paints over opaque white.
  const std::optional<core::OfficeColor>& FillColor() const noexcept { return settings_.FillColor; }
  const std::optional<OfficeChartHatchPattern>& Hatch() const noexcept { return settings_.Hatch; }
  const std::optional<core::OfficeColor>& HatchColor() const noexcept { return settings_.HatchColor; }
  const std::optional<core::OfficeColor>& OutlineColor() const noexcept { return settings_.OutlineColor; }
  const std::optional<core::OfficeLength>& OutlineWidth() const noexcept { return settings_.OutlineWidth; }
  const std::optional<bool>& ShowOutline() const noexcept { return settings_.ShowOutline; }
  const std::optional<core::drawing::OfficeStrokeLineJoin>& OutlineJoin() const noexcept {
    return settings_.OutlineJoin;
  }
  const Settings& AllSettings() const noexcept { return settings_; }

 private:
  Settings settings_;
};

}  // namespace marlune::charts
