#pragma once

#include <optional>
#include <string>

#include "core/office/reports/OfficeConversionLossKind.h"
#include "pdf/model/report/PdfConversionWarning.h"

namespace marlune::convert {

// One thing a converter stage could not carry over faithfully: a stable code
// of the kind of loss, what it is about and why. Texts are UTF-8.
class PdfExportWarning {
 public:
  static constexpr const char* kReportSource = "Vantrelox.Word.Pdf";

  // A missing part is an ArgumentNullError naming "code", "source" or "message".
  PdfExportWarning(std::optional<std::string> code, std::optional<std::string> source,
                   std::optional<std::string> message);

  const std::string& Code() const noexcept { return code_; }
  const std::string& Source() const noexcept { return source_; }
  const std::string& Message() const noexcept { return message_; }

  // Omission for the codes whose content is missing from the PDF (compared
  // exactly, case included), Approximation for every other code.
  core::OfficeConversionLossKind ResolveLossKind() const;
  // The report's form: our report source, no details, no layout record,
  // severity Warning, the source text as the warning's location.
  pdf::PdfConversionWarning ToConversionWarning() const;
  // "code: message".
  std::string ToString() const;

 private:
  std::string code_;
  std::string source_;
  std::string message_;
};

}  // namespace marlune::convert
