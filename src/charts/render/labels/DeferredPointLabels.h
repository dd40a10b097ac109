#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "charts/model/OfficeChartLayout.h"
#include "charts/model/OfficeChartStyle.h"
#include "charts/model/OfficeSeries.h"
#include "core/drawing/OfficeDrawing.h"

namespace marlune::charts::render {

// Point labels held back until the series under them are painted: a clipped
// series layer is a nested drawing, which cannot hold text, and the labels
// must not be clipped with it.
class DeferredPointLabels {
 public:
  void Add(std::u16string text, const OfficeSeries& series, double value, double total,
           std::int32_t seriesIndex, std::int32_t pointIndex, double x, double y);
  // Draws them in the order they came, each avoiding the ones before.
  void Draw(core::drawing::OfficeDrawing& drawing, const OfficeChartLayout& layout,
            const OfficeChartStyle& style) const;

 private:
  struct Label {
    std::u16string Text;
    const OfficeSeries* Series;
    double Value;
    double Total;
    std::int32_t SeriesIndex;
    std::int32_t PointIndex;
    double X;
    double Y;
  };
  std::vector<Label> labels_;
};

}  // namespace marlune::charts::render
