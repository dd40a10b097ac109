/*
 * Places one panel in the page flow: finds a frame where it may start, lays its children out
 * inside it and closes it. RenderContainerBlock runs a ContainerFlow, which measures what the
 * panel needs to start, advances frames until that fits, applies the keep rules and then places
 * the panel. Measurements hold for one frame and width, so they are taken again after an advance.
 * During placement a ContainerRenderScope lies on the context's scope stack, and the cursor,
 * current options and content width in the LayoutContext are shared with the children and with the
 * fragment code. Two guard classes bring the enclosing frame back, also when an error passes.
 */
#include "pdf/layout/containers/ContainerFlow.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "core/Errors.h"
#include "pdf/layout/columns/BalancedColumnHeight.h"
#include "pdf/layout/columns/ColumnFlowScope.h"
#include "pdf/layout/containers/ContainerFragments.h"
#include "pdf/layout/containers/ContainerFrames.h"
#include "pdf/layout/containers/ContainerMeasurement.h"
#include "pdf/layout/containers/ContainerTableFrames.h"
#include "pdf/layout/notes/FootnoteKeepChains.h"
#include "pdf/layout/passes/BlockSequence.h"
#include "pdf/layout/passes/BlockWalk.h"
#include "pdf/layout/passes/ClosingContainerSpace.h"
#include "pdf/layout/passes/ContinuationFrameHeights.h"
#include "pdf/layout/passes/FixedFlowPlacement.h"
#include "pdf/layout/passes/FloatingBookmarks.h"
#include "pdf/layout/passes/KeepRules.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/running/RunningFrameAdmission.h"

