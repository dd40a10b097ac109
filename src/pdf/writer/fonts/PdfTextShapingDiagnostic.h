#pragma once

#include <cstdint>
#include <string>

#include "pdf/model/report/PdfConversionWarning.h"

namespace marlune::pdf {

// One piece of text that the output path writes in a simplified form.
// Immutable.
class PdfTextShapingDiagnostic {
 public:
  // A blank code becomes "unsupported-text-shaping".
  PdfTextShapingDiagnostic(std::string source, bool fontHasPresentationForm, std::string message,
                           std::string code, std::string script, char32_t scalar, std::int32_t index);

  const std::string& Source() const noexcept { return source_; }
  const std::string& CodePoint() const noexcept { return codePoint_; }
  const std::string& Text() const noexcept { return text_; }
  const std::string& Script() const noexcept { return script_; }
  const std::string& Code() const noexcept { return code_; }
  const std::string& Message() const noexcept { return message_; }
  std::int32_t Index() const noexcept { return index_; }
  bool FontHasPresentationForm() const noexcept { return fontHasPresentationForm_; }

  // Severity Warning, a simplified-content layout diagnostic, the source as
  // location.
  PdfConversionWarning ToConversionWarning(const std::string& reportSource) const;

 private:
  std::string source_;
  std::string codePoint_;
  std::string text_;
  std::string script_;
  std::string code_;
  std::string message_;
  std::int32_t index_;
  bool fontHasPresentationForm_;
};

}  // namespace marlune::pdf
