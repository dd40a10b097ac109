/*
 * Builds a record's text by appending to one string. The constructor writes the name and opening
 * brace; each value method goes through Member for separator and name, then adds its value and
 * returns the builder for chaining. Finish closes a copy, so the builder itself stays open.
 */
#include "core/office/OfficeRecordText.h"

#include <charconv>
#include <cmath>

namespace marlune::core {

OfficeRecordText::OfficeRecordText(std::string_view recordName) : text_(recordName) {
  text_ += " {";
}

OfficeRecordText& OfficeRecordText::Member(std::string_view member) {
  // Only the first member follows the brace with a plain space; later ones get a comma.
  text_ += empty_ ? " " : ", ";
  empty_ = false;
  text_ += member;
  text_ += " = ";
  return *this;
}

OfficeRecordText& OfficeRecordText::Number(std::string_view member, double value) {
  Member(member).text_ += FormatNumber(value);
  return *this;
}

OfficeRecordText& OfficeRecordText::Integer(std::string_view member, std::int64_t value) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  Member(member).text_.append(buffer, end);
  return *this;
}

OfficeRecordText& OfficeRecordText::Flag(std::string_view member, bool value) {
  Member(member).text_ += value ? "True" : "False";
  return *this;
}

OfficeRecordText& OfficeRecordText::Text(std::string_view member, std::string_view value) {
  Member(member).text_ += value;
  return *this;
}

std::string OfficeRecordText::Finish() const {
  return text_ + " }";
}

std::string OfficeRecordText::FormatNumber(double value) {
  // Special values are handled first because to_chars would write them as "nan" and "inf".
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

}  // namespace marlune::core
