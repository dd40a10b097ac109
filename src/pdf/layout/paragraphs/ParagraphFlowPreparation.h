#pragma once

#include <memory>
#include <vector>

#include "pdf/layout/breaking/RichRunLineBreaker.h"
#include "pdf/layout/lines/LineWriting.h"
#include "pdf/layout/paragraphs/ParagraphStyleResolution.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {

// The block's own style, else the options' default paragraph style; null
// when neither is set.
const PdfParagraphStyle* EffectiveParagraphStyle(const LayoutContext& context,
                                                 const RichParagraphBlock& block);

// The sizes a paragraph is laid out with (points).
struct ParagraphFlowMetrics {
  const PdfParagraphStyle* Style = nullptr;
  double FontSize = 0;
  double Leading = 0;
  double SpacingBefore = 0;
  double SpacingAfter = 0;
};
ParagraphFlowMetrics PrepareParagraphFlowMetrics(const LayoutContext& context,
                                                 const RichParagraphBlock& block);

// The metrics' spacing before where the paragraph stands now: given below
// other content; at a frame top only when the style keeps it there and the
// frame is the first column of its section's first body page.
double ResolveParagraphSpacingBefore(const LayoutContext& context, const ParagraphFlowMetrics& metrics);

// The block's runs wrapped for the text frame with the metrics' style, the
// first line at its own origin and width. Wraps are kept for the pass, so
// measuring a keep chain and placing its blocks wrap each block once per
// frame geometry.
std::shared_ptr<const RichWrapResult> WrapParagraphForFrame(LayoutContext& context,
                                                            const RichParagraphBlock& block,
                                                            const ParagraphFlowMetrics& metrics,
                                                            const ParagraphTextFrame& frame);

// The block's runs wrapped in rows around the exclusions, the first row's
// top at top (PDF y); each row takes the free intervals that
// ResolveTextRowFrame leaves it. Kept for the pass with the exclusions,
// the page and the top (both from the story's origin in running content),
// so that measuring a paragraph and placing it there wrap it once.
std::shared_ptr<const RichWrapResult> WrapParagraphAroundExclusions(
    LayoutContext& context, const RichParagraphBlock& block, const ParagraphFlowMetrics& metrics,
    const ParagraphTextFrame& frame, const std::vector<TextExclusion>& exclusions, double top);

// The block's runs wrapped for a first line at top: around the wrapped
// pictures and floating tables of the current page, else plainly for the
// frame. The wrapped pictures of the canvas (none: no canvas) hang from top
// and are made known first, so that the paragraph wraps around its own.
std::shared_ptr<const RichWrapResult> WrapPictureText(LayoutContext& context, const RichParagraphBlock& block,
                                                      const ParagraphFlowMetrics& metrics,
                                                      const ParagraphTextFrame& frame,
                                                      const PdfCanvasBlock* canvas, double top);
// WrapPictureText in the block's text frame within the frame of the width
// at frameX, with the block's metrics and its style's anchored canvas.
std::shared_ptr<const RichWrapResult> WrapPictureParagraph(LayoutContext& context,
                                                           const RichParagraphBlock& block, double top,
                                                           double frameX, double frameWidth);

// Drops the block's kept wraps once it is placed: nothing later asks for them.
void ForgetParagraphWraps(LayoutContext& context, const RichParagraphBlock& block);
// As ForgetParagraphWraps, but the block's plain wraps go to the wraps kept
// for the next pass, where the context has them.
void KeepParagraphWrapsForNextPass(LayoutContext& context, const RichParagraphBlock& block);

}  // namespace marlune::pdf
