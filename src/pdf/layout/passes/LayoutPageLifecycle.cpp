/*
 * Moves the layout from one page or column frame to the next and answers the questions about the
 * current frame that decide when to move. StartPage builds the current page and sets the cursor to
 * its top, FlushPage stores or drops it, and NewPage runs both between closing and reopening the
 * container scopes, unless an active Columns block takes the break. The state sits in the
 * LayoutContext, where y falls from frameTop towards the page's foot, so a smaller y is lower.
 * StartPage overwrites the current page without storing it, so a page worth keeping goes through
 * FlushPage first.
 */
#include "pdf/layout/passes/LayoutPageLifecycle.h"

#include <algorithm>
#include <utility>

#include "core/Errors.h"
#include "pdf/layout/columns/BalancedColumnHeight.h"
#include "pdf/layout/columns/ColumnFlowScope.h"
#include "pdf/layout/columns/MultiColumnFlow.h"
#include "pdf/layout/containers/ContainerFragments.h"
#include "pdf/layout/graphics/PictureAnchoring.h"
#include "pdf/layout/graphics/canvas/CanvasPainting.h"
#include "pdf/layout/graphics/paintchecks/FreeTextAnnotationDiagnostics.h"
#include "pdf/layout/notes/PageFootnotes.h"
#include "pdf/layout/paragraphs/PictureAnchorState.h"
#include "pdf/layout/passes/ContinuationFrameHeights.h"
#include "pdf/layout/passes/PageContentInsertions.h"
#include "pdf/layout/running/RunningContentLayout.h"
#include "pdf/layout/svg/SvgPageImages.h"
#include "pdf/model/PdfPageSize.h"

