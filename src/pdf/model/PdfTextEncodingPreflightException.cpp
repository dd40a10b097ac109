/*
 * Turns the findings of a failed encoding check into one summary line and keeps the full list
 * beside it.
 */
#include "pdf/model/PdfTextEncodingPreflightException.h"

namespace marlune::pdf {

// The base is initialised before the member, so the message reads the list before it is moved
// away.
PdfTextEncodingPreflightException::PdfTextEncodingPreflightException(
    std::vector<PdfTextEncodingDiagnostic> diagnostics)
    : core::ArgumentError(BuildMessage(diagnostics)), diagnostics_(std::move(diagnostics)) {}

std::string PdfTextEncodingPreflightException::BuildMessage(
    const std::vector<PdfTextEncodingDiagnostic>& diagnostics) {
  std::string message = diagnostics.size() == 1
                            ? "PDF text encoding preflight found 1 generated text issue."
                            : "PDF text encoding preflight found " + std::to_string(diagnostics.size()) +
                                  " generated text issues.";
  // An empty list ends after "0 generated text issues."
  if (!diagnostics.empty()) message += " " + diagnostics.front().Message();
  return message;
}

}  // namespace marlune::pdf
