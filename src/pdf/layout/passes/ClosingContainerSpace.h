#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "pdf/layout/containers/ContainerClosingSpace.h"
#include "pdf/layout/lines/RichLine.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/blocks/PdfPanelStyle.h"

namespace marlune::pdf {

// While content is measured ahead, the closing space it sees below it in
// place of the walk over the block sequences (a panel's first content, which
// is not being laid out yet). Restored when the scope ends.
class ClosingSpaceMeasurementScope {
 public:
  ClosingSpaceMeasurementScope(LayoutContext& context, const ContainerClosingSpace& space)
      : context_(context), saved_(std::exchange(context.measuredClosingSpace, space)) {}
  ~ClosingSpaceMeasurementScope() { context_.measuredClosingSpace = saved_; }
  ClosingSpaceMeasurementScope(const ClosingSpaceMeasurementScope&) = delete;
  ClosingSpaceMeasurementScope& operator=(const ClosingSpaceMeasurementScope&) = delete;

 private:
  LayoutContext& context_;
  std::optional<ContainerClosingSpace> saved_;
};

// The closing space of the panels that end right below the content being
// laid out: walks the block sequences from the innermost outwards (from the
// entry at index, skipped, when one is given), stopping where visual content
// follows or where a block other than a panel or a semantic group owns the
// sequence (a Columns block, for example).
ContainerClosingSpace GetClosingContainerSpace(const LayoutContext& context);
ContainerClosingSpace GetClosingContainerSpace(const LayoutContext& context, std::size_t index);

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
