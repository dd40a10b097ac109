#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/office/OfficeConversionLossKind.h"
#include "core/office/OfficeDiagnostic.h"
#include "pdf/model/PdfLayoutDiagnostic.h"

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

  // Blank source and code take their defaults.
  const std::string& Source() const noexcept { return source_; }
  const std::string& Code() const noexcept { return code_; }
  const std::string& Location() const noexcept { return location_; }
  const std::string& Message() const noexcept { return message_; }
  PdfConversionWarningSeverity Severity() const noexcept { return severity_; }
  core::OfficeConversionLossKind LossKind() const noexcept { return lossKind_; }
  const PdfWarningDetails& Details() const noexcept { return *details_; }
  // The value of a detail, or null.
  const std::string* Detail(std::string_view key) const noexcept;
  PdfWarningDetails CopyDetails() const { return *details_; }
  const std::optional<PdfLayoutDiagnostic>& LayoutDiagnostic() const noexcept { return layoutDiagnostic_; }

  // The shared diagnostic; a blank message becomes Code + " was reported
  // without a diagnostic message.".
  core::OfficeDiagnostic ToFidelityDiagnostic() const;
  // "Source/Code [Location]: Message", the bracket only with a location.
  std::string ToString() const;

 private:
  std::string source_;
  std::string code_;
  std::string location_;
  std::string message_;
  PdfConversionWarningSeverity severity_;
  core::OfficeConversionLossKind lossKind_;
  std::shared_ptr<const PdfWarningDetails> details_;
  std::optional<PdfLayoutDiagnostic> layoutDiagnostic_;
};

}  // namespace marlune::pdf
