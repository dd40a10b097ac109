#include "pdf/layout/paragraphs/ParagraphFlow.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "pdf/layout/columns/BalancedColumnHeight.h"
#include "pdf/layout/columns/ColumnFlowScope.h"
#include "pdf/layout/graphics/PictureAnchoring.h"
#include "pdf/layout/graphics/paintchecks/RichPaintDiagnostics.h"
#include "pdf/layout/images/ImportedPictures.h"
#include "pdf/layout/lines/LineWriting.h"
#include "pdf/layout/lines/RichLineFrameFit.h"
#include "pdf/layout/lines/WrappedLineRuns.h"
#include "pdf/layout/logicaltext/OptionalBreakText.h"
#include "pdf/layout/notes/PageFootnotes.h"
#include "pdf/layout/paragraphs/ParagraphFlowPreparation.h"
#include "pdf/layout/paragraphs/ParagraphMeasurement.h"
#include "pdf/layout/paragraphs/ParagraphPainting.h"
#include "pdf/layout/paragraphs/ParagraphStyleResolution.h"
#include "pdf/layout/passes/ClosingContainerSpace.h"
#include "pdf/layout/passes/ContinuationFrameHeights.h"
#include "pdf/layout/passes/FloatingBookmarks.h"
#include "pdf/layout/passes/KeepRules.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/passes/StructureServices.h"
#include "pdf/layout/running/RunningFrameAdmission.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf {
namespace {

// The state of one paragraph while it is placed. Heights are measured down
// from the cursor; every comparison allows the layout tolerance.
class ParagraphFlow {
 public:
  ParagraphFlow(LayoutContext& context, const RichParagraphBlock& block, const PdfBlockList& blocks,
                std::size_t index, const IPdfBlock* next)
      : context_(context), block_(block), blocks_(blocks), index_(index), next_(next) {}

  ~ParagraphFlow() {
    if (remainderBlock_) ForgetParagraphWraps(context_, *remainderBlock_);
  }
  ParagraphFlow(const ParagraphFlow&) = delete;
  ParagraphFlow& operator=(const ParagraphFlow&) = delete;

  void Run() {
    Prepare();
    PlaceLines();
  }

 private:
  const std::vector<RichLine>& Lines() const { return wrap_->Lines; }
  const std::vector<double>& Heights() const { return wrap_->Heights; }
  std::size_t LineCount() const { return wrap_->Lines.size(); }
  double HeightOf(std::size_t i) const { return i < Heights().size() ? Heights()[i] : metrics_.Leading; }
  double LeftMargin() const { return context_.currentOptions->MarginLeft().ToPoints(); }
  bool AtFrameTop() const { return context_.y >= frameStart_ - kLayoutTolerance; }

  double SumHeights() const {
    double sum = 0;
    for (std::size_t i = 0; i < LineCount(); ++i) sum += HeightOf(i);
    return sum;
  }

  void RefreshFrame() {
    frameStart_ = GetCurrentFramePageStartY(context_);
    frame_ = GetParagraphTextFrame(metrics_.Style, context_.contentWidth, LeftMargin());
  }

  // Where the next line's top stands once the spacing above is given.
  double NextLineTop() const { return context_.y - ResolveParagraphSpacingBefore(context_, metrics_); }

  // The block's runs for the frame; on a page with wrapped pictures in rows
  // around them, from where the next line stands.
  std::shared_ptr<const RichWrapResult> WrapFor(const RichParagraphBlock& block,
                                                const ParagraphTextFrame& frame) {
    const std::vector<TextExclusion> exclusions = CurrentTextExclusions(context_);
    wrappedAround_ = !exclusions.empty();
    if (!wrappedAround_) return WrapParagraphForFrame(context_, block, metrics_, frame);
    return WrapParagraphAroundExclusions(context_, block, metrics_, frame, exclusions, NextLineTop());
  }

