/*
 * Turns a shape's style attribute into an ordered list of owned name and value pairs:
 * ForEachVmlStyleDeclaration does the cutting and trimming, and the visitor here drops empty names
 * and refuses repeats.
 */
#include "word/drawings/ImageShapeStyleHelper.h"

#include <algorithm>
#include <string_view>

#include "core/Errors.h"
#include "word/drawings/VmlStyleDeclarations.h"

namespace marlune::word::ImageShapeStyleHelper {

std::vector<std::pair<std::string, std::string>> GetStyle(pugi::xml_node shape) {
  if (!shape) throw core::ArgumentNullError("shape");
  std::vector<std::pair<std::string, std::string>> declarations;
  ForEachVmlStyleDeclaration(
      shape.attribute("style").value(), {.Trim = true}, [&](std::string_view name, std::string_view value) {
        if (name.empty()) return true;
        const auto same = [&](const auto& declaration) { return declaration.first == name; };
        // Names compare byte for byte, so "Width" after "width" is a second entry, while
        // "width:1;width:2" throws at its second piece.
        if (std::any_of(declarations.begin(), declarations.end(), same))
          throw core::ArgumentError("An item with the same key has already been added. Key: " +
                                    std::string(name));
        declarations.emplace_back(name, value);
        return true;
      });
  return declarations;
}

}  // namespace marlune::word::ImageShapeStyleHelper
