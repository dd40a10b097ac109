/*
 * Checks the fill and outline settings of a series or point and merges one over the other. The
 * constructor rejects contradictory settings before it fills in a default, and Inherit builds its
 * result through that constructor, so a merged style keeps the same rules as one given directly.
 */
#include "charts/model/OfficeChartPointStyle.h"

#include "charts/model/OfficeChartStyleBounds.h"
#include "core/Errors.h"

namespace marlune::charts {

OfficeChartPointStyle::OfficeChartPointStyle(Settings settings) : settings_(std::move(settings)) {
  if (settings_.NoFill && (settings_.FillColor || settings_.Hatch)) {
    throw core::ArgumentError("No-fill cannot be combined with a solid or hatch fill.", "noFill");
  }
  // Compares presence only: a hatch alone or a colour alone fails, both or neither pass.
  if (settings_.Hatch.has_value() != settings_.HatchColor.has_value()) {
    throw core::ArgumentError("A hatch and its stroke colour must be specified together.", "hatchColor");
  }
  if (settings_.Hatch && !IsDefined(*settings_.Hatch)) {
    throw core::ArgumentOutOfRangeError("hatch", "The hatch pattern is not a defined value.");
  }
  if (settings_.OutlineJoin) {
    const auto join = static_cast<std::int32_t>(*settings_.OutlineJoin);
    if (join < 0 || join > 2)
      throw core::ArgumentOutOfRangeError("outlineJoin", "The line join is not a defined value.");
  }
  OfficeChartStyleBounds::ValidateLineWidth("outlineWidth", settings_.OutlineWidth);
  if (settings_.Hatch && !settings_.FillColor) settings_.FillColor = core::OfficeColor(255, 255, 255);
}

std::optional<OfficeChartPointStyle> OfficeChartPointStyle::Inherit(
    const std::optional<OfficeChartPointStyle>& point, const std::optional<OfficeChartPointStyle>& series) {
  if (!point) return series;
  if (!series) return point;
  const Settings& p = point->settings_;
  const Settings& s = series->settings_;
  // HatchColor needs no test, since the constructor admits it only with a hatch. Taking the group
  // from one side keeps it consistent: a point with just a red fill over a hatched series becomes
  // plain red, with no hatch left over.
  const bool pointSetsFill = p.NoFill || p.FillColor || p.Hatch;
  const Settings& fill = pointSetsFill ? p : s;
  Settings merged;
  merged.NoFill = fill.NoFill;
  merged.FillColor = fill.FillColor;
  merged.Hatch = fill.Hatch;
  merged.HatchColor = fill.HatchColor;
  merged.OutlineColor = p.OutlineColor ? p.OutlineColor : s.OutlineColor;
  merged.OutlineWidth = p.OutlineWidth ? p.OutlineWidth : s.OutlineWidth;
  // Tests presence, not the value, so a point's explicit false wins over the series' true.
  merged.ShowOutline = p.ShowOutline ? p.ShowOutline : s.ShowOutline;
  merged.OutlineJoin = p.OutlineJoin ? p.OutlineJoin : s.OutlineJoin;
  return OfficeChartPointStyle(std::move(merged));
}

}  // namespace marlune::charts