  void Wrap() {
    // The paragraph's own wrapped pictures are known before its lines are.
    if (firstFragment_ && !context_.pendingCanvases.empty()) RegisterPendingPictures(context_, NextLineTop());
    wrap_ = WrapFor(block_, frame_);
    wrappedWidth_ = frame_.TextWidth;
    blockWrap_ = wrap_;
    blockWrapOptions_ = context_.currentOptions.get();
  }

  // Lines wrapped around the pictures of one page are wrapped again on
  // another, and so are plain lines on a page with wrapped pictures.
  bool PageWrapChanged() const { return wrappedAround_ || !CurrentTextExclusions(context_).empty(); }

  // A line of an imported exact line box may stand taller than its frame.
  bool AllowsLineOverflow() const {
    const PdfParagraphStyle* style = metrics_.Style;
    return !context_.runningContentMode && style != nullptr && style->LineSpacing() &&
           style->LineSpacing()->FixedLineBoxBaseline().has_value();
  }

  // An exact line may overflow, or the line holds a picture that may.
  bool AllowsOverflowOf(std::size_t i) const {
    return AllowsLineOverflow() || CanOverflowImportedPictureLine(context_, Lines()[i]);
  }

  double AdmissionHeight() const {
    return MeasureTextBlockAdmissionHeight(context_, Lines(), nullptr, metrics_.SpacingAfter,
                                           metrics_.Leading, Heights());
  }

  // The closing space the last line must leave below it.
  double ClosingPadding() const { return GetClosingTextPadding(context_, metrics_.SpacingAfter); }

  // The space the last line needs below it to fit: the closing space, or
  // the whole spacing after while notes stand on the page or the lines not
  // placed yet cite new ones, so that the notes start below that spacing.
  double FitPadding() const {
    return GetFootnoteClosingTextPadding(context_, Lines(), true, metrics_.SpacingAfter, nextIndex_);
  }

  double LineFit(std::size_t i) const {
    const bool last = i + 1 == LineCount();
    return GetTextLineFitHeight(context_, Lines()[i], 0, last, HeightOf(i)) + (last ? FitPadding() : 0);
  }

  bool IsKeptInCurrentFrame() {
    const PdfParagraphStyle* style = metrics_.Style;
    if (style == nullptr || !style->KeepTogether()) return false;
    if (LineCount() == 1 && AllowsOverflowOf(0)) return false;
    if (style->KeepTogetherOverflowBehavior() != PdfKeepTogetherOverflowBehavior::Reject &&
        AdmissionHeight() > GetMaximumBlockContinuationHeight(context_) + kLayoutTolerance) {
      overflow_ = true;
      return false;
    }
    const ColumnFlowScope* columns = context_.columnScope;
    if (columns == nullptr || !columns->Options->BalanceKeepTogetherLines || !IsBalancedColumnFrame(context_))
      return true;
    return SumHeights() <= frameStart_ - FootnoteBodyBottom(context_) + kLayoutTolerance;
  }

  bool SkipColumnsForParagraphOverflow() const {
    return overflow_ && metrics_.Style != nullptr &&
           metrics_.Style->KeepTogetherOverflowBehavior() ==
               PdfKeepTogetherOverflowBehavior::SplitAcrossPages;
  }

  // A line that may overflow its frame and is taller than the columns of a
  // page that started below other content goes on to the next page.
  bool AdvancePastPartialColumn(double height) const {
    const ColumnFlowScope* columns = context_.columnScope;
    return AllowsLineOverflow() && columns != nullptr && IsPartialPhysicalColumnFrame(context_) &&
           height > columns->FullColumnHeight() + kLayoutTolerance;
  }

  // Moves the whole paragraph to the next frame before any line is placed.
  void NewParagraphStartFrame(bool skipColumns) {
    const bool skip = skipColumns || SkipColumnsForParagraphOverflow();
    ChangePageWithFloatingBookmarks(context_, [&] { NewBlockFrame(context_, false, skip); });
    RefreshFrame();
    if (std::abs(frame_.TextWidth - wrappedWidth_) > kLayoutTolerance || PageWrapChanged()) Wrap();
  }