namespace marlune::pdf {
namespace {

// The stricter limit wins when both are set: 10 in the context and 5 in the options give 5. With
// neither set the result is empty and StartPage does not limit the count.
std::optional<std::int32_t> PageLimit(const LayoutContext& context, const PdfCreateOptions& options) {
  const std::optional<std::int32_t>& own = options.MaxGeneratedPages();
  if (context.maxGeneratedPages)
    return own ? std::min(*context.maxGeneratedPages, *own) : context.maxGeneratedPages;
  return own;
}

// An explicit start number applies to the first page of the document and to the first stored page
// of a section; other pages continue from the last stored one. After page 7 a new section starting
// at 1 gets 1, and one without a start number gets 8.
std::int32_t ResolveNextVisiblePageNumber(const LayoutContext& context, const PdfCreateOptions& options) {
  const bool sectionHasNoPage = !context.sectionPageCounts.contains(context.sectionIndex);
  if (context.pages.empty() || (sectionHasNoPage && options.HasExplicitPageNumberStart()))
    return options.HasExplicitPageNumberStart() ? options.PageNumberStart() : 1;
  return context.lastVisiblePageNumber + 1;
}

// The clone is made once per options object and reused for its later even pages, so margins
// changed on that object afterwards do not reach it.
PdfCreateOptionsPtr MirroredOptions(LayoutContext& context, const PdfCreateOptionsPtr& options) {
  auto [it, inserted] = context.mirroredOptions.try_emplace(options.get());
  if (inserted) {
    it->second = options->Clone();
    // Right and left trade places: margins of 72 left and 36 right become 36 left and 72 right.
    it->second->SetMargins(PdfPageMargins(options->MarginRight(), options->MarginTop(), options->MarginLeft(),
                                          options->MarginBottom()));
  }
  return it->second;
}

bool HoldsNonContentObjects(const LayoutContext& context) {
  return CountCurrentPageNonContentObjects(context) > 0;
}

}  // namespace

void StartPage(LayoutContext& context, PdfCreateOptionsPtr options) {
  if (context.runningContentMode) throw core::InvalidOperationError(kRunningContentPageMessage);
  // Pending options replace the argument once, but they also become pageOptions below, so the
  // pages after this one keep them.
  if (context.nextPageOptions) options = std::exchange(context.nextPageOptions, nullptr);
  options->Validate(false);
  // Tested before counting, so a limit of 3 lets three pages start and throws on the fourth. Pages
  // that FlushPage later drops have been counted too.
  if (const auto limit = PageLimit(context, *options); limit && context.generatedPageCount >= *limit)
    throw core::InvalidDataError(kGeneratedPageLimitMessage);
  ++context.generatedPageCount;
  context.pageOptions = options;
  context.visiblePageNumber = ResolveNextVisiblePageNumber(context, *options);
  // pageOptions keeps the unmirrored options and only currentOptions is mirrored, so the next page
  // decides afresh from its own number.
  context.currentOptions = options->MirrorMargins && context.visiblePageNumber % 2 == 0
                               ? MirroredOptions(context, options)
                               : options;
  const PdfCreateOptions& current = *context.currentOptions;
  context.contentWidth =
      current.PageWidth().ToPoints() - current.MarginLeft().ToPoints() - current.MarginRight().ToPoints();
  // Coordinates count from the page's foot: a height of 842 with a top margin of 72 puts frame top
  // and cursor at 770.
  context.frameTop = context.y = current.PageHeight().ToPoints() - current.MarginTop().ToPoints();

  PdfWriter::Page page;
  page.Options = context.currentOptions;
  page.SectionIndex = context.sectionIndex;
  page.RunningContentSection = context.runningContentSection;
  page.Cancellation = context.cancellation;
  if (context.runningContentSection) page.RunningContentSections.insert(*context.runningContentSection);
  context.currentPage = std::move(page);
  context.content.clear();
  context.contentInsertions.clear();
  context.behindTextContent.clear();
  context.SetPageDirty(false);
  context.pageHasBody = false;
  context.spacerOpenedPage = false;
  PrepareAndRenderRunningContents(context);
  StartPageFootnotes(context);
  // Taken after the running contents and footnotes are set up, so objects they put on the page are
  // not mistaken for body content in HasCurrentPageBodyContent.
  context.pageStartNonContentObjects = CountCurrentPageNonContentObjects(context);
  // FlushPage closes the open layers at the end of a page, so they are begun again in the new
  // page's content.
  for (const PdfWriter::OptionalContentLayer& layer : context.openLayers) BeginLayerContent(context, layer);
}

void BeginLayerContent(LayoutContext& context, const PdfWriter::OptionalContentLayer& layer) {
  if (!context.currentPage) return;
  std::vector<PdfWriter::OptionalContentLayer>& layers = context.currentPage->Layers;
  // The layer is listed once per page, but the operator below is written on each call and needs
  // its own EMC.
  if (std::find(layers.begin(), layers.end(), layer) == layers.end()) layers.push_back(layer);
  context.content.append("/OC /").append(layer.ResourceName).append(" BDC\n");
}

void FlushPage(LayoutContext& context, bool keepEmpty) {
  if (!context.currentPage) return;
  // Comes before the test below, so that whatever the notes add to the page counts when deciding
  // to keep it.
  FlushPageFootnotes(context);
  if (keepEmpty || context.PageDirty() || HoldsNonContentObjects(context)) {
    ReportFreeTextAnnotationDiagnostics(context, context.currentPage->FreeTextAnnotations);
    BindSvgPageImages(context);
    context.pictureAnchors->ReleaseReservations(PicturePage(context));
    PdfWriter::Page& page = *context.currentPage;
    // One EMC per open layer keeps the marked content balanced within this page. The list itself
    // stays as it is, because StartPage reads it to reopen the layers.
    for (std::size_t i = 0; i < context.openLayers.size(); ++i) context.content.append("EMC\n");
    PlaceBehindTextContent(context);
    page.Content =
        context.contentStore->Store(SplicePageContent(std::move(context.content), context.contentInsertions));
    context.startedSections.insert(page.SectionIndex);
    // Only stored pages are counted. The first count for a section ends its first page for
    // IsOnSectionFirstPage and its claim to an explicit start number.
    ++context.sectionPageCounts[page.SectionIndex];
    for (const std::int32_t section : page.RunningContentSections)
      ++context.runningSectionPageCounts[section];
    if (page.HasRunningContent()) context.flushedContextRunningContent = true;
    // The page is moved out here, so its fields have to be read above this line.
    context.pages.push_back(std::move(page));
    // Set only for stored pages: when a page numbered 5 is dropped, the next one gets 5 again.
    context.lastVisiblePageNumber = context.visiblePageNumber;
  }
  // Stored or dropped, the context ends without a page and with empty buffers. The content string
  // may have been moved from, so it is cleared before reuse.
  context.currentPage.reset();
  context.content.clear();
  context.contentInsertions.clear();
  context.behindTextContent.clear();
  context.SetPageDirty(false);
}

namespace {

// Puts the hint in force for one page start and the previous one back on
// every exit.
class FirstBodyHintScope {
 public:
  FirstBodyHintScope(LayoutContext& context, std::optional<RunningFirstBodyHint> hint)
      : context_(context), saved_(std::exchange(context.firstBodyHint, hint)) {}
  ~FirstBodyHintScope() { context_.firstBodyHint = saved_; }
  FirstBodyHintScope(const FirstBodyHintScope&) = delete;
  FirstBodyHintScope& operator=(const FirstBodyHintScope&) = delete;

