#pragma once

#include <vector>

#include "pdf/layout/LayoutContext.h"
#include "pdf/layout/RichLine.h"

namespace marlune::pdf {

// The space the enclosing panels need below the content being placed when
// that content is their last: Height must remain free below it, and with
// RequiresFullAdvance a panel closes in full, so its line is admitted with
// its plain height and the spacing after counts.
struct ContainerClosingSpace {
  double Height = 0;
  bool RequiresFullAdvance = false;

  // The height a last line needs with this space below it.
  double GetTextHeight(const RichLine& lastLine, double lineHeight, double extra, double fitValue) const;
};

// Panels are what close below content; the flow opens none yet, so content
// always ends in the open flow and nothing is needed below it.
ContainerClosingSpace GetClosingContainerSpace(const LayoutContext& context);

// The closing height, plus the extra (a spacing after) when a panel closes in full.
double GetClosingTextPadding(const LayoutContext& context, double extra);

// The height a line needs to be admitted: its plain height when it is the
// last line and a panel closes in full below it, else its frame-fit height.
double GetTextLineFitHeight(const LayoutContext& context, const RichLine& line, double clearance, bool isLast,
                            double lineHeight);

// The height that admits the lines together, the last one with the closing
// space below it. Lines without a height use the default leading; clearances
// may be null.
double MeasureTextBlockAdmissionHeight(const LayoutContext& context, const std::vector<RichLine>& lines,
                                       const std::vector<double>* clearances, double extra,
                                       double defaultLeading, const std::vector<double>& heights);

}  // namespace marlune::pdf