  // The lines not placed yet as a paragraph of their own: what a balanced
  // next page measures, and what a column of another width wraps again.
  std::shared_ptr<RichParagraphBlock> RemainderBlock() const {
    const PdfParagraphStyle* style = metrics_.Style;
    PdfParagraphStylePtr clone = style != nullptr ? style->Clone() : std::make_shared<PdfParagraphStyle>();
    if (!firstFragment_) {
      clone->SetSpacingBefore(core::OfficeLength());
      clone->SetFirstLineIndent(core::OfficeLength());
    }
    const PdfRunList runs =
        firstFragment_ ? block_.Runs()
                       : BuildTextRunsFromWrappedLines(Lines(), nextIndex_, LineCount() - nextIndex_);
    return std::make_shared<RichParagraphBlock>(&runs, block_.Align(), block_.Color(), clone);
  }

  // Moves the rest of a started paragraph to the next page or column.
  void NewParagraphPage() {
    const bool last = nextIndex_ + 1 == LineCount();
    const double need = GetTextLineFitHeight(context_, Lines()[nextIndex_], 0, last, HeightOf(nextIndex_)) +
                        (last ? GetClosingTextPadding(context_, metrics_.SpacingAfter) : 0);
    const bool skip = SkipColumnsForParagraphOverflow() || AdvancePastPartialColumn(need);
    const ColumnFlowScope* columns = context_.columnScope;
    std::shared_ptr<RichParagraphBlock> remainder;
    if (columns != nullptr && columns->Options->BalanceLastPage) {
      remainder = RemainderBlock();
      QueueColumnBalanceRemainder(context_, remainder, blocks_, index_, skip);
    }
    RunningFirstBodyHint hint;
    hint.Height = need + GetRunningBodyContinuationReservation(context_);
    hint.MayOverlapFooter =
        columns == nullptr && metrics_.Style != nullptr && metrics_.Style->AllowFooterOverlap();
    hint.ImportedOverflow = AllowsOverflowOf(nextIndex_);
    ChangePageWithFloatingBookmarks(context_, [&] { NewPage(context_, false, skip, hint); });
    RefreshFrame();
    if ((context_.columnScope != nullptr && std::abs(frame_.TextWidth - wrappedWidth_) > kLayoutTolerance) ||
        PageWrapChanged()) {
      if (!remainder) remainder = RemainderBlock();
      RewrapRemainder(remainder);
    } else if (remainder) {
      // The balance of the new page measured it: its wraps go with it.
      ForgetParagraphWraps(context_, *remainder);
    }
  }

  // The lines not placed yet, wrapped again for a frame of another width.
  void RewrapRemainder(std::shared_ptr<RichParagraphBlock> remainder) {
    if (remainderBlock_) ForgetParagraphWraps(context_, *remainderBlock_);
    remainderBlock_ = std::move(remainder);
    breaksOnlyAtZeroWidthSpaces_.reset();
    const ParagraphTextFrame frame = firstFragment_ ? frame_
                                                    : ParagraphTextFrame{frame_.TextLeft, frame_.TextWidth,
                                                                         frame_.TextLeft, frame_.TextWidth};
    wrap_ = WrapFor(*remainderBlock_, frame);
    wrappedWidth_ = frame_.TextWidth;
    nextIndex_ = 0;
  }

  void Prepare() {
    metrics_ = PrepareParagraphFlowMetrics(context_, block_);
    RefreshFrame();
    Wrap();
    overflow_ = ResolveParagraphConstraintOverflow(context_, metrics_.Style, metrics_.SpacingAfter, Heights(),
                                                   Lines()) != PdfKeepTogetherOverflowBehavior::Reject;
    KeepWholeInBalancedColumns();
    KeepWithNext();
    KeepTogether();
    if (overflow_ && !AtFrameTop())
      NewParagraphStartFrame(IsPartialPhysicalColumnFrame(context_));
    else if (overflow_ && IsPartialPhysicalColumnFrame(context_))
      NewParagraphStartFrame(true);
    RefreshFrame();
    if (context_.columnScope != nullptr && std::abs(frame_.TextWidth - wrappedWidth_) > kLayoutTolerance) {
      Wrap();
      RefreshFrame();
    }
  }

