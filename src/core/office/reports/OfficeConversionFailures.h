#pragma once

#include <functional>
#include <memory>

#include "core/office/reports/OfficeConversionReport.h"

namespace marlune::core {

// Runs a step of a conversion's output under its report.
namespace OfficeConversionFailures {

// Runs action. Cancellation (of any kind) and exactly std::bad_alloc pass
// unchanged; any other failure becomes an OfficeConversionException with the
// failure's message and the failure inside, whose report has the given
// report's formats, counts and diagnostics (plus those of the failure's own
// report when the failure is a conversion error with another report) and
// one more diagnostic "conversion-output-failed".
void Run(const std::shared_ptr<OfficeConversionReport>& report, const std::function<void()>& action);

}  // namespace OfficeConversionFailures
}  // namespace marlune::core
