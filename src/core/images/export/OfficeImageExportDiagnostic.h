#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/office/reports/OfficeConversionLossKind.h"

namespace marlune::core::images {

enum class OfficeImageExportDiagnosticSeverity : std::int32_t {
  Information = 0,
  Warning = 1,
  Error = 2,
};

// What an export gave up or changed, for its caller's report. A blank code
// becomes "ImageExportDiagnostic"; without a loss kind a warning is an
// approximation, an error a failure and anything else no loss.
class OfficeImageExportDiagnostic {
 public:
  OfficeImageExportDiagnostic(OfficeImageExportDiagnosticSeverity severity,
                              std::optional<OfficeConversionLossKind> lossKind,
                              std::optional<std::string> source, std::optional<std::string> message,
                              std::string code);

  OfficeImageExportDiagnosticSeverity Severity() const noexcept { return severity_; }
  const std::string& Code() const noexcept { return code_; }
  const std::string& Message() const noexcept { return message_; }
  // What was being rendered, when the caller named it.
  const std::optional<std::string>& Source() const noexcept { return source_; }
  OfficeConversionLossKind LossKind() const noexcept { return lossKind_; }

 private:
  OfficeImageExportDiagnosticSeverity severity_;
  std::string code_;
  std::string message_;
  std::optional<std::string> source_;
  OfficeConversionLossKind lossKind_;
};

}  // namespace marlune::core::images
