/*
 * Builds chart series, snapshots and layouts with valid defaults, so that a test spells out only
 * what it is about. MakeSeries results go into MakeSnapshot, optionally with a layout from
 * MakeLayout.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "charts/model/OfficeChartSnapshot.h"

namespace marlune::charts::testing {

// A plain series of the values (NaN allowed).
inline OfficeSeries MakeSeries(std::u16string name, std::vector<double> values,
                               std::optional<OfficeChartType> kind = std::nullopt,
                               OfficeChartAxisGroup group = OfficeChartAxisGroup::Primary) {
  OfficeSeries::Settings s;
  s.Name = std::move(name);
  s.Values = std::move(values);
  s.Kind = kind;
  s.AxisGroup = group;
  return OfficeSeries(std::move(s));
}

// Categories "A", "B", … when none are given; 360 × 216 pt.
inline OfficeChartSnapshot MakeSnapshot(OfficeChartType type, std::vector<OfficeSeries> series,
                                        std::vector<std::u16string> categories = {},
                                        std::shared_ptr<const OfficeChartLayout> layout = nullptr) {
  // The names are counted from the first series, so without categories at least one series is
  // needed. Three values give "A", "B" and "C".
  if (categories.empty()) {
    for (std::size_t i = 0; i < series.front().Values().size(); ++i) {
      categories.push_back(std::u16string(1, static_cast<char16_t>(u'A' + i)));
    }
  }
  // The radial layout is always supplied because the snapshot constructor refuses null there,
  // whatever the chart type; the null style and layout are accepted.
  return OfficeChartSnapshot(
      u"", std::nullopt, type,
      std::make_shared<const OfficeChartData>(std::move(categories), std::move(series)),
      core::OfficeLength(4'572'000), core::OfficeLength(2'743'200), nullptr, std::move(layout), 100,
      OfficeChartBubbleSizeMode::Area, std::make_shared<const OfficeChartRadialLayout>(0, 50));
}

inline std::shared_ptr<const OfficeChartLayout> MakeLayout(const OfficeChartLayout::Settings& settings) {
  return std::make_shared<const OfficeChartLayout>(settings);
}

}  // namespace marlune::charts::testing
