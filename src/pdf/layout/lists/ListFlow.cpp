#include "pdf/layout/lists/ListFlow.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "core/Errors.h"
#include "pdf/layout/paragraphs/ParagraphMeasurement.h"
#include "pdf/layout/passes/ClosingContainerSpace.h"
#include "pdf/layout/passes/ContinuationFrameHeights.h"
#include "pdf/layout/passes/FloatingBookmarks.h"
#include "pdf/layout/text/FontMetricsForOptions.h"
#include "pdf/layout/passes/KeepRules.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/lines/LineWriting.h"
#include "pdf/layout/paragraphs/ParagraphPainting.h"
#include "pdf/layout/lines/RichLineFrameFit.h"
#include "pdf/layout/lines/WrappedLineRuns.h"
#include "pdf/layout/columns/BalancedColumnHeight.h"
#include "pdf/layout/lists/ListItemPainting.h"
#include "pdf/layout/tables/floating/FloatingBlockAvoidance.h"
#include "pdf/layout/lists/ListLayoutPreparation.h"
#include "pdf/layout/notes/FootnoteKeepChains.h"
#include "pdf/layout/notes/PageFootnotes.h"
#include "pdf/layout/running/RunningFrameAdmission.h"
#include "pdf/model/text/RichParagraphBlock.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf {
namespace {

// The state of one list while it is placed. Heights are measured down from
// the cursor; every comparison allows the layout tolerance.
class ListFlow {
 public:
  ListFlow(LayoutContext& context, const PdfListBlock& list, const PdfBlockList& blocks, std::size_t index,
           const IPdfBlock* next)
      : context_(context), list_(list), blocks_(blocks), index_(index), next_(next) {}

  void Run() {
    Prepare();
    spacingBefore_ = layout_->SpacingBefore;
    AdmitKeptListFrame();
    KeepWithNext();
    if (Style() != nullptr && Style()->KeepTogether() &&
        ListHeight() <= GetMaximumBlockContinuationHeight(context_) + kLayoutTolerance)
      ReserveAtomicFootnoteGroup(
          context_, list_,
          [this] {
            NewListStartFrame();
            AdmitKeptListFrame();
          },
          [this] { return ListHeight(); });
    for (std::size_t i = 0; i < layout_->Items.size(); ++i) {
      // Columns of other widths: each item follows the column it starts in.
      if (context_.columnScope != nullptr) RefreshLayout();
      RenderListItem(i);
    }
  }

 private:
  double LeftMargin() const { return context_.currentOptions->MarginLeft().ToPoints(); }
  const PdfListStyle* Style() const { return layout_->Style.get(); }
  bool AtFrameTop() const { return context_.y >= GetCurrentFramePageStartY(context_) - kLayoutTolerance; }

  void Prepare() { layout_ = PrepareListLayout(context_, list_, context_.contentWidth); }

  // A new frame: the layout follows another content width.
  void RefreshLayout() {
    if (std::abs(context_.contentWidth - layout_->ContentWidth) > kLayoutTolerance) Prepare();
  }

  double ListHeight(bool preciseLastItem = false) const {
    double height = MeasurePreparedListHeight(context_, *layout_, preciseLastItem);
    // The list's spacing before was already dropped by a frame change.
    if (spacingBefore_ == 0) height -= ResolveTopLevelSpacingBefore(context_, layout_->SpacingBefore);
    return height;
  }

  void NewListStartFrame(bool skipColumns = false) {
    ChangePageWithFloatingBookmarks(context_, [&] { NewBlockFrame(context_, false, skipColumns); });
    RefreshLayout();
    spacingBefore_ = 0;
  }

  // A kept list moves to a frame where it fits whole; one that fits no frame
  // fails without an overflow behaviour and else starts at a frame top.
  void AdmitKeptListFrame() {
    if (Style() == nullptr || !Style()->KeepTogether()) return;
    for (;;) {
      const ContainerClosingSpace closing = GetClosingContainerSpace(context_);
      const double need = ListHeight(!closing.RequiresFullAdvance) + closing.Height;
      if (need <= GetMaximumBlockContinuationHeight(context_) + kLayoutTolerance) {
        if (!ShouldAdvanceForBlockHeight(context_, need)) return;
        NewListStartFrame();
        continue;
      }
      const PdfKeepTogetherOverflowBehavior behaviour = Style()->KeepTogetherOverflowBehavior();
      if (behaviour == PdfKeepTogetherOverflowBehavior::Reject) {
        if (TryAdvanceForRunningContent(context_, runningProfiles_, need,
                                        [this](bool) { NewListStartFrame(); }))
          continue;
        throw core::ArgumentError(kListHeightMessage);
      }
      // A list that fits no frame starts at the top of one; splitting
      // across pages, it leaves the rest of the columns.
      const bool partial = IsPartialPhysicalColumnFrame(context_);
      if (!AtFrameTop() || partial)
        NewListStartFrame(partial || behaviour == PdfKeepTogetherOverflowBehavior::SplitAcrossPages);
      return;
    }
  }

