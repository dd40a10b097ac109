/*
 * Moves the texts into the diagnostic first and checks afterwards; a failed check throws out of
 * the constructor, so no invalid diagnostic is left.
 */
#include "core/office/reports/OfficeDiagnostic.h"

#include "core/Errors.h"
#include "core/text/IsBlankUtf8.h"

namespace marlune::core {

OfficeDiagnostic::OfficeDiagnostic(std::string code, std::int32_t severity, std::string message,
                                   std::optional<std::string> location, std::optional<std::string> source,
                                   OfficeConversionLossKind lossKind)
    : code_(std::move(code)),
      severity_(severity),
      message_(std::move(message)),
      location_(std::move(location)),
      source_(std::move(source)),
      lossKind_(lossKind) {
  // Reads the member because the parameter has been moved from. An empty message is accepted.
  if (text::IsBlankUtf8(code_))
    throw ArgumentError("A diagnostic code cannot be empty or whitespace.", "code");
  if (severity < 0 || severity > 2) {
    throw ArgumentOutOfRangeError("severity", "A diagnostic severity must be between 0 and 2.");
  }
  // A cast can put a number such as 5 into the enum.
  if (!IsDefined(lossKind)) {
    throw ArgumentOutOfRangeError("lossKind", "A diagnostic loss kind must be between 0 and 4.");
  }
}

}  // namespace marlune::core
