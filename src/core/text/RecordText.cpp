#include "core/text/RecordText.h"

#include <charconv>
#include <utility>

namespace marlune::core::text {

RecordText::RecordText(std::string_view name) : text_(name) {
  text_ += " {";
}

std::string& RecordText::Next(std::string_view member) {
  text_ += first_ ? " " : ", ";
  first_ = false;
  return text_.append(member).append(" = ");
}

std::string RecordText::NumberText(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

RecordText& RecordText::Number(std::string_view member, double value) {
  Next(member) += NumberText(value);
  return *this;
}

RecordText& RecordText::Integer(std::string_view member, std::int64_t value) {
  Next(member) += std::to_string(value);
  return *this;
}

RecordText& RecordText::Flag(std::string_view member, bool value) {
  Next(member) += value ? "True" : "False";
  return *this;
}

RecordText& RecordText::Text(std::string_view member, std::string_view value) {
  Next(member).append(value);
  return *this;
}

std::string RecordText::Finish() {
  text_ += " }";
  return std::move(text_);
}

}  // namespace marlune::core::text
