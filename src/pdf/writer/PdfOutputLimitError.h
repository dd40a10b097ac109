#pragma once

#include <string>

#include "core/Errors.h"

namespace marlune::pdf {

// An invalid-data failure that says the generated file outgrew the
// configured output byte limit; callers tell it apart by its type.
class PdfOutputLimitError final : public core::InvalidDataError {
 public:
  explicit PdfOutputLimitError(const std::string& message = "Data is invalid.")
      : core::InvalidDataError(message) {}
  const char* KindName() const noexcept override { return "InvalidDataError"; }
};

}  // namespace marlune::pdf
