#include "pdf/layout/headings/HeadingFlow.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Errors.h"
#include "pdf/layout/columns/BalancedColumnHeight.h"
#include "pdf/layout/graphics/PictureAnchoring.h"
#include "pdf/layout/headings/HeadingLinks.h"
#include "pdf/layout/headings/HeadingPreparation.h"
#include "pdf/layout/lines/LineWriting.h"
#include "pdf/layout/lines/RichLineFrameFit.h"
#include "pdf/layout/lines/WrappedLineRuns.h"
#include "pdf/layout/notes/PageFootnotes.h"
#include "pdf/layout/paragraphs/ParagraphPainting.h"
#include "pdf/layout/passes/ClosingContainerSpace.h"
#include "pdf/layout/passes/ContinuationFrameHeights.h"
#include "pdf/layout/passes/FloatingBookmarks.h"
#include "pdf/layout/passes/KeepRules.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/passes/StructureServices.h"
#include "pdf/layout/running/RunningFrameAdmission.h"
#include "pdf/layout/text/FontSelection.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {
namespace {

// The paragraph style that carries a justified heading's justification to
// the painter; null for every other alignment.
PdfParagraphStylePtr JustificationStyle(const HeadingBlock& block, const PdfHeadingStyle* style) {
  if (block.Align() != PdfAlign::Justify || style == nullptr) return nullptr;
  auto paragraph = std::make_shared<PdfParagraphStyle>();
  paragraph->SetJustificationMode(style->JustificationMode());
  paragraph->SetUseWordJustificationSpacing(style->UseWordJustificationSpacing());
  paragraph->SetJustifyLinesEndingInLineBreak(style->JustifyLinesEndingInLineBreak());
  paragraph->SetJustifyLastLine(style->JustifyLastLine());
  return paragraph;
}

// The state of one heading while it is placed. Heights are measured down
// from the cursor; every comparison allows the layout tolerance.
class HeadingFlow {
 public:
  HeadingFlow(LayoutContext& context, const HeadingBlock& block, const HeadingPlacementCallback& placement,
              const PdfBlockList& blocks, std::size_t index, const IPdfBlock* next)
      : context_(context),
        block_(block),
        current_(&block),
        placement_(placement),
        blocks_(blocks),
        index_(index),
        next_(next) {}

  void Run() {
    Prepare();
    KeepWithNext();
    KeepWhole();
    PlaceFirstLineSpacing();
    PlaceLines();
  }

 private:
  std::size_t LineCount() const { return wrap_.Lines.size(); }
  double HeightOf(std::size_t i) const {
    return i < wrap_.Heights.size() ? wrap_.Heights[i] : metrics_.Leading;
  }
  double OffsetOf(std::size_t i) const { return offsets_[i]; }
  double LeftMargin() const { return context_.currentOptions->MarginLeft().ToPoints(); }
  bool BelowFrameTop() const { return context_.y < frameStart_ - kLayoutTolerance; }

  double TotalHeight() const {
    double total = 0;
    for (std::size_t i = 0; i < LineCount(); ++i) total += HeightOf(i);
    return total;
  }
  double Need() const { return spacingBefore_ + TotalHeight() + metrics_.SpacingAfter; }

  // After a frame change the cursor stands at the frame top.
  void RefreshSpacingAtTop() {
    const PdfHeadingStyle* style = metrics_.Style;
    spacingBefore_ = style != nullptr && style->KeepSpacingBeforeAtTop() && IsOnSectionFirstPage(context_)
                         ? style->SpacingBefore().ToPoints()
                         : 0;
  }

  // The closing space the heading's last line must leave below it: its
  // spacing after as well when notes stand below it on the page.
  double ClosingPadding() const {
    return GetFootnoteClosingTextPadding(context_, wrap_.Lines, true, metrics_.SpacingAfter, nextIndex_);
  }
  double LineFit(std::size_t i) const {
    return GetTextLineFitHeight(context_, wrap_.Lines[i], OffsetOf(i), i + 1 == LineCount(), HeightOf(i));
  }
  double PadAfter(std::size_t i) const { return i + 1 == LineCount() ? ClosingPadding() : 0; }

  // Moves the rest of the heading to the next page; bookmarks waiting for it
  // go along.
  void NewHeadingFrame() {
    QueueBalanceRemainder();
    ChangePageWithFloatingBookmarks(context_, [this] { NewPage(context_); });
    placedSpacing_ = 0;
    frameStart_ = GetCurrentFramePageStartY(context_);
    RefreshSpacingAtTop();
    // The new page may have other margins: the lines follow its frame, and
    // wrap again for a frame of another width. What a split heading has left
    // wraps as a heading of its own.
    const HeadingTextFrame frame = GetHeadingTextFrame(metrics_.Style, context_.contentWidth, LeftMargin());
    frame_.Left = frame.Left;
    if (std::abs(frame.Width - frame_.Width) > kLayoutTolerance || PageWrapChanged()) {
      frame_.Width = frame.Width;
      if (!firstFragment_) RebuildRemainingHeading();
      Wrap();
    }
  }

