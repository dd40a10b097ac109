#pragma once

#include <string>
#include <vector>

#include "core/Errors.h"
#include "pdf/model/PdfTextEncodingDiagnostic.h"

namespace marlune::pdf {

// Raised before anything is written when generated text cannot be encoded
// with the fonts the options provide; carries every finding.
class PdfTextEncodingPreflightException : public core::ArgumentError {
 public:
  explicit PdfTextEncodingPreflightException(std::vector<PdfTextEncodingDiagnostic> diagnostics);

  const char* KindName() const noexcept override { return "PdfTextEncodingPreflightException"; }
  const std::vector<PdfTextEncodingDiagnostic>& Diagnostics() const noexcept { return diagnostics_; }

  // "PDF text encoding preflight found 1 generated text issue." (or "n ...
  // issues."), then a space and the first finding's message.
  static std::string BuildMessage(const std::vector<PdfTextEncodingDiagnostic>& diagnostics);

 private:
  std::vector<PdfTextEncodingDiagnostic> diagnostics_;
};

}  // namespace marlune::pdf
