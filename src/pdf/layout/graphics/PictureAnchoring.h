#pragma once

#include <vector>

#include "pdf/layout/lines/LineWriting.h"
#include "pdf/layout/paragraphs/PictureAnchorState.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"
#include "pdf/model/canvas/PdfCanvasItems.h"
#include "pdf/model/text/PdfParagraphStyle.h"

namespace marlune::pdf {

// The page anchored pictures are placed on: in running content the page it
// is laid out for, else the one after the finished pages.
std::int32_t PicturePage(const LayoutContext& context);

// The picture's key in this pass: its source, the story being laid out (in
// running content with its page) and how often the source came before it,
// kept for the item once given.
const PictureAnchorKey& GetPictureAnchorKey(LayoutContext& context, const PdfCanvasAnchoredImageItem& item);

// Where the picture lands on the current page when its paragraph's top
// stands at paragraphTop (PDF y): a margin-relative x follows the page's own
// left margin, a paragraph-relative y counts from the paragraph's top.
PictureAnchorPlacement ResolvePictureAnchor(LayoutContext& context, const PdfCanvasAnchoredImageItem& item,
                                            double paragraphTop);

// Whether the canvas (none: no) holds an anchored picture among its items.
bool HasAnchoredPictures(const PdfCanvasBlock* canvas);
// Whether the style (none: no) anchors a canvas that holds one.
bool HasParagraphPictures(const PdfParagraphStyle* style);

// Makes the canvas's wrapped pictures known before the paragraph that
// carries it is wrapped, its top at paragraphTop; a picture without a wrap
// is painted where it lands and never recorded.
void RegisterParagraphPictures(LayoutContext& context, const PdfCanvasBlock* canvas, double paragraphTop);

// The placements of the current page and story that text still makes room
// for, those of a paragraph of running content moved to where the content
// starts now; whether there is any.
std::vector<PictureAnchorPlacement> CurrentPictureExclusions(const LayoutContext& context);
bool HasPictureExclusions(const LayoutContext& context);

// Makes the wrapped pictures of the waiting canvases known before the
// paragraph they are bound to is wrapped, its top at paragraphTop.
void RegisterPendingPictures(LayoutContext& context, double paragraphTop);

// Running content is drawn where it is measured, on the same page: a
// paragraph or heading of it being measured makes the wrapped pictures of
// its own canvas (none: no canvas) and of the canvases bound to it known,
// its top at paragraphTop, as it does when it is placed. A measured body
// block may yet move to another page: it makes them known as it is placed.
void RegisterMeasuredPictures(LayoutContext& context, const PdfCanvasBlock* own, double paragraphTop);

// The exclusions text keeps clear of on the current page: every known
// wrapped picture that text still makes room for and every floating table
// of the page, ordered by position. A square wrap on one side only is a
// NotSupportedError.
std::vector<TextExclusion> CurrentTextExclusions(const LayoutContext& context);

// The exclusions a block that cannot wrap its text keeps clear of on the
// current page: the wrapped pictures this pass already painted, and
// those standing at a fixed place on the page that the last pass painted
// from a later paragraph. A paragraph-relative picture anchored later is
// left out (it stands below the block and moves with it), and so is one
// that text no longer makes room for.
std::vector<TextExclusion> BlockingPictureExclusions(const LayoutContext& context);

}  // namespace marlune::pdf
