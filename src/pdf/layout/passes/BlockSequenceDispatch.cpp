/*
 * Lays out a list of blocks in order by switching on each block's kind and calling its renderer;
 * page groups, breaks, bookmarks and spacers are handled here. The layout context carries the
 * shared state: the cursor, the open page, the option and section stacks, and a stack of sequence
 * frames that tells where the walk stands in each nested list. A nested call pushes its own frame,
 * and the look-ahead and closing-space walks read those frames to find what follows. Flow blocks
 * need an open page, so page groups and section markers are dealt with before one is ensured.
 */
#include <cmath>
#include <limits>
#include <string>

#include "core/Errors.h"
#include "pdf/layout/columns/ColumnFlowScope.h"
#include "pdf/layout/columns/MultiColumnFlow.h"
#include "pdf/layout/columns/RowFlow.h"
#include "pdf/layout/containers/ContainerFlow.h"
#include "pdf/layout/drawings/DrawingFlow.h"
#include "pdf/layout/forms/FormFieldFlow.h"
#include "pdf/layout/graphics/canvas/CanvasPainting.h"
#include "pdf/layout/headings/HeadingFlow.h"
#include "pdf/layout/images/ImageFlow.h"
#include "pdf/layout/lists/ListFlow.h"
#include "pdf/layout/notes/ContinuedFlow.h"
#include "pdf/layout/notes/FootnoteKeepChains.h"
#include "pdf/layout/notes/PageFootnotes.h"
#include "pdf/layout/paragraphs/ParagraphFlow.h"
#include "pdf/layout/paragraphs/TableOfContentsFlow.h"
#include "pdf/layout/passes/BlockSequence.h"
#include "pdf/layout/passes/BlockWalk.h"
#include "pdf/layout/passes/ClosingContainerSpace.h"
#include "pdf/layout/passes/FloatingBookmarks.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/passes/SemanticBlocks.h"
#include "pdf/layout/rules/HorizontalRuleFlow.h"
#include "pdf/layout/tables/floating/FloatingBlockAvoidance.h"
#include "pdf/layout/tables/floating/FloatingTables.h"
#include "pdf/layout/tables/flow/TableFlowBlock.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/blocks/PdfListBlock.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"
#include "pdf/model/images/ImageBlock.h"
#include "pdf/model/running/PdfTableOfContents.h"
#include "pdf/model/tables/RowBlock.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {
namespace {

// Limits both the spacer's height, counted in page heights, and the rounds of its loop. A frame
// can be much shorter than a page, so the height check alone would not bound the rounds.
constexpr int kSpacerPageTraversalBound = 1000;
constexpr const char* kSpacerBoundMessage = "PDF spacer exceeds the page traversal bound.";

// Pops the scope it pushed, also when an error passes.
class SequenceScopeGuard {
 public:
  SequenceScopeGuard(LayoutContext& context, const PdfBlockList& blocks, const IPdfBlock* owner)
      : context_(context) {
    // The frame keeps the list's address, not a copy: the list must outlive the scope, and
    // VisitFollowingKeepBlocks finds the frame by comparing that address.
    context_.sequenceFrames.push_back({&blocks, owner, 0});
  }
  // Removes the innermost frame, which is this one only as long as scopes close in the reverse
  // order of their opening.
  ~SequenceScopeGuard() { context_.sequenceFrames.pop_back(); }
  SequenceScopeGuard(const SequenceScopeGuard&) = delete;
  SequenceScopeGuard& operator=(const SequenceScopeGuard&) = delete;

