#pragma once

#include <functional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "core/drawing/svg/SvgComputedStyle.h"
#include "core/drawing/svg/SvgValues.h"

namespace marlune::core::drawing::svg {

// A run of text that starts at a known point (user units, on the
// baseline, before its anchor applies) and is drawn in one style: the
// style of the element that gave its first character.
struct SvgTextChunk {
  double X = 0;
  double Y = 0;
  SvgComputedStyle Style;
  std::u16string Text;
};

// The style of an element whose parent has the given style.
using SvgElementStyle =
    std::function<SvgComputedStyle(const SvgComputedStyle& parent, pugi::xml_node element)>;

// The chunks of a text element, its white space collapsed as browsers
// collapse it (xml:space="preserve" keeps every space, line breaks and
// tabs become spaces either way). A chunk begins at the text element and
// at each tspan with its own x; a position that follows text of an unknown
// width, per-character position or rotation lists, textLength, textPath
// and one line in two styles make it false with the refusal set, so the
// picture is drawn from its fallback.
bool CollectSvgTextChunks(pugi::xml_node text, const SvgComputedStyle& style, const SvgViewport& viewport,
                          const SvgElementStyle& elementStyle, std::vector<SvgTextChunk>& chunks,
                          std::string& refusal);

}  // namespace marlune::core::drawing::svg