namespace marlune::pdf {

namespace {

// With no more room than this left, a joined panel never starts here.
constexpr double kJoinedSeparatorRoom = 0.5;

// Read from the options that are current, so the result can differ between the panel's own content
// frame and the frame around it.
double DefaultFontSize(const LayoutContext& context) {
  return context.currentOptions->DefaultFontSize().ToPoints();
}

double LeftMargin(const LayoutContext& context) {
  return context.currentOptions->MarginLeft().ToPoints();
}

// The tallest frame to be hoped for by advancing. A height above it cannot be helped by an
// ordinary frame change.
double LargestFrame(const LayoutContext& context) {
  return std::max(GetFullPageContentHeight(context), GetMeasuredContinuationFrameHeight(context));
}

// The tolerance keeps rounding in summed heights from pushing out content that exactly fills the
// limit.
bool Fits(double height, double limit) {
  return height <= limit + kLayoutTolerance;
}

// What a panel needs to start in the current frame: its top padding, its
// spacing before, its bottom reservation and its first content.
struct ContainerAdmission {
  // Owned here, so the style's address stays taken while this admission lives and
  // FindMeasuredTableFrame can compare addresses.
  std::shared_ptr<const PdfPanelStyle> Style;
  double Spacing = 0;
  // The need at the cursor, spacing before included. With top padding 6, spacing 10, bottom
  // reservation 4 and first content 14 it is 34.
  double Admission = 0;
  // The admission without the spacing before, 24 in the same example. It is held against the
  // largest frame, while Admission is held against the room at the cursor.
  double Head = 0;
  // Where the first content must start.
  FirstVisualStart Start = FirstVisualStart::Anywhere;
  // A table's frame, resolved for measuring, with what it was resolved
  // for: measuring the panel again or placing it under the same style,
  // options and widths takes it instead of resolving the table's columns
  // again. The options are held so that no other options can take their
  // address meanwhile.
  std::optional<ContainerTableFrame> TableFrame;
  std::shared_ptr<const PdfCreateOptions> TableFrameOptions;
};

// The table frame of an earlier measurement of the block, when it was
// resolved for the same style, options and widths.
const ContainerFrame* FindMeasuredTableFrame(const LayoutContext& context, const ContainerAdmission* earlier,
                                             const PdfPanelStyle* style, double width, double left) {
  // Styles and options are compared by identity, not by content. A mismatch merely costs another
  // resolution of the table's columns.
  if (earlier == nullptr || !earlier->TableFrame || earlier->Style.get() != style ||
      earlier->TableFrameOptions != context.currentOptions)
    return nullptr;
  const ContainerTableFrame& known = *earlier->TableFrame;
  // Exact comparison of the doubles is intended: the frame may be reused just for the very inputs
  // it was resolved with.
  if (known.FrameWidth != width || known.LeftMargin != left || known.FontSize != DefaultFontSize(context))
    return nullptr;
  return &known.Frame;
}

// earlier: the block's previous admission, if any.
ContainerAdmission MeasureAdmission(LayoutContext& context, const ContainerBlock& block,
                                    const ContainerClosingSpace& closing, double width,
                                    const ContainerAdmission* earlier = nullptr) {
  // Built apart from the earlier admission, which must stay intact until this returns because
  // measured points into it.
  ContainerAdmission result;
  result.Style = ResolveContainerStyle(context, block);
  const PdfPanelStyle& style = *result.Style;
  const double left = LeftMargin(context);
  const ContainerFrame* measured = FindMeasuredTableFrame(context, earlier, &style, width, left);
  const ContainerFrame frame =
      measured != nullptr ? *measured : ResolveBlockContainerFrame(context, block, style, width, left);
  if (block.Table()) {
    // The table frame holds the options as a plain pointer; TableFrameOptions, set right after, is
    // the owner that keeps them alive.
    result.TableFrame =
        ContainerTableFrame{left, width, DefaultFontSize(context), frame, context.currentOptions.get()};
    result.TableFrameOptions = context.currentOptions;
  }
  result.Spacing = ResolveContainerSpacingBefore(context, style);
  // The closing space goes into this measurement because the first content may also be the last,
  // and then the enclosing panels must still close below it.
  const FirstVisualHeight first =
      MeasureContainerContentFirstVisual(context, block, style, frame, DefaultFontSize(context), closing);
  // Adds what must stay free at the bottom of a fragment to the padding, spacing and first
  // content, so that a panel does not open where its first line would have no room above its own
  // lower edge.
  result.Admission = style.TopPadding() + result.Spacing + style.FragmentPaddingReservation() +
                     style.FragmentBottomInset().ToPoints() + first.Height;
  result.Head = result.Admission - result.Spacing;
  result.Start = first.Start;
  return result;
}

// Whether a first content that must start at the top of a frame, or of a
// physical page, stands anywhere else.
bool MustStartElsewhere(const LayoutContext& context, FirstVisualStart start) {
  // A start requirement is broken below the start of a frame, and also at the top of columns that
  // began partway down the page.
  return start != FirstVisualStart::Anywhere &&
         (IsBelowFrameStart(context) || IsPartialPhysicalColumnFrame(context));
}

// Whether the panel's next frame must be a new physical page: its first
// content fills a page, or a frame and the columns of this page began below
// other content.
bool NeedsPhysicalPage(const LayoutContext& context, FirstVisualStart start) {
  // A new column on the same page would not help in these cases, since the columns of that page
  // all begin below the other content.
  return start == FirstVisualStart::PageStart ||
         (start == FirstVisualStart::FrameStart && IsPartialPhysicalColumnFrame(context));
}

// Pushes the scope for the panel's content and, however the content ends,
// pops it and brings back the enclosing frame.
class OpenContainerScope {
 public:
  OpenContainerScope(LayoutContext& context, ContainerRenderScope& scope) : context_(context), scope_(scope) {
    context.containerScopes.Push(scope);
  }
  // The pop comes before the enclosing frame is entered again. ParentOptions is read now, not
  // saved at the start, because ResumeActiveContainerScopesOnNewPage replaces it when the panel
  // continues in another frame.
  ~OpenContainerScope() {
    context_.containerScopes.Pop();
    EnterLayoutFrame(context_, scope_.ParentOptions);
  }
  OpenContainerScope(const OpenContainerScope&) = delete;
  OpenContainerScope& operator=(const OpenContainerScope&) = delete;

 private:
  LayoutContext& context_;
  ContainerRenderScope& scope_;
};

// The closing panel taken off for a look at what follows it, and put back
// with the frame and cursor it had, also when an error passes.
class ClosedContainerView {
 public:
  // The initializers save options, width and cursor before the body changes the frame, so they
  // must stay ahead of the pop.
  ClosedContainerView(LayoutContext& context, ContainerRenderScope& scope)
      : context_(context),
        scope_(scope),
        options_(context.currentOptions),
        width_(context.contentWidth),
        y_(context.y) {
    context.containerScopes.Pop();
    EnterLayoutFrame(context, scope.ParentOptions);
  }
  // Puts the saved width back directly instead of deriving it again, and undoes cursor moves made
  // during the look.
  ~ClosedContainerView() {
    context_.containerScopes.Push(scope_);
    context_.currentOptions = options_;
    context_.contentWidth = width_;
    context_.y = y_;
  }
  ClosedContainerView(const ClosedContainerView&) = delete;
  ClosedContainerView& operator=(const ClosedContainerView&) = delete;

