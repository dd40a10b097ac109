#pragma once

#include <cstddef>

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {

inline constexpr const char* kParagraphHeightMessage =
    "Paragraph height exceeds the available page content height.";
inline constexpr const char* kParagraphLineHeightMessage =
    "Paragraph line height exceeds the available page content height.";
inline constexpr const char* kParagraphFootnoteRoomMessage =
    "The paragraph reference and first footnote fragment exceed the available page body height.";

// Places a paragraph of the body flow: wraps its runs for the text frame,
// applies keep-with-next and keep-together, then places its lines slice by
// slice, one slice per page, under widow and orphan control, and paints
// every slice. Leaves the cursor below the paragraph and its spacing after.
// next is the block that follows (null at the end of the flow). Content that
// fits no page is an ArgumentError with one of the messages above.
void RenderRichParagraphFlowBlock(LayoutContext& context, const RichParagraphBlock& block,
                                  const PdfBlockList& blocks, std::size_t index, const IPdfBlock* next);

}  // namespace marlune::pdf
