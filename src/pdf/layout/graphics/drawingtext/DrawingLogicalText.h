#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

// Paints content that does not read as its text (glyphs set one by one,
// outlines, a group) inside a span whose actual text is the text, with an
// invisible anchor of the text at (x, y) before and after it; with a width
// and a size the anchors are spread over that width. On tagged output the
// span is a "Span" of the structure, registered under the current parent
// for the source, and carries its marked-content id. While the paint runs
// nothing it nests opens marked content or registers structure of its
// own. An empty text is marked as a layout artifact instead. A failing
// paint leaves the span open and passes its error on, the context's flags
// restored.
void RenderLogicalText(LayoutContext& context, std::u16string_view text, double x, double y,
                       const std::function<void()>& paint, double width = 0, double size = 0,
                       const void* source = nullptr);

// Whether the clusters ((text, start) pairs of a shaping) cover every unit
// of the text exactly: each non-empty cluster matches the text where it
// starts, and together they leave no gap.
bool HasCompleteLogicalCoverage(std::u16string_view text,
                                const std::vector<std::pair<std::u16string, std::int32_t>>& clusters);

}  // namespace marlune::pdf
