/*
 * Holds the Word-level reading of a chart and converts its kind and series to and from the general
 * chart model. A WordChartSeries answers from its held series, or has its WordChart read the
 * element again.
 */
#include "word/drawings/WordChartInfo.h"

#include "core/Errors.h"
#include "word/drawings/WordChart.h"

namespace marlune::word {

WordChartSnapshotKind ToWordSnapshotKind(charts::OfficeChartType kind) {
  const auto value = static_cast<std::int32_t>(kind);
  // Radar and scatter are matched by name before the cast; the other kinds share their numbers
  // with the Word-level ones.
  if (kind == charts::OfficeChartType::Scatter) return WordChartSnapshotKind::Scatter;
  if (kind == charts::OfficeChartType::Radar) return WordChartSnapshotKind::Radar;
  if (value < 0 || value > static_cast<std::int32_t>(WordChartSnapshotKind::Doughnut))
    throw core::NotSupportedError("This chart family has no legacy Word snapshot projection.");
  return static_cast<WordChartSnapshotKind>(value);
}

charts::OfficeSeries WordChartSeries::ToOfficeSeries() const {
  if (series_) return *series_;
  return chart_->ReadAttachedSeries(RequireAttached());
}

pugi::xml_node WordChartSeries::RequireAttached() const {
  if (chart_ == nullptr || !element_)
    throw core::InvalidOperationError("Detached chart inspection data cannot be edited.");
  // chart_ is a plain pointer, so the WordChart must still be alive here.
  chart_->RequireChartAttachment(element_);
  return element_;
}

WordChartInfo::WordChartInfo(std::u16string name, std::optional<std::u16string> title,
                             std::shared_ptr<const WordChartData> data,
                             std::shared_ptr<const charts::OfficeChartRadialLayout> radialLayout,
                             WordChartSnapshotKind kind, double widthPoints, double heightPoints)
    : name_(std::move(name)),
      title_(std::move(title)),
      data_(std::move(data)),
      radialLayout_(std::move(radialLayout)),
      kind_(kind),
      widthPoints_(widthPoints),
      heightPoints_(heightPoints) {
  // The check reads the member because the parameter has already been moved from.
  if (!data_) throw core::ArgumentNullError("data");
  // A default record stands in, so RadialLayout does not hand out null.
  if (!radialLayout_) radialLayout_ = std::make_shared<const charts::OfficeChartRadialLayout>(0, 50);
}

}  // namespace marlune::word
