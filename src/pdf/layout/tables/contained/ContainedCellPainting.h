#pragma once

#include <cstdint>
#include <memory>

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/tables/cells/FlowTableCellContent.h"

namespace marlune::pdf {

// The units of a cell that holds blocks that the segment shows.
std::int32_t CountContainedCellUnits(const FlowTableCellPaint& paint, const FlowTableCellTextFrame& frame);

// Paints those units from the text top of the frame down inside the cell's
// content box, clipped to the cell's height (2 pt beyond its box unless the
// style clips to the inked edge) but not to its width, with the links cut
// to the clip; what they register on a tagged page goes under the cell's
// element. Returns the number of units painted.
std::int32_t PaintContainedCellContent(
    LayoutContext& context, const FlowTableCellPaint& paint, const FlowTableCellTextFrame& frame,
    const std::shared_ptr<const PdfWriter::PageStructElement>& cellElement);

}  // namespace marlune::pdf
