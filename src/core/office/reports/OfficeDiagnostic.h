#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/office/reports/OfficeConversionLossKind.h"

namespace marlune::core {

// One immutable diagnostic of a conversion report. Texts are UTF-8.
class OfficeDiagnostic {
 public:
  // Checked in this order: a blank code is an ArgumentError ("code"), a
  // severity outside 0 to 2 an ArgumentOutOfRangeError ("severity"), an
  // undefined loss kind one for "lossKind".
  OfficeDiagnostic(std::string code, std::int32_t severity, std::string message,
                   std::optional<std::string> location = {}, std::optional<std::string> source = {},
                   OfficeConversionLossKind lossKind = OfficeConversionLossKind::None);

  const std::string& Code() const noexcept { return code_; }
  // 0 information, 1 warning, 2 error.
  std::int32_t Severity() const noexcept { return severity_; }
  const std::string& Message() const noexcept { return message_; }
  // What the diagnostic concerns.
  const std::optional<std::string>& Location() const noexcept { return location_; }
  // The component that reported it.
  const std::optional<std::string>& Source() const noexcept { return source_; }
  OfficeConversionLossKind LossKind() const noexcept { return lossKind_; }

 private:
  std::string code_;
  std::int32_t severity_;
  std::string message_;
  std::optional<std::string> location_;
  std::optional<std::string> source_;
  OfficeConversionLossKind lossKind_;
};

}  // namespace marlune::core