  // The heading made of the lines not yet placed, rebuilt as runs: the same
  // level, text, link, colour and alignment under a copy of the style
  // without its anchored canvas, which only the first fragment paints.
  void RebuildRemainingHeading() {
    const PdfRunList runs = BuildTextRunsFromWrappedLines(wrap_.Lines, nextIndex_, LineCount() - nextIndex_);
    PdfHeadingStylePtr style;
    if (metrics_.Style != nullptr) {
      style = metrics_.Style->Clone();
      style->SetAnchoredCanvas(nullptr);
    }
    rest_ = std::make_shared<HeadingBlock>(block_.Level(), block_.Text(), block_.Align(), block_.Color(),
                                           block_.LinkUri(), block_.LinkDestinationName(),
                                           block_.LinkContents(), style, &runs, block_.ExcludeFromOutline());
    current_ = rest_.get();
    metrics_.Style = rest_->Style().get();
    metrics_.Runs = ApplyInheritedRunFontStyle(*rest_->Runs(), metrics_.Face);
    paintBlock_ = std::make_shared<RichParagraphBlock>(&metrics_.Runs, current_->Align(), metrics_.Color,
                                                       JustificationStyle(*current_, metrics_.Style));
    nextIndex_ = 0;
  }

  // Lines wrapped around the pictures of one page are wrapped again on
  // another, and so are plain lines on a page with wrapped pictures.
  bool PageWrapChanged() const { return wrappedAround_ || !CurrentTextExclusions(context_).empty(); }

  // A balanced next page measures the whole heading when none of it is
  // placed yet, else the height of the lines left as one unit.
  void QueueBalanceRemainder() {
    if (firstFragment_) {
      QueueColumnBalanceRemainder(context_, blocks_[index_], blocks_, index_, false);
      return;
    }
    ColumnBalanceUnit rest;
    for (std::size_t i = nextIndex_; i < LineCount(); ++i) rest.Height += HeightOf(i);
    rest.Height += metrics_.SpacingAfter;
    QueueColumnBalanceRemainder(context_, ColumnBalanceUnits{rest}, index_, blocks_, block_);
  }

  void Wrap() {
    // Spacing before stands above the first fragment only.
    const double top = context_.y - (firstFragment_ ? spacingBefore_ : 0);
    // The heading's own wrapped pictures are known before its lines are.
    if (firstFragment_ && !context_.pendingCanvases.empty()) RegisterPendingPictures(context_, top);
    const std::vector<TextExclusion> exclusions = CurrentTextExclusions(context_);
    wrappedAround_ = !exclusions.empty();
    wrap_ = WrapHeadingForFrame(context_, *current_, metrics_, frame_, exclusions, top);
    offsets_.clear();
    for (const RichLine& line : wrap_.Lines) offsets_.push_back(line.RowGap);
  }

  void Prepare() {
    metrics_ = PrepareHeadingFlowMetrics(context_, block_);
    if (context_.tagged)
      structureTag_ = u"H" + std::u16string(1, static_cast<char16_t>(u'0' + block_.Level()));
    frameStart_ = GetCurrentFramePageStartY(context_);
    spacingBefore_ = ResolveHeadingSpacingBefore(context_, metrics_.Style);
    frame_ = GetHeadingTextFrame(metrics_.Style, context_.contentWidth, LeftMargin());
    Wrap();
    paintBlock_ = std::make_shared<RichParagraphBlock>(&metrics_.Runs, block_.Align(), metrics_.Color,
                                                       JustificationStyle(block_, metrics_.Style));
  }

  // Moves to the next frame while the heading and the start of the blocks
  // it keeps with fit there and not here.
  void KeepWithNext() {
    if (next_ == nullptr || !KeepsWithNext(context_, block_)) return;
    const double fontSize = context_.currentOptions->DefaultFontSize().ToPoints();
    const auto chainHeight = [&](double need) {
      return need + MeasureCurrentFrameKeepNextHeight(context_, blocks_, index_ + 1, LeftMargin(),
                                                      context_.contentWidth, fontSize, need);
    };
    double need = Need();
    double chain = chainHeight(need);
    while (chain > need + kLayoutTolerance &&
           chain <= GetMaximumBlockContinuationHeight(context_) + kLayoutTolerance &&
           ShouldAdvanceForBlockHeight(context_, chain)) {
      NewHeadingFrame();
      need = Need();
      chain = chainHeight(need);
    }
  }

