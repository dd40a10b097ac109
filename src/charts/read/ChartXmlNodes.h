#pragma once

#include <pugixml.hpp>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"

namespace marlune::charts::read {

// What every chart part reader needs of the chart XML: a named child, a name
// test, and the refusal of markup a chart snapshot cannot carry faithfully.

inline pugi::xml_node Child(pugi::xml_node parent, const char* name) {
  return core::ooxml::FirstChild(parent, core::ooxml::QName{name});
}

inline bool Is(pugi::xml_node node, const char* name) {
  return core::ooxml::Is(node, core::ooxml::QName{name});
}

[[noreturn]] inline void Refuse(const char* message) {
  throw core::NotSupportedError(message);
}

}  // namespace marlune::charts::read
