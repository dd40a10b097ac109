/*
 * Places one rich paragraph into the page flow, over as many pages as it needs. Prepare wraps the
 * lines for the current frame and applies the keep rules, which may move the whole paragraph on.
 * PlaceLines then gathers the lines that fit into one slice after another, and PlaceSlice paints
 * each slice and lowers the cursor. All three rely on the same wrap and frame, and nextIndex_
 * marks the first line not yet placed.
 */
#include "pdf/layout/ParagraphFlow.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/Errors.h"
#include "pdf/layout/BlockMeasurement.h"
#include "pdf/layout/ClosingContainerSpace.h"
#include "pdf/layout/FloatingBookmarks.h"
#include "pdf/layout/KeepRules.h"
#include "pdf/layout/LayoutPageLifecycle.h"
#include "pdf/layout/LineWriting.h"
#include "pdf/layout/ParagraphFlowPreparation.h"
#include "pdf/layout/ParagraphPainting.h"
#include "pdf/layout/images/ImportedPictures.h"
#include "pdf/writer/PdfWriteFonts.h"

namespace marlune::pdf {
namespace {

// The state of one paragraph while it is placed. Heights are measured down
// from the cursor; every comparison allows the layout tolerance.
class ParagraphFlow {
 public:
  ParagraphFlow(LayoutContext& context, const RichParagraphBlock& block, const PdfBlockList& blocks,
                std::size_t index, const IPdfBlock* next)
      : context_(context), block_(block), blocks_(blocks), index_(index), next_(next) {}

  void Run() {
    Prepare();
    PlaceLines();
  }

 private:
  const std::vector<RichLine>& Lines() const { return wrap_->Lines; }
  const std::vector<double>& Heights() const { return wrap_->Heights; }
  std::size_t LineCount() const { return wrap_->Lines.size(); }
  // Falls back to the leading when the wrap holds fewer heights than lines.
  double HeightOf(std::size_t i) const { return i < Heights().size() ? Heights()[i] : metrics_.Leading; }
  double LeftMargin() const { return context_.currentOptions->MarginLeft().ToPoints(); }
  // The cursor's y falls as content is placed, so anything more than the tolerance below the frame
  // start counts as no longer at the top.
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

  void Wrap() {
    wrap_ = WrapParagraphForFrame(context_, block_, metrics_, frame_);
    wrappedWidth_ = frame_.TextWidth;
  }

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

  double LineFit(std::size_t i) const {
    const bool last = i + 1 == LineCount();
    return GetTextLineFitHeight(context_, Lines()[i], 0, last, HeightOf(i)) + (last ? ClosingPadding() : 0);
  }

  // False lets the paragraph split. Unless the style rejects overflow, a paragraph too tall for a
  // continuation frame is released here and marked in overflow_; with Reject it stays kept and
  // KeepTogether throws for it.
  bool IsKeptInCurrentFrame() {
    const PdfParagraphStyle* style = metrics_.Style;
    if (style == nullptr || !style->KeepTogether()) return false;
    if (LineCount() == 1 && AllowsOverflowOf(0)) return false;
    if (style->KeepTogetherOverflowBehavior() != PdfKeepTogetherOverflowBehavior::Reject &&
        AdmissionHeight() > GetMaximumBlockContinuationHeight(context_) + kLayoutTolerance) {
      overflow_ = true;
      return false;
    }
    return true;
  }

  // Moves the whole paragraph to the next frame before any line is placed.
  void NewParagraphStartFrame() {
    ChangePageWithFloatingBookmarks(context_, [this] { NewBlockFrame(context_); });
    RefreshFrame();
    // No line is placed yet, so wrapping again is harmless, and it is needed only when the new
    // frame differs in width.
    if (std::abs(frame_.TextWidth - wrappedWidth_) > kLayoutTolerance) Wrap();
  }

  // Moves the rest of a started paragraph to the next page.
  void NewParagraphPage() {
    // The lines are not wrapped again here, because nextIndex_ counts into the present wrap and
    // earlier lines may already be painted.
    ChangePageWithFloatingBookmarks(context_, [this] { NewPage(context_); });
    RefreshFrame();
  }

