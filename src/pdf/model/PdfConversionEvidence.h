#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "core/office/OfficeConversionException.h"
#include "core/office/OfficeConversionReport.h"
#include "pdf/model/PdfSaveResult.h"

namespace marlune::pdf {

class PdfDocumentConversionResult;

// Reports and errors around a conversion's output.
namespace PdfConversionEvidence {

// One shared report over the diagnostics of all reports, in order.
std::shared_ptr<core::OfficeConversionReport> CreateReport(
    const std::string& sourceFormat, const PdfConversionReportList& reports, const std::string& targetFormat,
    std::int64_t itemsWritten, std::chrono::nanoseconds elapsed, std::int32_t value);

// The conversion error of a failed output: the failure's message and the
// failure inside, with a report of every diagnostic so far followed by
// "conversion-output-failed".
core::OfficeConversionException OutputFailure(const PdfDocumentConversionResult& result,
                                              const std::string& format, const std::exception_ptr& failure);

// Runs output. Cancellation, an OfficeConversionException and running out of
// memory pass unchanged; any other failure becomes OutputFailure's error.
PdfSaveResult RunOutput(const PdfDocumentConversionResult& result, const std::string& format,
                        const std::function<PdfSaveResult()>& output);

}  // namespace PdfConversionEvidence
}  // namespace marlune::pdf
