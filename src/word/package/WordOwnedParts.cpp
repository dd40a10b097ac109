/*
 * Removes an element together with the relationships that only its subtree used.
 * RemoveWithOwnedParts gathers the ids first, takes the element out, then asks
 * IsRelationshipReferenced about each id against what is left of the owning part. Both work
 * through one attribute walk that the visitor can stop.
 */
#include "word/package/WordOwnedParts.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Package.h"
#include "word/package/WordPartOwnership.h"

namespace marlune::word::WordOwnedParts {
namespace {

namespace ox = core::ooxml;

// The element layer gives relationship attributes their canonical prefix.
bool IsRelationshipAttribute(const pugi::xml_attribute& attribute) {
  return std::string_view(attribute.name()).starts_with("r:");
}

template <typename Visit>
void ForEachRelationshipAttribute(pugi::xml_node root, Visit&& visit) {
  const auto visitElement = [&](pugi::xml_node element) {
    for (const pugi::xml_attribute attribute : element.attributes()) {
      if (IsRelationshipAttribute(attribute) && !visit(attribute)) return false;
    }
    return true;
  };
  // The descendant walk does not cover the root itself, so its attributes are visited first; a
  // false from the visitor here skips the walk altogether.
  if (!visitElement(root)) return;
  ox::WalkDescendantsUntil(root, [&](pugi::xml_node node) {
    return visitElement(node) ? ox::WalkStep::Descend : ox::WalkStep::Stop;
  });
}

}  // namespace

bool IsRelationshipReferenced(pugi::xml_node root, std::string_view id) {
  bool found = false;
  ForEachRelationshipAttribute(root, [&](const pugi::xml_attribute& attribute) {
    found = attribute.value() == id;
    return !found;
  });
  return found;
}

void RemoveWithOwnedParts(WordDocument& document, pugi::xml_node element) {
  if (!element) return;
  std::vector<std::string> ids;
  ForEachRelationshipAttribute(element, [&](const pugi::xml_attribute& attribute) {
    if (*attribute.value() != '\0' && std::find(ids.begin(), ids.end(), attribute.value()) == ids.end())
      ids.emplace_back(attribute.value());
    return true;
  });
  // The owner is found by climbing the element's ancestors, so it has to be resolved before
  // RemoveElement cuts that path.
  const bool attached = element.parent() && ox::ParentElement(element);
  core::ooxml::Part* owner = attached ? WordPartOwnership::TryResolve(document, element) : nullptr;
  ox::RemoveElement(element);
  if (owner == nullptr) return;
  const pugi::xml_node root = owner->Root();
  for (const std::string& id : ids) {
    // Checked after the removal, otherwise the element's own attributes would keep each id alive.
    // An image id shared with another drawing in the same part stays.
    if (!IsRelationshipReferenced(root, id)) owner->DeleteRelationship(id);
  }
}

}  // namespace marlune::word::WordOwnedParts
