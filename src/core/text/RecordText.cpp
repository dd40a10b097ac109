#include "core/text/RecordText.h"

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

void RecordText::AppendValue(double value) {
  if (std::isnan(value)) {
    text_ += "NaN";
    return;
  }
  if (std::isinf(value)) {
    text_ += value > 0 ? "Infinity" : "-Infinity";
    return;
  }
  const double magnitude = std::fabs(value);
  const bool exponent = magnitude >= 1e15 || (magnitude != 0 && magnitude < 1e-4);
  char digits[40];
  const auto written = std::to_chars(digits, digits + sizeof digits, value,
                                     exponent ? std::chars_format::scientific : std::chars_format::fixed)
                           .ptr;
  const std::size_t start = text_.size();
  text_.append(digits, written);
  if (exponent) text_[text_.find('e', start)] = 'E';
}

void RecordText::AppendValue(std::string_view value) {
  text_ += value;
}

}  // namespace marlune::core::text
