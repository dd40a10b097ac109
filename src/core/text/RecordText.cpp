/*
 * Builds the record in a single growing string: the constructor writes the name and opening brace,
 * each added member goes through BeginMember and then an AppendValue overload, and Finish closes
 * the brace. Finish moves the string out, so it must be the last call.
 */
#include "core/text/RecordText.h"

#include "core/text/Utf.h"

#include <cmath>

namespace marlune::core::text {

RecordText::RecordText(std::string_view name) : text_(name) {
  text_ += " {";
}

void RecordText::BeginMember(std::string_view member) {
  text_ += hasMembers_ ? ", " : " ";
  hasMembers_ = true;
  text_ += member;
  text_ += " = ";
}

std::string RecordText::Finish() {
  text_ += " }";
  return std::move(text_);
}

void RecordText::AppendValue(bool value) {
  text_ += value ? "True" : "False";
}

std::string RecordText::NumberText(double value) {
  std::string text;
  AppendNumber(text, value);
  return text;
}

void RecordText::AppendNumber(std::string& text, double value) {
  if (std::isnan(value)) {
    text += "NaN";
    return;
  }
  if (std::isinf(value)) {
    text += value > 0 ? "Infinity" : "-Infinity";
    return;
  }
  const double magnitude = std::fabs(value);
  // Zero is excluded from the small range so that it prints as "0". These bounds also keep the
  // fixed form short enough for the buffer.
  const bool exponent = magnitude >= 1e15 || (magnitude != 0 && magnitude < 1e-4);
  char digits[40];
  const auto written = std::to_chars(digits, digits + sizeof digits, value,
                                     exponent ? std::chars_format::scientific : std::chars_format::fixed)
                           .ptr;
  const std::size_t start = text.size();
  text.append(digits, written);
  // The search begins at the number just appended, since earlier text such as a member name may
  // contain an 'e'.
  if (exponent) text[text.find('e', start)] = 'E';
}

void RecordText::AppendValue(std::string_view value) {
  text_ += value;
}

void RecordText::AppendValue(std::u16string_view value) {
  text_ += Utf16ToUtf8(value);
}

}  // namespace marlune::core::text
