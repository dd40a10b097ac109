/*
 * Places a cell's content relative to its box when the cell has a viewport; without one, the frame
 * is the plain box and there is no window.
 */
#include "pdf/layout/tables/cells/TableCellContentFrame.h"

#include <algorithm>
#include <cmath>

#include "core/Errors.h"

namespace marlune::pdf {

TableCellContentFrame GetTableCellContentFrame(const TableCellLayout& cell, double x, double top,
                                               double width, double height) {
  if (!cell.Viewport) return {x, top, width, height};
  // Y grows upwards, so a positive vertical offset is subtracted to move the content down.
  const TableCellContentFrame frame{x + cell.Viewport->OffsetX(), top - cell.Viewport->OffsetY(), width,
                                    height};
  if (!std::isfinite(frame.X) || !std::isfinite(frame.Y))
    throw core::ArgumentOutOfRangeError(
        "cell", "The scaled cell content viewport exceeds supported finite coordinates.");
  return frame;
}

std::optional<PdfPaintBox> GetTableCellViewportWindow(const TableCellLayout& cell, const PdfPaintBox& box) {
  if (!cell.Viewport) return std::nullopt;
  // The box side is raised to zero first, because std::clamp needs an upper bound that is not
  // below the lower one.
  const double width = std::clamp(cell.Viewport->Width(), 0.0, std::max(0.0, box.Width));
  const double height = std::clamp(cell.Viewport->Height(), 0.0, std::max(0.0, box.Height));
  return PdfPaintBox{box.X, box.Top() - height, width, height};
}

}  // namespace marlune::pdf
