#pragma once

#include <cstddef>
#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

namespace marlune::core::xml {

// The prefix bindings in force during a walk of a tree: Enter() as the walk
// enters an element, Leave() as it leaves it. The views point into the tree,
// which must not change while the scope is in use.
class NamespaceScope {
 public:
  // Binds the declarations of node's ancestors, outermost first, for a walk
  // that starts inside a tree.
  void EnterAncestorsOf(pugi::xml_node node);
  void Enter(pugi::xml_node element);
  void Leave();

  // The namespace bound to prefix ("" for the default namespace); xml and
  // xmlns are bound from the start. None when nothing binds it.
  std::optional<std::string_view> Find(std::string_view prefix) const;
  // The namespace of an element name with that prefix; none for an undeclared prefix.
  std::optional<std::string_view> ElementNamespace(std::string_view prefix) const;

 private:
  struct Binding {
    std::string_view prefix;
    std::string_view uri;
  };
  std::vector<Binding> bindings_;
  std::vector<std::size_t> marks_;
};

}  // namespace marlune::core::xml
