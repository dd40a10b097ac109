#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/office/reports/OfficeConversionLossKind.h"
#include "core/office/reports/OfficeDiagnostic.h"
#include "pdf/model/report/PdfLayoutDiagnostic.h"

namespace marlune::pdf {

enum class PdfConversionWarningSeverity : std::int32_t { Information = 0, Warning = 1, Error = 2 };

// Detail entries in insertion order; keys are unique.
using PdfWarningDetails = std::vector<std::pair<std::string, std::string>>;

// One immutable warning of a conversion: something approximated, dropped or
// substituted. Texts are UTF-8.
class PdfConversionWarning {
 public:
  static constexpr std::string_view kDefaultSource = "Vantrelox.Pdf";
  static constexpr std::string_view kDefaultCode = "pdf-conversion-warning";

  // The loss kind follows the severity: Error gives Failure, Information
  // None, anything else Approximation.
  PdfConversionWarning(std::string source, PdfWarningDetails details,
                       std::optional<PdfLayoutDiagnostic> layoutDiagnostic,
                       PdfConversionWarningSeverity severity, std::string message, std::string location,
                       std::string code);
  // An undefined loss kind is an ArgumentOutOfRangeError ("lossKind"); None
  // with severity Error becomes Failure.
  PdfConversionWarning(std::string source, PdfWarningDetails details,
                       std::optional<PdfLayoutDiagnostic> layoutDiagnostic,
                       core::OfficeConversionLossKind lossKind, PdfConversionWarningSeverity severity,
                       std::string message, std::string location, std::string code);

  // Copies share one immutable body, so a warning passed from report to
  // report is never copied field by field; a moved warning stays whole.
  PdfConversionWarning(const PdfConversionWarning&) = default;
  PdfConversionWarning& operator=(const PdfConversionWarning&) = default;

  // Blank source and code take their defaults.
  const std::string& Source() const noexcept { return body_->Source; }
  const std::string& Code() const noexcept { return body_->Code; }
  const std::string& Location() const noexcept { return body_->Location; }
  const std::string& Message() const noexcept { return body_->Message; }
  PdfConversionWarningSeverity Severity() const noexcept { return body_->Severity; }
  core::OfficeConversionLossKind LossKind() const noexcept { return body_->LossKind; }
  const PdfWarningDetails& Details() const noexcept { return body_->Details; }
  // The value of a detail, or null.
  const std::string* Detail(std::string_view key) const noexcept;
  PdfWarningDetails CopyDetails() const { return body_->Details; }
  const std::optional<PdfLayoutDiagnostic>& LayoutDiagnostic() const noexcept {
    return body_->LayoutDiagnostic;
  }

  // The shared diagnostic; a blank message becomes Code + " was reported
  // without a diagnostic message.".
  core::OfficeDiagnostic ToFidelityDiagnostic() const;
  // The shared diagnostic of the warning these fields would make, for
  // callers that need only that and not the warning.
  static core::OfficeDiagnostic FidelityDiagnosticOf(std::string source, std::string code,
                                                     const std::string& location, const std::string& message,
                                                     PdfConversionWarningSeverity severity,
                                                     core::OfficeConversionLossKind lossKind);
  // "Source/Code [Location]: Message", the bracket only with a location.
  std::string ToString() const;

 private:
  struct Body {
    std::string Source;
    std::string Code;
    std::string Location;
    std::string Message;
    PdfConversionWarningSeverity Severity;
    core::OfficeConversionLossKind LossKind;
    PdfWarningDetails Details;
    std::optional<PdfLayoutDiagnostic> LayoutDiagnostic;
  };

  std::shared_ptr<const Body> body_;
};

}  // namespace marlune::pdf
