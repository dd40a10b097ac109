/*
 * Queues point labels with the figures their drawing needs and replays them later onto one
 * drawing. Draw does not empty the queue, so a second call would draw the labels again.
 */
#include "charts/render/labels/DeferredPointLabels.h"

#include "charts/render/labels/DataLabels.h"

namespace marlune::charts::render {

void DeferredPointLabels::Add(std::u16string text, const OfficeSeries& series, double value, double total,
                              std::int32_t seriesIndex, std::int32_t pointIndex, double x, double y) {
  // Only the address of the series is stored, so it must stay alive and in place until Draw has
  // run.
  labels_.push_back({std::move(text), &series, value, total, seriesIndex, pointIndex, x, y});
}

void DeferredPointLabels::Draw(core::drawing::OfficeDrawing& drawing, const OfficeChartLayout& layout,
                               const OfficeChartStyle& style) const {
  for (const Label& label : labels_) {
    const DataLabelPoint point{label.Text,  *label.Series,     label.Value,
                               label.Total, label.SeriesIndex, label.PointIndex};
    AddPointDataLabel(drawing, layout, style, point, label.X, label.Y);
  }
}

}  // namespace marlune::charts::render
