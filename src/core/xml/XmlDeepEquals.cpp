/*
 * Compares two subtrees node by node, resolving names through one NamespaceScope per tree so that
 * different prefixes for the same namespace can match. DeepEquals drives both walks in lockstep:
 * it enters the scopes, compares the two nodes with SameNode, then moves both sides by the same
 * kind of step. The first difference in content or shape ends the comparison.
 */
#include <cstring>

#include "core/xml/NamespaceScope.h"
#include "core/xml/QualifiedName.h"
#include "core/xml/XmlPart.h"

namespace marlune::core::xml {
namespace {

// Namespace declarations compare as written; other names by namespace and
// local name.
bool SameAttribute(pugi::xml_attribute a, const NamespaceScope& scopeA, pugi::xml_attribute b,
                   const NamespaceScope& scopeB) {
  if (std::strcmp(a.value(), b.value()) != 0) return false;
  const QualifiedName nameA = QualifiedName::Of(a.name());
  const QualifiedName nameB = QualifiedName::Of(b.name());
  // If just one of the two is a declaration, their written names differ, so this yields false as
  // well.
  if (IsNamespaceDeclaration(nameA) || IsNamespaceDeclaration(nameB))
    return std::strcmp(a.name(), b.name()) == 0;
  // An unprefixed attribute is in no namespace, whatever the default is, so it never matches a
  // prefixed one.
  if (nameA.local != nameB.local || nameA.prefix.empty() != nameB.prefix.empty()) return false;
  return nameA.prefix.empty() || scopeA.Find(nameA.prefix) == scopeB.Find(nameB.prefix);
}

// One node of each tree, with its scope already entered for elements.
bool SameNode(pugi::xml_node a, const NamespaceScope& scopeA, pugi::xml_node b,
              const NamespaceScope& scopeB) {
  if (a.type() != b.type()) return false;
  if (a.type() != pugi::node_element) {
    return std::strcmp(a.name(), b.name()) == 0 && std::strcmp(a.value(), b.value()) == 0;
  }
  const QualifiedName nameA = QualifiedName::Of(a.name());
  const QualifiedName nameB = QualifiedName::Of(b.name());
  // No default namespace in scope and an empty one count as the same here, because
  // ElementNamespace gives an empty view for both.
  if (nameA.local != nameB.local ||
      scopeA.ElementNamespace(nameA.prefix) != scopeB.ElementNamespace(nameB.prefix)) {
    return false;
  }
  // Attributes are paired by position, so the same attributes in another order make the elements
  // unequal.
  pugi::xml_attribute attributeA = a.first_attribute();
  pugi::xml_attribute attributeB = b.first_attribute();
  for (; attributeA && attributeB;
       attributeA = attributeA.next_attribute(), attributeB = attributeB.next_attribute()) {
    if (!SameAttribute(attributeA, scopeA, attributeB, scopeB)) return false;
  }
  // Both lists must end together; a leftover attribute on either side is a difference.
  return !attributeA && !attributeB;
}

void Enter(pugi::xml_node node, NamespaceScope& scope) {
  // Leave() must apply the same type test, or the scope's marks would no longer pair up.
  if (node.type() == pugi::node_element) scope.Enter(node);
}

void Leave(pugi::xml_node node, NamespaceScope& scope) {
  if (node.type() == pugi::node_element) scope.Leave();
}

}  // namespace

bool DeepEquals(pugi::xml_node a, pugi::xml_node b) {
  // Two null nodes are equal; a null node and a real one are not.
  if (!a || !b) return !a && !b;
  NamespaceScope scopeA;
  NamespaceScope scopeB;
  // Prefixes used inside a and b may be declared above them, so those bindings must be in place
  // before the first comparison.
  scopeA.EnterAncestorsOf(a);
  scopeB.EnterAncestorsOf(b);
  // Both trees are walked in step through their links, without recursion.
  pugi::xml_node x = a;
  pugi::xml_node y = b;
  while (true) {
    Enter(x, scopeA);
    Enter(y, scopeB);
    if (!SameNode(x, scopeA, y, scopeB)) return false;
    pugi::xml_node childX = x.first_child();
    pugi::xml_node childY = y.first_child();
    if (!childX != !childY) return false;
    if (childX) {
      x = childX;
      y = childY;
      continue;
    }
    while (true) {
      Leave(x, scopeA);
      Leave(y, scopeB);
      // Tested before the siblings are read, so nodes that follow a and b are not compared. The
      // walks are in step, so y is at b here.
      if (x == a) return true;
      pugi::xml_node nextX = x.next_sibling();
      pugi::xml_node nextY = y.next_sibling();
      if (!nextX != !nextY) return false;
      if (nextX) {
        x = nextX;
        y = nextY;
        break;
      }
      // The parents' children are done; the next pass leaves the parents' scopes.
      x = x.parent();
      y = y.parent();
    }
  }
}

}  // namespace marlune::core::xml