 private:
  LayoutContext& context_;
};

// The flag is set after the page is opened so that it describes the new page. Inside columns it is
// false, so ProcessPageBlock does not take the page for one that leftover space opened.
void NewSpacerPage(LayoutContext& context) {
  NewPage(context);
  context.spacerOpenedPage = context.columnScope == nullptr;
}

// ProcessPageBlock leaves no current page behind, so the flow block after a group gets a fresh one
// here, with the restored options.
void EnsurePage(LayoutContext& context) {
  if (!context.currentPage) StartPage(context, context.pageOptions);
}

// Ends the current page, runs the group as a section with its own options and index, then puts the
// outer ones back. The options stack must already hold an outer entry, since its top is read again
// after the pop.
void ProcessPageBlock(LayoutContext& context, const PageBlock& group) {
  context.pendingFloatingBookmarks.clear();
  FlushPage(context, context.PageDirty() || CountCurrentPageNonContentObjects(context) > 0);
  // Options that a section marker queued for a continuation page must not reach the group's first
  // page. They are cleared again after the group, for the page that follows it.
  context.nextPageOptions = nullptr;
  const PdfCreateOptionsPtr& groupOptions = group.Options();
  PadSectionStart(context, *groupOptions);
  context.optionsStack.push_back(groupOptions);
  context.sectionIndexStack.push_back(context.sectionIndex);
  context.currentOptions = groupOptions;
  // Numbers come from a running counter: with the counter at 3 this group gets 3 and a group
  // nested in it 4, while the outer number returns from the stack at the end.
  context.sectionIndex = context.nextSectionIndex++;
  const std::optional<std::int32_t> savedSection = context.runningContentSection;
  // A leading section marker is applied ahead of StartPage, because ProcessBlocks reaches it only
  // once the first page is open. Without one the group starts with no section instead of
  // inheriting the outer one.
  const auto marker =
      group.Blocks().empty() ? nullptr : BlockAs<RunningContentSectionBlock>(group.Blocks().front());
  context.runningContentSection = marker ? std::optional<std::int32_t>(marker->SectionIndex()) : std::nullopt;
  context.currentPage.reset();
  StartPage(context, groupOptions);
  // The null owner makes the group a boundary: the keep look-ahead and the closing-space walk both
  // stop there, so nothing beyond the group counts as following its last block.
  ProcessBlocks(context, group.Blocks(), nullptr);
  context.pendingFloatingBookmarks.clear();
  FinishFootnoteContinuations(context);
  // Every group yields a page, but not one that only the space left over
  // from its last page opened: a paragraph's spacing or an empty line that
  // ran past the foot of the page brings no page of its own.
  // Such a page is kept, as any other, when something was painted on it.
  const bool spacerOpened =
      context.spacerOpenedPage && context.sectionPageCounts.contains(context.sectionIndex);
  // When sectionPageCounts has no entry for this section yet, true is passed even for a page that
  // a spacer opened.
  FlushPage(context, !spacerOpened);
  context.nextPageOptions = nullptr;
  context.optionsStack.pop_back();
  context.sectionIndex = context.sectionIndexStack.back();
  context.sectionIndexStack.pop_back();
  // Both fields are restored because EnsurePage starts the next page from pageOptions, while
  // measurements read currentOptions.
  context.currentOptions = context.pageOptions = context.optionsStack.back();
  context.currentPage.reset();
  context.runningContentSection = savedSection;
}

void ProcessPageBreak(LayoutContext& context, const PageBreakBlock& pageBreak) {
  context.pendingFloatingBookmarks.clear();
  // Canvases waiting for a block belong to the page the break ends (a
  // cover page's drawing), and they make it a page of its own.
  const bool canvases = !context.pendingCanvases.empty();
  PaintPendingCanvases(context, context.y);
  const ColumnFlowScope* columns = context.columnScope;
  const bool firstColumn = columns == nullptr || columns->ColumnIndex == 0;
  // An unforced break with nothing before it is dropped, so it leaves no empty page. In a later
  // column it still takes effect, even when the page has no body content.
  if (!pageBreak.Forced() && !canvases && !HasCurrentPageBodyContent(context) && firstColumn) return;
  if (columns == nullptr) {
    NewPageAfterFootnoteContinuations(context, pageBreak.Forced());
    return;
  }
  // Space alone can lower the cursor without leaving content, so the distance from the column's
  // top is tested as well; a rounding difference within the tolerance does not count as use.
  const bool columnUsed = context.y < columns->Top - kLayoutTolerance;
  AdvanceColumnFrame(
      context, true,
      pageBreak.Forced() || (!context.PageDirty() && (HasCurrentPageBodyContent(context) || columnUsed)));
}

// Refuses a break outside columns before any state changes. The false given to AdvanceColumnFrame
// sets it apart from a page break, which passes true.
void ProcessColumnBreak(LayoutContext& context) {
  if (context.columnScope == nullptr)
    throw core::InvalidOperationError("ColumnBreak can only be used inside a Columns block.");
  context.pendingFloatingBookmarks.clear();
  AdvanceColumnFrame(context, false, true);
}

// Whether the block found after a run of markers is placed by a renderer
// that records where it lands.
bool BindsBookmarks(const IPdfBlock& block) noexcept {
  switch (block.Kind()) {
    case PdfBlockKind::RichParagraph:
    case PdfBlockKind::Heading:
    case PdfBlockKind::Container:
    case PdfBlockKind::HorizontalRule:
    case PdfBlockKind::Table:
    case PdfBlockKind::Image:
    case PdfBlockKind::Shape:
    case PdfBlockKind::Drawing:
    case PdfBlockKind::CheckBox:
    case PdfBlockKind::TextField:
    case PdfBlockKind::ChoiceField:
    case PdfBlockKind::Row:
      return true;
    default:
      return IsListBlock(block);
  }
}

// Binds the bookmark to the next visual block when its renderer records its
// placement; otherwise the destination stands at the cursor. The end of a
// run of markers is looked up once per run.
void ProcessBookmark(LayoutContext& context, const BookmarkBlock& bookmark, const PdfBlockList& blocks,
                     std::size_t index, std::size_t& markerRunEnd) {
  // The caller keeps the end between calls. For bookmarks at 4, 5 and 6 before a paragraph at 7,
  // the first call scans to 7 and the next two reuse it; a scan for each would take quadratic time
  // on a long run.
  if (markerRunEnd <= index) {
    markerRunEnd = index + 1;
    while (markerRunEnd < blocks.size() && IsNonVisualFlowMarker(*blocks[markerRunEnd])) ++markerRunEnd;
  }
  // Beside floating tables the next block may land elsewhere than the
  // cursor, whatever its kind; a queued destination stands at the cursor
  // until it does.
  if (HasFloatingTables(context) || (markerRunEnd < blocks.size() && BindsBookmarks(*blocks[markerRunEnd]))) {
    QueueFloatingBookmark(context, bookmark.Name());
    return;
  }
  EnsurePage(context);
  PdfWriter::NamedDestination destination;
  destination.Name = bookmark.Name();
  destination.X = 0;
  destination.Y = context.y;
  destination.IsBookmark = true;
  context.currentPage->NamedDestinations.push_back(std::move(destination));
}

// The block after i, or past the end of a semantic group's list the first
// block that follows the group; null when none follows.
const IPdfBlock* NextBlock(const LayoutContext& context, const PdfBlockList& blocks, std::size_t i) {
  // A semantic group right after i is returned as it is, unopened. Past the end of the list the
  // walk enters groups, so there the result is a group's first child.
  if (i + 1 < blocks.size()) return blocks[i + 1].get();
  const IPdfBlock* next = nullptr;
  VisitFollowingKeepBlocks(context, blocks, i + 1, [&](const IPdfBlock& block) {
    next = &block;
    return false;
  });
  return next;
}

// Whether a spacer may skip whole pages here, counting each at this page's
// room: nothing stands on the page or waits to be placed where the spacer
// starts (a canvas, a bookmark), and nothing shortens or shares it (notes
// carried over from the page before, floating tables, behind-text paint).
bool IsPageUntouched(const LayoutContext& context) {
  return std::abs(context.y - context.frameTop) <= kLayoutTolerance && !context.PageDirty() &&
         CountCurrentPageNonContentObjects(context) == 0 && context.content.empty() &&
         context.openLayers.empty() && context.containerScopes.Empty() && context.pendingCanvases.empty() &&
         context.pendingFloatingBookmarks.empty() && context.behindTextContent.empty() &&
         !HasFloatingTables(context) && context.footnotes.PageFootnotes.empty();
}

}  // namespace