  // A heading that fits a page moves whole rather than split.
  void KeepWhole() {
    const double fit =
        MeasureRichLinesFrameFitHeight(wrap_.Lines, &wrap_.Heights, &offsets_, metrics_.Leading);
    if (BelowFrameTop() &&
        FootnoteBodyBottom(context_) > context_.y - (fit + spacingBefore_ + metrics_.SpacingAfter))
      NewHeadingFrame();
  }

  void PlaceFirstLineSpacing() {
    if (LineCount() > 0) {
      // A move may wrap the heading again: its first line is taken anew.
      const auto first = [this] {
        return GetRichLineFrameFitHeight(wrap_.Lines[0], OffsetOf(0), HeightOf(0));
      };
      while (ShouldAdvanceForBlockHeight(context_, first() + spacingBefore_)) NewHeadingFrame();
      // Taller than this frame: the next page's running content may leave more room.
      while (first() + spacingBefore_ > frameStart_ - FootnoteBodyBottom(context_) + kLayoutTolerance) {
        if (!TryAdvanceForRunningContent(context_, runningProfiles_, first() + spacingBefore_,
                                         [this](bool) { NewHeadingFrame(); }))
          throw core::ArgumentError(kHeadingFirstLineMessage);
      }
    }
    if (spacingBefore_ > 0) {
      context_.y -= spacingBefore_;
      placedSpacing_ = spacingBefore_;
    }
  }

  void PlaceLines() {
    for (;;) {
      if (nextIndex_ == LineCount()) {
        context_.y -= metrics_.SpacingAfter;
        return;
      }
      const double available = context_.y - FootnoteBodyBottom(context_);
      double used = 0;
      std::size_t count = 0;
      for (std::size_t i = nextIndex_; i < LineCount(); ++i) {
        if (LineFit(i) + used + PadAfter(i) > available + kLayoutTolerance) break;
        used += HeightOf(i);
        ++count;
      }
      if (count == 0) {
        const double need = LineFit(nextIndex_) + PadAfter(nextIndex_);
        if (ShouldAdvanceForBlockHeight(context_, need)) {
          NewHeadingFrame();
        } else if (!TryAdvanceForRunningContent(context_, runningProfiles_, need,
                                                [this](bool) { NewHeadingFrame(); })) {
          throw core::ArgumentError(kHeadingLineHeightMessage);
        }
        continue;
      }
      if (!ReserveSliceFootnotes(count, used)) {
        if (!HasCurrentPageBodyContent(context_)) throw core::ArgumentError(kFootnoteSliceMessage);
        NewHeadingFrame();
        continue;
      }
      PlaceSlice(count, used);
      // A slice cut short at a note it brought may leave room for the next
      // line below it and its note.
      if (nextIndex_ < LineCount() &&
          (!sliceCitedUnscheduled_ ||
           context_.y - LineFit(nextIndex_) < FootnoteBodyBottom(context_) - kLayoutTolerance))
        NewHeadingFrame();
    }
  }

  // The slice keeps the notes its lines cite on this page: it may end
  // before the first citing line whose note does not fit below it.
  bool ReserveSliceFootnotes(std::size_t& count, double& used) {
    FootnoteSlice slice;
    slice.Lines = &wrap_.Lines;
    slice.HeightOf = [this](std::size_t i) { return HeightOf(i); };
    slice.ClosingPadding = ClosingPadding();
    slice.FirstLine = nextIndex_;
    if (!ConstrainFootnoteSlice(context_, slice, used, count)) return false;
    sliceCitedUnscheduled_ = CitesUnscheduledFootnote(context_, wrap_.Lines, nextIndex_, count);
    const double closing = nextIndex_ + count == LineCount() ? slice.ClosingPadding : 0;
    RequireFootnoteSlice(context_, wrap_.Lines, nextIndex_, count, context_.y - used - closing);
    return true;
  }

