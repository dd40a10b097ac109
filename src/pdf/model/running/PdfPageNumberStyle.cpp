/*
 * Turns a page number into text in a given style by checking both arguments and then handing them
 * to the shared office number formatter.
 */
#include "pdf/model/running/PdfPageNumberStyle.h"

#include "core/Errors.h"
#include "core/office/OfficeNumberFormatter.h"

namespace marlune::pdf {

void PdfPageNumberFormatter::ValidateStyle(PdfPageNumberStyle style, const std::string& parameterName) {
  const auto value = static_cast<std::int32_t>(style);
  if (value < 0 || value > 4) {
    throw core::ArgumentError(
        "PDF page number style must be Arabic, LowerRoman, UpperRoman, LowerLetter, or UpperLetter.",
        parameterName);
  }
}

std::u16string PdfPageNumberFormatter::Format(std::int32_t number, PdfPageNumberStyle style) {
  // This check has to come before the cast below: a value such as 5 would otherwise reach the
  // office formatter as an unrelated number style, or as none.
  ValidateStyle(style, "style");
  if (number <= 0) throw core::ArgumentOutOfRangeError("number", "PDF page number must be positive.");
  // The page-number styles are the first five number styles, in order.
  return core::OfficeNumberFormatter::Format(number, static_cast<core::OfficeNumberStyle>(style));
}

std::string ToString(PdfPageNumberStyle style) {
  constexpr const char* kNames[] = {"Arabic", "LowerRoman", "UpperRoman", "LowerLetter", "UpperLetter"};
  const auto value = static_cast<std::int32_t>(style);
  return value >= 0 && value <= 4 ? kNames[value] : std::to_string(value);
}

}  // namespace marlune::pdf