  // Columns balanced without splitting paragraphs into lines keep each
  // paragraph that fits a column whole.
  void KeepWholeInBalancedColumns() {
    const ColumnFlowScope* columns = context_.columnScope;
    if (columns == nullptr || !columns->Options->BalanceLastPage || columns->Options->BalanceParagraphLines)
      return;
    if (SumHeights() > GetMaximumBlockContinuationHeight(context_) + kLayoutTolerance) return;
    keptStyle_ = metrics_.Style != nullptr ? metrics_.Style->Clone() : std::make_shared<PdfParagraphStyle>();
    keptStyle_->SetKeepTogether(true);
    metrics_.Style = keptStyle_.get();
  }

  // Moves to the next frame while the paragraph and the start of the blocks
  // it keeps with fit there and not here.
  void KeepWithNext() {
    const PdfParagraphStyle* style = metrics_.Style;
    if (style == nullptr || !style->KeepWithNext() || next_ == nullptr || LineCount() == 0) return;
    while (ReservesWholeKeepGroup(context_) || IsKeptInCurrentFrame()) {
      const double own =
          ResolveParagraphSpacingBefore(context_, metrics_) + SumHeights() + metrics_.SpacingAfter;
      const double chain = MeasureCurrentFrameKeepNextHeight(context_, blocks_, index_ + 1, LeftMargin(),
                                                             context_.contentWidth, metrics_.FontSize, own);
      if (chain <= kLayoutTolerance) return;
      if (own + chain > GetMaximumBlockContinuationHeight(context_) + kLayoutTolerance ||
          !ShouldAdvanceForBlockHeight(context_, own + chain))
        return;
      NewParagraphStartFrame(false);
    }
  }

  void KeepTogether() {
    while (IsKeptInCurrentFrame()) {
      const double need = AdmissionHeight();
      if (need > GetMaximumBlockContinuationHeight(context_) + kLayoutTolerance) {
        if (!TryAdvanceForRunningContent(context_, runningProfiles_, need,
                                         [this](bool) { NewParagraphStartFrame(false); }))
          throw core::ArgumentError(kParagraphHeightMessage);
        continue;
      }
      if (!ShouldAdvanceForBlockHeight(context_, ResolveParagraphSpacingBefore(context_, metrics_) + need))
        return;
      NewParagraphStartFrame(false);
    }
  }

  // A line that no page frame holds may stand out of its frame, or may
  // fit under the running content of a following page.
  void RequireLineFitsAPage(double& fit) {
    for (;;) {
      const double room = GetMaximumParagraphContinuationHeight(context_);
      if (fit <= room + kLayoutTolerance || AllowsOverflowOf(nextIndex_) ||
          CanOverlapRunningFooterWithFirstLine(context_, metrics_.Style, fit))
        return;
      if (!TryAdvanceForRunningContent(
              context_, runningProfiles_, fit, [this](bool) { NewParagraphPage(); }, room))
        throw core::ArgumentError(kParagraphLineHeightMessage);
      fit = LineFit(nextIndex_);
    }
  }

