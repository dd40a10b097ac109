#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string_view>

namespace marlune::core::xml {

// Single lookups that climb from node through its ancestors' declarations.

// The namespace bound to prefix at node ("" for the default namespace; xml
// and xmlns are fixed). None when no declaration binds it.
std::optional<std::string_view> LookupNamespace(pugi::xml_node node, std::string_view prefix);

// A prefix that names uri at node: the nearest declaration of uri that no
// nearer declaration of the same prefix hides. The default namespace ("")
// counts only when allowDefault is set (element names; attributes need a
// prefix). None when uri is not in scope.
std::optional<std::string_view> LookupPrefix(pugi::xml_node node, std::string_view uri, bool allowDefault);

}  // namespace marlune::core::xml
