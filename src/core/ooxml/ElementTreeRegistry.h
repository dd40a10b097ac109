#pragma once

#include <pugixml.hpp>

namespace marlune::core::ooxml::ElementTreeRegistry {

// What XmlTree tells the element context (ElementChanges.h) of its own
// life: a part tree exists from Register to Forget, which tells its
// listeners that it went away.
void Register(const pugi::xml_document& document);
void Forget(const pugi::xml_document& document) noexcept;

}  // namespace marlune::core::ooxml::ElementTreeRegistry
