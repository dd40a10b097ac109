#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/office/reports/OfficeDiagnostic.h"

namespace marlune::core {

class OfficeConversionException;

// The report of one conversion: its formats, counts and the diagnostics of
// what could not be carried over. A report holds a fixed diagnostic list, or
// a derived report computes its list in GetDiagnostics. Reports are owned by
// shared_ptr, so that the loss error can carry the report itself.
class OfficeConversionReport : public std::enable_shared_from_this<OfficeConversionReport> {
 public:
  using Duration = std::chrono::nanoseconds;

  // Blank formats are ArgumentErrors ("source", "target"), a negative
  // elapsed time or item count an ArgumentOutOfRangeError ("elapsed",
  // "itemsWritten").
  OfficeConversionReport(std::string sourceFormat, std::string targetFormat,
                         std::vector<OfficeDiagnostic> diagnostics, Duration elapsed = {},
                         std::int64_t itemsWritten = 0, std::int32_t value = 0);
  virtual ~OfficeConversionReport() = default;

  const std::string& SourceFormat() const noexcept { return sourceFormat_; }
  const std::string& TargetFormat() const noexcept { return targetFormat_; }
  Duration Elapsed() const noexcept { return elapsed_; }
  std::int64_t ItemsWritten() const noexcept { return itemsWritten_; }
  std::int32_t Value() const noexcept { return value_; }

  // The fixed list when there is one, else GetDiagnostics().
  std::vector<OfficeDiagnostic> Diagnostics() const;
  // True when any diagnostic has a loss kind other than None.
  virtual bool HasLoss() const;
  virtual std::vector<OfficeDiagnostic> GetDiagnostics() const { return {}; }
  // The error a caller raises when it refuses a lossy conversion.
  virtual OfficeConversionException CreateLossException() const;

  // A report without a fixed list (a derived report computes it): both
  // formats are the report type's own format name.
  explicit OfficeConversionReport(std::string formatName = "Office");

 private:
  std::string sourceFormat_;
  std::string targetFormat_;
  std::optional<std::vector<OfficeDiagnostic>> diagnostics_;
  Duration elapsed_{};
  std::int64_t itemsWritten_ = 0;
  std::int32_t value_ = 0;
};

}  // namespace marlune::core