  void PlaceSlice(std::size_t count, double used) {
    if (!context_.currentPage) StartPage(context_, context_.pageOptions);
    const double top = context_.y - OffsetOf(nextIndex_);
    RecordFlowPlacement(context_, top);
    if (firstFragment_ && placement_) placement_(top);
    context_.SetPageDirty(true);
    PdfCreateOptions& options = *context_.currentOptions;
    if (firstFragment_ && options.OutlinesFromHeadings && !block_.ExcludeFromOutline()) {
      PdfWriter::OutlineEntry entry;
      entry.Title = block_.Text();
      entry.Level = block_.Level();
      entry.Y = top;
      context_.currentPage->Outlines.push_back(std::move(entry));
    }

    const auto first = static_cast<std::ptrdiff_t>(nextIndex_);
    const auto end = static_cast<std::ptrdiff_t>(nextIndex_ + count);
    const std::vector<RichLine> lines(wrap_.Lines.begin() + first, wrap_.Lines.begin() + end);
    std::vector<double> heights;
    std::vector<double> offsets;
    for (std::size_t i = nextIndex_; i < nextIndex_ + count; ++i) {
      heights.push_back(HeightOf(i));
      offsets.push_back(OffsetOf(i));
    }
    const bool ends = nextIndex_ + count == LineCount();
    const double baseline = FirstTextBaselineFromTop(context_, metrics_.Face, context_.y, metrics_.FontSize);

    // The slice is an element of its page's structure (tagged output),
    // unless it stands in marked content opened around it.
    StructureRegistration structure;
    if (context_.tagged && !context_.suppressNestedMarkedContent)
      structure =
          RegisterTextStructureElement(context_, ResolveFlowSemanticParent(context_), structureTag_, &block_);

    HeadingLinkRequest links;
    links.Block = current_;
    links.Lines = &lines;
    links.Heights = &heights;
    links.Options = &options;
    links.FirstBaseline = baseline;
    links.FrameWidth = frame_.Width;
    links.X = frame_.Left;
    links.DefaultLineHeight = metrics_.Leading;
    links.FontSize = metrics_.FontSize;
    links.Face = metrics_.Face;
    if (structure.Element) links.StructElementIndex = structure.StructureNumber - 1;
    AddHeadingLinkAnnotations(context_.currentPage->Annotations, links);

    RichParagraphPaintRequest paint;
    paint.Content = &context_.content;
    paint.Block = paintBlock_.get();
    paint.Lines = &lines;
    paint.Heights = &heights;
    paint.RowGaps = &offsets;
    paint.Options = &options;
    paint.FirstBaseline = baseline;
    paint.FontSize = metrics_.FontSize;
    paint.DefaultLineHeight = metrics_.Leading;
    paint.Annotations = &context_.currentPage->Annotations;
    paint.Page = &*context_.currentPage;
    paint.CaptureFormFields = true;
    paint.InsideMarkedContent = context_.suppressNestedMarkedContent;
    paint.X = frame_.Left;
    paint.Width = frame_.Width;
    paint.BaseFont = metrics_.Face;
    paint.Continues = !ends;
    paint.SpacingBefore = firstFragment_ ? placedSpacing_ : 0;
    paint.SpacingAfter = ends ? metrics_.SpacingAfter : 0;
    if (structure.MarkedContentId) {
      paint.StructureTag = structureTag_;
      paint.MarkedContentId = structure.MarkedContentId;
    }
    WriteRichParagraph(paint);
    MarkPaintedFonts(lines);

    context_.y -= used;
    nextIndex_ += count;
    firstFragment_ = false;
  }

  // The segments name the faces the breaker chose: for runs without a face
  // of their own that is the heading's face, not the options' default, so
  // standard faces are taken from them; runs of named families record their
  // faces themselves.
  void MarkPaintedFonts(const std::vector<RichLine>& lines) {
    PdfRunList named;
    for (const PdfTextRunPtr& run : metrics_.Runs)
      if (run->FontFamily()) named.push_back(run);
    MarkRichFonts(context_, named);
    for (const RichLine& line : lines)
      for (const RichSeg& segment : line.Segments)
        if (!segment.Fields().NamedFont) MarkSimpleFont(context_, segment.Fields().Font);
    if (metrics_.Style == nullptr || metrics_.Style->Bold())
      context_.currentPage->UsesBold = context_.usesBold = true;
  }

  LayoutContext& context_;
  const HeadingBlock& block_;
  // The heading being placed: the block itself, then the rest rebuilt from
  // its unplaced lines when they wrap again.
  const HeadingBlock* current_;
  std::shared_ptr<const HeadingBlock> rest_;
  const HeadingPlacementCallback& placement_;
  const PdfBlockList& blocks_;
  std::size_t index_;
  const IPdfBlock* next_;
  HeadingFlowMetrics metrics_;
  HeadingTextFrame frame_;
  RichWrapResult wrap_;
  std::vector<double> offsets_;
  std::shared_ptr<RichParagraphBlock> paintBlock_;
  // "H1" to "H9": the tag of the heading's text on tagged pages.
  std::u16string structureTag_;
  double frameStart_ = 0;
  double spacingBefore_ = 0;
  // The situations in which the heading already waited for running content.
  RunningFrameAdmissionProfiles runningProfiles_;
  double placedSpacing_ = 0;
  std::size_t nextIndex_ = 0;
  bool firstFragment_ = true;
  // The last slice placed cited a note no page held before it.
  bool sliceCitedUnscheduled_ = false;
  // The lines were wrapped around the wrapped pictures of their page.
  bool wrappedAround_ = false;
};

}  // namespace

void RenderHeadingFlowBlock(LayoutContext& context, const HeadingBlock& block,
                            const HeadingPlacementCallback& placement, const PdfBlockList& blocks,
                            std::size_t index, const IPdfBlock* next) {
  HeadingFlow(context, block, placement, blocks, index, next).Run();
}

}  // namespace marlune::pdf
