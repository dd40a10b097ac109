#pragma once

#include <pugixml.hpp>
#include <string>

#include "word/paragraphs/properties/WordCustomProperties.h"

namespace marlune::word {

// A custom property value as locale-independent text: numbers in their
// shortest round-trip form, dates in the sortable form with "Z", bytes as
// Base64, an element by its text.
std::string CustomPropertyValueText(const WordCustomProperty::Value& value);

// Appends to an op:property the value child the type asks for (the value's
// own kind decides for no type); InvalidDataError "propertyValue of uknown "
// when the value does not fit.
void WriteCustomPropertyValue(pugi::xml_node property, WordCustomPropertyType type,
                              const WordCustomProperty::Value& value);

}  // namespace marlune::word