 private:
  LayoutContext& context_;
  ContainerRenderScope& scope_;
  PdfCreateOptionsPtr options_;
  double width_;
  double y_;
};

// The placement of one panel, used for a single Run. It keeps references to the context, block and
// list, which must outlive it. admission_ describes the panel in the frame that is current, so
// code that changes the frame goes through Advance.
class ContainerFlow {
 public:
  ContainerFlow(LayoutContext& context, const ContainerBlock& block, const PdfBlockList& blocks,
                std::size_t index, const IPdfBlock* next)
      : context_(context), block_(block), blocks_(blocks), index_(index), next_(next) {}

  // Settles the starting frame in stages: the head first, then the whole height, then the blocks
  // that follow, then footnotes. Nothing of the panel is drawn before Place, so the earlier stages
  // are free to move it.
  void Run() {
    // Read before Place pushes this panel's own scope, so it covers the panels around this one.
    closing_ = GetClosingContainerSpace(context_);
    Remeasure();
    AdmitHead();
    for (;;) {
      // All three conditions must hold to start here. The head is tested again because AdmitHead
      // also returns when the head is too tall for this width but fits at another column's width;
      // the loop then advances towards that column.
      if (Fits(admission_.Head, LargestFrame(context_)) &&
          !ShouldAdvanceForBlockHeight(context_, admission_.Admission) &&
          !MustStartElsewhere(context_, admission_.Start))
        break;
      Advance(NeedsPhysicalPage(context_, admission_.Start));
      AdmitHead();
    }
    // Keeping together wins over a fixed size, since AdmitKeptFrame already requires the whole
    // panel to fit.
    if (Style().KeepTogether) {
      AdmitKeptFrame();
    } else if (Style().MaximumContentHeight()) {
      AdmitFixedSizeFrame();
    }
    if (Style().KeepWithNext && next_ != nullptr) KeepWithNext();
    // Runs after the other moves, so the group is reserved for the frame those chose. The first
    // callback moves the panel on and admits it again there; the second reports its whole height
    // at the current position.
    if (Style().KeepTogether)
      ReserveAtomicFootnoteGroup(
          context_, block_,
          [this] {
            Advance();
            AdmitKeptFrame();
          },
          [this] { return Whole().Height; });
    Place();
  }

 private:
  const PdfPanelStyle& Style() const { return *admission_.Style; }

  // The old admission is passed in as a source for the table frame and is overwritten only once
  // the new one is complete.
  void Remeasure() {
    admission_ = MeasureAdmission(context_, block_, closing_, context_.contentWidth, &admission_);
  }

  // A new frame can have another width and other options, so the admission is measured again at
  // once. Callers may read admission_ straight after.
  void Advance(bool physicalPage = false) {
    ChangePageWithFloatingBookmarks(context_, [&] { NewBlockFrame(context_, false, physicalPage); });
    Remeasure();
  }

  // A head that no frame holds may still fit below other running content.
  void AdmitHead() {
    // Goes on while the head is taller than the largest frame and no column width would make it
    // fit. An error ends the loop when waiting for other running content is refused.
    while (!Fits(admission_.Head, LargestFrame(context_)) &&
           !CanContainerFitAnotherFlowWidth(context_, block_, false)) {
      if (!TryAdvanceForRunningContent(context_, runningProfiles_, admission_.Head,
                                       [this](bool) { Advance(); }))
        throw core::ArgumentError(kContainerHeadMessage);
      Remeasure();
    }
  }

  // Measured for a start at the cursor. AdmitKeptFrame and KeepWithNext turn to WholeAtFrameStart
  // once they have advanced.
  MeasuredHeight Whole() {
    return MeasureWholeBlockHeight(context_, block_, DefaultFontSize(context_), context_.contentWidth,
                                   LeftMargin(context_));
  }
  MeasuredHeight WholeAtFrameStart() {
    return MeasureWholeBlockAtFrameStart(context_, block_, DefaultFontSize(context_), context_.contentWidth,
                                         LeftMargin(context_));
  }

