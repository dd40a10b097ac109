/*
 * Builds the record of one save and turns a stored failure back into an exception on request.
 * Whether the save succeeded rests on the stored exception pointer alone: null means success. The
 * constructor gathers the conversion reports into one list, which ThrowIfLoss walks once
 * RequireSuccess has let the result through.
 */
#include "pdf/model/saving/PdfSaveResult.h"

#include "core/Errors.h"
#include "core/office/reports/OfficeConversionException.h"
#include "pdf/model/options/PdfArgument.h"
#include "pdf/model/report/PdfOutputDiagnostics.h"

namespace marlune::pdf {

// textEncodingDiagnostics_ is built from the member exception_, because the parameter has been
// moved from by then; exception_ must therefore stay declared ahead of it.
PdfSaveResult::PdfSaveResult(std::int64_t bytesWritten,
                             std::shared_ptr<const PdfSerializationReport> serializationReport,
                             PdfPipelineReport pipelineReport,
                             const std::shared_ptr<const PdfConversionReport>& conversionReport,
                             PdfConversionReportList sourceReports, std::exception_ptr exception,
                             std::vector<std::string> diagnostics)
    : bytesWritten_(bytesWritten),
      serializationReport_(std::move(serializationReport)),
      pipelineReport_(std::move(pipelineReport)),
      conversionReport_(Snapshot(conversionReport)),
      sourceReports_(std::move(sourceReports)),
      exception_(std::move(exception)),
      diagnostics_(std::move(diagnostics)),
      textEncodingDiagnostics_(PdfOutputDiagnostics::SharedTextEncodingDiagnostics(exception_)) {
  // The warnings go into the private snapshot, so the caller's report is left as it was.
  conversionReport_->AddRange(PdfOutputDiagnostics::ToConversionWarnings(*textEncodingDiagnostics_));
  conversionReports_ = sourceReports_;
  conversionReports_.push_back(conversionReport_);
}

PdfSaveResult PdfSaveResult::CreateFailure(const std::exception_ptr& failure) {
  PdfArgument::NotNull(failure, "exception");
  return PdfSaveResult(0, nullptr, PdfPipelineReport::FailedOutput("Save", failure), nullptr, {}, failure,
                       PdfOutputDiagnostics::BuildExceptionDiagnostics(failure));
}

std::shared_ptr<PdfConversionReport> PdfSaveResult::Snapshot(
    const std::shared_ptr<const PdfConversionReport>& report) {
  auto snapshot = std::make_shared<PdfConversionReport>();
  if (report) snapshot->AddRange(*report->Warnings());
  return snapshot;
}

// Goes through the constructor again, so the encoding warnings are derived anew from the same
// exception and added to the new snapshot.
PdfSaveResult PdfSaveResult::WithReport(const std::shared_ptr<const PdfConversionReport>& report,
                                        PdfConversionReportList sourceReports) const {
  return PdfSaveResult(bytesWritten_, serializationReport_, pipelineReport_, report, std::move(sourceReports),
                       exception_, diagnostics_);
}

const PdfSaveResult& PdfSaveResult::RequireSuccess() const {
  if (!exception_) return *this;
  std::string message = "PDF save did not complete.";
  for (const std::string& diagnostic : diagnostics_) message += " " + diagnostic;
  try {
    // Rethrowing makes the stored failure the current exception, which throw_with_nested needs in
    // order to nest it.
    std::rethrow_exception(exception_);
  } catch (...) {
    std::throw_with_nested(core::InvalidOperationError(message));
  }
}

const PdfSaveResult& PdfSaveResult::ThrowIfLoss() const {
  RequireSuccess();
  for (const auto& report : conversionReports_) {
    if (report->HasLoss()) throw report->CreateLossException();
  }
  return *this;
}

}  // namespace marlune::pdf
