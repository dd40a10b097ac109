/*
 * Works out the room to keep free below the current content for the panels that end with it, and
 * adds it to the height of the last text line. The walk reads the context's sequence frames from
 * the innermost outwards, so their indexes must be current. A closing space set for measuring
 * ahead replaces the walk, except in the form that takes an index.
 */
#include "pdf/layout/passes/ClosingContainerSpace.h"

#include <optional>

#include "pdf/layout/containers/ContainerFrames.h"
#include "pdf/layout/lines/RichLineFrameFit.h"
#include "pdf/layout/passes/BlockWalk.h"

namespace marlune::pdf {

double ContainerClosingSpace::GetTextHeight(const RichLine& lastLine, double lineHeight, double extra,
                                            double fitValue) const {
  if (RequiresFullAdvance) return lineHeight + Height + extra;
  return GetRichLineFrameFitHeight(lastLine, fitValue, lineHeight) + Height;
}

namespace {

// Spacers and breaks count as visual here, while trailing bookmarks, section markers and canvases
// do not keep a panel from closing right below the content.
bool HasVisualFollower(const BlockSequenceScope& scope) {
  for (std::size_t i = scope.Index + 1; i < scope.Blocks->size(); ++i)
    if (!IsNonVisualFlowMarker(*(*scope.Blocks)[i])) return true;
  return false;
}

// A panel's spacing after is held in pending and counts only if a panel further out closes in
// full. With an inner panel of padding 8 and spacing 6 in an outer one of padding 10 and spacing
// 12, both closing in full, the total is 8 + 6 + 10 = 24; the outer 12 is left out.
ContainerClosingSpace WalkClosingSpace(const LayoutContext& context, std::size_t count,
                                       std::optional<std::size_t> skipped) {
  double total = 0;
  double pending = 0;
  bool full = false;
  for (std::size_t i = count; i-- > 0;) {
    const BlockSequenceScope& scope = context.sequenceFrames[i];
    // The skipped frame is excused from the follower test only; its owner still adds its space.
    if (i != skipped && HasVisualFollower(scope)) break;
    const IPdfBlock* owner = scope.Owner;
    if (owner == nullptr) break;
    if (IsFramelessBlockGroup(*owner)) continue;
    if (owner->Kind() != PdfBlockKind::Container) break;
    const PdfPanelStyle& style =
        ResolveContainerBaseStyle(context, static_cast<const ContainerBlock&>(*owner));
    if (style.RequiresFullClosingAdvance()) {
      full = true;
      total += pending + style.UnreservedClosingPadding();
      pending = 0;
    }
    pending += style.SpacingAfter().ToPoints();
  }
  return {total, full};
}

}  // namespace

ContainerClosingSpace ContainerClosingSpace::Include(const PdfPanelStyle* style) const {
  if (style == nullptr) return *this;
  ContainerClosingSpace space;
  // The style is that of a panel nested inside this space, so its spacing after counts only when
  // the space around it already requires the full advance: padding 8 and spacing 6 within a full
  // height of 10 give 24.
  space.Height = style->UnreservedClosingPadding() + Height +
                 (RequiresFullAdvance ? style->SpacingAfter().ToPoints() : 0);
  space.RequiresFullAdvance = RequiresFullAdvance || style->RequiresFullClosingAdvance();
  return space;
}

ContainerClosingSpace GetClosingContainerSpace(const LayoutContext& context) {
  if (context.measuredClosingSpace) return *context.measuredClosingSpace;
  return WalkClosingSpace(context, context.sequenceFrames.size(), std::nullopt);
}

ContainerClosingSpace GetClosingContainerSpace(const LayoutContext& context, std::size_t index) {
  return WalkClosingSpace(context, std::min(index + 1, context.sequenceFrames.size()), index);
}

double GetClosingTextPadding(const LayoutContext& context, double extra) {
  const ContainerClosingSpace space = GetClosingContainerSpace(context);
  return space.Height + (space.RequiresFullAdvance ? extra : 0);
}

double GetTextLineFitHeight(const LayoutContext& context, const RichLine& line, double clearance, bool isLast,
                            double lineHeight) {
  if (isLast && GetClosingContainerSpace(context).RequiresFullAdvance) return lineHeight;
  return GetRichLineFrameFitHeight(line, clearance, lineHeight);
}

// Sums the lines, then replaces the last one's height with its height including the closing space.
// Heights of 14 and 14 for three lines with a leading of 12 sum to 40; with a full closing height
// of 8 and an extra of 6 the result is 40 - 12 + 26 = 54. No lines give 0.
double MeasureTextBlockAdmissionHeight(const LayoutContext& context, const std::vector<RichLine>& lines,
                                       const std::vector<double>* clearances, double extra,
                                       double defaultLeading, const std::vector<double>& heights) {
  double height = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) height += i < heights.size() ? heights[i] : defaultLeading;
  if (lines.empty()) return height;
  const std::size_t last = lines.size() - 1;
  const double lastHeight = last < heights.size() ? heights[last] : defaultLeading;
  const double fit = clearances != nullptr && last < clearances->size() ? (*clearances)[last] : 0;
  return height - lastHeight +
         GetClosingContainerSpace(context).GetTextHeight(lines[last], lastHeight, extra, fit);
}

}  // namespace marlune::pdf
