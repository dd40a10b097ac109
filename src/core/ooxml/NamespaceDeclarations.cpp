#include "core/ooxml/NamespaceDeclarations.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Namespaces.h"
#include "core/xml/NamespaceScope.h"
#include "core/xml/QualifiedName.h"
#include "core/xml/SubtreeWalk.h"

namespace marlune::core::ooxml {

void DeclareNamespacesInUse(pugi::xml_node element) {
  if (element.type() != pugi::node_element) return;
  std::array<bool, static_cast<std::size_t>(Ns::Count)> missing{};
  core::xml::NamespaceScope scope;
  scope.EnterAncestorsOf(element);
  const auto use = [&](std::string_view prefix) {
    if (prefix.empty() || scope.Find(prefix)) return;
    if (const std::optional<Ns> ns = NamespaceOfCanonicalPrefix(prefix))
      missing[static_cast<std::size_t>(*ns)] = true;
  };
  core::xml::WalkSubtree(
      element,
      [&](pugi::xml_node node) {
        if (node.type() != pugi::node_element) return;
        scope.Enter(node);
        use(core::xml::QualifiedName::Of(node.name()).prefix);
        for (pugi::xml_attribute attribute : node.attributes()) {
          const core::xml::QualifiedName name = core::xml::QualifiedName::Of(attribute.name());
          if (!core::xml::IsNamespaceDeclaration(name)) use(name.prefix);
        }
      },
      [&](pugi::xml_node node) {
        if (node.type() == pugi::node_element) scope.Leave();
      });

  pugi::xml_node root = element;
  while (const pugi::xml_node parent = ParentElement(root)) root = parent;
  for (std::size_t i = 0; i < missing.size(); ++i) {
    if (!missing[i]) continue;
    const Ns ns = static_cast<Ns>(i);
    const std::string declaration = "xmlns:" + std::string(CanonicalPrefix(ns));
    root.append_attribute(declaration.c_str()).set_value(NamespaceUri(ns).data());
  }
}

}  // namespace marlune::core::ooxml
