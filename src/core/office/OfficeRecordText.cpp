#include "core/office/OfficeRecordText.h"

#include <charconv>
#include <cmath>

#include "core/text/Utf.h"

namespace marlune::core {

std::string RecordNumberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

OfficeRecordText::OfficeRecordText(std::string_view typeName) : text_(typeName) {
  text_ += " {";
}

OfficeRecordText& OfficeRecordText::Member(std::string_view member) {
  text_ += first_ ? " " : ", ";
  first_ = false;
  text_.append(member).append(" = ");
  return *this;
}

OfficeRecordText& OfficeRecordText::Text(std::string_view member, std::string_view value) {
  Member(member).text_.append(value);
  return *this;
}

OfficeRecordText& OfficeRecordText::Text(std::string_view member, std::u16string_view value) {
  return Text(member, text::Utf16ToUtf8(value));
}

OfficeRecordText& OfficeRecordText::Number(std::string_view member, double value) {
  return Text(member, RecordNumberText(value));
}

OfficeRecordText& OfficeRecordText::Number(std::string_view member, std::optional<double> value) {
  return Text(member, value ? RecordNumberText(*value) : std::string());
}

OfficeRecordText& OfficeRecordText::Integer(std::string_view member, std::int64_t value) {
  return Text(member, std::to_string(value));
}

OfficeRecordText& OfficeRecordText::Flag(std::string_view member, bool value) {
  return Text(member, value ? "True" : "False");
}

std::string OfficeRecordText::Finish() const {
  return text_ + " }";
}

}  // namespace marlune::core
