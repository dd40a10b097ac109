/*
 * Describes a captured failure by rethrowing it and sorting it by type in catch handlers. Handlers
 * are tried in order, so the specific text encoding exceptions come before the general ones.
 * Failures that fit no handler end in an empty result, so they do not escape from these functions.
 */
#include "pdf/model/report/PdfOutputDiagnostics.h"

#include "core/text/IsBlankUtf8.h"
#include "pdf/model/options/PdfArgument.h"
#include "pdf/model/text/PdfTextEncodingException.h"
#include "pdf/model/text/PdfTextEncodingPreflightException.h"

namespace marlune::pdf::PdfOutputDiagnostics {

std::vector<std::string> BuildExceptionDiagnostics(const std::exception_ptr& failure) {
  PdfArgument::NotNull(failure, "exception");
  try {
    std::rethrow_exception(failure);
  } catch (const PdfTextEncodingPreflightException& preflight) {
    std::vector<std::string> diagnostics{preflight.what()};
    for (const auto& diagnostic : preflight.Diagnostics()) diagnostics.push_back(diagnostic.Message());
    return diagnostics;
  } catch (const std::exception& error) {
    // A blank message would only add an empty line, so it yields no diagnostics at all.
    if (core::text::IsBlankUtf8(error.what())) return {};
    return {error.what()};
  } catch (...) {
    return {};
  }
}

std::vector<PdfTextEncodingDiagnostic> ExtractTextEncodingDiagnostics(const std::exception_ptr& failure) {
  // The dereference copies the findings, so the caller's list is independent of the failure.
  return *SharedTextEncodingDiagnostics(failure);
}

std::shared_ptr<const std::vector<PdfTextEncodingDiagnostic>> SharedTextEncodingDiagnostics(
    const std::exception_ptr& failure) {
  using Findings = std::vector<PdfTextEncodingDiagnostic>;
  // Rethrowing a null exception_ptr is undefined behaviour, so a missing failure is answered
  // before the try block.
  if (!failure) return std::make_shared<const Findings>();
  try {
    std::rethrow_exception(failure);
  } catch (const PdfTextEncodingPreflightException& preflight) {
    // Sharing ownership keeps the list alive after the exception itself is gone.
    return preflight.SharedDiagnostics();
  } catch (const PdfTextEncodingException& encoding) {
    return std::make_shared<const Findings>(Findings{encoding.Diagnostic()});
  } catch (...) {
    return std::make_shared<const Findings>();
  }
}

std::vector<PdfConversionWarning> ToConversionWarnings(
    const std::vector<PdfTextEncodingDiagnostic>& diagnostics) {
  std::vector<PdfConversionWarning> warnings;
  warnings.reserve(diagnostics.size());
  const std::string source(PdfConversionWarning::kDefaultSource);
  for (const auto& diagnostic : diagnostics) warnings.push_back(diagnostic.ToConversionWarning(source));
  return warnings;
}

std::string MessageOf(const std::exception_ptr& failure) {
  // The same guard as in SharedTextEncodingDiagnostics: null must not reach the rethrow.
  if (!failure) return {};
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return {};
  }
}

}  // namespace marlune::pdf::PdfOutputDiagnostics
