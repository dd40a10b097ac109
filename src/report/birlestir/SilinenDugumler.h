#pragma once

#include <pugixml.hpp>
#include <unordered_set>

namespace marlune::report {

// Removal during a walk over a snapshot of a part's rows or paragraphs.
// Removing an element frees it and everything below it, so a snapshot entry
// inside a removed subtree must not be touched again: the walk asks here
// first. Use one instance per snapshot, since freed nodes' addresses are
// reused for new ones.
class SilinenDugumler {
 public:
  void Kaldir(pugi::xml_node eleman);
  bool Silindi(pugi::xml_node eleman) const { return silinenler_.count(eleman.internal_object()) != 0; }

 private:
  std::unordered_set<const pugi::xml_node_struct*> silinenler_;
};

}  // namespace marlune::report
