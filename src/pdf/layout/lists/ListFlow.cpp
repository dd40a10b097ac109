#include "pdf/layout/lists/ListFlow.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/Errors.h"
#include "pdf/layout/BlockMeasurement.h"
#include "pdf/layout/ClosingContainerSpace.h"
#include "pdf/layout/FloatingBookmarks.h"
#include "pdf/layout/FontMetricsForOptions.h"
#include "pdf/layout/KeepRules.h"
#include "pdf/layout/LayoutPageLifecycle.h"
#include "pdf/layout/LineWriting.h"
#include "pdf/layout/ParagraphPainting.h"
#include "pdf/layout/RichLineFrameFit.h"
#include "pdf/layout/lists/ListLayoutPreparation.h"
#include "pdf/model/RichParagraphBlock.h"
#include "pdf/writer/PdfWriteFonts.h"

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
    AdmitKeptListFrame();
    KeepWithNext();
    for (std::size_t i = 0; i < layout_->Items.size(); ++i) RenderListItem(i);
  }

 private:
  double LeftMargin() const { return context_.currentOptions->MarginLeft().ToPoints(); }
  const PdfListStyle* Style() const { return layout_->Style.get(); }
  bool AtFrameTop() const { return context_.y >= GetCurrentFramePageStartY(context_) - kLayoutTolerance; }

  void Prepare() {
    layout_ = PrepareListLayout(context_, list_, context_.contentWidth);
    spacingBefore_ = layout_->SpacingBefore;
  }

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

  void NewListStartFrame() {
    ChangePageWithFloatingBookmarks(context_, [this] { NewBlockFrame(context_); });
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
      if (Style()->KeepTogetherOverflowBehavior() == PdfKeepTogetherOverflowBehavior::Reject)
        throw core::ArgumentError(kListHeightMessage);
      if (!AtFrameTop()) NewListStartFrame();
      return;
    }
  }

  // Moves to the next frame while the list and the start of the blocks it
  // keeps with fit there and not here.
  void KeepWithNext() {
    if (Style() == nullptr || !Style()->KeepWithNext() || next_ == nullptr || layout_->Items.empty()) return;
    for (;;) {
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

  void NewListFrame() {
    ChangePageWithFloatingBookmarks(context_, [this] { NewPage(context_); });
  }

  void RenderListItem(std::size_t itemIndex) {
    const PreparedListItem& item = layout_->Items[itemIndex];
    const bool lastItem = itemIndex + 1 == layout_->Items.size();
    const std::vector<RichLine>& lines = item.Text->Lines();
    const double spacingAfter = lastItem ? layout_->SpacingAfter : layout_->ItemSpacing;
    const double closingPadding = lastItem ? GetClosingTextPadding(context_, spacingAfter) : 0;

    if (itemIndex == 0) {
      const double spacing = ResolveTopLevelSpacingBefore(context_, spacingBefore_);
      if (spacing > 0 && context_.y - spacing < FootnoteBodyBottom(context_)) {
        NewListFrame();
      } else if (spacing > 0) {
        context_.y -= spacing;
      }
    }

    std::size_t next = 0;
    bool firstFragment = true;
    while (next < lines.size()) {
      const auto fit = [&](std::size_t i) {
        const bool lastLine = i + 1 == lines.size();
        return GetTextLineFitHeight(context_, lines[i], 0, lastItem && lastLine,
                                    layout_->LineHeight(item, i)) +
               (lastLine ? closingPadding : 0);
      };
      const double need = fit(next);
      if (need > GetMaximumBlockContinuationHeight(context_) + kLayoutTolerance)
        throw core::ArgumentError(kListLineHeightMessage);
      if (need > context_.y - FootnoteBodyBottom(context_) + kLayoutTolerance) {
        if (!ShouldAdvanceForBlockHeight(context_, need)) throw core::ArgumentError(kListLineHeightMessage);
        NewListFrame();
        continue;
      }
      const double available = context_.y - FootnoteBodyBottom(context_);
      double used = 0;
      std::size_t count = 0;
      for (std::size_t i = next; i < lines.size(); ++i) {
        if (fit(i) + used > available) break;
        used += layout_->LineHeight(item, i);
        ++count;
      }
      if (count == 0) {
        if (!ShouldAdvanceForBlockHeight(context_, need)) throw core::ArgumentError(kListLineHeightMessage);
        NewListFrame();
        continue;
      }
      PlaceSlice(item, next, count, firstFragment, next + count == lines.size() ? spacingAfter : 0);
      context_.y -= used;
      next += count;
      firstFragment = false;
      if (next < lines.size()) NewListFrame();
    }
    context_.y -= spacingAfter;
  }

  void PlaceSlice(const PreparedListItem& item, std::size_t first, std::size_t count, bool firstFragment,
                  double spacingAfter) {
    if (!context_.currentPage) StartPage(context_, context_.pageOptions);
    PdfCreateOptions& options = *context_.currentOptions;
    const PdfStandardFont face = PdfWriter::ChooseNormal(options.DefaultFont());
    const double top = context_.y;
    const double topBaseline = top - GetAscenderForOptions(face, &options, layout_->FontSize);
    const auto begin = item.Text->Lines().begin() + static_cast<std::ptrdiff_t>(first);
    const std::vector<RichLine> lines(begin, begin + static_cast<std::ptrdiff_t>(count));
    std::vector<double> heights;
    for (std::size_t i = first; i < first + count; ++i) heights.push_back(layout_->LineHeight(item, i));

    if (firstFragment) {
      if (item.Item->BookmarkName())
        AddNamedDestinationName(context_, *item.Item->BookmarkName(), false, top);
      for (const std::u16string& name : item.Item->AdditionalBookmarkNames())
        AddNamedDestinationName(context_, name, false, top);
      PaintMarker(item,
                  AdjustRichLineBaseline(lines.front(), options, topBaseline, layout_->FontSize, &face));
    }

    RecordFlowPlacement(context_, top);
    context_.SetPageDirty(true);
    const std::optional<core::OfficeColor> color =
        list_.Color() ? list_.Color() : (Style() != nullptr ? Style()->Color() : std::nullopt);
    const RichParagraphBlock text(&item.Item->Runs(), list_.Align(), color, nullptr);
    RichParagraphPaintRequest paint;
    paint.Content = &context_.content;
    paint.Block = &text;
    paint.Lines = &lines;
    paint.Heights = &heights;
    paint.Options = &options;
    paint.FirstBaseline = topBaseline;
    paint.FontSize = layout_->FontSize;
    paint.DefaultLineHeight = layout_->Leading;
    paint.Annotations = &context_.currentPage->Annotations;
    paint.X = LeftMargin() + layout_->TextX();
    paint.Width = layout_->TextWidth;
    paint.BaseFont = face;
    paint.Continues = first + count < item.Text->Lines().size();
    paint.SpacingAfter = spacingAfter;
    WriteRichParagraph(paint);
    MarkRichFonts(context_, item.Item->Runs());
  }

  // The marker's line, its baseline on the item's first baseline.
  void PaintMarker(const PreparedListItem& item, double baseline) {
    if (item.MarkerLine.Lines.empty()) return;
    PdfCreateOptions& options = *context_.currentOptions;
    const ListMarkerPlacement placement = GetListMarkerPlacement(item, *layout_);
    const RichLine& line = item.MarkerLine.Lines.front();
    const std::vector<RichLine> lines{line};
    const std::vector<double> heights{layout_->Leading};
    const std::optional<core::OfficeColor> color =
        Style() != nullptr && Style()->MarkerColor() ? Style()->MarkerColor() : list_.Color();
    const RichParagraphBlock marker(&item.MarkerRuns, placement.Alignment, color, nullptr);
    RichParagraphPaintRequest paint;
    paint.Content = &context_.content;
    paint.Block = &marker;
    paint.Lines = &lines;
    paint.Heights = &heights;
    paint.Options = &options;
    paint.FirstBaseline = baseline -
                          GetAscenderForOptions(layout_->MarkerFace, &options, layout_->MarkerFontSize) +
                          line.BaselineOffset;
    paint.FontSize = layout_->MarkerFontSize;
    paint.DefaultLineHeight = layout_->Leading;
    paint.Annotations = &context_.currentPage->Annotations;
    paint.X = LeftMargin() + placement.X;
    paint.Width = std::max(placement.Width, item.MarkerWidth);
    paint.BaseFont = layout_->MarkerFace;
    WriteRichParagraph(paint);
    MarkRichFonts(context_, item.MarkerRuns);
  }

  LayoutContext& context_;
  const PdfListBlock& list_;
  const PdfBlockList& blocks_;
  std::size_t index_;
  const IPdfBlock* next_;
  PreparedListLayoutPtr layout_;
  double spacingBefore_ = 0;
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
  if (style != nullptr && style->KeepTogether()) {
    const double whole =
        MeasurePreparedListHeight(context, *layout, true) + GetClosingContainerSpace(context).Height;
    if (whole <= GetMaximumBlockContinuationHeight(context) + kLayoutTolerance ||
        style->KeepTogetherOverflowBehavior() == PdfKeepTogetherOverflowBehavior::Reject)
      return whole;
  }
  // A line box on the font's baseline is as tall as its first line makes it.
  const PreparedListItem& first = layout->Items.front();
  const PdfLineSpacing* lineSpacing = style != nullptr ? style->LineSpacing().get() : nullptr;
  const bool fontLineBox = lineSpacing != nullptr && lineSpacing->Rule() == PdfLineSpacingRule::Multiple &&
                           lineSpacing->FontLineBoxMultiplier().has_value();
  if (!fontLineBox || first.Text->Lines().empty()) return spacing + layout->Leading;
  return spacing + GetRichLineFrameFitHeight(first.Text->Lines().front(), 0, layout->LineHeight(first, 0));
}

}  // namespace marlune::pdf
