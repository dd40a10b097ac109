/*
 * Turns attribute text into integers, measures and on/off values. The strict readers send bad text
 * to Malformed, which raises, while the lenient ones give none for it, so their callers cannot
 * tell bad text from an absent attribute. The 32-bit lenient readers wrap the 64-bit ones and add
 * a range check.
 */
#include "core/ooxml/ValueReaders.h"

#include <cstdint>
#include <string>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/ParseInteger.h"

namespace marlune::core::ooxml {
namespace {

// Being noreturn, it lets ParseOnOff end in a call to it without a return value.
[[noreturn]] void Malformed(QName name, std::string_view text) {
  throw FormatError("The '" + std::string(name.text) + "' attribute has an invalid value: '" +
                    std::string(text) + "'.");
}

std::optional<std::int64_t> ReadRanged(pugi::xml_node element, QName name, std::int64_t min,
                                       std::int64_t max) {
  const auto text = Attribute(element, name);
  if (!text) return std::nullopt;
  // The text is parsed in 64 bits before the range test, so 70000 read as an unsigned 16-bit value
  // is refused and not wrapped to 4464.
  const auto value = text::ParseInt64(*text);
  if (!value || *value < min || *value > max) Malformed(name, *text);
  return value;
}

}  // namespace

std::optional<std::int64_t> ReadInt16(pugi::xml_node element, QName name) {
  return ReadRanged(element, name, -32'768, 32'767);
}
std::optional<std::int64_t> ReadUInt16(pugi::xml_node element, QName name) {
  return ReadRanged(element, name, 0, 65'535);
}
std::optional<std::int64_t> ReadInt32(pugi::xml_node element, QName name) {
  return ReadRanged(element, name, -2'147'483'648LL, 2'147'483'647LL);
}
// The upper bound does not fit a signed 32-bit integer, hence the 64-bit result.
std::optional<std::int64_t> ReadUInt32(pugi::xml_node element, QName name) {
  return ReadRanged(element, name, 0, 4'294'967'295LL);
}

std::optional<std::int64_t> ReadMeasure(pugi::xml_node element, QName name, MeasureUnit unit,
                                        std::int64_t min, std::int64_t max) {
  const auto text = Attribute(element, name);
  if (!text) return std::nullopt;
  const auto value = ParseMeasure(*text, unit, min < 0);
  // The range applies to the converted value in the given unit, not to the number as written.
  if (!value || *value < min || *value > max) Malformed(name, *text);
  return value;
}

// No range is checked here; a caller that narrows the result must do so itself.
std::optional<std::int64_t> ReadLenientMeasure(pugi::xml_node element, QName name, MeasureUnit unit,
                                               bool isSigned) {
  const auto text = Attribute(element, name);
  if (!text) return std::nullopt;
  return ParseMeasure(*text, unit, isSigned);
}

std::optional<std::int32_t> ReadLenientInt32Measure(pugi::xml_node element, QName name, MeasureUnit unit,
                                                    bool isSigned) {
  const auto value = ReadLenientMeasure(element, name, unit, isSigned);
  // Must come before the cast: 2,147,483,648 gives none here, where the cast would make it
  // negative.
  if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

std::optional<std::int64_t> ReadLenientInteger(pugi::xml_node element, QName name) {
  const auto text = Attribute(element, name);
  if (!text) return std::nullopt;
  return text::ParseInt64(*text);
}

std::optional<std::int32_t> ReadLenientInt32(pugi::xml_node element, QName name) {
  const auto value = ReadLenientInteger(element, name);
  if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

// The comparison is exact, so "True" or " 1" raises.
bool ParseOnOff(std::string_view text, QName attributeName) {
  if (text == "true" || text == "1" || text == "on") return true;
  if (text == "false" || text == "0" || text == "off") return false;
  Malformed(attributeName, text);
}

bool ReadOnOffElement(pugi::xml_node element) {
  // Without this test an absent element could not be told from one without w:val, which takes the
  // fallback true. A bare <w:b/> is on, <w:b w:val="0"/> is off.
  if (!element) return false;
  return ReadOnOffAttribute(element, names::w::val, true);
}

bool ReadOnOffAttribute(pugi::xml_node element, QName name, bool fallback) {
  const auto text = Attribute(element, name);
  // The fallback stands in only for an absent attribute, never for bad text.
  return text ? ParseOnOff(*text, name) : fallback;
}

}  // namespace marlune::core::ooxml
