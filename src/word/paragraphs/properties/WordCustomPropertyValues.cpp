/*
 * Turns a typed property value into text and into the value child of an op:property.
 * WriteCustomPropertyValue first checks the value against the requested type, then mostly leaves
 * the choice of element to WriteByKind, which goes by what the variant holds. Both draw on
 * CustomPropertyValueText, whose forms for dates, numbers and bytes are ones that
 * WordCustomProperty::FromElement can parse again.
 */
#include "word/paragraphs/properties/WordCustomPropertyValues.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/Base64.h"

namespace marlune::word {
namespace {

namespace ooxml = core::ooxml;
namespace vt = ooxml::names::vt;
using Value = WordCustomProperty::Value;
using T = WordCustomPropertyType;

std::string SortableUtc(std::chrono::sys_seconds time) {
  // Rounding down, not towards zero, keeps the time of day from going negative before 1970: one
  // second before the epoch falls on day -1 with 86399 seconds left, which gives
  // 1969-12-31T23:59:59Z.
  const auto days = std::chrono::floor<std::chrono::days>(time);
  const std::chrono::year_month_day date(days);
  const std::chrono::hh_mm_ss clock(time - days);
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text.data();
}

std::string ShortestText(double value) {
  std::array<char, 32> text{};
  // Without a precision std::to_chars writes the fewest digits that read back as the same double,
  // whatever the locale: 0.1 becomes "0.1". It adds no null character, so the end comes from
  // result.ptr.
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), result.ptr);
}

// Being noreturn, it lets callers go on as if the kind had been checked.
[[noreturn]] void RefuseValue() { throw core::InvalidDataError("propertyValue of uknown "); }

void AppendText(pugi::xml_node property, ooxml::QName name, const std::string& text) {
  ooxml::AppendElement(property, name).text().set(text.c_str());
}

// The value child that the value's own kind asks for.
void WriteByKind(pugi::xml_node property, const Value& value) {
  if (const auto* flag = std::get_if<bool>(&value)) return AppendText(property, vt::boolean, *flag ? "true" : "false");
  if (std::holds_alternative<std::string>(value)) return AppendText(property, vt::lpwstr, CustomPropertyValueText(value));
  if (std::holds_alternative<double>(value)) return AppendText(property, vt::r4, CustomPropertyValueText(value));
  if (std::holds_alternative<std::int32_t>(value)) return AppendText(property, vt::i4, CustomPropertyValueText(value));
  if (std::holds_alternative<std::int64_t>(value)) return AppendText(property, vt::i8, CustomPropertyValueText(value));
  if (std::holds_alternative<std::vector<std::uint8_t>>(value))
    return AppendText(property, vt::blob, CustomPropertyValueText(value));
  if (std::holds_alternative<std::chrono::sys_seconds>(value))
    return AppendText(property, vt::filetime, CustomPropertyValueText(value));
  // Reached by an element value whose type is not Text, since no value child is chosen for a bare
  // node here.
  RefuseValue();
}

}  // namespace

std::string CustomPropertyValueText(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
  if (const auto* time = std::get_if<std::chrono::sys_seconds>(&value)) return SortableUtc(*time);
  if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
  if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
  if (const auto* number = std::get_if<double>(&value)) return ShortestText(*number);
  if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&value))
    return core::text::EncodeBase64(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  // The other seven kinds are handled above, so the element is what remains. A kind added to Value
  // needs its own test before this line, or std::get throws.
  return ooxml::Text(std::get<pugi::xml_node>(value));
}

void WriteCustomPropertyValue(pugi::xml_node property, WordCustomPropertyType type, const Value& value) {
  switch (type) {
    case T::Boolean:
      if (!std::holds_alternative<bool>(value)) RefuseValue();
      return WriteByKind(property, value);
    case T::Text:
      // A vector read from the part goes back as it was, not as its text.
      if (const auto* vector = std::get_if<pugi::xml_node>(&value)) {
        // Copies the element with its children, which its joined text could not restore.
        ooxml::AppendCopy(property, *vector);
        return;
      }
      // Any other kind is accepted as text, so the integer 42 is written as vt:lpwstr "42".
      return AppendText(property, vt::lpwstr, CustomPropertyValueText(value));
    case T::DateTime:
      if (!std::holds_alternative<std::chrono::sys_seconds>(value)) RefuseValue();
      return WriteByKind(property, value);
    case T::Integer:
      if (!std::holds_alternative<std::int32_t>(value) && !std::holds_alternative<std::int64_t>(value))
        RefuseValue();
      // The width held picks the element: 5 as 64 bits is written as vt:i8, as 32 bits as vt:i4.
      return WriteByKind(property, value);
    case T::Number:
      if (!std::holds_alternative<double>(value)) RefuseValue();
      return WriteByKind(property, value);
    case T::Binary: {
      // Text is accepted too, provided it is Base64. Decoding it and encoding it again below means
      // that bad text raises FormatError before a child is added.
      const std::vector<std::uint8_t> bytes = WordCustomProperties::GetBinaryValue(value);
      return AppendText(property, vt::blob, CustomPropertyValueText(bytes));
    }
    case T::None:
      break;
  }
  // Serves None and any value outside the enumeration.
  WriteByKind(property, value);
}

}  // namespace marlune::word