  void PlaceLines() {
    bool spacingPending = true;
    while (nextIndex_ < LineCount()) {
      double fit = LineFit(nextIndex_);
      RequireLineFitsAPage(fit);
      while (ShouldAdvanceForBlockHeight(context_, fit) || AdvancePastPartialColumn(fit)) {
        NewParagraphPage();
        fit = LineFit(nextIndex_);
        RequireLineFitsAPage(fit);
      }

      double available = context_.y - FootnoteBodyBottom(context_);
      if (available <= 0) {
        if (!HasCurrentPageBodyContent(context_)) throw core::ArgumentError(kParagraphFootnoteRoomMessage);
        NewParagraphPage();
        spacingPending = false;
        continue;
      }
      double spacing = spacingPending ? ResolveParagraphSpacingBefore(context_, metrics_) : 0;
      // Spacing kept at a frame top gives way to the first line.
      if (AtFrameTop() && available < spacing + fit) spacing = std::max(0.0, available - fit);
      if (available < spacing + fit && (!AtFrameTop() || !AllowsOverflowOf(nextIndex_))) {
        NewParagraphPage();
        fit = LineFit(nextIndex_);
        available = context_.y - FootnoteBodyBottom(context_);
        if (AtFrameTop()) spacing = 0;
        if (available < spacing + fit) spacing = std::max(0.0, available - fit);
      }

      const double room = std::max(0.0, available - spacing);
      double used = 0;
      int count = 0;
      for (std::size_t i = nextIndex_; i < LineCount(); ++i) {
        const bool last = i + 1 == LineCount();
        const double pad = last ? FitPadding() : 0;
        if (room < GetTextLineFitHeight(context_, Lines()[i], 0, last, HeightOf(i)) + used + pad) break;
        used += HeightOf(i);
        ++count;
      }
      if (count == 0 && AtFrameTop() && AllowsOverflowOf(nextIndex_)) {
        count = 1;
        used = HeightOf(nextIndex_);
      }

      std::size_t kept = static_cast<std::size_t>(count);
      ReserveBalancedKeepNextTail(
          context_, Heights(), used, kept,
          static_cast<std::size_t>(
              metrics_.Style != nullptr ? std::max(1, ResolveMinimumWidowLines(*metrics_.Style)) : 1),
          metrics_.Style != nullptr && metrics_.Style->KeepWithNext(), index_, blocks_, room,
          metrics_.SpacingAfter, LineCount(), nextIndex_);
      count = static_cast<int>(kept);
      if (TryApplyWidowControl(metrics_.Style, static_cast<int>(LineCount()), !AtFrameTop(), Heights(), used,
                               count, static_cast<int>(nextIndex_))) {
        NewParagraphPage();
        spacingPending = false;
        continue;
      }
      if (count == 0) {
        if (!ShouldAdvanceForBlockHeight(context_, fit))
          throw core::ArgumentError(kParagraphLineHeightMessage);
        NewParagraphPage();
        spacingPending = false;
        continue;
      }

      bool citesNewNote = false;
      if (!ReserveSliceFootnotes(count, used, spacing, citesNewNote)) {
        if (!HasCurrentPageBodyContent(context_)) throw core::ArgumentError(kParagraphFootnoteRoomMessage);
        NewParagraphPage();
        spacingPending = false;
        continue;
      }
      RequirePhysicalContinuation(static_cast<std::size_t>(count));
      PlaceSlice(static_cast<std::size_t>(count), used, spacing);
      spacingPending = false;
      if (nextIndex_ == LineCount()) {
        context_.y -= metrics_.SpacingAfter;
      } else if (!citesNewNote || !NextLineFitsAboveNotes()) {
        NewParagraphPage();
      }
    }
    MarkFonts();
  }

  // A slice cut after the line that cites a new note goes on on the same
  // page while the next line still fits above the notes reserved now.
  bool NextLineFitsAboveNotes() const {
    return context_.y - GetRichLineFrameFitHeight(Lines()[nextIndex_], 0, HeightOf(nextIndex_)) >=
           FootnoteBodyBottom(context_) - kLayoutTolerance;
  }

