/*
 * Opens, paints and closes the pieces of a panel, one for each frame it runs through.
 * BeginContainerFragment notes where the piece starts on the page and in the content stream, and
 * FinalizeContainerFragment uses these notes to put the fill under the content and draw the
 * borders around it. Around a frame change, the Prepare function ends the open pieces from the
 * inside out and the Resume function reopens them from the outside in. The margin functions turn a
 * panel's frame into the options its children are laid out with. The y coordinate grows upwards,
 * so the cursor falls as content is placed.
 */
#include "pdf/layout/containers/ContainerFragments.h"

#include <algorithm>
#include <string>

#include "pdf/layout/containers/ContainerFrames.h"
#include "pdf/layout/containers/ContainerTableFrames.h"
#include "pdf/layout/graphics/borders/PanelBorders.h"
#include "pdf/layout/graphics/borders/RoundedBorders.h"
#include "pdf/layout/graphics/borders/RulesAndRows.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/passes/PageContentInsertions.h"

namespace marlune::pdf {

namespace {

// How far the painter's line for a side must move out of the box so that
// it lies on the box edge moved outwards by the side's offset (the painter
// itself sets each side outside the box by its width).
double OffsetShift(const PdfPanelBorderPtr& side, const PdfPanelStyle& style, bool drawn) {
  // The result is the offset less the width. An offset of 3 with a width of 1 moves the line out
  // by 2, while an offset of 0 with a width of 2 moves it in by 2.
  if (!drawn) return 0;
  const auto resolved = ResolvePanelSideBorder(side, style);
  if (!IsRenderablePanelBorderSide(resolved.get())) return 0;
  return resolved->Offset().ToPoints() - resolved->Width().ToPoints();
}

// The box the panel painter gets so that every drawn side lies on the
// fragment's edge moved outwards by its offset. A panel without side
// borders whose fragment shows both edges is one frame on the box itself.
PdfPaintBox BorderBox(const PdfPanelStyle& style, const PdfPaintBox& box, bool top, bool bottom) {
  if (!style.HasSideBorders() && top && bottom) return box;
  const double left = OffsetShift(style.LeftBorder, style, true);
  const double right = OffsetShift(style.RightBorder, style, true);
  const double upper = OffsetShift(style.TopBorder, style, top);
  const double lower = OffsetShift(style.BottomBorder, style, bottom);
  // Y is the bottom edge, so a shift of the lower side lowers Y and adds to the height. Undrawn
  // edges have shift 0 and stay on the box.
  return {box.X - left, box.Y - lower, box.Width + left + right, box.Height + upper + lower};
}

double BottomMargin(const PdfCreateOptions& options) {
  return options.MarginBottom().ToPoints();
}

}  // namespace

ContainerContentSides ResolveContainerContentSides(const PdfCreateOptions& parent, const PdfPanelStyle& style,
                                                   const ContainerFrame& frame) {
  const double padding = style.PaddingX().ToPoints();
  // A frame wider than the page (a Word table may reach past its edges)
  // keeps its content on the page.
  const double left = std::max(0.0, frame.X + padding);
  // On a page 600 wide, a frame at 50 with width 500 and padding 10 gives 60 on both sides,
  // leaving 480 for the content.
  const double right = std::max(0.0, parent.PageWidth().ToPoints() - (frame.X + frame.OuterWidth - padding));
  return {core::OfficeLength::FromPoints(left), core::OfficeLength::FromPoints(right)};
}

// Goes through the same converted side lengths as the margins, so the width agrees with the one
// EnterLayoutFrame derives from them.
double ResolveContainerContentWidth(const PdfCreateOptions& parent, const PdfPanelStyle& style,
                                    const ContainerFrame& frame) {
  const ContainerContentSides sides = ResolveContainerContentSides(parent, style, frame);
  return parent.PageWidth().ToPoints() - sides.Left.ToPoints() - sides.Right.ToPoints();
}

// Needs Style, ParentOptions and ContentOptions set in the scope. The top margin is the parent's;
// the bottom one grows by the fragment inset, which keeps content clear of the room reserved
// there.
void SetContainerContentMargins(ContainerRenderScope& scope, const ContainerFrame& frame) {
  const PdfCreateOptions& parent = *scope.ParentOptions;
  const ContainerContentSides sides = ResolveContainerContentSides(parent, *scope.Style, frame);
  scope.ContentOptions->SetMargins(
      PdfPageMargins(sides.Left, parent.MarginTop(), sides.Right,
                     core::OfficeLength::Add(parent.MarginBottom(), scope.Style->FragmentBottomInset())));
}

const PdfCreateOptions* ResolveMarginSourceOptions(const LayoutContext& context,
                                                   const PdfCreateOptions* options) noexcept {
  // Walks from the innermost panel outwards, so one pass peels off all nesting: a match is
  // replaced by its parent, which the next scope out may own in turn. Options that no open panel
  // owns come back unchanged.
  for (std::size_t index = context.containerScopes.Size(); index-- > 0;) {
    const ContainerRenderScope& scope = context.containerScopes.At(index);
    if (scope.ContentOptions.get() == options) options = scope.ParentOptions.get();
  }
  return options;
}

// Sets options and width together, since the width must match the margins. The cursor is left to
// the caller.
void EnterLayoutFrame(LayoutContext& context, const PdfCreateOptionsPtr& options) {
  context.currentOptions = options;
  context.contentWidth =
      options->PageWidth().ToPoints() - options->MarginLeft().ToPoints() - options->MarginRight().ToPoints();
}

double BeginContainerFragment(LayoutContext& context, ContainerRenderScope& scope, double y) {
  // Marks the place in the page content where the fill goes later, under all that is drawn from
  // here on.
  scope.ContentStart = context.content.size();
  scope.FragmentTop = y;
  // A bottom left from the previous fragment must not shape this one.
  scope.TableContentBottom.reset();
  RegisterContainerTableFrame(context, scope);
  const double room = std::max(0.0, y - BottomMargin(*context.currentOptions));
  // The top padding never pushes the cursor below the margin: with padding 10 and 4 left, it falls
  // by 4.
  return y - std::min(scope.CurrentTopPadding(), room);
}

void FinalizeContainerFragment(LayoutContext& context, ContainerRenderScope& scope, bool continues,
                               double y) {
  UnregisterContainerTableFrame(context, scope);
  const PdfPanelStyle& style = *scope.Style;
  double bottom = ResolveContainerTableFrameBottom(scope, !continues, y);
  // Gives the closing padding back. A cursor at 100 after a padding of 12 puts the edge at 112,
  // and the joined panel draws the separator instead.
  if (!continues && scope.MoveJoinedSeparator) bottom += scope.ClosingPadding;
  const double height = scope.FragmentTop - bottom;
  // A piece without height paints nothing, neither fill nor border.
  if (height <= kLayoutTolerance) return;
  // A panel split over two frames has its top edge on the first piece and its bottom edge on the
  // last. With PadFragments both pieces show both edges.
  const bool topEdge = style.PadFragments || !scope.IsContinuation;
  const bool bottomEdge = !continues || style.PadFragments;
  const PdfPaintBox box{scope.FrameX, bottom, scope.FrameWidth, height};

  if (style.Background) {
    std::string fill;
    const double radius = style.CornerRadius().ToPoints();
    // A fill decorates: tagged pages mark it as a layout artifact.
    DrawRoundedRowFill(fill, {box, radius, {topEdge, topEdge, bottomEdge, bottomEdge}}, context.tagged,
                       *style.Background);
    // Inner panels are finalized before outer ones, and their content starts later, so an outer
    // fill ends up beneath an inner one.
    InsertUnderPageContent(context, scope.ContentStart, std::move(fill));
    context.SetPageDirty(true);
  }
  const bool bottomBorder = bottomEdge && !(scope.MoveJoinedSeparator && !continues);
  // Its border decorates as well, as the frame of a wrapped table does.
  const bool border = DrawPanelBorder(context.content, style, BorderBox(style, box, topEdge, bottomBorder),
                                      context.tagged, topEdge, bottomBorder);
  // The table frame call stands first in the condition, so a drawn border cannot keep it from
  // running.
  if (DrawContainerTableFrame(context.content, *scope.Block, box, topEdge, bottomEdge, context.tagged) ||
      border)
    context.SetPageDirty(true);
}

// Ends the pieces of the scopes in [from, limit), innermost first, so the cursor falls through
// each padding and an outer box reaches below the inner one. Font usage likewise passes outwards
// level by level.
void PrepareActiveContainerScopesForPageBreak(LayoutContext& context, std::size_t from, std::size_t limit) {
  if (!context.currentPage) return;
  limit = std::min(limit, context.containerScopes.Size());
  for (std::size_t index = limit; index-- > from;) {
    ContainerRenderScope& scope = context.containerScopes.At(index);
    // Without PadFragments a continued piece ends right at its content, open at the bottom.
    const double padding = scope.Style->PadFragments ? scope.Style->BottomPadding() : 0;
    const double room = std::max(0.0, context.y - BottomMargin(*scope.ParentOptions));
    context.y -= std::min(padding, room);
    FinalizeContainerFragment(context, scope, true, context.y);
    scope.ParentOptions->MergeFontProgramUsageFrom(*scope.ContentOptions);
  }
}

// Reopens the scopes outermost first, the reverse of the closing order. The order matters because
// a panel takes the frame entered by the one around it as its parent.
void ResumeActiveContainerScopesOnNewPage(LayoutContext& context, std::size_t from, std::size_t limit) {
  if (!context.currentPage) return;
  limit = std::min(limit, context.containerScopes.Size());
  for (std::size_t index = from; index < limit; ++index) {
    ContainerRenderScope& scope = context.containerScopes.At(index);
    scope.PageOptions = context.currentPage->Options;
    scope.ParentOptions = context.currentOptions;
    // Resolved anew, since the new frame can differ in width or left edge from the one before.
    const ContainerFrame frame = ResolveScopeContainerFrame(context, scope);
    scope.FrameX = frame.X;
    scope.FrameWidth = frame.OuterWidth;
    SetContainerContentMargins(scope, frame);
    EnterLayoutFrame(context, scope.ContentOptions);
    // Makes FinalizeContainerFragment leave out the top edge of this piece unless the style pads
    // fragments.
    scope.IsContinuation = true;
    context.containerScopes.Refresh(index);
    // The next panel inwards starts at the cursor returned here, below this one's top padding.
    context.y = BeginContainerFragment(context, scope, context.y);
  }
}

}  // namespace marlune::pdf
