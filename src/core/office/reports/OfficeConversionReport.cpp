/*
 * Keeps the result data of one conversion and answers whether anything was lost. The constructor
 * that takes a list fixes the diagnostics; the one that takes a format name leaves them unset, and
 * Diagnostics and HasLoss then ask the virtual GetDiagnostics on each call. CreateLossException
 * hands on this same report, not a copy.
 */
#include "core/office/reports/OfficeConversionReport.h"

#include <algorithm>

#include "core/Errors.h"
#include "core/office/reports/OfficeConversionException.h"
#include "core/text/IsBlankUtf8.h"

namespace marlune::core {

namespace {

std::string RequireFormat(std::string format, const char* name) {
  if (text::IsBlankUtf8(format))
    throw ArgumentError("A conversion format name cannot be empty or whitespace.", name);
  return format;
}

}  // namespace

OfficeConversionReport::OfficeConversionReport(std::string sourceFormat, std::string targetFormat,
                                               std::vector<OfficeDiagnostic> diagnostics, Duration elapsed,
                                               std::int64_t itemsWritten, std::int32_t value)
    : sourceFormat_(RequireFormat(std::move(sourceFormat), "source")),
      targetFormat_(RequireFormat(std::move(targetFormat), "target")),
      diagnostics_(std::move(diagnostics)),
      elapsed_(elapsed),
      itemsWritten_(itemsWritten),
      value_(value) {
  if (elapsed < Duration::zero()) {
    throw ArgumentOutOfRangeError("elapsed", "The elapsed conversion time cannot be negative.");
  }
  if (itemsWritten < 0) {
    throw ArgumentOutOfRangeError("itemsWritten", "The number of items written cannot be negative.");
  }
}

// formatName is copied for the source before it is moved into the target, which holds because
// sourceFormat_ is declared first. One blank check covers both.
OfficeConversionReport::OfficeConversionReport(std::string formatName)
    : sourceFormat_(RequireFormat(formatName, "source")), targetFormat_(std::move(formatName)) {}

std::vector<OfficeDiagnostic> OfficeConversionReport::Diagnostics() const {
  // A fixed list that is empty still counts as fixed, so GetDiagnostics is not asked.
  return diagnostics_ ? *diagnostics_ : GetDiagnostics();
}

bool OfficeConversionReport::HasLoss() const {
  const auto lossy = [](const std::vector<OfficeDiagnostic>& diagnostics) {
    return std::any_of(diagnostics.begin(), diagnostics.end(), [](const OfficeDiagnostic& diagnostic) {
      // Unassessed counts as loss too, and severity plays no part.
      return diagnostic.LossKind() != OfficeConversionLossKind::None;
    });
  };
  // A fixed list is read where it stands.
  return diagnostics_ ? lossy(*diagnostics_) : lossy(GetDiagnostics());
}

// The report must already be owned by a shared_ptr, or shared_from_this throws std::bad_weak_ptr.
// HasLoss is not consulted here; that is left to the caller.
OfficeConversionException OfficeConversionReport::CreateLossException() const {
  return OfficeConversionException(
      "The conversion reported fidelity loss. Inspect the report diagnostics for details.", nullptr,
      std::const_pointer_cast<OfficeConversionReport>(shared_from_this()));
}

}  // namespace marlune::core
