#pragma once

#include <pugixml.hpp>
#include <string_view>

namespace marlune::word {

class WordDocument;

namespace WordOwnedParts {

// Takes the element out of its tree and deletes, from the part that owns
// it, every relationship its subtree named (r:id, r:embed, r:link, ...)
// that nothing left in that part names any more. A detached element is
// simply removed.
void RemoveWithOwnedParts(WordDocument& document, pugi::xml_node element);

// Whether an element below root carries a relationship attribute with the id.
bool IsRelationshipReferenced(pugi::xml_node root, std::string_view id);

}  // namespace WordOwnedParts
}  // namespace marlune::word
