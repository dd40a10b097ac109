#pragma once

#include <functional>
#include <string_view>

namespace marlune::word {

// How a VML style text is cut into its declarations. Readers differ: some
// take names and values as written, others trim them; some pass over a
// piece with more than one colon.
struct VmlStyleSplit {
  // Names and values lose the ASCII white space at their ends.
  bool Trim = false;
  // A piece holding a second ":" is passed over instead of keeping the
  // rest, colons included, as its value.
  bool SingleColon = false;
};

// Visits the declarations of a style text in order ("name:value" pieces
// between ";"); pieces without ":" are passed over. The visitor answers
// false to stop.
void ForEachVmlStyleDeclaration(
    std::string_view style, VmlStyleSplit split,
    const std::function<bool(std::string_view name, std::string_view value)>& visit);

}  // namespace marlune::word