  // A panel of a fixed size that does not fit below the cursor starts on
  // the next frame, as a box is never split, when its height is known ahead
  // (it is never taller than a frame).
  void AdmitFixedSizeFrame() {
    const PdfPanelStyle& style = Style();
    // The height if the content takes its full maximum. Spacing 10, paddings 6 and 6, a maximum of
    // 200 and spacing after 8 give 230, so a cursor 230 or more above the footnotes returns at
    // once.
    const double drawn = admission_.Spacing + style.TopPadding() + *style.MaximumContentHeight() +
                         style.BottomPadding() + style.SpacingAfter().ToPoints();
    // A box drawn no taller than the room left needs no measuring.
    if (drawn <= context_.y - FootnoteBodyBottom(context_) + kLayoutTolerance) return;
    const MeasuredHeight whole = Whole();
    // Advances once at most. A panel whose height is unknown stays where its head was admitted.
    if (whole.Measurable && ShouldAdvanceForBlockHeight(context_, whole.Height)) Advance();
  }

  // Moves on until the whole panel fits in one frame, or throws. Both heights must be known
  // beforehand, as a panel found too tall during rendering could no longer be taken back.
  void AdmitKeptFrame() {
    MeasuredHeight whole = Whole();
    const MeasuredHeight start = WholeAtFrameStart();
    if (!whole.Measurable || !start.Measurable) throw core::NotSupportedError(kKeptContainerMeasureMessage);
    // Judged from a frame start, so a panel that is too tall merely for the room left here does
    // not count as tall.
    const bool tall = start.Height > GetMaximumBlockContinuationHeight(context_) + kLayoutTolerance;
    const bool another = CanContainerFitAnotherFlowWidth(context_, block_, true);
    if (tall && !another) throw core::ArgumentError(kKeptContainerHeightMessage);
    // The first test catches a panel that fits no frame at this width, the second one that lacks
    // room at this cursor.
    while (!Fits(whole.Height, LargestFrame(context_)) ||
           ShouldAdvanceForBlockHeight(context_, whole.Height)) {
      Advance();
      whole = WholeAtFrameStart();
      if (!whole.Measurable) throw core::ArgumentError(kKeptContainerHeightMessage);
      // A tall panel that fits another column's width is spared this step and goes round the loop
      // to the next frame. Otherwise other running content is the last resort before the error.
      if (!Fits(whole.Height, LargestFrame(context_)) && !(tall && another)) {
        if (!TryAdvanceForRunningContent(context_, runningProfiles_, whole.Height,
                                         [this](bool) { Advance(); }))
          throw core::ArgumentError(kKeptContainerHeightMessage);
        whole = WholeAtFrameStart();
        if (!whole.Measurable) throw core::NotSupportedError(kKeptContainerTransitionMessage);
      }
    }
  }

  // Moves the panel along with the blocks after it when they do not fit here together.
  void KeepWithNext() {
    MeasuredHeight whole = Whole();
    if (!whole.Measurable) throw core::NotSupportedError(kChainedContainerMeasureMessage);
    for (;;) {
      const double chain =
          MeasureCurrentFrameKeepNextHeight(context_, blocks_, index_ + 1, LeftMargin(context_),
                                            context_.contentWidth, DefaultFontSize(context_), whole.Height);
      // Stays when nothing has to follow, when panel and chain exceed even a full continuation
      // frame so that moving would gain nothing, or when both fit here. With a panel of 100, a
      // chain of 40, 120 left and a frame of 700, none of these holds and the panel advances,
      // though alone it would fit.
      if (chain <= kLayoutTolerance ||
          !Fits(whole.Height + chain, GetMaximumBlockContinuationHeight(context_)) ||
          !ShouldAdvanceForBlockHeight(context_, whole.Height + chain))
        return;
      Advance();
      // The new frame may be narrower or shorter, so the keep-together rule has to be met again
      // before the chain is measured.
      if (Style().KeepTogether) AdmitKeptFrame();
      whole = WholeAtFrameStart();
      if (!whole.Measurable) return;
    }
  }

