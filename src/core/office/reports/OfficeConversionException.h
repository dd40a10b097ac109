#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "core/Errors.h"
#include "core/office/reports/OfficeConversionReport.h"

namespace marlune::core {

// Raised by the conversion layers when a conversion would lose part of what
// the source held; the report's diagnostics say what.
class OfficeConversionException : public InvalidOperationError {
 public:
  static constexpr const char* kDefaultMessage = "The conversion could not be completed.";

  // No message gives kDefaultMessage; the report is required
  // (ArgumentNullError for "report").
  OfficeConversionException(std::optional<std::string> message, std::exception_ptr innerException,
                            std::shared_ptr<OfficeConversionReport> report);

  const char* KindName() const noexcept override { return "OfficeConversionException"; }
  const std::exception_ptr& InnerException() const noexcept { return innerException_; }
  const std::shared_ptr<OfficeConversionReport>& Report() const noexcept { return report_; }

 private:
  std::exception_ptr innerException_;
  std::shared_ptr<OfficeConversionReport> report_;
};

}  // namespace marlune::core