  // Moves to the next frame while the list and the start of the blocks it
  // keeps with fit there and not here.
  void KeepWithNext() {
    if (Style() == nullptr || !Style()->KeepWithNext() || next_ == nullptr || layout_->Items.empty()) return;
    // A balanced column frame keeps only what fits its own columns.
    while (ReservesWholeKeepGroup(context_)) {
      const double own = ListHeight();
      const double chain = MeasureKeepWithNextChainHeight(context_, blocks_, own, layout_->FontSize,
                                                          context_.contentWidth, LeftMargin(), index_ + 1);
      if (chain <= kLayoutTolerance ||
          own + chain > GetMaximumBlockContinuationHeight(context_) + kLayoutTolerance ||
          !ShouldAdvanceForBlockHeight(context_, own + chain))
        return;
      NewListStartFrame();
    }
  }

  // The text of the current item from line i on: its prepared lines, or
  // their rest wrapped again for a column of another width.
  const std::vector<RichLine>& Lines() const { return text_->Lines(); }
  double HeightOf(std::size_t i) const { return layout_->LineHeight(*text_, i); }

  // Moves the rest of the item to the next column or page; a balanced last
  // page measures it, with the items after it, as lines.
  void NewListFrame() {
    if (CanQueueColumnBalanceRemainder(context_, blocks_, false))
      QueueColumnBalanceRemainder(
          context_, MeasureListColumnBalanceUnits(*layout_, item_, false, text_.get(), nextLine_), index_,
          blocks_, list_);
    ChangePageWithFloatingBookmarks(context_, [this] { NewPage(context_, false, skipColumns_); });
    if (context_.columnScope != nullptr) RewrapForFrameWidth();
  }

  // A column of another width: the lines not placed yet wrap again at the
  // text width the column leaves beside the marker column.
  void RewrapForFrameWidth() {
    const double width = std::max(0.0, context_.contentWidth - layout_->TextX() - rightRemainder_);
    if (std::abs(width - textWidth_) <= kLayoutTolerance) return;
    const PdfRunList runs =
        firstFragment_ ? layout_->Items[item_].Item->Runs()
                       : BuildTextRunsFromWrappedLines(Lines(), nextLine_, Lines().size() - nextLine_);
    text_ = WrapListItemText(context_, *layout_, runs, width);
    textWidth_ = width;
    nextLine_ = 0;
  }