 private:
  LayoutContext& context_;
  std::optional<RunningFirstBodyHint> saved_;
};

}  // namespace

void NewPage(LayoutContext& context, bool keepEmpty, bool skipColumns,
             std::optional<RunningFirstBodyHint> firstBodyHint) {
  context.cancellation.ThrowIfCancellationRequested();
  if (context.runningContentMode) throw core::InvalidOperationError(kRunningContentPageMessage);
  if (context.footnotes.PaintingFootnotes) throw core::InvalidOperationError(kFootnoteAreaPageMessage);
  // Stands before the column branch, so the hint also covers a page started by AdvanceColumnFrame.
  FirstBodyHintScope hint(context, firstBodyHint);
  if (context.columnScope != nullptr) {
    AdvanceColumnFrame(context, skipColumns, keepEmpty);
    return;
  }
  // The scopes close their fragments while the old page is still current; after the flush there
  // would be no page to hold them.
  PrepareActiveContainerScopesForPageBreak(context, 0, context.containerScopes.Size());
  if (keepEmpty) RecordRunningContentSection(context);
  // Evaluated after the scopes have closed, so anything they painted or attached keeps the page.
  FlushPage(context, keepEmpty || context.PageDirty() || HoldsNonContentObjects(context));
  // Passes pageOptions rather than currentOptions, since mirrored options would have their margins
  // swapped back on the next even page.
  StartPage(context, context.pageOptions);
  ResumeActiveContainerScopesOnNewPage(context, 0, context.containerScopes.Size());
}

void NewBlockFrame(LayoutContext& context, bool keepEmpty, bool skipColumns) {
  if (!context.sequenceFrames.empty()) {
    const BlockSequenceScope& sequence = context.sequenceFrames.back();
    // The innermost sequence is queued from the block now being laid out. An index at the end
    // means no block is left to balance.
    if (sequence.Index < sequence.Blocks->size())
      QueueColumnBalanceRemainder(context, (*sequence.Blocks)[sequence.Index], *sequence.Blocks,
                                  sequence.Index, false);
  }
  NewPage(context, keepEmpty, skipColumns);
}

// The first page of the document is never padded. Example: three stored pages and a group that
// must start odd test 4, which is even, so a blank fourth page is added and the group starts on
// the fifth.
void PadSectionStart(LayoutContext& context, const PdfCreateOptions& options) {
  if (!options.PageStartParity() || context.pages.empty()) return;
  // Widened to 64 bits so that adding 1 to the largest 32-bit page number cannot overflow.
  const std::int64_t tested = options.UsePageNumberForStartParity
                                  ? std::int64_t{context.lastVisiblePageNumber} + 1
                                  : static_cast<std::int64_t>(context.pages.size()) + 1;
  const bool wantsEven = *options.PageStartParity() == PdfPageParity::Even;
  if ((tested % 2 == 0) == wantsEven) return;
  const PdfCreateOptions& last = *context.pages.back().Options;
  // The blank takes over only the size and margins of the last stored page; its other settings are
  // the defaults. StartPage leaves these options in pageOptions, so the group that follows has to
  // bring its own.
  auto blank = std::make_shared<PdfCreateOptions>();
  blank->SetPageSize(PdfPageSize(last.PageWidth(), last.PageHeight()));
  blank->SetMargins(
      PdfPageMargins(last.MarginLeft(), last.MarginTop(), last.MarginRight(), last.MarginBottom()));
  StartPage(context, blank);
  FlushPage(context, true);
}

void RecordRunningContentSection(LayoutContext& context) {
  if (context.runningContentMode || !context.currentPage || !context.runningContentSection) return;
  PdfWriter::Page& page = *context.currentPage;
  // The first section recorded stays the page's own; later ones only join the set, which FlushPage
  // uses to count pages per running section.
  if (!page.RunningContentSection) page.RunningContentSection = context.runningContentSection;
  page.RunningContentSections.insert(*context.runningContentSection);
}

std::int32_t CountCurrentPageNonContentObjects(const LayoutContext& context) {
  return context.currentPage ? context.currentPage->NonContentObjectCount() : 0;
}

// Any one sign is enough: the body flag, a note, a cursor more than the tolerance below the frame
// top, or more annotations and destinations than the page started with.
bool HasCurrentPageBodyContent(const LayoutContext& context) {
  return context.pageHasBody || !context.footnotes.PageFootnotes.empty() ||
         context.y < context.frameTop - kLayoutTolerance ||
         CountCurrentPageNonContentObjects(context) > context.pageStartNonContentObjects;
}

bool PassIsKnownRejected(LayoutContext& context) {
  // Running content is laid out in a nested context that has no pages and
  // no earlier pass of its own: its page's pass decides.
  if (context.passKnownRejected || context.runningContentMode) return context.passKnownRejected;
  const bool keepsCurrent = context.currentPage && context.PageDirty();
  // A dirty current page is sure to be stored, so it counts already: four stored pages and a dirty
  // fifth give 5.
  const auto keptPages = static_cast<std::int64_t>(context.pages.size()) + (keepsCurrent ? 1 : 0);
  const bool contextRunning =
      context.flushedContextRunningContent || (keepsCurrent && context.currentPage->HasRunningContent());
  // Stored pages never go away within a pass, so once 5 pages stand against an assumed 4 the
  // counts cannot match again. The floor of 1 is the count the first pass assumes.
  const bool pageCountExceeded = contextRunning && keptPages > std::max(1, context.previousTotalPages);
  // RunLayoutPasses accepts a table of contents only against the destination pages of an earlier
  // pass, which the first pass does not have.
  const bool tableOfContentsUnsettled = context.hasTableOfContents && !context.previousPageNumbers;
  // PictureAnchorsEqual accepts a first pass only when it placed no anchored picture.
  const bool firstPassAnchors =
      !context.previousPageNumbers && context.pictureAnchors && !context.pictureAnchors->Current().empty();
  context.passKnownRejected = pageCountExceeded || tableOfContentsUnsettled || firstPassAnchors;
  return context.passKnownRejected;
}

double ResolveTopLevelSpacingBefore(const LayoutContext& context, double spacing) {
  return IsBelowFrameStart(context) ? spacing : 0;
}

bool IsOnSectionFirstPage(const LayoutContext& context) {
  // Notes and cells stand in frames of their own, whatever page they are on.
  if (context.outsideFloatingContent) return true;
  const std::int32_t section = context.currentPage ? context.currentPage->SectionIndex : context.sectionIndex;
  // The page being laid out is not counted until FlushPage stores it, so a missing entry means
  // that the section has no finished page yet.
  return !context.sectionPageCounts.contains(section);
}

double ResolveContainerSpacingBefore(const LayoutContext& context, const PdfPanelStyle& style) {
  const double spacing = style.SpacingBefore().ToPoints();
  return style.ForceSpacingBefore && IsOnSectionFirstPage(context)
             ? spacing
             : ResolveTopLevelSpacingBefore(context, spacing);
}

double ResolveColumnSpacingBefore(double used, double spacing) {
  return used > kLayoutTolerance ? spacing : 0;
}

double GetCurrentFramePageStartY(const LayoutContext& context) {
  const std::size_t from = context.columnScope != nullptr ? context.columnScope->ContainerDepth : 0;
  return context.frameTop - context.containerScopes.CurrentTopPaddingFrom(from);
}

bool IsBelowFrameStart(const LayoutContext& context) {
  return context.y < GetCurrentFramePageStartY(context) - kLayoutTolerance;
}

// Measures down to the bottom margin and leaves out the room reserved for notes, unlike
// FootnoteBodyBottom.
double GetFullPageContentHeight(const LayoutContext& context) {
  return GetCurrentFramePageStartY(context) - context.currentOptions->MarginBottom().ToPoints();
}

double FootnoteBodyBottom(const LayoutContext& context) {
  // The notes were measured to fit above the margin; while they are painted
  // a last line whose fit height reaches below its line box may use it.
  const FootnoteLayoutState& notes = context.footnotes;
  if (notes.PaintingFootnotes) return 0;
  // A bottom margin of 72 with 30 reserved for notes ends the body at 102.
  return context.currentOptions->MarginBottom().ToPoints() + notes.ReservedFootnoteHeight;
}

bool ShouldAdvanceForBlockHeight(const LayoutContext& context, double height) {
  // With the cursor at 300 and the body bottom at 102, a block of 198 still fits and one of 199
  // does not.
  if (height <= context.y - FootnoteBodyBottom(context) + kLayoutTolerance) return false;
  // Moving on helps when content above or notes take room from this frame. At the top of an
  // untouched full frame the block would meet the same height again, and breaking there could go
  // on without end.
  if (!context.footnotes.PageFootnotes.empty() || IsBelowFrameStart(context)) return true;
  if (!IsPartialPhysicalColumnFrame(context)) return false;
  const double continuation = GetMaximumBlockContinuationHeight(context);
  // A column that began below other content is the exception: the block moves if it fits the later
  // frames and those are taller than this one. With 400 here and 698 there, a block of 500 moves,
  // while one of 800 fits neither and stays.
  return height <= continuation + kLayoutTolerance &&
         continuation - kLayoutTolerance > GetFullPageContentHeight(context);
}

bool IsBalancedColumnFrame(const LayoutContext& context) {
  const ColumnFlowScope* scope = context.columnScope;
  return scope != nullptr && scope->ColumnHeight < scope->FullColumnHeight() - kLayoutTolerance;
}

bool IsPartialPhysicalColumnFrame(const LayoutContext& context) {
  const ColumnFlowScope* scope = context.columnScope;
  if (scope == nullptr) return false;
  // Adding back the paddings from the Columns block's depth leaves only those of the panels around
  // it. With a parent top of 770, 10 of padding outside and 5 inside, the physical top is 770 - 15
  // + 5 = 760; columns starting at 600 are then partial.
  const double physicalTop = scope->ParentFrameTop - context.containerScopes.CurrentTopPaddingFrom(0) +
                             context.containerScopes.CurrentTopPaddingFrom(scope->ContainerDepth);
  return scope->Top < physicalTop - kLayoutTolerance;
}

bool ReservesWholeKeepGroup(const LayoutContext& context) {
  return !IsBalancedColumnFrame(context) || IsPartialPhysicalColumnFrame(context);
}

}  // namespace marlune::pdf
