#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "charts/model/OfficeChartRadialLayout.h"
#include "charts/model/OfficeChartType.h"
#include "charts/model/OfficeSeries.h"

namespace marlune::word {

class WordChart;

// The Word-level chart kinds: numbered like the chart kinds for columns,
// bars, lines, areas, pies and doughnuts, with radar 12 and scatter 13.
enum class WordChartSnapshotKind : std::int32_t {
  ColumnClustered = 0,
  ColumnStacked = 1,
  ColumnStacked100 = 2,
  BarClustered = 3,
  BarStacked = 4,
  BarStacked100 = 5,
  Line = 6,
  LineStacked = 7,
  LineStacked100 = 8,
  Area = 9,
  AreaStacked = 10,
  AreaStacked100 = 11,
  Radar = 12,
  Scatter = 13,
  Pie = 14,
  Doughnut = 15,
};

// The Word-level kind of a chart kind; kinds above doughnut (bubbles and
// the rest) raise NotSupportedError.
WordChartSnapshotKind ToWordSnapshotKind(charts::OfficeChartType kind);

// One read series of a Word chart, with the element it came from.
class WordChartSeries {
 public:
  WordChartSeries(std::optional<charts::OfficeSeries> series, pugi::xml_node element, const WordChart* chart)
      : series_(std::move(series)), element_(element), chart_(chart) {}

  // The held series, else the series read again from its element.
  charts::OfficeSeries ToOfficeSeries() const;
  // The series element, once it is known to belong to its chart still.
  pugi::xml_node RequireAttached() const;
  pugi::xml_node Element() const noexcept { return element_; }

 private:
  std::optional<charts::OfficeSeries> series_;
  pugi::xml_node element_;
  const WordChart* chart_;
};

struct WordChartData {
  std::vector<std::u16string> Categories;
  std::vector<WordChartSeries> Series;
};

// The Word-level snapshot of a chart: name, title, data, radial layout,
// kind and size in points.
class WordChartInfo {
 public:
  WordChartInfo(std::u16string name, std::optional<std::u16string> title,
                std::shared_ptr<const WordChartData> data,
                std::shared_ptr<const charts::OfficeChartRadialLayout> radialLayout,
                WordChartSnapshotKind kind, double widthPoints, double heightPoints);

  const std::u16string& Name() const noexcept { return name_; }
  const std::optional<std::u16string>& Title() const noexcept { return title_; }
  const WordChartData& Data() const noexcept { return *data_; }
  const std::shared_ptr<const charts::OfficeChartRadialLayout>& RadialLayout() const noexcept {
    return radialLayout_;
  }
  WordChartSnapshotKind Kind() const noexcept { return kind_; }
  double WidthPoints() const noexcept { return widthPoints_; }
  double HeightPoints() const noexcept { return heightPoints_; }

 private:
  std::u16string name_;
  std::optional<std::u16string> title_;
  std::shared_ptr<const WordChartData> data_;
  std::shared_ptr<const charts::OfficeChartRadialLayout> radialLayout_;
  WordChartSnapshotKind kind_;
  double widthPoints_;
  double heightPoints_;
};

}  // namespace marlune::word
