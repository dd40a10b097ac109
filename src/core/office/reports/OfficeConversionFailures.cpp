/*
 * Runs one output action and turns its failure into a conversion error with an enlarged copy of
 * the report. Run sorts failures by handler, and ThrowWrapped builds the new report while the
 * failure is still being handled. The caller's report is left unchanged.
 */
#include "core/office/reports/OfficeConversionFailures.h"

#include <new>
#include <typeinfo>

#include "core/Errors.h"
#include "core/office/reports/OfficeConversionException.h"

namespace marlune::core::OfficeConversionFailures {

namespace {

[[noreturn]] void ThrowWrapped(const OfficeConversionReport& report, const std::string& message,
                               const std::shared_ptr<OfficeConversionReport>& failureReport) {
  std::vector<OfficeDiagnostic> diagnostics = report.Diagnostics();
  // The identity test keeps a failure that already carries this same report from adding its
  // diagnostics twice.
  if (failureReport && failureReport.get() != &report) {
    auto more = failureReport->Diagnostics();
    diagnostics.insert(diagnostics.end(), more.begin(), more.end());
  }
  diagnostics.emplace_back("conversion-output-failed", 2, message, std::nullopt, report.TargetFormat(),
                           OfficeConversionLossKind::Failure);
  // std::current_exception needs a running handler, so this function belongs inside a catch block;
  // elsewhere the inner exception would be null.
  throw OfficeConversionException(message, std::current_exception(),
                                  std::make_shared<OfficeConversionReport>(
                                      report.SourceFormat(), report.TargetFormat(), std::move(diagnostics),
                                      report.Elapsed(), report.ItemsWritten(), report.Value()));
}

}  // namespace

void Run(const std::shared_ptr<OfficeConversionReport>& report, const std::function<void()>& action) {
  if (!report) throw ArgumentNullError("report");
  if (!action) throw ArgumentNullError("action");
  try {
    action();
  } catch (const OperationCanceledError&) {
    throw;
  } catch (const OfficeConversionException& error) {
    ThrowWrapped(*report, error.what(), error.Report());
  } catch (const std::exception& error) {
    // The exact type test means that a derived type such as std::bad_array_new_length is wrapped.
    if (typeid(error) == typeid(std::bad_alloc)) throw;
    ThrowWrapped(*report, error.what(), nullptr);
  } catch (...) {
    // A thrown value outside std::exception has no text to read, so the message is empty.
    ThrowWrapped(*report, {}, nullptr);
  }
}

}  // namespace marlune::core::OfficeConversionFailures
