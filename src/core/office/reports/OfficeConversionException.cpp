/*
 * Builds the conversion error and makes sure it has a report: a null report ends construction with
 * ArgumentNullError instead.
 */
#include "core/office/reports/OfficeConversionException.h"

#include <utility>

namespace marlune::core {

namespace {

std::shared_ptr<OfficeConversionReport> RequireReport(std::shared_ptr<OfficeConversionReport> report) {
  if (!report) throw ArgumentNullError("report");
  return report;
}

}  // namespace

// Only an absent message selects the default text. An empty string that is present is kept as it
// is.
OfficeConversionException::OfficeConversionException(std::optional<std::string> message,
                                                     std::exception_ptr innerException,
                                                     std::shared_ptr<OfficeConversionReport> report)
    : InvalidOperationError(message ? *message : kDefaultMessage),
      innerException_(std::move(innerException)),
      report_(RequireReport(std::move(report))) {}

}  // namespace marlune::core