  // The order matters: the frame needs the style from the metrics, the wrap needs the frame, and
  // the keep rules need the wrapped heights.
  void Prepare() {
    metrics_ = PrepareParagraphFlowMetrics(context_, block_);
    RefreshFrame();
    Wrap();
    // This assignment must come before KeepTogether, which may later turn overflow_ on by itself.
    overflow_ = ResolveParagraphConstraintOverflow(context_, metrics_.Style, metrics_.SpacingAfter, Heights(),
                                                   Lines()) != PdfKeepTogetherOverflowBehavior::Reject;
    KeepWithNext();
    KeepTogether();
    // A paragraph that will overflow starts at the top of a frame, unless it already stands there.
    if (overflow_ && !AtFrameTop()) NewParagraphStartFrame();
    RefreshFrame();
  }

  // Moves to the next frame while the paragraph and the start of the blocks
  // it keeps with fit there and not here.
  void KeepWithNext() {
    const PdfParagraphStyle* style = metrics_.Style;
    if (style == nullptr || !style->KeepWithNext() || next_ == nullptr || LineCount() == 0) return;
    // Both heights are measured again after each move, since the spacing before and the frame
    // depend on where the paragraph now stands. The loop ends when nothing follows to keep with,
    // when the two together exceed a continuation frame, or when no advance is called for.
    for (;;) {
      const double own = ResolveTopLevelSpacingBefore(context_, metrics_.SpacingBefore) + SumHeights() +
                         metrics_.SpacingAfter;
      const double chain = MeasureKeepWithNextChainHeight(context_, blocks_, own, metrics_.FontSize,
                                                          context_.contentWidth, LeftMargin(), index_ + 1);
      if (chain <= kLayoutTolerance) return;
      if (own + chain > GetMaximumBlockContinuationHeight(context_) + kLayoutTolerance ||
          !ShouldAdvanceForBlockHeight(context_, own + chain))
        return;
      NewParagraphStartFrame();
    }
  }

  void KeepTogether() {
    while (IsKeptInCurrentFrame()) {
      const double need = AdmissionHeight();
      if (need > GetMaximumBlockContinuationHeight(context_) + kLayoutTolerance)
        throw core::ArgumentError(kParagraphHeightMessage);
      if (!ShouldAdvanceForBlockHeight(context_,
                                       ResolveTopLevelSpacingBefore(context_, metrics_.SpacingBefore) + need))
        return;
      NewParagraphStartFrame();
    }
  }

  // Fails early for a line that even a continuation frame cannot hold, unless that line may
  // overflow.
  void RequireLineFitsAPage(double fit) const {
    if (fit > GetMaximumParagraphContinuationHeight(context_) + kLayoutTolerance &&
        !AllowsOverflowOf(nextIndex_))
      throw core::ArgumentError(kParagraphLineHeightMessage);
  }

  void PlaceLines() {
    bool spacingPending = true;
    while (nextIndex_ < LineCount()) {
      double fit = LineFit(nextIndex_);
      RequireLineFitsAPage(fit);
      // The fit height is taken from the context, so it is worked out and checked again on each
      // new page.
      while (ShouldAdvanceForBlockHeight(context_, fit)) {
        NewParagraphPage();
        fit = LineFit(nextIndex_);
        RequireLineFitsAPage(fit);
      }

      double available = context_.y - FootnoteBodyBottom(context_);
      if (available <= 0) {
        // With no body content on the page, a fresh one would offer no more room above the
        // footnotes, so this throws instead of adding pages without end.
        if (!HasCurrentPageBodyContent(context_)) throw core::ArgumentError(kParagraphFootnoteRoomMessage);
        NewParagraphPage();
        spacingPending = false;
        continue;
      }
      // Spacing before applies to the first slice only, and not at the top of a frame.
      double spacing = spacingPending && !AtFrameTop() ? metrics_.SpacingBefore : 0;
      // A line that may overflow stays when it is at the frame top, as moving it on would gain
      // nothing.
      if (available < spacing + fit && (!AtFrameTop() || !AllowsOverflowOf(nextIndex_))) {
        NewParagraphPage();
        fit = LineFit(nextIndex_);
        available = context_.y - FootnoteBodyBottom(context_);
        if (AtFrameTop()) spacing = 0;
        // On the new page the line takes precedence over the spacing. With 30 available, a fit of
        // 25 and a spacing of 12, the spacing shrinks to 5.
        if (available < spacing + fit) spacing = std::max(0.0, available - fit);
      }

      const double room = std::max(0.0, available - spacing);
      double used = 0;
      int count = 0;
      // Counts the lines that fit in the room, where the last line must also leave its closing
      // padding. With a room of 40, three lines of height and fit 14 and a padding of 6, two lines
      // pass (14, then 28) and the third needs 48, so count is 2.
      for (std::size_t i = nextIndex_; i < LineCount(); ++i) {
        const bool last = i + 1 == LineCount();
        const double pad = last ? ClosingPadding() : 0;
        if (room < GetTextLineFitHeight(context_, Lines()[i], 0, last, HeightOf(i)) + used + pad) break;
        used += HeightOf(i);
        ++count;
      }
      // Takes an overflowing line by itself, so that the loop still moves forward when nothing
      // fits.
      if (count == 0 && AtFrameTop() && AllowsOverflowOf(nextIndex_)) {
        count = 1;
        used = HeightOf(nextIndex_);
      }

      // When widow control asks for a move, nothing is painted here and the remaining lines are
      // counted afresh on the next page.
      if (TryApplyWidowControl(metrics_.Style, static_cast<int>(LineCount()), !AtFrameTop(), Heights(), used,
                               count, static_cast<int>(nextIndex_))) {
        NewParagraphPage();
        spacingPending = false;
        continue;
      }
      // Not even one line fits. If the context sees no reason to advance for that height, the
      // paragraph is given up with an error.
      if (count == 0) {
        if (!ShouldAdvanceForBlockHeight(context_, fit))
          throw core::ArgumentError(kParagraphLineHeightMessage);
        NewParagraphPage();
        spacingPending = false;
        continue;
      }

      PlaceSlice(static_cast<std::size_t>(count), used, spacing);
      spacingPending = false;
      if (nextIndex_ < LineCount())
        NewParagraphPage();
      else
        context_.y -= metrics_.SpacingAfter;
    }
    // A paragraph without lines never reaches PlaceSlice, so this is where its fonts get marked.
    MarkRichFonts(context_, block_.Runs());
  }

