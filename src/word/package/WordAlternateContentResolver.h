#pragma once

#include <pugixml.hpp>
#include <vector>

namespace marlune::word::WordAlternateContentResolver {

// The first mc:Choice whose required namespaces are all supported, else the
// first mc:Fallback, else null.
pugi::xml_node SelectBranch(pugi::xml_node alternateContent);
// Requires, split on white space: every prefix must resolve (declarations in
// scope first, then the fixed map of Office extension prefixes) to one of
// the supported namespaces. A missing or blank Requires is never supported.
bool AreRequiredNamespacesSupported(pugi::xml_node choice);
// The children of parent with every mc:AlternateContent replaced by the
// children of its selected branch, resolved again (without recursion).
std::vector<pugi::xml_node> EnumerateEffectiveChildren(pugi::xml_node parent);

}  // namespace marlune::word::WordAlternateContentResolver
