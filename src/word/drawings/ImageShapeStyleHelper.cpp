#include "word/drawings/ImageShapeStyleHelper.h"

#include <algorithm>
#include <string_view>

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"

namespace marlune::word::ImageShapeStyleHelper {

std::vector<std::pair<std::string, std::string>> GetStyle(pugi::xml_node shape) {
  if (!shape) throw core::ArgumentNullError("shape");
  const std::string_view style = shape.attribute("style").value();
  std::vector<std::pair<std::string, std::string>> declarations;
  for (std::size_t start = 0; start < style.size();) {
    const std::size_t end = std::min(style.find(';', start), style.size());
    const std::string_view piece = style.substr(start, end - start);
    start = end + 1;
    const std::size_t colon = piece.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view name = core::text::TrimAsciiWhiteSpace(piece.substr(0, colon));
    if (name.empty()) continue;
    const auto same = [&](const auto& declaration) { return declaration.first == name; };
    if (std::any_of(declarations.begin(), declarations.end(), same))
      throw core::ArgumentError("An item with the same key has already been added. Key: " +
                                std::string(name));
    declarations.emplace_back(name, core::text::TrimAsciiWhiteSpace(piece.substr(colon + 1)));
  }
  return declarations;
}

}  // namespace marlune::word::ImageShapeStyleHelper
