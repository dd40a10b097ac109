/*
 * Flattens the diagnostics of a conversion into one report and turns a failed output into an error
 * that carries that report. RunOutput runs the callback and sorts what it throws. For a failure
 * that may not pass unchanged it calls OutputFailure, which joins the result's reports with those
 * of the failed save and flattens them through CreateReport. Nothing here keeps state between
 * calls.
 */
#include "pdf/model/PdfConversionEvidence.h"

#include <new>
#include <typeinfo>

#include "pdf/model/PdfArgument.h"
#include "pdf/model/PdfDocumentConversionResult.h"
#include "pdf/model/PdfOutputDiagnostics.h"

namespace marlune::pdf::PdfConversionEvidence {

std::shared_ptr<core::OfficeConversionReport> CreateReport(
    const std::string& sourceFormat, const PdfConversionReportList& reports, const std::string& targetFormat,
    std::int64_t itemsWritten, std::chrono::nanoseconds elapsed, std::int32_t value) {
  std::vector<core::OfficeDiagnostic> diagnostics;
  for (const auto& report : reports) {
    // The list is a local copy, so its elements can be moved out while the report keeps its own.
    auto reported = report->Diagnostics();
    diagnostics.insert(diagnostics.end(), std::make_move_iterator(reported.begin()),
                       std::make_move_iterator(reported.end()));
  }
  return std::make_shared<core::OfficeConversionReport>(sourceFormat, targetFormat, std::move(diagnostics),
                                                        elapsed, itemsWritten, value);
}

core::OfficeConversionException OutputFailure(const PdfDocumentConversionResult& result,
                                              const std::string& format, const std::exception_ptr& failure) {
  const PdfSaveResult failed = PdfSaveResult::CreateFailure(failure);
  PdfConversionReportList reports = result.ConversionReports();
  reports.insert(reports.end(), failed.ConversionReports().begin(), failed.ConversionReports().end());
  // This first report serves only to flatten the lists, hence its zero counts. The failure entry
  // is appended afterwards so that it closes the final list.
  std::vector<core::OfficeDiagnostic> diagnostics =
      CreateReport(format, reports, "Pdf", 0, std::chrono::nanoseconds::zero(), 0)->Diagnostics();
  const std::string message = PdfOutputDiagnostics::MessageOf(failure);
  diagnostics.emplace_back("conversion-output-failed", 2, message, std::nullopt, format,
                           core::OfficeConversionLossKind::Failure);
  return core::OfficeConversionException(
      message, failure,
      std::make_shared<core::OfficeConversionReport>(format, "Pdf", std::move(diagnostics)));
}

PdfSaveResult RunOutput(const PdfDocumentConversionResult& result, const std::string& format,
                        const std::function<PdfSaveResult()>& output) {
  // Checked before the try, so a missing callback is not wrapped as a failed output.
  if (!output) PdfArgument::ThrowNull("output");
  try {
    return output();
  } catch (const core::OperationCanceledError&) {
    throw;
  } catch (const std::exception& error) {
    // Only exactly these kinds pass; their subclasses are wrapped too.
    if (typeid(error) == typeid(core::OfficeConversionException) || typeid(error) == typeid(std::bad_alloc)) {
      // typeid gives the type of the thrown object itself: std::bad_array_new_length derives from
      // std::bad_alloc, is no exact match and gets wrapped.
      throw;
    }
    throw OutputFailure(result, format, std::current_exception());
  } catch (...) {
    // Takes thrown values that are not a std::exception, such as an int.
    throw OutputFailure(result, format, std::current_exception());
  }
}

}  // namespace marlune::pdf::PdfConversionEvidence