  // Draws the panel at the admitted position. The scope is filled completely before it is pushed,
  // since the fragment functions read its style, options and frame.
  void Place() {
    // The spacing is taken off first, so the recorded position is the top edge of the box and the
    // background does not cover the spacing.
    context_.y -= admission_.Spacing;
    RecordFlowPlacement(context_, context_.y);

    const PdfPanelStyle& style = Style();
    ContainerRenderScope scope;
    scope.Style = admission_.Style;
    scope.Block = &block_;
    // Handed over before the frame is resolved, so that the columns worked out while measuring
    // need not be resolved again.
    if (admission_.TableFrame) scope.TableFrames.push_back(*admission_.TableFrame);
    const ContainerFrame frame = ResolveScopeContainerFrame(context_, scope);
    // Resolved while the enclosing frame is still current and the cursor stands at the top of the
    // box, above the top padding.
    const PdfBlockList content =
        ResolveContainerContentBlocks(context_, block_, style, DefaultFontSize(context_), frame);
    scope.FrameX = frame.X;
    scope.FrameWidth = frame.OuterWidth;
    scope.PageOptions = context_.currentPage ? context_.currentPage->Options : context_.currentOptions;
    scope.ParentOptions = context_.currentOptions;
    // A frame of its own, because SetContainerContentMargins changes its margins and the enclosing
    // options must keep theirs.
    scope.ContentOptions = context_.currentOptions->CreateLayoutFrame();
    SetContainerContentMargins(scope, frame);
    {
      // The braces end this guard before the spacing after is consumed, which therefore falls in
      // the enclosing frame, outside the box.
      OpenContainerScope open(context_, scope);
      // Comes before BeginContainerFragment, which limits the top padding by the bottom margin of
      // the current options.
      EnterLayoutFrame(context_, scope.ContentOptions);
      context_.y = BeginContainerFragment(context_, scope, context_.y);
      ProcessBlocks(context_, content, &block_);
      Close(scope);
    }
    if (style.SpacingAfter().Emu() > 0)
      ConsumeSpacer(context_, GetContainerSpacingAfter(style, context_.y - FootnoteBodyBottom(context_)));
  }

  // Ends the last fragment. It reads parent options and cursor from the scope and context as they
  // are now, which after a continuation belong to the frame the panel ends in.
  void Close(ContainerRenderScope& scope) {
    const PdfPanelStyle& style = *scope.Style;
    const double padding = style.BottomPadding();
    // Measured to the enclosing margin, not the content's, because the content margin also holds
    // the fragment's bottom inset.
    const double room = context_.y - scope.ParentOptions->MarginBottom().ToPoints();
    if (style.RequiresFullClosingAdvance() && padding > room + kLayoutTolerance)
      throw core::ArgumentError(kContainerClosingMessage);
    // A padding of 12 with 5 left shrinks to 5, and to 0 when the cursor is already below the
    // margin. With SkipClosingAdvance the full 12 is taken whatever the room.
    const double consumed = style.SkipClosingAdvance ? padding : std::min(padding, std::max(0.0, room));
    context_.y -= consumed;
    // This and the separator flag must be set before the fragment is finalized, which uses both to
    // place the bottom edge.
    scope.ClosingPadding = consumed;
    scope.MoveJoinedSeparator = ShouldMoveJoinedContainerSeparator(context_, scope, index_, blocks_);
    FinalizeContainerFragment(context_, scope, false, context_.y);
    scope.ParentOptions->MergeFontProgramUsageFrom(*scope.ContentOptions);
  }