void ConsumeSpacer(LayoutContext& context, double height) {
  // Refuses an extreme or infinite height before any page is opened: with pages of 800 points the
  // limit is 800000 points.
  if (height / context.currentOptions->PageHeight().ToPoints() > kSpacerPageTraversalBound)
    throw core::InvalidDataError(kSpacerBoundMessage);
  for (int round = 0; height > kLayoutTolerance; ++round) {
    if (round >= kSpacerPageTraversalBound) throw core::InvalidDataError(kSpacerBoundMessage);
    // Taken anew in each round, since a new page or column brings its own cursor and footnote
    // room.
    double available = context.y - FootnoteBodyBottom(context);
    if (height <= available) {
      // Closing panels matter only to the last piece of the spacer. With 110 points available, 20
      // of closing space and a height of 100, the room drops to 90 and the other 10 points go to
      // the next frame.
      const double closing = GetClosingContainerSpace(context).Height;
      if (height + closing > available) available -= closing;
    }
    if (available <= kLayoutTolerance) {
      NewSpacerPage(context);
      continue;
    }
    if (height > available && context.columnScope == nullptr && IsPageUntouched(context)) {
      // The tolerance keeps an exact multiple from skipping its last page: 2100 points at 700 a
      // page give 2, and the remaining 700 fill the next page. A result of 3 would leave nothing
      // to place and still open a page.
      const double skipped = std::floor((height - kLayoutTolerance) / available);
      if (skipped >= 2) {
        // Checked before the conversion and the addition, so that the 64-bit page counter cannot
        // overflow.
        const std::int64_t room = std::numeric_limits<std::int64_t>::max() - context.generatedPageCount;
        if (skipped > static_cast<double>(room))
          throw core::InvalidDataError("PDF spacer traversed too many generated pages.");
        // One fewer is added because the current page is among the skipped ones and NewSpacerPage
        // ends it. For 2500 points at 700 a page, skipped is 3, the count grows by 2 here and 400
        // points remain.
        context.generatedPageCount += static_cast<std::int64_t>(skipped) - 1;
        height = std::max(0.0, height - skipped * available);
        NewSpacerPage(context);
        continue;
      }
    }
    // Recorded before the cursor moves, so that the placement is where this piece of the spacer
    // begins.
    RecordFlowPlacement(context, context.y);
    const double step = std::min(height, available);
    if (step > 0) RecordRunningContentSection(context);
    context.y -= step;
    // The negated comparison also fails for a NaN. It catches a step so small beside the height
    // that subtracting it changes nothing.
    if (!(height - step < height))
      throw core::InvalidDataError("PDF spacer could not make numerical progress.");
    height -= step;
    // A remainder within the tolerance is dropped, so rounding does not open another page.
    if (height > kLayoutTolerance) NewSpacerPage(context);
  }
}

