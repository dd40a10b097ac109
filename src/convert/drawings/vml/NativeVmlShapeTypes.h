#pragma once

#include <map>
#include <mutex>
#include <pugixml.hpp>
#include <string>

#include "convert/drawings/vml/NativeVmlValues.h"

namespace marlune::convert {

// The v:shapetype elements of the conversion's parts by id (ignoring
// ASCII case), each part indexed once on its first lookup, so that a part
// of many typed shapes is not searched again for every one of them.
class NativeVmlShapeTypeIndex {
 public:
  // The v:shapetype the shape's type "#id" names anywhere in its part, the
  // first in document order for an id given twice; null without one.
  pugi::xml_node Find(pugi::xml_node shape);

 private:
  std::mutex mutex_;
  // By the part's root element.
  std::map<pugi::xml_node, std::map<std::string, pugi::xml_node, NativeVmlNameLess>> parts_;
};

}  // namespace marlune::convert