  void PlaceSlice(std::size_t count, double used, double spacing) {
    // The spacing comes off first, because both the recorded placement and the first baseline are
    // taken from the lowered cursor.
    if (spacing > 0) context_.y -= spacing;
    RecordFlowPlacement(context_, context_.y);
    context_.SetPageDirty(true);
    MarkRichFonts(context_, block_.Runs());

    const bool whole = nextIndex_ == 0 && count == LineCount();
    // The request below holds pointers to these vectors, so they must live until
    // WriteRichParagraph returns. A paragraph placed whole points at the wrap's own vectors and
    // copies nothing.
    std::vector<RichLine> sliceLines;
    std::vector<double> sliceHeights;
    if (!whole) {
      const auto first = static_cast<std::ptrdiff_t>(nextIndex_);
      const auto end = static_cast<std::ptrdiff_t>(nextIndex_ + count);
      sliceLines.assign(Lines().begin() + first, Lines().begin() + end);
      // HeightOf gives the slice one height per line even where the wrap's list is shorter.
      for (std::size_t i = nextIndex_; i < nextIndex_ + count; ++i) sliceHeights.push_back(HeightOf(i));
    }
    const bool continues = nextIndex_ + count < LineCount();

    RichParagraphPaintRequest request;
    request.Content = &context_.content;
    request.Block = &block_;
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
    request.X = frame_.TextLeft;
    request.Width = frame_.TextWidth;
    // Only the first slice of the paragraph gets the first line's own left edge and width.
    if (firstFragment_) {
      request.FirstLineX = frame_.FirstLineLeft;
      request.FirstLineWidth = frame_.FirstLineWidth;
    }
    request.Continues = continues;
    request.SpacingBefore = spacing;
    request.SpacingAfter = continues ? 0 : metrics_.SpacingAfter;
    WriteRichParagraph(request);

    // The cursor moves only after painting, since the request was built from the slice's top.
    context_.y -= used;
    nextIndex_ += count;
    firstFragment_ = false;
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
  std::size_t nextIndex_ = 0;
  // Set when the paragraph may split although a rule would hold it together.
  bool overflow_ = false;
  bool firstFragment_ = true;
};

}  // namespace

void RenderRichParagraphFlowBlock(LayoutContext& context, const RichParagraphBlock& block,
                                  const PdfBlockList& blocks, std::size_t index, const IPdfBlock* next) {
  ParagraphFlow(context, block, blocks, index, next).Run();
  // Reached only when the placement did not throw; otherwise the block's cached wraps stay in the
  // context.
  ForgetParagraphWraps(context, block);
}

}  // namespace marlune::pdf
