#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/Errors.h"
#include "pdf/model/report/PdfTextEncodingDiagnostic.h"

namespace marlune::pdf {

// The argument error of one character that generated text cannot be written
// with; it carries the finding itself, so that a failed save can report it
// as a text-encoding diagnostic.
class PdfTextEncodingException : public core::ArgumentError {
 public:
  using DataValue = std::variant<std::string, std::int32_t, bool>;
  using DataEntry = std::pair<std::string, DataValue>;

  PdfTextEncodingException(PdfTextEncodingDiagnostic diagnostic, std::string parameterName)
      : core::ArgumentError(diagnostic.Message(), std::move(parameterName)),
        diagnostic_(std::move(diagnostic)) {}

  // Reported as the plain argument error it stands for.
  const char* KindName() const noexcept override { return "ArgumentError"; }
  const PdfTextEncodingDiagnostic& Diagnostic() const noexcept { return diagnostic_; }

  // The finding as the error's named data: code, source, index, code point,
  // text and control flag always, then location, encoding and remedy where
  // the finding has one.
  std::vector<DataEntry> Data() const;

 private:
  PdfTextEncodingDiagnostic diagnostic_;
};

}  // namespace marlune::pdf
