#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string_view>

#include "core/office/OfficeLength.h"
#include "core/ooxml/Measures.h"
#include "core/ooxml/QName.h"

namespace marlune::core::ooxml {

// Typed attribute readers. Absent gives none; present text that is not a
// value of the attribute's XSD type (a signed decimal with white space around
// it, in the type's range) raises FormatError naming the attribute and text.
std::optional<std::int64_t> ReadInt16(pugi::xml_node element, QName name);
std::optional<std::int64_t> ReadUInt16(pugi::xml_node element, QName name);
std::optional<std::int64_t> ReadInt32(pugi::xml_node element, QName name);
std::optional<std::int64_t> ReadUInt32(pugi::xml_node element, QName name);

// Measure attributes, read by ParseMeasure in their unit, so that Strict
// documents' universal measures ("612pt", "2.54cm") read too. The strict form
// raises FormatError for text that is no measure or lies outside [min, max]
// (a universal measure takes a minus sign only when min is negative); the
// lenient form gives none for such text.
std::optional<std::int64_t> ReadMeasure(pugi::xml_node element, QName name, MeasureUnit unit,
                                        std::int64_t min, std::int64_t max);
std::optional<std::int64_t> ReadLenientMeasure(pugi::xml_node element, QName name, MeasureUnit unit,
                                               bool isSigned);
// The lenient form within the signed 32-bit range (none outside it).
std::optional<std::int32_t> ReadLenientInt32Measure(pugi::xml_node element, QName name, MeasureUnit unit,
                                                    bool isSigned);

// Lenient reading: none for absent or unparsable text (or text outside 64 bits).
std::optional<std::int64_t> ReadLenientInteger(pugi::xml_node element, QName name);
// The same within the signed 32-bit range (none outside it).
std::optional<std::int32_t> ReadLenientInt32(pugi::xml_node element, QName name);

// ECMA-376 on/off text: "true", "1", "on" and "false", "0", "off"; other text
// raises FormatError naming the attribute.
bool ParseOnOff(std::string_view text, QName attributeName);
// An on/off element: absent is off; present without w:val is on.
bool ReadOnOffElement(pugi::xml_node element);
// An on/off attribute: absent is fallback.
bool ReadOnOffAttribute(pugi::xml_node element, QName name, bool fallback);

// n twips as a length (n × 635 EMU, exact).
inline OfficeLength TwipsToLength(std::int64_t twips) {
  return OfficeLength(twips * OfficeLength::kEmuPerTwip);
}

}  // namespace marlune::core::ooxml
