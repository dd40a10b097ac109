/*
 * Resolves a shape's "#id" type reference to the v:shapetype element of the same tree. The
 * reference is trimmed and checked first; then the climb to the topmost element gives the key
 * under which that tree's index is built once and reused.
 */
#include "convert/drawings/vml/NativeVmlShapeTypes.h"

#include <string>
#include <string_view>

#include "core/ooxml/Elements.h"
#include "core/text/AsciiCase.h"
#include "core/text/WhiteSpace.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;

std::map<std::string, pugi::xml_node, NativeVmlNameLess> IndexShapeTypes(pugi::xml_node root) {
  std::map<std::string, pugi::xml_node, NativeVmlNameLess> types;
  ox::WalkDescendants(root, [&](pugi::xml_node node) {
    if (ox::NamespaceOf(node) == ox::Ns::V &&
        core::text::EqualsIgnoringAsciiCase(ox::LocalName(node), "shapetype")) {
      // try_emplace leaves an existing entry alone, so a later duplicate id does not replace the
      // first.
      if (const auto id = GetNativeOpenXmlAttribute(node, "id"); id && !id->empty())
        types.try_emplace(std::string(*id), node);
    }
    return true;
  });
  return types;
}

}  // namespace

pugi::xml_node NativeVmlShapeTypeIndex::Find(pugi::xml_node shape) {
  const std::string_view type =
      core::text::TrimAsciiWhiteSpace(GetNativeOpenXmlAttribute(shape, "type").value_or(""));
  if (type.empty() || type.front() != '#') return {};
  const std::string_view id = core::text::TrimAsciiWhiteSpace(type.substr(1));
  if (id.empty()) return {};
  pugi::xml_node root = shape;
  while (root.parent() && root.parent().type() == pugi::node_element) root = root.parent();
  // Held during the build too, so two threads asking about one tree do not both index it.
  const std::lock_guard lock(mutex_);
  auto part = parts_.find(root);
  if (part == parts_.end()) part = parts_.emplace(root, IndexShapeTypes(root)).first;
  const auto found = part->second.find(id);
  return found != part->second.end() ? found->second : pugi::xml_node();
}

}  // namespace marlune::convert
