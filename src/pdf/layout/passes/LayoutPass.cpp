/*
 * Runs a block list through one layout pass: places the blocks, paints the canvases still pending,
 * flushes the last page and moves the pages and style flags into the result.
 */
#include "pdf/layout/passes/LayoutPass.h"

#include "pdf/layout/graphics/canvas/CanvasPainting.h"
#include "pdf/layout/notes/PageFootnotes.h"
#include "pdf/layout/passes/BlockSequence.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"

namespace marlune::pdf {

PdfWriter::LayoutResult Layout(LayoutContext& context, const PdfBlockList& blocks) {
  try {
    context.cancellation.ThrowIfCancellationRequested();
    ProcessBlocks(context, blocks, nullptr);
    // Canvases after the last block stand where the flow ended.
    PaintPendingCanvases(context, context.y);
    context.cancellation.ThrowIfCancellationRequested();
    bool keep = false;
    // A document whose blocks stored no page still gets one when it has running content, even if
    // the body is empty. Otherwise the last page is kept only for painted content, annotations or
    // destinations.
    if (context.pages.empty() && context.pageOptions->HasAnyRunningContent()) {
      if (!context.currentPage) StartPage(context, context.pageOptions);
      keep = true;
    } else {
      keep = context.PageDirty() || CountCurrentPageNonContentObjects(context) > 0;
    }
    FlushPage(context, keep);
    // Runs before the pages are moved out, while the context still holds them.
    FinishFootnoteContinuations(context);

    PdfWriter::LayoutResult result;
    result.ContentStore = context.contentStore;
    result.Pages = std::move(context.pages);
    result.UsesBold = context.usesBold;
    result.UsesItalic = context.usesItalic;
    result.UsesBoldItalic = context.usesBoldItalic;
    result.HasTableOfContents = context.hasTableOfContents;
    context.resultTaken = true;
    return result;
  } catch (...) {
    context.Dispose();
    throw;
  }
}

}  // namespace marlune::pdf
