#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "pdf/model/report/PdfTextEncodingDiagnostic.h"

namespace marlune::pdf {

// Raised before anything is written when generated text cannot be encoded
// with the fonts the options provide; carries every finding. The findings
// are one immutable list, shared with the report that received them and
// with every copy of the error.
class PdfTextEncodingPreflightException : public core::ArgumentError {
 public:
  using FindingList = std::shared_ptr<const std::vector<PdfTextEncodingDiagnostic>>;

  explicit PdfTextEncodingPreflightException(std::vector<PdfTextEncodingDiagnostic> diagnostics);
  // A null list is an ArgumentNullError ("diagnostics").
  explicit PdfTextEncodingPreflightException(FindingList diagnostics);

  const char* KindName() const noexcept override { return "PdfTextEncodingPreflightException"; }
  const std::vector<PdfTextEncodingDiagnostic>& Diagnostics() const noexcept { return *diagnostics_; }
  const FindingList& SharedDiagnostics() const noexcept { return diagnostics_; }

  // "PDF text encoding preflight found 1 generated text issue." (or "n ...
  // issues."), then a space and the first finding's message.
  static std::string BuildMessage(const std::vector<PdfTextEncodingDiagnostic>& diagnostics);

 private:
  FindingList diagnostics_;
};

}  // namespace marlune::pdf
