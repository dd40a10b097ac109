/*
 * Cuts a style text at each ";" and each piece at its first ":", handing the visitor views into
 * the caller's text.
 */
#include "word/drawings/VmlStyleDeclarations.h"

#include <algorithm>

#include "core/text/WhiteSpace.h"

namespace marlune::word {

void ForEachVmlStyleDeclaration(
    std::string_view style, VmlStyleSplit split,
    const std::function<bool(std::string_view name, std::string_view value)>& visit) {
  // Reaching size() lets an empty last piece through; it has no colon and is passed over.
  for (std::size_t start = 0; start <= style.size();) {
    const std::size_t end = std::min(style.find(';', start), style.size());
    const std::string_view piece = style.substr(start, end - start);
    start = end + 1;
    const std::size_t colon = piece.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view name = piece.substr(0, colon);
    std::string_view value = piece.substr(colon + 1);
    // "a:b:c" is skipped here; without SingleColon its value is "b:c".
    if (split.SingleColon && value.find(':') != std::string_view::npos) continue;
    if (split.Trim) {
      name = core::text::TrimAsciiWhiteSpace(name);
      value = core::text::TrimAsciiWhiteSpace(value);
    }
    if (!visit(name, value)) return;
  }
}

}  // namespace marlune::word