  void RenderListItem(std::size_t itemIndex) {
    const PreparedListItem& item = layout_->Items[itemIndex];
    item_ = itemIndex;
    text_ = item.Text;
    textWidth_ = layout_->TextWidth;
    rightRemainder_ = layout_->ContentWidth - layout_->TextX() - layout_->TextWidth;
    nextLine_ = 0;
    firstFragment_ = true;
    const bool lastItem = itemIndex + 1 == layout_->Items.size();
    const double spacingAfter = lastItem ? layout_->SpacingAfter : layout_->ItemSpacing;
    // An item of a kept list that fits no frame leaves the columns on a page change.
    skipColumns_ =
        Style() != nullptr && Style()->KeepTogether() &&
        Style()->KeepTogetherOverflowBehavior() == PdfKeepTogetherOverflowBehavior::SplitAcrossPages &&
        MeasureParagraphFirstLinesFrameFitHeight(context_, Lines(), text_->LineHeights(), Lines().size(),
                                                 spacingAfter) >
            GetMaximumBlockContinuationHeight(context_) + kLayoutTolerance;

    if (itemIndex == 0) {
      const double spacing = ResolveTopLevelSpacingBefore(context_, spacingBefore_);
      if (spacing > 0 && context_.y - spacing < FootnoteBodyBottom(context_)) {
        NewListFrame();
      } else if (spacing > 0) {
        context_.y -= spacing;
      }
    }

    while (nextLine_ < Lines().size()) {
      // The space the item's last line needs below it: the list's closing
      // space, or the item's spacing after while notes stand on the page or
      // the lines not placed yet cite new ones.
      const double pad = GetFootnoteClosingTextPadding(context_, Lines(), lastItem, spacingAfter, nextLine_);
      const auto fit = [&](std::size_t i) {
        const bool lastLine = i + 1 == Lines().size();
        return GetTextLineFitHeight(context_, Lines()[i], 0, lastItem && lastLine, HeightOf(i)) +
               (lastLine ? pad : 0);
      };
      const double need = fit(nextLine_);
      // A line goes on below floating content it would overlap.
      AvoidFloatingContent(context_, list_, need);
      if (need > GetMaximumBlockContinuationHeight(context_) + kLayoutTolerance) {
        if (TryAdvanceForRunningContent(context_, runningProfiles_, need, [this](bool) { NewListFrame(); }))
          continue;
        throw core::ArgumentError(kListLineHeightMessage);
      }
      if (need > context_.y - FootnoteBodyBottom(context_) + kLayoutTolerance) {
        if (!ShouldAdvanceForBlockHeight(context_, need)) throw core::ArgumentError(kListLineHeightMessage);
        NewListFrame();
        continue;
      }
      // A slice ends above the floating content below it, and the list goes
      // on below that content on the same page.
      const std::optional<double> obstacle = NextFloatingContentTop(context_, list_);
      const bool aboveObstacle = obstacle && *obstacle > FootnoteBodyBottom(context_);
      const double available = context_.y - (aboveObstacle ? *obstacle : FootnoteBodyBottom(context_));
      double used = 0;
      std::size_t count = 0;
      for (std::size_t i = nextLine_; i < Lines().size(); ++i) {
        if (fit(i) + used > available) break;
        used += HeightOf(i);
        ++count;
      }
      if (count == 0 && !ShouldAdvanceForBlockHeight(context_, need))
        throw core::ArgumentError(kListLineHeightMessage);
      // In a balanced frame the last line may follow the blocks the list keeps with.
      ReserveBalancedKeepNextTail(context_, text_->LineHeights(), used, count, 1,
                                  lastItem && Style() != nullptr && Style()->KeepWithNext(), index_, blocks_,
                                  available, spacingAfter, Lines().size(), nextLine_);
      if (count == 0 && aboveObstacle) {
        AvoidFloatingContent(context_, list_, available + need);
        continue;
      }
      if (count == 0) {
        NewListFrame();
        continue;
      }
      bool citesNewNote = false;
      if (!ReserveSliceFootnotes(count, used, pad, citesNewNote)) {
        if (!HasCurrentPageBodyContent(context_)) throw core::ArgumentError(kListFootnoteRoomMessage);
        NewListFrame();
        continue;
      }
      PlaceSlice(item, count, nextLine_ + count == Lines().size() ? spacingAfter : 0);
      context_.y -= used;
      nextLine_ += count;
      firstFragment_ = false;
      // A slice cut after the line that cites a new note goes on on the
      // same page while the next line still fits above the notes.
      if (nextLine_ < Lines().size() && !aboveObstacle &&
          (!citesNewNote ||
           context_.y - GetRichLineFrameFitHeight(Lines()[nextLine_], 0, HeightOf(nextLine_)) <
               FootnoteBodyBottom(context_) - kLayoutTolerance))
        NewListFrame();
    }
    context_.y -= spacingAfter;
  }

  // The slice keeps the notes its lines cite on this page; citesNewNote
  // tells whether its lines cited a note not planned before.
  bool ReserveSliceFootnotes(std::size_t& count, double& used, double closingPadding, bool& citesNewNote) {
    FootnoteSlice slice;
    slice.Lines = &Lines();
    slice.HeightOf = [this](std::size_t i) { return HeightOf(i); };
    slice.ClosingPadding = closingPadding;
    slice.FirstLine = nextLine_;
    if (!ConstrainFootnoteSlice(context_, slice, used, count)) return false;
    citesNewNote = CitesUnscheduledFootnote(context_, Lines(), nextLine_, count);
    const double closing = nextLine_ + count == Lines().size() ? closingPadding : 0;
    RequireFootnoteSlice(context_, Lines(), nextLine_, count, context_.y - used - closing);
    return true;
  }

