#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "core/office/reports/OfficeConversionReport.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "pdf/model/report/PdfTextEncodingDiagnostic.h"
#include "pdf/model/saving/PdfPipelineReport.h"
#include "pdf/model/saving/PdfSerializationReport.h"

namespace marlune::pdf {

using PdfConversionReportList = std::vector<std::shared_ptr<core::OfficeConversionReport>>;

// The immutable record of one save, successful or failed.
class PdfSaveResult {
 public:
  // The conversion report is copied into a private snapshot (an empty one
  // when none is given), to which the text-encoding findings the failure
  // carries are added as warnings. ConversionReports is the source reports
  // followed by that snapshot.
  PdfSaveResult(std::int64_t bytesWritten, std::shared_ptr<const PdfSerializationReport> serializationReport,
                PdfPipelineReport pipelineReport,
                const std::shared_ptr<const PdfConversionReport>& conversionReport,
                PdfConversionReportList sourceReports, std::exception_ptr exception,
                std::vector<std::string> diagnostics);

  // A failed save (null: ArgumentNullError "exception"): no bytes, the
  // pipeline report FailedOutput("Save", failure).
  static PdfSaveResult CreateFailure(const std::exception_ptr& failure);
  // A new report holding copies of the given report's warnings.
  static std::shared_ptr<PdfConversionReport> Snapshot(
      const std::shared_ptr<const PdfConversionReport>& report);

  std::int64_t BytesWritten() const noexcept { return bytesWritten_; }
  const std::shared_ptr<const PdfSerializationReport>& SerializationReport() const noexcept {
    return serializationReport_;
  }
  const PdfPipelineReport& PipelineReport() const noexcept { return pipelineReport_; }
  const std::shared_ptr<PdfConversionReport>& ConversionReport() const noexcept { return conversionReport_; }
  const PdfConversionReportList& ConversionReports() const noexcept { return conversionReports_; }
  const std::exception_ptr& Exception() const noexcept { return exception_; }
  const std::vector<std::string>& Diagnostics() const noexcept { return diagnostics_; }
  const std::vector<PdfTextEncodingDiagnostic>& TextEncodingDiagnostics() const noexcept {
    return *textEncodingDiagnostics_;
  }

  PdfSaveResult WithReport(const std::shared_ptr<const PdfConversionReport>& report,
                           PdfConversionReportList sourceReports) const;
  // The result itself after a success; after a failure an
  // InvalidOperationError "PDF save did not complete." followed by the
  // diagnostics, with the failure nested inside it.
  const PdfSaveResult& RequireSuccess() const;
  // RequireSuccess, then the loss error of the first report with loss.
  const PdfSaveResult& ThrowIfLoss() const;

 private:
  std::int64_t bytesWritten_;
  std::shared_ptr<const PdfSerializationReport> serializationReport_;
  PdfPipelineReport pipelineReport_;
  std::shared_ptr<PdfConversionReport> conversionReport_;
  PdfConversionReportList sourceReports_;
  PdfConversionReportList conversionReports_;
  std::exception_ptr exception_;
  std::vector<std::string> diagnostics_;
  // The failure's own findings, shared with it.
  std::shared_ptr<const std::vector<PdfTextEncodingDiagnostic>> textEncodingDiagnostics_;
};

}  // namespace marlune::pdf
