/*
 * Fits a page's header and footer around its body and paints them into the page.
 * PrepareAndRenderRunningContents drives it: the blocks are made and measured, the body's top and
 * bottom edges follow from their heights, and content that allows a fallback may be dropped where
 * it leaves too little room. The body's options and cursor are then set, and what was kept is
 * drawn. Measuring and drawing each run in a nested layout context that borrows the page record
 * and caches of the outer one, so the outer context has no page of its own while a nested pass
 * runs.
 */
#include "pdf/layout/running/RunningContentLayout.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "core/Errors.h"
#include "pdf/layout/graphics/PictureAnchoring.h"
#include "pdf/layout/paragraphs/KeptParagraphWraps.h"
#include "pdf/layout/paragraphs/ParagraphMeasurement.h"
#include "pdf/layout/passes/BlockSequence.h"
#include "pdf/layout/passes/BlockWalk.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/passes/MeasurementCursorScope.h"
#include "pdf/layout/passes/PageContentInsertions.h"
#include "pdf/layout/running/RunningContentImageAssets.h"
#include "pdf/layout/running/RunningFrameAdmission.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/text/PdfTextEncodingPreflight.h"
#include "pdf/model/text/RichParagraphBlock.h"
#include "pdf/writer/content/PdfNumberFormatter.h"

namespace marlune::pdf {
namespace {

// Fits is false when content that allows a fallback cannot be laid out, and the caller then leaves
// it out. PaintsOutsideHeight makes the drawing step open its frame down to the page's bottom
// edge, and has the content drawn even when its height is zero.
struct RunningMeasure {
  bool Fits = true;
  double Height = 0;
  bool PaintsOutsideHeight = false;
};

// What the page's first body block asks for. A height of zero stands for a page with nothing to
// fit, such as one that ends at once with a page break. OverlapHeight is set for a paragraph that
// may run over the footer, and empty for other blocks.
struct FirstBody {
  double Height = 0;
  bool ImportedOverflow = false;
  std::optional<double> OverlapHeight;
};

core::OfficeLength ToLength(double points) {
  return core::OfficeLength::FromPoints(points);
}

// The nested pass borrows the outer page record for as long as it lays out
// and gives it back on every exit, so the outer pass stays intact when the
// running content fails.
class BorrowedPage {
 public:
  BorrowedPage(LayoutContext& outer, LayoutContext& nested) : outer_(outer), nested_(nested) {
    nested_.currentPage = std::move(outer_.currentPage);
    outer_.currentPage.reset();
  }
  ~BorrowedPage() {
    outer_.currentPage = std::move(nested_.currentPage);
    nested_.currentPage.reset();
  }
  BorrowedPage(const BorrowedPage&) = delete;
  BorrowedPage& operator=(const BorrowedPage&) = delete;

 private:
  LayoutContext& outer_;
  LayoutContext& nested_;
};

// The nested pass works with the caches the content's earlier pages of
// this pass filled while it showed the same blocks (a header table is
// prepared once, not on every page) and hands them back; new blocks start
// them afresh.
class BorrowedRunningMemo {
 public:
  BorrowedRunningMemo(LayoutContext& outer, LayoutContext& nested, const PdfRunningContent& content,
                      bool drawing, const PdfBlockList& blocks)
      : memo_(outer.runningLayoutMemos[{&content, drawing}]), nested_(nested) {
    // Measuring and drawing have separate entries, as the drawing flag is part of the key, so
    // neither takes over wraps made in the other's frame. The table widths are one shared object
    // made here, which is why the destructor hands back the other three caches and not this one.
    if (memo_.Blocks != blocks)
      memo_ = RunningLayoutMemo{blocks, nullptr, nullptr, nullptr, std::make_shared<FramedTableWidths>()};
    nested_.paragraphWraps = memo_.ParagraphWraps;
    nested_.tableGeometryMemo = memo_.TableGeometry;
    nested_.listLayouts = memo_.ListLayouts;
    nested_.framedTableWidths = memo_.TableWidths;
  }
  ~BorrowedRunningMemo() {
    memo_.ParagraphWraps = std::move(nested_.paragraphWraps);
    memo_.TableGeometry = std::move(nested_.tableGeometryMemo);
    memo_.ListLayouts = std::move(nested_.listLayouts);
  }
  BorrowedRunningMemo(const BorrowedRunningMemo&) = delete;
  BorrowedRunningMemo& operator=(const BorrowedRunningMemo&) = delete;

