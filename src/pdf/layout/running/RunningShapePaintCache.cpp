/*
 * Measures where the shapes of running headers and footers paint, and keeps each result for reuse.
 * Get looks a shape up by address and calls Measure on a miss, which collects rectangles for the
 * shape and its line markers and turns the warnings raised meanwhile into messages. The hash and
 * text functions below give both result records value semantics, so measurements can be compared
 * and printed.
 */
#include "pdf/layout/running/RunningShapePaintCache.h"

#include <memory>

#include "core/text/RecordText.h"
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
  // The report is local to one measurement, so the messages gathered at the end belong to this
  // shape alone.
  options.ReportDiagnosticsTo(report, "Vantrelox.Pdf");
  RunningShapePaint paint;
  if (const auto bounds = TryGetHeaderFooterShapeBounds(shape, &options, kRegion, 0, 0))
    paint.Bounds.push_back({"shape", bounds->X, bounds->Y, bounds->Width, bounds->Height});
  for (const core::drawing::OfficeShape& marker : CreateLineMarkerShapes(shape)) {
    // The offset is the height difference of the two boxes: a marker 6 high on a shape 40 high
    // gets 34.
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
  // The shape must not be null, because a miss dereferences it. Two equal shapes at different
  // addresses are measured separately.
  auto found = entries_.find(shape.get());
  if (found == entries_.end())
    found = entries_.emplace(shape.get(), Entry{shape, Measure(shape->Shape())}).first;
  // The reference stays valid while the map grows, since an unordered_map does not move its
  // elements on a rehash.
  return found->second.Paint;
}

bool operator==(const RunningPaintBounds& a, const RunningPaintBounds& b) noexcept {
  return a.Kind == b.Kind && core::SameDouble(a.X, b.X) && core::SameDouble(a.Y, b.Y) &&
         core::SameDouble(a.Width, b.Width) && core::SameDouble(a.Height, b.Height);
}

std::int32_t RunningPaintBounds::GetHashCode() const noexcept {
  std::int32_t hash = core::CombineHash(core::HashRecordType("RunningPaintBounds"),
                                        static_cast<std::int32_t>(std::hash<std::string>{}(Kind)));
  // Hashes the same five members that equality compares; a member added to one must be added to
  // the other.
  for (const double member : {X, Y, Width, Height}) hash = core::CombineHash(hash, core::HashDouble(member));
  return hash;
}

std::string RunningPaintBounds::ToString() const {
  return core::text::RecordText("RunningPaintBounds")
      .Add("Kind", Kind)
      .Add("X", X)
      .Add("Y", Y)
      .Add("Width", Width)
      .Add("Height", Height)
      .Finish();
}

std::int32_t RunningShapePaint::GetHashCode() const noexcept {
  std::int32_t hash = core::HashRecordType("RunningShapePaint");
  for (const RunningPaintBounds& bounds : Bounds) hash = core::CombineHash(hash, bounds.GetHashCode());
  for (const std::string& message : UnmeasuredMessages)
    hash = core::CombineHash(hash, static_cast<std::int32_t>(std::hash<std::string>{}(message)));
  return hash;
}

std::string RunningShapePaint::ToString() const {
  return core::text::RecordText("RunningShapePaint")
      .List("Bounds", Bounds, [](const RunningPaintBounds& bounds) { return bounds.ToString(); })
      .List("UnmeasuredMessages", UnmeasuredMessages, [](const std::string& message) { return message; })
      .Finish();
}

}  // namespace marlune::pdf::PdfWriter
