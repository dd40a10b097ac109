#pragma once

#include <cstddef>
#include <pugixml.hpp>

namespace marlune::convert {

// The attributes of a v:fill or v:stroke that the VML schema does not
// define for it (namespace declarations aside); names compare ignoring
// ASCII case, as the style reader reads them.
std::size_t CountNativeVmlExtensionAttributes(pugi::xml_node fillOrStroke);

// A shape type's fill or stroke carrying more than 256 of them is a
// NotSupportedError ("VML fill and stroke styles support at most 256
// extension attributes."). Null passes.
void EnsureNativeVmlExtensionAttributeLimit(pugi::xml_node fillOrStroke);

}  // namespace marlune::convert
