/*
 * Turns the findings of the text encoding check into one error whose message gives their count and
 * quotes the first.
 */
#include "pdf/model/text/PdfTextEncodingPreflightException.h"

#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

PdfTextEncodingPreflightException::PdfTextEncodingPreflightException(
    std::vector<PdfTextEncodingDiagnostic> diagnostics)
    : PdfTextEncodingPreflightException(
          std::make_shared<const std::vector<PdfTextEncodingDiagnostic>>(std::move(diagnostics))) {}

// The base class is initialised before diagnostics_, so the null check and the message read the
// list before it is moved into the member.
PdfTextEncodingPreflightException::PdfTextEncodingPreflightException(FindingList diagnostics)
    : core::ArgumentError(BuildMessage(*PdfArgument::NotNull(diagnostics, "diagnostics"))),
      diagnostics_(std::move(diagnostics)) {}

std::string PdfTextEncodingPreflightException::BuildMessage(
    const std::vector<PdfTextEncodingDiagnostic>& diagnostics) {
  std::string message = diagnostics.size() == 1
                            ? "PDF text encoding preflight found 1 generated text issue."
                            : "PDF text encoding preflight found " + std::to_string(diagnostics.size()) +
                                  " generated text issues.";
  // An empty list yields "found 0 generated text issues." with nothing after it.
  if (!diagnostics.empty()) message += " " + diagnostics.front().Message();
  return message;
}

}  // namespace marlune::pdf
