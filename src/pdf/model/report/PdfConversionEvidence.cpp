/*
 * Turns the outcome of a conversion to PDF into reports and exceptions, and drives a save that
 * must be lossless. Failures from the output steps are wrapped in one exception that carries the
 * diagnostics gathered so far, while cancellation passes through unchanged. SaveLossless checks
 * the destination, stages the bytes with a loss check, looks once more for cancellation and then
 * writes. The destination is written after staging has succeeded.
 */
#include "pdf/model/report/PdfConversionEvidence.h"

#include <new>
#include <typeinfo>

#include "core/io/OfficeStreamWriter.h"
#include "core/office/reports/OfficeConversionFailures.h"
#include "pdf/model/options/PdfArgument.h"
#include "pdf/model/report/PdfDocumentConversionResult.h"
#include "pdf/model/report/PdfOutputDiagnostics.h"

namespace marlune::pdf::PdfConversionEvidence {

namespace {

// Every report's diagnostics, in report order.
std::vector<core::OfficeDiagnostic> CollectDiagnostics(const PdfConversionReportList& reports) {
  std::vector<core::OfficeDiagnostic> diagnostics;
  // The reports are dereferenced unchecked, so the list must hold no null entry. No reports give
  // an empty list.
  for (const auto& report : reports) {
    // A local value, so moving its elements out below leaves the report itself unchanged.
    auto reported = report->Diagnostics();
    diagnostics.insert(diagnostics.end(), std::make_move_iterator(reported.begin()),
                       std::make_move_iterator(reported.end()));
  }
  return diagnostics;
}

}  // namespace

std::shared_ptr<core::OfficeConversionReport> CreateReport(
    const std::string& sourceFormat, const PdfConversionReportList& reports, const std::string& targetFormat,
    std::int64_t itemsWritten, std::chrono::nanoseconds elapsed, std::int32_t value) {
  return std::make_shared<core::OfficeConversionReport>(
      sourceFormat, targetFormat, CollectDiagnostics(reports), elapsed, itemsWritten, value);
}

// Lists the earlier reports' diagnostics first, then the text encoding findings of this failure,
// and last the failure itself. The original exception travels along in the result.
core::OfficeConversionException OutputFailure(const PdfDocumentConversionResult& result,
                                              const std::string& format, const std::exception_ptr& failure) {
  std::vector<core::OfficeDiagnostic> diagnostics = CollectDiagnostics(result.ConversionReports());
  // Then what the failed save's own report would hold: the diagnostic of
  // each finding's warning, made here without building that result or the
  // warnings.
  const std::string source(PdfConversionWarning::kDefaultSource);
  const auto findings = PdfOutputDiagnostics::SharedTextEncodingDiagnostics(failure);
  // Room for the findings plus the closing failure entry: 2 reported diagnostics and 3 findings
  // reserve 6.
  diagnostics.reserve(diagnostics.size() + findings->size() + 1);
  for (const PdfTextEncodingDiagnostic& finding : *findings)
    diagnostics.push_back(finding.ToFidelityDiagnostic(source));
  const std::string message = PdfOutputDiagnostics::MessageOf(failure);
  diagnostics.emplace_back("conversion-output-failed", 2, message, std::nullopt, format,
                           core::OfficeConversionLossKind::Failure);
  return core::OfficeConversionException(
      message, failure,
      std::make_shared<core::OfficeConversionReport>(format, "Pdf", std::move(diagnostics)));
}

namespace {

// Runs action; cancellation, exactly an OfficeConversionException and
// exactly std::bad_alloc pass, anything else becomes OutputFailure's error.
template <typename Action>
auto ConvertOutputFailures(const PdfDocumentConversionResult& result, const std::string& format,
                           const Action& action) {
  try {
    return action();
  } catch (const core::OperationCanceledError&) {
    throw;
  } catch (const std::exception& error) {
    // Only exactly these kinds pass; their subclasses are wrapped too.
    if (typeid(error) == typeid(core::OfficeConversionException) || typeid(error) == typeid(std::bad_alloc)) {
      throw;
    }
    throw OutputFailure(result, format, std::current_exception());
  } catch (...) {
    // Catches thrown values that do not derive from std::exception; current_exception keeps them
    // for the wrapped error.
    throw OutputFailure(result, format, std::current_exception());
  }
}

}  // namespace

PdfSaveResult RunOutput(const PdfDocumentConversionResult& result, const std::string& format,
                        const std::function<PdfSaveResult()>& output) {
  // Checked outside the conversion, so a missing callback is reported as an argument error and not
  // as a failed output.
  if (!output) PdfArgument::ThrowNull("output");
  return ConvertOutputFailures(result, format, output);
}

void ValidateDestination(const core::Stream* stream) {
  if (stream == nullptr) PdfArgument::ThrowNull("stream");
  if (!stream->CanWrite()) throw core::ArgumentError("Destination stream must be writable.", "stream");
}

// Throws when the conversion lost something. With a save result its reports are used in place of
// the conversion's own, and the item count is the output's byte count, or 0 when it has no output.
void AcceptLossless(const PdfDocumentConversionResult& result, const std::string& format, std::int32_t value,
                    std::chrono::steady_clock::time_point started, const PdfSaveResult* saveResult) {
  const PdfConversionReportList reports =
      saveResult ? saveResult->ConversionReports() : result.ConversionReports();
  std::int64_t itemsWritten = 0;
  if (saveResult) {
    if (const auto output = saveResult->PipelineReport().Output()) itemsWritten = output->ByteCount();
  }
  const auto report =
      CreateReport(format, reports, "Pdf", itemsWritten, std::chrono::steady_clock::now() - started, value);
  if (report->HasLoss()) throw report->CreateLossException();
}

PdfStagedOutput Stage(PdfDocumentConversionResult& result, const std::string& format,
                      const PdfLosslessAcceptance& accept, const core::CancellationToken& token,
                      const PdfWriteStep& write) {
  // Failures inside staging, whether from the write step or the acceptance check, go through the
  // same wrapping rules as RunOutput.
  return ConvertOutputFailures(result, format, [&] { return result.StageLossless(accept, token, write); });
}

PdfSaveResult SaveLossless(PdfDocumentConversionResult& result, const std::string& format,
                           const core::CancellationToken& token,
                           std::chrono::steady_clock::time_point started, core::Stream* destination,
                           const PdfWriteStep& write) {
  // Comes first, so an unusable destination is refused before any conversion work is done.
  ValidateDestination(destination);
  // Captures the arguments by reference, so it must not be kept beyond this call.
  const PdfLosslessAcceptance accept = [&](const PdfSaveResult* saveResult) {
    AcceptLossless(result, format, 0, started, saveResult);
  };
  PdfStagedOutput staged = Stage(result, format, accept, token, write);
  // The last point where cancellation is seen: the write below is given no token.
  token.ThrowIfCancellationRequested();
  // Made before the write so that Run has the conversion's diagnostics at hand; its item count and
  // duration are plain zeros.
  const auto report = CreateReport(format, staged.SaveResult.ConversionReports(), "Pdf", 0,
                                   std::chrono::nanoseconds::zero(), 0);
  core::OfficeConversionFailures::Run(
      report, [&] { core::OfficeStreamWriter::WriteAllBytes(*destination, staged.Bytes); });
  // A member of a local is not moved on return by itself; without std::move the save result would
  // be copied.
  return std::move(staged.SaveResult);
}

}  // namespace marlune::pdf::PdfConversionEvidence