 private:
  RunningLayoutMemo& memo_;
  LayoutContext& nested_;
};

// The nested pass takes a page total of 1 whatever the document's real count is. Content that
// shows page totals gets them from the page context given to its materializer, not from here.
LayoutContextInputs NestedInputs(const LayoutContext& outer, const PdfCreateOptionsPtr& frame) {
  LayoutContextInputs inputs;
  inputs.Options = frame;
  inputs.Cancellation = outer.cancellation;
  inputs.PictureAnchors = outer.pictureAnchors;
  inputs.PatternAnnotationBudget = outer.patternAnnotationBudget;
  inputs.SvgForms = outer.svgForms;
  inputs.ContentStore = outer.contentStore;
  inputs.PreviousTotalPages = 1;
  inputs.RunningContentMode = true;
  return inputs;
}

void PlaceNestedFrame(LayoutContext& nested, const LayoutContext& outer, double top, bool header) {
  nested.runningArtifactSubtype = header ? "Header" : "Footer";
  // The header's and the footer's pictures wrap their own text on the page
  // being laid out, hanging from where the frame starts on it.
  nested.story = header ? u"Header" : u"Footer";
  nested.runningPage = PicturePage(outer);
  nested.runningStoryOrigin = top;
  nested.contentWidth = outer.contentWidth;
  // The cursor starts exactly at the frame top. Measuring passes the full height available as the
  // top and drawing passes the real position, so both begin from the same state at the top of a
  // frame.
  nested.frameTop = nested.y = top;
  nested.visiblePageNumber = outer.visiblePageNumber;
  nested.lastVisiblePageNumber = outer.lastVisiblePageNumber;
  nested.runningContentSection = outer.runningContentSection;
  nested.sectionIndex = outer.sectionIndex;
  nested.passKnownRejected = outer.passKnownRejected;
}

// The document's text preflight ran before any page was laid out: a header
// or footer made page by page has its text checked as it is made, and text
// no font writes stops the save as it does in the body.
void CheckRunningContentText(LayoutContext& context, const PdfBlockList& blocks, bool header,
                             const PdfRunningContentContext& page) {
  PdfBlockList& checked = header ? context.runningHeaderTextChecked : context.runningFooterTextChecked;
  // Header and footer each remember the last list that passed, so blocks repeated from page to
  // page are analysed once. The list is recorded after the check succeeds; one with findings is
  // not remembered as checked.
  if (blocks == checked) return;
  std::vector<PdfTextEncodingDiagnostic> found = AnalyzeRunningContentTextEncoding(
      blocks, *context.currentOptions, header, page.PhysicalPageNumber, context.cancellation);
  if (!found.empty()) {
    const auto shared = std::make_shared<const std::vector<PdfTextEncodingDiagnostic>>(std::move(found));
    // The findings are put on the options before the throw, and the exception shares the same
    // list, so a caller can read them from either place.
    context.options->AddTextDiagnostics(shared);
    throw PdfTextEncodingPreflightException(shared);
  }
  checked = blocks;
}

PdfBlockList MaterializeRunningContent(LayoutContext& context, const PdfRunningContent& content,
                                       const PdfRunningContentContext& page, bool header) {
  context.cancellation.ThrowIfCancellationRequested();
  std::optional<PdfBlockList> blocks = content.Materialize()(page);
  // No list at all is an error, while an empty list is a valid result: it measures as height zero
  // and leaves the page's margin alone unless the content reserves its distance.
  if (!blocks) throw core::InvalidOperationError(kRunningMaterializeNullMessage);
  CheckRunningContentText(context, *blocks, header, page);
  return std::move(*blocks);
}

RunningMeasure MeasureRunningContent(LayoutContext& context, const PdfCreateOptionsPtr& options,
                                     const PdfRunningContent& content, const PdfBlockList& blocks,
                                     bool header) {
  if (blocks.empty()) return {};
  const bool fallback = content.AllowTextFallback();
  // The room reaches from the content's distance to the opposite page edge: on a page 842 high
  // with a distance of 36 it is 806. The limit is the same for a header and a footer; whether the
  // body still has room is decided later, when both heights are known.
  const double available = options->PageHeight().ToPoints() - content.DistanceFromEdge();
  if (available <= 0) {
    if (fallback) return {false, 0, false};
    throw core::InvalidOperationError(kRunningOutsidePageMessage);
  }
  const PdfCreateOptionsPtr frame = GetRunningFrameOptions(context, options, content.DistanceFromEdge(), 0);
  LayoutContext nested(NestedInputs(context, frame));
  PlaceNestedFrame(nested, context, available, header);
  BorrowedPage borrowed(context, nested);
  const BorrowedRunningMemo memo(context, nested, content, false, blocks);
  const MeasuredHeight measured =
      MeasureBlockSequence(nested, std::nullopt, 0, frame->DefaultFontSize().ToPoints(), context.contentWidth,
                           frame->MarginLeft().ToPoints(), blocks);
  // Read after the measurement, which sets it on the nested context, and passed on with the
  // failing results too.
  const bool paintsOutside = nested.measured;
  if (!measured.Measurable) {
    if (fallback) return {false, 0, paintsOutside};
    throw core::NotSupportedError(kRunningUnboundedMessage);
  }
  if (measured.Height > available + kLayoutTolerance) {
    if (fallback) return {false, 0, paintsOutside};
    throw core::InvalidOperationError(kRunningTooTallMessage);
  }
  return {true, measured.Height, paintsOutside};
}

void RenderRunningContent(LayoutContext& context, const PdfCreateOptionsPtr& options,
                          const PdfRunningContent& content, const PdfBlockList& blocks, double top,
                          const RunningMeasure& measure, bool header) {
  // The frame ends where the measured height ends. A header with its top at 806 and a height of 30
  // gets a bottom margin of 776 less the tolerance, so content that grew since it was measured
  // meets the frame's end instead of running into the body.
  const double bottom =
      measure.PaintsOutsideHeight ? 0 : std::max(0.0, top - measure.Height - kLayoutTolerance);
  const double pageHeight = options->PageHeight().ToPoints();
  const PdfCreateOptionsPtr frame = GetRunningFrameOptions(context, options, pageHeight - top, bottom);
  LayoutContext nested(NestedInputs(context, frame));
  PlaceNestedFrame(nested, context, top, header);
  {
    BorrowedPage borrowed(context, nested);
    const BorrowedRunningMemo memo(context, nested, content, true, blocks);
    // The borrowed page may already hold pictures, for instance the header's when the footer is
    // drawn. Sharing starts after them, so those are not looked up a second time.
    const std::size_t imagesBefore = nested.currentPage->Images.size();
    ProcessBlocks(nested, blocks, nullptr);
    // Behind-text content of the header or footer goes under the page's.
    std::move(nested.behindTextContent.begin(), nested.behindTextContent.end(),
              std::back_inserter(context.behindTextContent));
    // The glyphs the running content used belong to the page's fonts.
    context.currentOptions->MergeFontProgramUsageFrom(*frame);
    std::vector<PdfWriter::PageImage>& images = nested.currentPage->Images;
    for (std::size_t i = imagesBefore; i < images.size(); ++i)
      context.runningImages->Share(images[i], context.cancellation);
  }
  // The cursor moves down as blocks are placed. With a top of 806 and a height of 30, ending below
  // 776 by more than the tolerance means that drawing took more room than measuring promised, and
  // the body frame was built on that promise.
  if (top - measure.Height - kLayoutTolerance > nested.y)
    throw core::InvalidOperationError(kRunningOverranMessage);
  // The insertions were recorded against the nested content, so they are spliced in before that
  // text is appended to the page, where it starts at another position.
  const std::string body = SplicePageContent(std::move(nested.content), nested.contentInsertions);
  // The flags are added, not assigned, so that faces used in the header or footer count for the
  // page as well as those of the body.
  context.usesBold |= nested.usesBold;
  context.usesItalic |= nested.usesItalic;
  context.usesBoldItalic |= nested.usesBoldItalic;

  std::string& page = context.content;
  // The saved graphics state keeps colours, clips and transforms of the running content from
  // reaching the body. The clip is the whole page, not the frame, so paint outside the measured
  // height still shows. The marked content is closed before the state is restored, which keeps the
  // two pairs properly nested.
  page += "q\n0 0 ";
  page += PdfNumberFormatter::FixedDecimals(3, options->PageWidth().ToPoints());
  page += ' ';
  page += PdfNumberFormatter::FixedDecimals(3, pageHeight);
  page += " re W n\n/Artifact << /Type /Pagination /Subtype /";
  page += nested.runningArtifactSubtype;
  page += " >> BDC\n";
  page += body;
  page += "EMC\nQ\n";
  context.MarkRunningContentPainted();
}

double Exclusion(const PdfRunningContent* content, double height, double margin) {
  // Content pushes the body's edge inwards but does not pull it out past the margin. With a height
  // of 30, a distance of 36 and a gap of 12 the edge is at 78: a margin of 72 grows to 78, and one
  // of 90 stays. Empty content leaves the margin unless it reserves its distance.
  if (content == nullptr || (height <= 0 && !content->ReserveEmptyDistance())) return margin;
  return std::max(margin, height + content->DistanceFromEdge() + content->BodyGap());
}

// The first block at or after start in the list that paints something,
// with its height in the frame; nothing when the list runs out first.
std::optional<FirstBody> FirstVisual(LayoutContext& context, const PdfBlockList& blocks, std::size_t start,
                                     double x, double width) {
  std::optional<FirstBody> found;
  // A start beyond the end gives an empty list, which happens when the block in progress is the
  // last of its sequence. In the visitor, true goes on to the next block and false ends the
  // search.
  PdfBlockList pending(blocks.begin() + static_cast<std::ptrdiff_t>(std::min(start, blocks.size())),
                       blocks.end());
  VisitTransparentMeasurementBlocks(pending, [&](const IPdfBlock& block) {
    context.cancellation.ThrowIfCancellationRequested();
    const PdfBlockKind kind = block.Kind();
    if (kind == PdfBlockKind::Bookmark || kind == PdfBlockKind::RunningContentSection ||
        kind == PdfBlockKind::ColumnBreak)
      return true;
    if (kind == PdfBlockKind::PageBreak) {
      // A page break ends the page, so what follows cannot be its first body. An empty figure is
      // returned instead of nothing, because nothing would send the caller on to the blocks of the
      // outer sequence.
      found = FirstBody{};
      return false;
    }
    if (kind == PdfBlockKind::Page) {
      // A page block holds its own content. If none of it is visible, the search still ends here,
      // since the blocks after it do not belong to this page.
      found = FirstVisual(context, static_cast<const PageBlock&>(block).Blocks(), 0, x, width)
                  .value_or(FirstBody{});
      return false;
    }
    const double fontSize = context.currentOptions->DefaultFontSize().ToPoints();
    const double h = MeasureNextBlockFirstVisualHeight(context, block, fontSize, width, x);
    // Containers and spacers that take no room are passed over. Other kinds end the search even at
    // height zero.
    if ((kind == PdfBlockKind::Container || kind == PdfBlockKind::Spacer) && h <= kLayoutTolerance)
      return true;
    FirstBody body;
    body.Height = h;
    if (context.columnScope == nullptr && kind == PdfBlockKind::RichParagraph) {
      const auto& paragraph = static_cast<const RichParagraphBlock&>(block);
      if (AllowsRunningFooterOverlap(context, paragraph))
        body.OverlapHeight = MeasureParagraphFirstVisual(context, paragraph, width, x).Height;
    }
    body.ImportedOverflow = CanOverflowImportedExactFirstBlock(context, block);
    found = body;
    return false;
  });
  return found;
}

// The first piece of body content this page will receive, searched from the
// block in progress outwards through the sequences being laid out.
FirstBody MeasureRunningContentFirstBodyHeight(LayoutContext& context) {
  MeasurementCursorScope cursor(context);
  const std::vector<BlockSequenceScope>& frames = context.sequenceFrames;
  for (std::size_t depth = frames.size(); depth-- > 0;) {
    const BlockSequenceScope& scope = frames[depth];
    // The innermost sequence begins with its block in progress, which is not placed yet. In an
    // outer sequence that block is the one holding the inner sequence, already searched, so the
    // search goes on after it: with outer index 2 and inner index 0, the inner list is read from 0
    // and then the outer from 3.
    std::size_t start = depth + 1 == frames.size() ? scope.Index : scope.Index + 1;
    // A page break in progress would otherwise be found at once and report an empty page, though
    // the blocks after it are the ones this page receives.
    if (depth + 1 == frames.size() && start < scope.Blocks->size() &&
        (*scope.Blocks)[start]->Kind() == PdfBlockKind::PageBreak)
      ++start;
    const RunningContinuationFrame frame =
        GetRunningBodyContinuationFrame(context, *context.currentOptions, depth);
    if (const auto found = FirstVisual(context, *scope.Blocks, start, frame.X, frame.Width)) {
      FirstBody body = *found;
      // The reservation is added to a real height only. Zero has to stay zero, as it means that
      // there is nothing to fit.
      if (body.Height > kLayoutTolerance) body.Height += frame.Reservation;
      if (body.OverlapHeight) *body.OverlapHeight += frame.Reservation;
      return body;
    }
    if (depth == 0) break;
    const BlockSequenceScope& outer = frames[depth - 1];
    // The inner sequence was the content of a page block, so blocks further out are not part of
    // this page.
    if (outer.Index < outer.Blocks->size() && (*outer.Blocks)[outer.Index]->Kind() == PdfBlockKind::Page)
      break;
  }
  return {};
}

FirstBody FirstBodyFigures(LayoutContext& context) {
  // A hint left on the context takes the place of the search. It carries a single height, which
  // serves as the overlap height too when the block may run over the footer.
  if (const auto& hint = context.firstBodyHint) {
    FirstBody body;
    body.Height = hint->Height;
    if (hint->MayOverlapFooter) body.OverlapHeight = hint->Height;
    body.ImportedOverflow = hint->ImportedOverflow;
    return body;
  }
  return MeasureRunningContentFirstBodyHeight(context);
}

}  // namespace

PdfRunningContentContext GetRunningPageContext(const LayoutContext& context) {
  // The count of pages so far is the zero-based index of the page being laid out: after two pages
  // the index is 2 and the physical number 3. The same index finds this page in the numbers of the
  // previous pass, if that pass had as many pages.
  const std::size_t index = context.pages.size();
  const PdfWriter::PageNumberInfo* previous =
      context.previousPageNumbers && index < context.previousPageNumbers->size()
          ? &(*context.previousPageNumbers)[index]
          : nullptr;
  const PdfCreateOptions& options = *context.currentOptions;
  PdfRunningContentContext page;
  page.PageNumber = context.visiblePageNumber;
  // Without figures from a previous pass the total is a guess, and is at least the page's own
  // number so that it does not read as page 5 of 4.
  page.TotalPages = previous ? previous->TotalPages : std::max(1, page.PageNumber);
  page.PhysicalPageNumber = static_cast<std::int32_t>(index) + 1;
  page.DocumentPages = std::max(1, context.previousTotalPages);
  if (previous) {
    page.VariantPageNumber = previous->VariantPageNumber;
  } else {
    const auto& counts =
        context.runningContentSection ? context.runningSectionPageCounts : context.sectionPageCounts;
    // Pages are counted per running content section where one is set, otherwise per layout
    // section. Two finished pages in the section make this one number 3, and 3 is then also taken
    // as the section's length until a previous pass supplies the real one.
    const std::int32_t key = context.runningContentSection.value_or(context.sectionIndex);
    const auto finished = counts.find(key);
    page.VariantPageNumber = (finished != counts.end() ? finished->second : 0) + 1;
  }
  page.SectionPages = previous ? previous->SectionPageCount : page.VariantPageNumber;
  page.PageNumberStyle = options.PageNumberStyle;
  page.ContentWidth = ToLength(context.contentWidth);
  page.PageWidth = options.PageWidth();
  page.PageHeight = options.PageHeight();
  return page;
}

PdfCreateOptionsPtr GetRunningFrameOptions(LayoutContext& context, const PdfCreateOptionsPtr& options,
                                           double top, double bottom) {
  // Equal margins over the same options give the same frame object, so pages whose headers are
  // equally high share one. For that reason a caller must not clear or offset the frame it gets;
  // CreateChangedRunningFrameOptions makes a separate one for that.
  auto [it, inserted] = context.runningFrameOptions.try_emplace(RunningFrameKey{top, bottom, options.get()});
  if (!inserted) return it->second;
  it->second = options->CreateRunningContentFrame(top, bottom);
  // Every pass makes its frames afresh; one over the page's own options
  // stands for the same frame of the other passes, so that the wraps made
  // in it can be kept for them.
  if (context.keptParagraphWraps && options == context.pageOptions)
    context.keptParagraphWraps->AddRunningFrame(*options, top, bottom, {}, *it->second);
  return it->second;
}

PdfCreateOptionsPtr CreateChangedRunningFrameOptions(LayoutContext& context,
                                                     const PdfCreateOptionsPtr& options, double top,
                                                     double bottom, const RunningFrameChanges& changes) {
  // Made new on each call and kept out of the shared frames, because the lines below alter it for
  // one page.
  PdfCreateOptionsPtr frame = options->CreateRunningContentFrame(top, bottom);
  if (changes.ClearsHeader) frame->ClearRunningContentForPage(changes.ClearedVariantPage, true);
  if (changes.ClearsFooter) frame->ClearRunningContentForPage(changes.ClearedVariantPage, false);
  // The offset grows by as much as the body's edge has moved: with a margin of 72 and a top of 78
  // it gains 6. The footer does the same with the bottom edge.
  if (changes.ProjectsHeader)
    frame->SetHeaderOffset(
        core::OfficeLength::Add(frame->HeaderOffset(), ToLength(top - options->MarginTop().ToPoints())));
  if (changes.ProjectsFooter)
    frame->SetFooterOffset(core::OfficeLength::Add(frame->FooterOffset(),
                                                   ToLength(bottom - options->MarginBottom().ToPoints())));
  if (context.keptParagraphWraps && options == context.pageOptions)
    context.keptParagraphWraps->AddRunningFrame(*options, top, bottom, changes, *frame);
  return frame;
}

void PrepareAndRenderRunningContents(LayoutContext& context) {
  const PdfCreateOptionsPtr base = context.currentOptions;
  // Kept because the current options are replaced below. Header and footer are measured and drawn
  // in frames made from these base options, so the moved body margins do not affect them.
  context.pageBaseOptions = base;
  const PdfRunningContentContext page = GetRunningPageContext(context);
  const std::int32_t variantPage =
      base->GetHeaderFooterVariantPageNumber(page.VariantPageNumber, page.PageNumber);
  const PdfRunningContentPtr header = base->GetRunningContentForPage(variantPage, true);
  const PdfRunningContentPtr footer = base->GetRunningContentForPage(variantPage, false);
  // With neither, the current options and the cursor stay as they are, and the body uses the plain
  // margins.
  if (!header && !footer) return;

  PdfBlockList headerBlocks, footerBlocks;
  if (header) headerBlocks = MaterializeRunningContent(context, *header, page, true);
  if (footer) footerBlocks = MaterializeRunningContent(context, *footer, page, false);
  const bool dependsOnContext = (header && header->IsComposed()) || (footer && footer->IsComposed());

  RunningMeasure headerSize, footerSize;
  if (header) headerSize = MeasureRunningContent(context, base, *header, headerBlocks, true);
  if (footer) footerSize = MeasureRunningContent(context, base, *footer, footerBlocks, false);
  bool keepHeader = header && headerSize.Fits;
  bool keepFooter = footer && footerSize.Fits;
  bool dropped = (header && !keepHeader) || (footer && !keepFooter);

  const double pageHeight = base->PageHeight().ToPoints();
  const double topMargin = base->MarginTop().ToPoints();
  const double bottomMargin = base->MarginBottom().ToPoints();
  double top = Exclusion(keepHeader ? header.get() : nullptr, headerSize.Height, topMargin);
  const double bottomExclusion =
      Exclusion(keepFooter ? footer.get() : nullptr, footerSize.Height, bottomMargin);
  double bottom = bottomExclusion;
  // The three values change together: the header is not drawn, the frame must clear it, and the
  // body gets its top margin back.
  auto dropHeader = [&] {
    keepHeader = false;
    dropped = true;
    top = topMargin;
  };

  if (keepHeader && header->AllowTextFallback() && top > topMargin + kLayoutTolerance) {
    const FirstBody body = FirstBodyFigures(context);
    // A paragraph that may run over the footer is held against the bottom margin instead of the
    // footer's edge. If it fits that way, the header can stay.
    const bool overlapsFooter = body.OverlapHeight && bottom > bottomMargin + kLayoutTolerance &&
                                *body.OverlapHeight <= pageHeight - top - bottomMargin + kLayoutTolerance;
    // The header goes only if that helps. On a page 842 high with margins of 72 and a header edge
    // at 150, the body has 620, or 698 without the header. A first block of 650 drops the header;
    // one of 600 fits beside it, and one of 700 fits neither way, so both keep it.
    if (!body.ImportedOverflow && !overlapsFooter &&
        body.Height <= pageHeight - topMargin - bottomMargin + kLayoutTolerance &&
        body.Height > pageHeight - top - bottom + kLayoutTolerance)
      dropHeader();
  }
  // With no room left for a body, header and footer are both dropped where they allow it; the room
  // is not looked at again between the two. If the one that remains still fills the page, the
  // layout fails below.
  if (pageHeight - top - bottom <= kLayoutTolerance) {
    if (keepHeader && header->AllowTextFallback()) dropHeader();
    if (keepFooter && footer->AllowTextFallback()) {
      keepFooter = false;
      dropped = true;
      bottom = bottomMargin;
    }
  }
  if (pageHeight - top - bottom <= kLayoutTolerance) throw core::InvalidOperationError(kRunningNoBodyMessage);

  const bool projectsHeader = keepHeader && header->RetainTextProjection();
  const bool projectsFooter = keepFooter && footer->RetainTextProjection();
  PdfCreateOptionsPtr frame;
  if (dropped || projectsHeader || projectsFooter) {
    RunningFrameChanges changes;
    changes.ClearsHeader = header && !keepHeader;
    changes.ClearsFooter = footer && !keepFooter;
    // The variant page is named only when something is cleared from it.
    if (changes.ClearsHeader || changes.ClearsFooter) changes.ClearedVariantPage = variantPage;
    changes.ProjectsHeader = projectsHeader;
    changes.ProjectsFooter = projectsFooter;
    frame = CreateChangedRunningFrameOptions(context, base, top, bottom, changes);
  } else {
    frame = GetRunningFrameOptions(context, base, top, bottom);
  }
  // Set before anything is drawn, because drawing adds the fonts' glyph usage to the current
  // options, which must by then be the frame this page keeps.
  context.currentOptions = frame;
  PdfWriter::Page& record = *context.currentPage;
  record.Options = frame;
  record.RunningPageContext = page;
  record.RunningContentDependsOnContext = dependsOnContext;
  // The body starts at its own edge, 764 for a top of 78 on a page 842 high. Drawing the header
  // and footer below does not move this cursor, as they use nested ones.
  context.frameTop = context.y = pageHeight - top;

  if (keepHeader && (headerSize.Height > 0 || headerSize.PaintsOutsideHeight))
    RenderRunningContent(context, base, *header, headerBlocks, pageHeight - header->DistanceFromEdge(),
                         headerSize, true);
  // A footer hangs from its height plus its distance: 20 high at a distance of 36 it starts at 56
  // and ends at 36. Content of no height is skipped unless it paints outside it.
  if (keepFooter && (footerSize.Height > 0 || footerSize.PaintsOutsideHeight))
    RenderRunningContent(context, base, *footer, footerBlocks, footerSize.Height + footer->DistanceFromEdge(),
                         footerSize, false);
}

}  // namespace marlune::pdf