  LayoutContext& context_;
  const ContainerBlock& block_;
  const PdfBlockList& blocks_;
  std::size_t index_;
  const IPdfBlock* next_;
  ContainerClosingSpace closing_;
  ContainerAdmission admission_;
  // The situations in which the panel already waited for running content.
  RunningFrameAdmissionProfiles runningProfiles_;
};

// Skips markers that draw nothing and judges the first other block. A paragraph between two panels
// gives null, so panels join only when nothing visible separates them. The list keeps ownership of
// the result.
const ContainerBlock* NextVisualContainer(const PdfBlockList& blocks, std::size_t index) {
  for (std::size_t i = index + 1; i < blocks.size(); ++i) {
    if (IsNonVisualFlowMarker(*blocks[i])) continue;
    return blocks[i]->Kind() == PdfBlockKind::Container ? static_cast<const ContainerBlock*>(blocks[i].get())
                                                        : nullptr;
  }
  return nullptr;
}

}  // namespace

void RenderContainerBlock(LayoutContext& context, const ContainerBlock& block, const PdfBlockList& blocks,
                          std::size_t index, const IPdfBlock* next) {
  ContainerFlow(context, block, blocks, index, next).Run();
}

bool ShouldMoveJoinedContainerSeparator(LayoutContext& context, ContainerRenderScope& scope,
                                        std::size_t index, const PdfBlockList& blocks) {
  // The cheap tests come first, so the closing panel is taken off the stack and the next one
  // measured only for styles that can join.
  if (!scope.Style->SharesSeparatorWithNext) return false;
  const ContainerBlock* following = NextVisualContainer(blocks, index);
  if (following == nullptr || !ResolveContainerBaseStyle(context, *following).PageStartTopPadding())
    return false;

  // From here the context is that of the enclosing frame, as the next panel will find it. Each
  // return below restores the closing panel.
  ClosedContainerView view(context, scope);
  const double room = context.y - context.currentOptions->MarginBottom().ToPoints();
  const double after = GetContainerSpacingAfter(*scope.Style, room);
  // With a spacing after of 8 and 6 left, the spacing alone ends the frame, so the next panel
  // cannot start here. Without any spacing after, the measurement below decides.
  if (after > 0 && (after > room || room <= kJoinedSeparatorRoom)) return true;
  context.y -= after;
  // Measured with no closing space from enclosing panels and without an earlier admission to draw
  // on.
  const ContainerAdmission next = MeasureAdmission(context, *following, {}, context.contentWidth);
  if (ShouldAdvanceForBlockHeight(context, next.Admission) || MustStartElsewhere(context, next.Start))
    return true;

  const PdfPanelStyle& style = *next.Style;
  // The head fits, so a panel without keep rules starts here and the separator stays.
  if (!style.KeepTogether && !style.KeepWithNext) return false;
  const double fontSize = DefaultFontSize(context);
  const MeasuredHeight whole =
      MeasureWholeBlockHeight(context, *following, fontSize, context.contentWidth, LeftMargin(context));
  if (!whole.Measurable) return false;
  if (style.KeepTogether) return ShouldAdvanceForBlockHeight(context, whole.Height);
  // Needs no bounds check, as the following panel was found in this same list after index.
  std::size_t position = index + 1;
  while (blocks[position].get() != following) ++position;
  if (position + 1 >= blocks.size()) return false;
  const double chain = MeasureCurrentFrameKeepNextHeight(context, blocks, position + 1, LeftMargin(context),
                                                         context.contentWidth, fontSize, whole.Height);
  // The conditions under which KeepWithNext moves a panel on; if they hold, the next panel will
  // leave this frame. The two places must stay in step.
  return chain > kLayoutTolerance && Fits(whole.Height + chain, GetMaximumBlockContinuationHeight(context)) &&
         ShouldAdvanceForBlockHeight(context, whole.Height + chain);
}

// Tries the panel at each column width and stops at the first that holds it. A width that cannot
// be resolved, leaves unusable content widths or gives no measurable height is passed over.
bool CanContainerFitAnotherFlowWidth(LayoutContext& context, const ContainerBlock& block, bool whole) {
  const ColumnFlowScope* flow = context.columnScope;
  if (flow == nullptr) return false;
  const double limit = LargestFrame(context);
  for (const double columnWidth : flow->ColumnWidths) {
    double width = 0;
    if (!TryResolveFixedFlowWidth(context, context.contentWidth, columnWidth, width)) continue;
    ContainerFrame frame;
    // A left edge of 0 is enough, as just the content width is read from this frame.
    if (!TryResolveBlockContainerFrame(context, block, *ResolveContainerStyle(context, block), width, 0,
                                       frame) ||
        !HasUsableContainerMeasurementWidths(context, block.Blocks(), whole, frame.ContentWidth))
      continue;
    double height = 0;
    if (whole) {
      const MeasuredHeight measured =
          MeasureWholeBlockAtFrameStart(context, block, DefaultFontSize(context), width, LeftMargin(context));
      if (!measured.Measurable) continue;
      height = measured.Height;
    } else {
      // Measures the head with its own style and frame for the tried width; the caller's
      // admission_ is left alone.
      height = MeasureAdmission(context, block, GetClosingContainerSpace(context), width).Head;
    }
    if (Fits(height, limit)) return true;
  }
  return false;
}

}  // namespace marlune::pdf
