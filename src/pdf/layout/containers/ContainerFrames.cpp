/*
 * Resolves the style a panel has at the current position and turns it into a horizontal frame. The
 * indents come off the given width, a maximum width caps the rest, the alignment shares out what
 * is left over and the paddings come off the inside. The throwing resolver wraps the one that
 * returns false, so both refuse the same widths. While content is measured, a reservation object
 * adds the panel's vertical paddings to the context's reserves.
 */
#include "pdf/layout/containers/ContainerFrames.h"

#include <algorithm>
#include <cmath>

#include "core/Errors.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"

namespace marlune::pdf {

const PdfPanelStyle& ResolveContainerBaseStyle(const LayoutContext& context, const ContainerBlock& block) {
  if (block.UsesDefaultPanelStyle() && context.currentOptions->DefaultPanelStyle)
    return *context.currentOptions->DefaultPanelStyle;
  return *block.Style();
}

std::shared_ptr<const PdfPanelStyle> ResolveContainerStyle(const LayoutContext& context,
                                                           const ContainerBlock& block) {
  const bool fromOptions = block.UsesDefaultPanelStyle() && context.currentOptions->DefaultPanelStyle;
  const PdfPanelStylePtr& style = fromOptions ? context.currentOptions->DefaultPanelStyle : block.Style();
  // The cursor decides here: the same block resolved lower on the page can give another top
  // padding, so the result holds for the current y only.
  if (style->PageStartTopPadding() &&
      std::abs(context.y - GetCurrentFramePageStartY(context)) <= kLayoutTolerance)
    return style->ForFrameStart();
  return style;
}

double ResolveContainerAvailableWidth(const PdfPanelStyle& style, double width) {
  return width - style.LeftIndent().ToPoints() - style.RightIndent().ToPoints();
}

// Without a maximum width this equals the available width, so alignment then has nothing to shift.
double ResolveContainerOuterWidth(const PdfPanelStyle& style, double width) {
  const double available = ResolveContainerAvailableWidth(style, width);
  return style.MaxWidth() ? std::min(available, style.MaxWidth()->ToPoints()) : available;
}

bool TryResolveContainerFrame(const PdfPanelStyle& style, double width, double left, ContainerFrame& frame) {
  const double available = ResolveContainerAvailableWidth(style, width);
  // For example, width 500, indents 20 and 30, maximum 300 and padding 10 give 450 available, 300
  // outer and 280 content; centred, x is left + 20 + 75.
  const double outer = ResolveContainerOuterWidth(style, width);
  const double content = outer - 2 * style.PaddingX().ToPoints();
  // Written as a negated comparison so that a NaN width is refused too; the frame is left
  // untouched.
  if (!(content > kLayoutTolerance)) return false;
  double x = left + style.LeftIndent().ToPoints();
  if (style.Align() == PdfAlign::Center) x += (available - outer) * 0.5;
  if (style.Align() == PdfAlign::Right) x += available - outer;
  frame = {x, outer, content};
  return true;
}

ContainerFrame ResolveContainerFrame(const PdfPanelStyle& style, double width, double left) {
  ContainerFrame frame;
  if (!TryResolveContainerFrame(style, width, left, frame))
    throw core::ArgumentError(kContainerContentWidthMessage);
  return frame;
}

double GetContainerSpacingAfter(const PdfPanelStyle& style, double room) {
  const double spacing = style.SpacingAfter().ToPoints();
  // A negative room counts as none, so a limited spacing never turns negative.
  return style.LimitSpacingAfter ? std::min(spacing, std::max(0.0, room)) : spacing;
}

ContainerPaddingReservation::ContainerPaddingReservation(LayoutContext& context, const PdfPanelStyle& style,
                                                         bool continuation)
    : context_(context),
      padding_(context.measurementPaddingReserve),
      top_(context.measurementTopPaddingReserve),
      border_(context.measurementBorderReserve) {
  const double inset = style.FragmentBottomInset().ToPoints();
  // The inset and the bottom padding overlap rather than add up: 4 and 10 reserve 10.
  context.measurementPaddingReserve +=
      style.GetFragmentTopPadding(continuation) + std::max(inset, style.BottomPadding());
  context.measurementTopPaddingReserve += style.GetFragmentTopPadding(true);
  context.measurementBorderReserve += inset;
}

// Puts back the saved values instead of subtracting, which leaves no rounding error; nested
// reservations must therefore end innermost first.
ContainerPaddingReservation::~ContainerPaddingReservation() {
  context_.measurementPaddingReserve = padding_;
  context_.measurementTopPaddingReserve = top_;
  context_.measurementBorderReserve = border_;
}

}  // namespace marlune::pdf
