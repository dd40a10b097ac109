/*
 * Lays out one story from the cursor over as many pages as it takes. RenderContinuedFlow prepares
 * the body, both separators and the notice once, then loops: it measures the room on the page,
 * fits a fragment, paints it with its separator and notice, and starts a new page until the last
 * unit is placed. The unit index and the table cursor carry the position from one page to the
 * next, while the context's y carries the position on the page.
 */
#include "pdf/layout/notes/ContinuedFlow.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>

#include "core/Errors.h"
#include "pdf/layout/notes/FootnoteFragments.h"
#include "pdf/layout/notes/FootnotePainting.h"
#include "pdf/layout/notes/FootnoteUnits.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/running/RunningContentLayout.h"
#include "pdf/layout/tables/floating/FloatingTables.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/PdfBlocks.h"

namespace marlune::pdf {
namespace {

// While a fragment is painted its whole blocks may reach as low as it was
// fitted (a continuation may use part of the bottom margin), and nothing
// they hold may start a page; the switch comes back on every exit.
class ContinuedPaintScope {
 public:
  // The previous value is kept rather than assumed false, so a scope opened inside another leaves
  // the switch on when it ends.
  explicit ContinuedPaintScope(LayoutContext& context)
      : context_(context), painting_(std::exchange(context.footnotes.PaintingFootnotes, true)) {}
  ~ContinuedPaintScope() { context_.footnotes.PaintingFootnotes = painting_; }
  ContinuedPaintScope(const ContinuedPaintScope&) = delete;
  ContinuedPaintScope& operator=(const ContinuedPaintScope&) = delete;

 private:
  LayoutContext& context_;
  bool painting_;
};

void PaintWhole(LayoutContext& context, const FootnoteStory& story, double& y) {
  PaintFootnoteUnits(context, story, 0, story.Units.size(), y, kNoteAreaStructure);
}

}  // namespace

// What is recorded for the current page, its base options and running context, takes precedence
// over the current options and a freshly computed context.
bool HasSelectedContinuedFlowFooter(const LayoutContext& context) {
  const PdfCreateOptions& options =
      context.pageBaseOptions ? *context.pageBaseOptions : *context.currentOptions;
  const PdfRunningContentContext page = context.currentPage && context.currentPage->RunningPageContext
                                            ? *context.currentPage->RunningPageContext
                                            : GetRunningPageContext(context);
  const std::int32_t variantPage =
      options.GetHeaderFooterVariantPageNumber(page.VariantPageNumber, page.PageNumber);
  return options.GetRunningContentForPage(variantPage, false) != nullptr;
}

void RenderContinuedFlow(LayoutContext& context, const ContinuedFlowBlock& block) {
  // Tested before anything is prepared or painted, so a refused story leaves the page as it was.
  if (context.runningContentMode || context.columnScope != nullptr || !context.containerScopes.Empty() ||
      HasFloatingTables(context))
    throw core::NotSupportedError(kContinuedFlowScopeMessage);
  const PdfCreateOptions* options = context.currentOptions.get();
  PdfDocument::ValidateFootnoteBlocks(block.Blocks(), options, true);
  for (const PdfBlockList* decoration :
       {&block.Separator(), &block.ContinuationSeparator(), &block.ContinuationNotice()})
    PdfDocument::ValidateFootnoteBlocks(*decoration, options, false);

  FootnoteStory body = PrepareFootnoteUnits(context, block.Blocks());
  // Comes after the validation, so the separators and the notice are checked even when the story
  // is empty.
  if (body.Units.empty()) return;
  const FootnoteStory separator = PrepareFootnoteUnits(context, block.Separator());
  const FootnoteStory continuationSeparator = PrepareFootnoteUnits(context, block.ContinuationSeparator());
  const FootnoteStory notice = PrepareFootnoteUnits(context, block.ContinuationNotice());
  const double noticeHeight = notice.Height();
  const bool noticeAlways = block.AlwaysReserveContinuationNotice();

  std::size_t start = 0;
  std::shared_ptr<const TableFlowCursor> table;
  bool first = true;
  std::optional<double> writtenMaximum;
  while (true) {
    context.cancellation.ThrowIfCancellationRequested();
    const FootnoteStory& decoration = first ? separator : continuationSeparator;
    const double decorationHeight = decoration.Height();
    const double bodyBottom = FootnoteBodyBottom(context);
    // On later pages the body may move down by up to the separator's height, provided no notice,
    // footnote or footer needs the space below. The bottom margin caps it: a separator of 12 over
    // a margin of 40 gives 12, over a margin of 5 gives 5.
    double allowance = 0;
    if (!first && block.SeparatorMayUseBottomMargin() && notice.Units.empty() &&
        context.footnotes.PageFootnotes.empty() && !HasSelectedContinuedFlowFooter(context))
      allowance = std::min(decorationHeight, std::max(0.0, bodyBottom));
    const double room = context.y - bodyBottom - decorationHeight + allowance;

    // A kept paragraph stays whole while an otherwise empty frame holds it.
    const double maximum =
        GetCurrentFramePageStartY(context) - bodyBottom - decorationHeight + allowance - noticeHeight;
    // The limit depends on which separator is used and on the allowance, so it can change between
    // pages. The units must have it before fitting, which reads it to decide whether paragraphs
    // and keep ranges stay whole. The empty optional forces the first write.
    if (writtenMaximum != maximum) {
      for (FootnoteUnit& unit : body.Units) unit.MaxHeight = maximum;
      writtenMaximum = maximum;
    }

    std::optional<NoteFlowFragment> fragment =
        FitNoteFlowUnits(context, body, false, true, room - (noticeAlways ? noticeHeight : 0), table, start);
    // The first attempt assumes the story ends here and needs no notice. If it goes on, the notice
    // needs its place: with a room of 100 and a notice of 10 the body is fitted again in 90.
    if (fragment && fragment->NextStart() < body.Units.size() && !noticeAlways && noticeHeight > 0)
      fragment = FitNoteFlowUnits(context, body, false, true, room - noticeHeight, table, start);

    if (fragment) {
      const bool continues = fragment->NextStart() < body.Units.size();
      double y = context.y;
      {
        // The inner block ends this scope before NewPage is reached, which must run with the
        // switch restored.
        ContinuedPaintScope scope(context);
        PaintWhole(context, decoration, y);
        PaintFootnoteFragment(context, body, *fragment, y, kNoteAreaStructure);
        if (continues) PaintWhole(context, notice, y);
      }
      context.y = y;
      if (!continues) return;
      start = fragment->NextStart();
      table = fragment->NextTable;
      // Nothing fits although the frame is still unused, so another page would offer no more and
      // the loop would not end. Lower on the page, or above footnotes, a new page can help; the
      // position and the separator choice then stay unchanged.
      first = false;
    } else if (context.y >= GetCurrentFramePageStartY(context) - kLayoutTolerance &&
               context.footnotes.PageFootnotes.empty()) {
      throw core::ArgumentError(kContinuedFlowRoomMessage);
    }
    NewPage(context);
  }
}

}  // namespace marlune::pdf
