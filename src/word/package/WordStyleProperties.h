#pragma once

#include <pugixml.hpp>

#include "core/ooxml/QName.h"

// Helpers for editing the property elements of styles (w:pPr, w:rPr, ...)
// when styles are created or merged; the conversion never calls them.
namespace marlune::word {

// Removes every child of that element type.
void RemoveStyleProperties(pugi::xml_node properties, core::ooxml::QName kind);

// Puts a copy of the element in place of the children of its type: at its
// schema position in a w:pPr or w:rPr, appended elsewhere. The copy is returned.
pugi::xml_node ReplaceStyleProperty(pugi::xml_node properties, pugi::xml_node element);

// An on/off property: true writes the element without w:val, a false value
// writes w:val "false" only when asked to, and otherwise changes nothing.
void ReplaceStyleOnOffProperty(pugi::xml_node properties, core::ooxml::QName kind, bool value,
                               bool writeFalse = false);

}  // namespace marlune::word
