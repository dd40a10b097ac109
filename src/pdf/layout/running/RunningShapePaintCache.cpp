#include "pdf/layout/running/RunningShapePaintCache.h"

#include <memory>

#include "pdf/layout/graphics/shapes/LineMarkerShapes.h"
#include "pdf/layout/pagetext/HeaderFooterShapeBounds.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/report/PdfConversionReport.h"

namespace marlune::pdf::PdfWriter {
namespace {

constexpr const char* kRegion = "Running";

RunningShapePaint Measure(const core::drawing::OfficeShape& shape) {
  auto report = std::make_shared<PdfConversionReport>();
  PdfCreateOptions options;
  options.ReportDiagnosticsTo(report, "Vantrelox.Pdf");
  RunningShapePaint paint;
  if (const auto bounds = TryGetHeaderFooterShapeBounds(shape, &options, kRegion, 0, 0))
    paint.Bounds.push_back({"shape", bounds->X, bounds->Y, bounds->Width, bounds->Height});
  for (const core::drawing::OfficeShape& marker : CreateLineMarkerShapes(shape)) {
    if (const auto bounds = TryGetShapePaintBounds(marker, &options, true, "marker", kRegion,
                                                   shape.Height() - marker.Height(), 0)) {
      paint.Bounds.push_back({"marker", bounds->X, bounds->Y, bounds->Width, bounds->Height});
    }
  }
  for (const PdfConversionWarning& warning : *report->Warnings())
    paint.UnmeasuredMessages.push_back(warning.Message());
  return paint;
}

}  // namespace

const RunningShapePaint& RunningShapePaintCache::Get(
    const std::shared_ptr<const PdfHeaderFooterShape>& shape) {
  auto found = entries_.find(shape.get());
  if (found == entries_.end())
    found = entries_.emplace(shape.get(), Entry{shape, Measure(shape->Shape())}).first;
  return found->second.Paint;
}

}  // namespace marlune::pdf::PdfWriter