  // The slice keeps the notes its lines cite on this page: it may end
  // before the first citing line whose note does not fit below it.
  // citesNewNote tells whether its lines cited a note not planned before.
  bool ReserveSliceFootnotes(int& count, double& used, double spacing, bool& citesNewNote) {
    const PdfParagraphStyle* style = metrics_.Style;
    FootnoteSlice slice;
    slice.Lines = &Lines();
    slice.HeightOf = [this](std::size_t i) { return HeightOf(i); };
    slice.ClosingPadding = ClosingPadding();
    slice.SpaceAbove = spacing;
    slice.WidowMinimum = style != nullptr ? ResolveMinimumWidowLines(*style) : 1;
    slice.OrphanMinimum = style != nullptr ? ResolveMinimumOrphanLines(*style) : 1;
    slice.FirstLine = nextIndex_;
    auto lines = static_cast<std::size_t>(count);
    if (!ConstrainFootnoteSlice(context_, slice, used, lines)) return false;
    count = static_cast<int>(lines);
    citesNewNote = CitesUnscheduledFootnote(context_, Lines(), nextIndex_, lines);
    const double closing = nextIndex_ + lines == LineCount() ? slice.ClosingPadding : 0;
    RequireFootnoteSlice(context_, Lines(), nextIndex_, lines, context_.y - spacing - used - closing);
    return true;
  }

  // A line that may overflow its frame and is taller than the page's
  // columns makes the next advance leave the columns of the page.
  void RequirePhysicalContinuation(std::size_t count) {
    ColumnFlowScope* columns = context_.columnScope;
    if (columns == nullptr || !AllowsLineOverflow()) return;
    for (std::size_t i = nextIndex_; i < nextIndex_ + count; ++i) {
      if (HeightOf(i) > columns->FullColumnHeight() + kLayoutTolerance) {
        columns->RequiresPhysicalContinuation = true;
        return;
      }
    }
  }

  // The slice is checked against the text column from the frame's top down
  // to the bottom margin; the column does not clip.
  std::unique_ptr<RichPaintDiagnostics> BeginPaintDiagnostics() {
    RichPaintFrame frame;
    frame.X = frame_.TextLeft;
    frame.Width = frame_.TextWidth;
    frame.Top = context_.frameTop;
    frame.Height = context_.frameTop - context_.currentOptions->MarginBottom().ToPoints();
    return RichPaintDiagnostics::Begin(context_, "PdfParagraph", index_, PaintDiagnosticCodes::Paragraph(),
                                       frame);
  }

  void PlaceSlice(std::size_t count, double used, double spacing) {
    if (spacing > 0) context_.y -= spacing;
    RecordFlowPlacement(context_, context_.y);
    context_.SetPageDirty(true);
    MarkFonts();

    if (PassIsKnownRejected(context_)) {
      context_.y -= used;
      nextIndex_ += count;
      firstFragment_ = false;
      return;
    }
    const bool whole = nextIndex_ == 0 && count == LineCount();
    std::vector<RichLine> sliceLines;
    std::vector<double> sliceHeights;
    if (!whole) {
      const auto first = static_cast<std::ptrdiff_t>(nextIndex_);
      const auto end = static_cast<std::ptrdiff_t>(nextIndex_ + count);
      sliceLines.assign(Lines().begin() + first, Lines().begin() + end);
      for (std::size_t i = nextIndex_; i < nextIndex_ + count; ++i) sliceHeights.push_back(HeightOf(i));
    }
    const bool continues = nextIndex_ + count < LineCount();

    RichParagraphPaintRequest request;
    request.Content = &context_.content;
    request.Block = remainderBlock_ ? remainderBlock_.get() : &block_;
    if (!breaksOnlyAtZeroWidthSpaces_)
      breaksOnlyAtZeroWidthSpaces_ = BreaksOnlyAtZeroWidthSpaces(request.Block->Runs());
    request.BreaksOnlyAtZeroWidthSpaces = breaksOnlyAtZeroWidthSpaces_;
    request.Lines = whole ? &Lines() : &sliceLines;
    request.Heights = whole ? &Heights() : &sliceHeights;
    request.Options = context_.currentOptions.get();
    request.FirstBaseline =
        FirstTextBaselineFromTop(context_, PdfWriter::ChooseNormal(context_.currentOptions->DefaultFont()),
                                 context_.y, metrics_.FontSize);
    request.FontSize = metrics_.FontSize;
    request.DefaultLineHeight = metrics_.Leading;
    request.Annotations = &context_.currentPage->Annotations;
    request.Page = &*context_.currentPage;
    request.CaptureFormFields = true;
    request.X = frame_.TextLeft;
    request.Width = frame_.TextWidth;
    if (firstFragment_) {
      request.FirstLineX = frame_.FirstLineLeft;
      request.FirstLineWidth = frame_.FirstLineWidth;
    }
    request.Continues = continues;
    request.SpacingBefore = spacing;
    request.SpacingAfter = continues ? 0 : metrics_.SpacingAfter;
    // Each slice is an element of its page's structure (tagged output),
    // unless it stands in marked content opened around it.
    request.InsideMarkedContent = context_.suppressNestedMarkedContent;
    if (context_.tagged && !request.InsideMarkedContent) {
      request.StructureTag = block_.StructureType();
      request.MarkedContentId = RegisterTextStructureElement(context_, ResolveFlowSemanticParent(context_),
                                                             block_.StructureType(), &block_)
                                    .MarkedContentId;
    }
    const auto diagnostics = BeginPaintDiagnostics();
    request.Ink = diagnostics.get();
    WriteRichParagraph(request);
    if (diagnostics) diagnostics->ReportRichPaintDiagnostics();

    context_.y -= used;
    nextIndex_ += count;
    firstFragment_ = false;
  }

