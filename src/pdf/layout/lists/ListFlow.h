#pragma once

#include <cstddef>

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/blocks/PdfListBlock.h"

namespace marlune::pdf {

inline constexpr const char* kListHeightMessage = "List height exceeds the available page content height.";
inline constexpr const char* kListLineHeightMessage =
    "List line height exceeds the available page content height.";
inline constexpr const char* kListFootnoteRoomMessage =
    "The list reference and first footnote fragment exceed the available page body height.";

// Places a list of the body flow: keep-together and keep-with-next on the
// whole list, then every item line by line across pages, its marker beside
// its first line in the marker column and its text at the text column.
// Leaves the cursor below the list's spacing after. next is the block that
// follows (null at the end of the flow). Content that fits no page is an
// ArgumentError with one of the messages above.
void RenderListFlowBlock(LayoutContext& context, const PdfListBlock& list, const PdfBlockList& blocks,
                         std::size_t index, const IPdfBlock* next);

// The first visual unit of a list, for the keep rules of the blocks before
// it: the whole list when it keeps together and fits a frame (or has no
// overflow behaviour), else its spacing before and first line.
double MeasureListFirstVisual(LayoutContext& context, const PdfListBlock& list, double width);

}  // namespace marlune::pdf
