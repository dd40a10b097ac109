#pragma once

#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

// A cell's content box as the frame its blocks are laid out in: the current
// options with their left and right margins moved to the box (points, the
// width kept to the EMU so that measuring and painting wrap alike). The
// previous options and width come back on every exit; the fonts the blocks
// used are kept in the options outside.
class ContainedCellFrameScope {
 public:
  ContainedCellFrameScope(LayoutContext& context, double left, double width);
  ~ContainedCellFrameScope();
  ContainedCellFrameScope(const ContainedCellFrameScope&) = delete;
  ContainedCellFrameScope& operator=(const ContainedCellFrameScope&) = delete;

 private:
  LayoutContext& context_;
  PdfCreateOptionsPtr outer_;
  double outerWidth_;
};

}  // namespace marlune::pdf
