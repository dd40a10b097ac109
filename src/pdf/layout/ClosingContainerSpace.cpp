/*
 * Computes the height text needs to be admitted to a frame, with the last line treated apart
 * because a closing container may need room below it. GetClosingContainerSpace supplies that room
 * to the other functions and returns zero height without full advance, so they use the frame-fit
 * height and leave the extra spacing out.
 */
#include "pdf/layout/ClosingContainerSpace.h"

#include "pdf/layout/RichLineFrameFit.h"

namespace marlune::pdf {

double ContainerClosingSpace::GetTextHeight(const RichLine& lastLine, double lineHeight, double extra,
                                            double fitValue) const {
  if (RequiresFullAdvance) return lineHeight + Height + extra;
  return GetRichLineFrameFitHeight(lastLine, fitValue, lineHeight) + Height;
}

ContainerClosingSpace GetClosingContainerSpace(const LayoutContext&) {
  return {};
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

double MeasureTextBlockAdmissionHeight(const LayoutContext& context, const std::vector<RichLine>& lines,
                                       const std::vector<double>* clearances, double extra,
                                       double defaultLeading, const std::vector<double>& heights) {
  double height = 0;
  // With heights {12}, three lines and a default leading of 14, the sum is 12 + 14 + 14 = 40.
  for (std::size_t i = 0; i < lines.size(); ++i) height += i < heights.size() ? heights[i] : defaultLeading;
  if (lines.empty()) return height;
  const std::size_t last = lines.size() - 1;
  const double lastHeight = last < heights.size() ? heights[last] : defaultLeading;
  const double fit = clearances != nullptr && last < clearances->size() ? (*clearances)[last] : 0;
  // Swaps the last line's plain height for its closing height; in a sum of 40 ending in 14, the 26
  // above stays as it is.
  return height - lastHeight +
         GetClosingContainerSpace(context).GetTextHeight(lines[last], lastHeight, extra, fit);
}

}  // namespace marlune::pdf