  // Every slice records the runs' faces on its page; the runs are split
  // into their fallback families once for the options they are laid out in,
  // by the breaker when the block's wrap was made in those options.
  void MarkFonts() {
    const PdfCreateOptions* options = context_.currentOptions.get();
    if (fontRunsOptions_ == nullptr || fontRunsOptions_ != options) {
      if (blockWrap_ && blockWrapOptions_ == options) {
        fontRuns_ = std::shared_ptr<const std::vector<PdfTextRunPtr>>(blockWrap_, &blockWrap_->Runs);
      } else {
        fontRuns_ = std::make_shared<const std::vector<PdfTextRunPtr>>(
            NormalizeRichFontRuns(context_, block_.Runs()));
      }
      fontRunsOptions_ = context_.currentOptions.get();
    }
    MarkNormalizedRichFonts(context_, *fontRuns_);
  }

  LayoutContext& context_;
  const RichParagraphBlock& block_;
  const PdfBlockList& blocks_;
  std::size_t index_;
  const IPdfBlock* next_;
  ParagraphFlowMetrics metrics_;
  double frameStart_ = 0;
  ParagraphTextFrame frame_;
  std::shared_ptr<const RichWrapResult> wrap_;
  double wrappedWidth_ = 0;
  // The lines were wrapped around the wrapped pictures of their page.
  bool wrappedAround_ = false;
  std::size_t nextIndex_ = 0;
  bool overflow_ = false;
  bool firstFragment_ = true;
  PdfParagraphStylePtr keptStyle_;
  // The rest of the paragraph wrapped again for a column of another width.
  std::shared_ptr<RichParagraphBlock> remainderBlock_;
  // Of the block painted (a paragraph with no white space reads all its
  // runs to tell, so they are read once, not once per page).
  std::optional<bool> breaksOnlyAtZeroWidthSpaces_;
  // The situations in which the paragraph already waited for running content.
  RunningFrameAdmissionProfiles runningProfiles_;
  // The latest wrap of the whole block and the options it was made in.
  std::shared_ptr<const RichWrapResult> blockWrap_;
  const PdfCreateOptions* blockWrapOptions_ = nullptr;
  std::shared_ptr<const std::vector<PdfTextRunPtr>> fontRuns_;
  const PdfCreateOptions* fontRunsOptions_ = nullptr;
};

}  // namespace

void RenderRichParagraphFlowBlock(LayoutContext& context, const RichParagraphBlock& block,
                                  const PdfBlockList& blocks, std::size_t index, const IPdfBlock* next) {
  ParagraphFlow(context, block, blocks, index, next).Run();
  KeepParagraphWrapsForNextPass(context, block);
}

}  // namespace marlune::pdf