  void PlaceSlice(const PreparedListItem& item, std::size_t count, double spacingAfter) {
    if (!context_.currentPage) StartPage(context_, context_.pageOptions);
    const double top = context_.y;
    const double topBaseline = ListItemTopBaseline(context_, *layout_, top);
    const auto begin = Lines().begin() + static_cast<std::ptrdiff_t>(nextLine_);
    const std::vector<RichLine> lines(begin, begin + static_cast<std::ptrdiff_t>(count));
    std::vector<double> heights;
    for (std::size_t i = nextLine_; i < nextLine_ + count; ++i) heights.push_back(HeightOf(i));

    // On a tagged page the item stands under the list, its marker and each
    // slice of its text in elements of their own.
    const StructureElementPtr structure = EnsureListItemStructure(context_, list_, *item.Item);
    if (firstFragment_) {
      if (item.Item->BookmarkName())
        AddNamedDestinationName(context_, *item.Item->BookmarkName(), false, top);
      for (const std::u16string& name : item.Item->AdditionalBookmarkNames())
        AddNamedDestinationName(context_, name, false, top);
      PaintListItemMarker(context_, list_, *layout_, item, lines.front(), topBaseline, LeftMargin(),
                          RegisterListItemPiece(context_, structure, u"Lbl", &item.MarkerRuns));
    }

    RecordFlowPlacement(context_, top);
    context_.SetPageDirty(true);
    ListItemTextPaint text;
    text.Lines = &lines;
    text.Heights = &heights;
    text.TopBaseline = topBaseline;
    text.Left = LeftMargin();
    text.Width = textWidth_;
    text.Continues = nextLine_ + count < Lines().size();
    text.SpacingAfter = spacingAfter;
    text.Marking = RegisterListItemPiece(context_, structure, u"LBody", &item.Item->Runs());
    PaintListItemText(context_, list_, *layout_, item, text);
  }

  LayoutContext& context_;
  const PdfListBlock& list_;
  const PdfBlockList& blocks_;
  std::size_t index_;
  const IPdfBlock* next_;
  PreparedListLayoutPtr layout_;
  double spacingBefore_ = 0;
  // The item being placed: its text, the width it is wrapped for, the room
  // right of its column, its next line, and whether none of it is placed.
  std::size_t item_ = 0;
  TableCellTextLayoutPtr text_;
  double textWidth_ = 0;
  double rightRemainder_ = 0;
  std::size_t nextLine_ = 0;
  bool firstFragment_ = true;
  bool skipColumns_ = false;
  // The situations in which the list already waited for running content.
  RunningFrameAdmissionProfiles runningProfiles_;
};

}  // namespace

void RenderListFlowBlock(LayoutContext& context, const PdfListBlock& list, const PdfBlockList& blocks,
                         std::size_t index, const IPdfBlock* next) {
  ListFlow(context, list, blocks, index, next).Run();
  ForgetListLayouts(context, list);
}

double MeasureListFirstVisual(LayoutContext& context, const PdfListBlock& list, double width) {
  const PreparedListLayoutPtr layout = PrepareListLayout(context, list, width);
  const double spacing = ResolveTopLevelSpacingBefore(context, layout->SpacingBefore);
  if (layout->Items.empty()) return spacing;
  const PdfListStyle* style = layout->Style.get();
  const ContainerClosingSpace closing = GetClosingContainerSpace(context);
  if (style != nullptr && style->KeepTogether()) {
    const double admission =
        MeasurePreparedListHeight(context, *layout, !closing.RequiresFullAdvance) + closing.Height;
    // The panels being measured around the list reserve their paddings.
    if (admission <= GetMaximumBlockContinuationHeight(context) - context.measurementPaddingReserve +
                         kLayoutTolerance ||
        style->KeepTogetherOverflowBehavior() == PdfKeepTogetherOverflowBehavior::Reject)
      return admission;
  }
  // A line box on the font's baseline is as tall as its first line makes
  // it, and a panel that closes in full below needs the line's plain height.
  const PreparedListItem& first = layout->Items.front();
  const PdfLineSpacing* lineSpacing = style != nullptr ? style->LineSpacing().get() : nullptr;
  const bool fontLineBox = lineSpacing != nullptr && lineSpacing->Rule() == PdfLineSpacingRule::Multiple &&
                           lineSpacing->FontLineBoxMultiplier().has_value();
  if ((!fontLineBox && !closing.RequiresFullAdvance) || first.Text->Lines().empty())
    return spacing + layout->Leading;
  // Only a list of one line ends right above the closing panels.
  const bool oneLine = layout->Items.size() == 1 && first.Text->Lines().size() == 1;
  const ContainerClosingSpace below = oneLine ? closing : ContainerClosingSpace{};
  return spacing + below.GetTextHeight(first.Text->Lines().front(), layout->LineHeight(first, 0),
                                       layout->SpacingAfter, 0);
}

}  // namespace marlune::pdf
