/*
 * Holds one value axis's settings behind read-only accessors; the constructor validates them once,
 * and a title is added afterwards through WithTitle, which leaves its source unchanged.
 */
#pragma once

#include <optional>
#include <string>

#include "charts/model/OfficeChartEnums.h"

namespace marlune::charts {

// The scale, format, ticks and title of a secondary value axis.
class OfficeChartValueAxisLayout {
 public:
  // An empty field states nothing about that setting, and the checks skip it.
  struct Settings {
    std::optional<std::u16string> NumberFormat;
    std::optional<double> Minimum;
    std::optional<double> Maximum;
    std::optional<double> MajorUnit;
    std::optional<double> MinorUnit;
    std::optional<OfficeChartAxisTickMark> MajorTickMark;
    std::optional<OfficeChartAxisTickMark> MinorTickMark;
  };

  // Throws on non-finite numbers, a maximum not above the minimum, a unit of zero or less, an
  // undefined tick mark or an overlong number format.
  explicit OfficeChartValueAxisLayout(Settings settings);

  // A copy with the title (blank gives none) and HasTitle set.
  OfficeChartValueAxisLayout WithTitle(const std::optional<std::u16string>& title) const;

  const std::optional<std::u16string>& NumberFormat() const noexcept { return settings_.NumberFormat; }
  const std::optional<std::u16string>& Title() const noexcept { return title_; }
  bool HasTitle() const noexcept { return hasTitle_; }
  const std::optional<double>& Minimum() const noexcept { return settings_.Minimum; }
  const std::optional<double>& Maximum() const noexcept { return settings_.Maximum; }
  const std::optional<double>& MajorUnit() const noexcept { return settings_.MajorUnit; }
  const std::optional<double>& MinorUnit() const noexcept { return settings_.MinorUnit; }
  const std::optional<OfficeChartAxisTickMark>& MajorTickMark() const noexcept {
    return settings_.MajorTickMark;
  }
  const std::optional<OfficeChartAxisTickMark>& MinorTickMark() const noexcept {
    return settings_.MinorTickMark;
  }

 private:
  Settings settings_;
  std::optional<std::u16string> title_;
  // Tells a title set to blank (true, with title_ empty) from one never set (false).
  bool hasTitle_ = false;
};

}  // namespace marlune::charts