void ProcessBlocks(LayoutContext& context, const PdfBlockList& blocks, const IPdfBlock* owner) {
  SequenceScopeGuard scope(context, blocks, owner);
  RegisterFootnoteSourceOrder(context, blocks);
  std::size_t markerRunEnd = 0;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    // Must be current before anything is rendered: the look-ahead and closing-space walks start at
    // Index + 1, and a stale value would make finished blocks look as if they still follow.
    context.sequenceFrames.back().Index = i;
    context.cancellation.ThrowIfCancellationRequested();
    const PdfBlockPtr& block = blocks[i];
    switch (block->Kind()) {
      case PdfBlockKind::Page:
        ProcessPageBlock(context, static_cast<const PageBlock&>(*block));
        continue;
      // Handled before EnsurePage, so a marker ahead of the first flow block is already in force
      // when its page starts. A marker without continuation options leaves those already queued in
      // place.
      case PdfBlockKind::RunningContentSection: {
        const auto& marker = static_cast<const RunningContentSectionBlock&>(*block);
        context.runningContentSection = marker.SectionIndex();
        if (marker.ContinuationOptions()) context.nextPageOptions = marker.ContinuationOptions();
        continue;
      }
      default:
        break;
    }
    EnsurePage(context);
    ReserveFootnoteKeepChain(context, blocks, i);
    AvoidFloatingContentBefore(context, *block);
    QueueAnchoredCanvas(context, *block);
    // Renderers that take the list, the index and NextBlock can look past their own block;
    // NextBlock lets the last block of a semantic group see what follows the group.
    switch (block->Kind()) {
      case PdfBlockKind::MultiColumn:
        RenderMultiColumnBlock(context, static_cast<const MultiColumnBlock&>(*block));
        break;
      case PdfBlockKind::Container:
        RenderContainerBlock(context, static_cast<const ContainerBlock&>(*block), blocks, i,
                             NextBlock(context, blocks, i));
        break;
      case PdfBlockKind::ColumnBreak:
        ProcessColumnBreak(context);
        break;
      case PdfBlockKind::PageBreak:
        ProcessPageBreak(context, static_cast<const PageBreakBlock&>(*block));
        break;
      case PdfBlockKind::Bookmark:
        ProcessBookmark(context, static_cast<const BookmarkBlock&>(*block), blocks, i, markerRunEnd);
        break;
      case PdfBlockKind::Spacer:
        ConsumeSpacer(context, static_cast<const SpacerBlock&>(*block).Height());
        break;
      case PdfBlockKind::RichParagraph:
        RenderRichParagraphFlowBlock(context, static_cast<const RichParagraphBlock&>(*block), blocks, i,
                                     NextBlock(context, blocks, i));
        break;
      case PdfBlockKind::Heading:
        RenderHeadingFlowBlock(context, static_cast<const HeadingBlock&>(*block), {}, blocks, i,
                               NextBlock(context, blocks, i));
        break;
      case PdfBlockKind::HorizontalRule:
        RenderHorizontalRuleFlowBlock(context, static_cast<const HorizontalRuleBlock&>(*block), blocks, i,
                                      NextBlock(context, blocks, i));
        break;
      case PdfBlockKind::Table:
        RenderTableFlowBlock(context, static_cast<const TableBlock&>(*block), NextBlock(context, blocks, i),
                             blocks, i);
        break;
      case PdfBlockKind::BulletList:
      case PdfBlockKind::NumberedList:
        RenderListFlowBlock(context, static_cast<const PdfListBlock&>(*block), blocks, i,
                            NextBlock(context, blocks, i));
        break;
      case PdfBlockKind::Image:
        RenderImageFlowBlock(context, static_cast<const ImageBlock&>(*block), blocks, i,
                             NextBlock(context, blocks, i));
        break;
      case PdfBlockKind::Shape:
        RenderShapeFlowBlock(context, static_cast<const ShapeBlock&>(*block), blocks, i,
                             NextBlock(context, blocks, i));
        break;
      case PdfBlockKind::Drawing:
        RenderDrawingFlowBlock(context, static_cast<const DrawingBlock&>(*block), blocks, i,
                               NextBlock(context, blocks, i));
        break;
      case PdfBlockKind::CheckBox:
      case PdfBlockKind::TextField:
      case PdfBlockKind::ChoiceField:
        RenderFormFieldBlock(context, *block,
                             {context.currentOptions->MarginLeft().ToPoints(), context.contentWidth});
        break;
      case PdfBlockKind::TableOfContents:
        RenderTableOfContentsBlock(context, static_cast<const TableOfContentsBlock&>(*block));
        break;
      case PdfBlockKind::ContinuedFlow:
        RenderContinuedFlow(context, static_cast<const ContinuedFlowBlock&>(*block));
        break;
      case PdfBlockKind::Row:
        RenderRowFlowBlock(context, static_cast<const RowBlock&>(*block));
        break;
      case PdfBlockKind::PdfCanvas:
        QueueCanvasBlock(context, static_cast<const PdfCanvasBlock&>(*block));
        break;
      case PdfBlockKind::Semantic:
        RenderSemanticBlock(context, static_cast<const SemanticBlock&>(*block));
        break;
      default:
        throw core::NotSupportedError("PDF flow does not support block type " +
                                      std::string(BlockClassName(block->Kind())) + ".");
    }
  }
}

}  // namespace marlune::pdf
