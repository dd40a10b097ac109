#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "core/CancellationToken.h"
#include "core/io/Stream.h"
#include "core/office/reports/OfficeConversionException.h"
#include "core/office/reports/OfficeConversionReport.h"
#include "pdf/model/report/PdfDocumentConversionResult.h"
#include "pdf/model/saving/PdfSaveResult.h"
#include "pdf/model/saving/PdfWriteOutcome.h"

namespace marlune::pdf {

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

// The lossless save mode, in which output with any loss is refused (the
// product never asks for it).

// Null is an ArgumentNullError ("stream"), a read-only stream an
// ArgumentError "Destination stream must be writable." ("stream").
void ValidateDestination(const core::Stream* stream);
// Refuses the staged save when its report (the save result's reports, else
// the conversion's; counted with the save's output bytes and the time since
// started) has loss.
void AcceptLossless(const PdfDocumentConversionResult& result, const std::string& format, std::int32_t value,
                    std::chrono::steady_clock::time_point started, const PdfSaveResult* saveResult);
// StageLossless with the acceptance, failures turned into conversion errors
// as RunOutput does.
PdfStagedOutput Stage(PdfDocumentConversionResult& result, const std::string& format,
                      const PdfLosslessAcceptance& accept, const core::CancellationToken& token,
                      const PdfWriteStep& write);
// Stages the output, accepts it, then copies the bytes into the destination
// under the save's report; returns the save result.
PdfSaveResult SaveLossless(PdfDocumentConversionResult& result, const std::string& format,
                           const core::CancellationToken& token,
                           std::chrono::steady_clock::time_point started, core::Stream* destination,
                           const PdfWriteStep& write);

}  // namespace PdfConversionEvidence
}  // namespace marlune::pdf
