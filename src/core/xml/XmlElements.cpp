/*
 * Creates, copies and finds elements by namespace and local name instead of by written prefix. New
 * elements get their name from NameAt, which looks at the future parent, and after insertion
 * Declare adds a default declaration if the name needs one. Copies are inserted first and then
 * repaired by RedeclareEscapingPrefixes, which compares what prefixes mean at the source and at
 * the new place. Searches return a null node or an empty list when nothing matches.
 */
#include <algorithm>
#include <optional>
#include <string>

#include "core/xml/NamespaceLookup.h"
#include "core/xml/NamespaceScope.h"
#include "core/xml/QualifiedName.h"
#include "core/xml/SubtreeWalk.h"
#include "core/xml/XmlPart.h"

namespace marlune::core::xml {
namespace {

// The name a new element in uri takes where scope is its parent, and whether
// it must declare uri as its default namespace because nothing names it there.
struct NewElementName {
  std::string qualified;
  bool declaresDefault = false;
};

std::string Join(std::string_view prefix, std::string_view local) {
  if (prefix.empty()) return std::string(local);
  std::string name(prefix);
  name += ':';
  name += local;
  return name;
}

// Picks a name that resolves to uri under scope, preferring bindings already there over a new
// declaration. Under a parent a:list in the same namespace, "item" becomes "a:item".
NewElementName NameAt(pugi::xml_node scope, std::string_view uri, std::string_view local) {
  if (uri.empty()) {
    // An element in no namespace cannot have a prefix. If a non-empty default is in scope, the
    // element has to carry xmlns="" or it would fall into that default.
    const bool defaultInScope = !LookupNamespace(scope, "").value_or(std::string_view()).empty();
    return {std::string(local), defaultInScope};
  }
  // The parent's own prefix is the usual answer and the cheapest to find.
  if (scope.type() == pugi::node_element && NamespaceUri(scope) == uri) {
    return {Join(QualifiedName::Of(scope.name()).prefix, local), false};
  }
  // The prefix found may be empty, as the default namespace also serves element names; Join then
  // leaves out the colon.
  if (const auto prefix = LookupPrefix(scope, uri, true)) return {Join(*prefix, local), false};
  return {std::string(local), true};
}

pugi::xml_node Declare(pugi::xml_node element, const NewElementName& name, std::string_view uri) {
  // The view need not end in a null character, hence the string made for pugixml.
  if (name.declaresDefault) element.append_attribute("xmlns").set_value(std::string(uri).c_str());
  return element;
}

// After a copy moved to another place: declares on the copy every prefix that
// its subtree uses without declaring it and that names another namespace
// (or nothing) where the copy now stands.
void RedeclareEscapingPrefixes(pugi::xml_node source, pugi::xml_node copy) {
  // Other node types can carry no namespace declarations.
  if (copy.type() != pugi::node_element) return;
  std::vector<std::string_view> escaping;
  // Starts empty, without the copy's ancestors, so that Find() answers only from declarations
  // inside the copy. A prefix it does not know is one the subtree takes from its surroundings.
  NamespaceScope scope;
  const auto use = [&](std::string_view prefix) {
    if (prefix == "xml" || prefix == "xmlns" || scope.Find(prefix)) return;
    if (std::find(escaping.begin(), escaping.end(), prefix) == escaping.end()) escaping.push_back(prefix);
  };
  const auto enter = [&](pugi::xml_node node) {
    if (node.type() != pugi::node_element) return;
    scope.Enter(node);
    use(QualifiedName::Of(node.name()).prefix);
    for (pugi::xml_attribute attribute : node.attributes()) {
      const QualifiedName name = QualifiedName::Of(attribute.name());
      // Unprefixed attributes are skipped because the default namespace does not apply to them.
      if (!name.prefix.empty() && !IsNamespaceDeclaration(name)) use(name.prefix);
    }
  };
  const auto leave = [&](pugi::xml_node node) {
    if (node.type() == pugi::node_element) scope.Leave();
  };
  WalkSubtree(copy, enter, leave);

  for (const std::string_view prefix : escaping) {
    // The source must still be in its place, since this climbs from it to learn what the prefix
    // meant there.
    const std::string_view meant = LookupNamespace(source, prefix).value_or(std::string_view());
    const auto there = LookupNamespace(copy, prefix);
    // If p meant A at the source and means B here, xmlns:p="A" is added. An unprefixed name from
    // no namespace that lands under a non-empty default gets xmlns="". A missing default and an
    // empty one mean the same, so that case needs nothing.
    if (there.value_or(std::string_view()) == meant && (there || prefix.empty())) continue;
    if (meant.empty() && !prefix.empty()) continue;  // undeclared at the source too: nothing to restore
    const std::string attribute = prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
    // This cannot duplicate an attribute: a prefix declared on the copy's root is in scope for its
    // whole subtree and so never counts as escaping.
    copy.append_attribute(attribute.c_str()).set_value(std::string(meant).c_str());
  }
}

}  // namespace

// Looks at direct children only, in document order.
pugi::xml_node FirstChild(pugi::xml_node parent, std::string_view namespaceUri, std::string_view localName) {
  for (pugi::xml_node child : parent.children()) {
    if (IsElement(child, namespaceUri, localName)) return child;
  }
  return {};
}

pugi::xml_node NearestAncestor(pugi::xml_node node, std::string_view namespaceUri,
                               std::string_view localName) {
  // Starts at the parent, so node itself is never the result.
  for (pugi::xml_node ancestor = node.parent(); ancestor; ancestor = ancestor.parent()) {
    if (IsElement(ancestor, namespaceUri, localName)) return ancestor;
  }
  return {};
}

pugi::xml_node AppendElement(pugi::xml_node parent, std::string_view namespaceUri,
                             std::string_view localName) {
  // The name is settled before the insertion, from the declarations in scope at the parent.
  const NewElementName name = NameAt(parent, namespaceUri, localName);
  return Declare(parent.append_child(name.qualified.c_str()), name, namespaceUri);
}

pugi::xml_node PrependElement(pugi::xml_node parent, std::string_view namespaceUri,
                              std::string_view localName) {
  const NewElementName name = NameAt(parent, namespaceUri, localName);
  return Declare(parent.prepend_child(name.qualified.c_str()), name, namespaceUri);
}

pugi::xml_node InsertElementBefore(pugi::xml_node reference, std::string_view namespaceUri,
                                   std::string_view localName) {
  // The new element becomes a sibling, so its name depends on what is in scope at the reference's
  // parent, not on declarations the reference itself carries.
  pugi::xml_node parent = reference.parent();
  const NewElementName name = NameAt(parent, namespaceUri, localName);
  return Declare(parent.insert_child_before(name.qualified.c_str(), reference), name, namespaceUri);
}

pugi::xml_node InsertElementAfter(pugi::xml_node reference, std::string_view namespaceUri,
                                  std::string_view localName) {
  pugi::xml_node parent = reference.parent();
  const NewElementName name = NameAt(parent, namespaceUri, localName);
  return Declare(parent.insert_child_after(name.qualified.c_str(), reference), name, namespaceUri);
}

pugi::xml_node PrependCopy(pugi::xml_node parent, pugi::xml_node source) {
  pugi::xml_node copy = parent.prepend_copy(source);
  // Runs after the insertion because it looks up prefixes by climbing from the copy through its
  // new ancestors.
  RedeclareEscapingPrefixes(source, copy);
  return copy;
}

pugi::xml_node InsertCopyBefore(pugi::xml_node reference, pugi::xml_node source) {
  pugi::xml_node copy = reference.parent().insert_copy_before(source, reference);
  RedeclareEscapingPrefixes(source, copy);
  return copy;
}

// Matches come in document order. The running scope spares each element a climb to the top of the
// tree, which IsElement would need.
std::vector<pugi::xml_node> Descendants(pugi::xml_node root, std::string_view namespaceUri,
                                        std::string_view localName) {
  std::vector<pugi::xml_node> found;
  NamespaceScope scope;
  scope.EnterAncestorsOf(root);
  const auto enter = [&](pugi::xml_node node) {
    if (node.type() != pugi::node_element) return;
    scope.Enter(node);
    // The root is no match itself, but it is entered first because its declarations apply to
    // everything below it.
    if (node == root) return;
    const QualifiedName name = QualifiedName::Of(node.name());
    if (name.local == localName && scope.ElementNamespace(name.prefix) == namespaceUri) found.push_back(node);
  };
  const auto leave = [&](pugi::xml_node node) {
    if (node.type() == pugi::node_element) scope.Leave();
  };
  WalkSubtree(root, enter, leave);
  return found;
}

pugi::xml_node LastDescendant(pugi::xml_node root, std::string_view namespaceUri,
                              std::string_view localName) {
  // Reverse document order: a node's children from last to first, each
  // subtree before its own root, so a nested match comes before its ancestor.
  const auto deepestLast = [](pugi::xml_node node) {
    while (pugi::xml_node child = node.last_child()) node = child;
    return node;
  };
  // Without children there is nothing to search, and the loop below needs a real node to start
  // from.
  if (!root.last_child()) return {};
  // For a root with children a and d, where a holds b and c, the order is d, c, b, a. Reaching the
  // root ends the loop before it is tested.
  for (pugi::xml_node node = deepestLast(root.last_child()); node != root;) {
    if (IsElement(node, namespaceUri, localName)) return node;
    if (pugi::xml_node previous = node.previous_sibling()) {
      node = deepestLast(previous);
    } else {
      // The first child has been tested, so the whole subtree below the parent is done and the
      // parent is next.
      node = node.parent();
    }
  }
  return {};
}

}  // namespace marlune::core::xml
