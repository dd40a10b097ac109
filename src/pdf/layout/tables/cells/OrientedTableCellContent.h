#pragma once

#include <cstdint>

#include "core/office/OfficeTransform.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/passes/StructureServices.h"
#include "pdf/layout/tables/cells/FlowTableCellContent.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {

// The turn that places a quarter-turned cell's text in its frame: text
// turned by 90 reads upwards with its first line at the left edge, by -90
// downwards with its first line at the right edge.
core::OfficeTransform GetOrientedTableCellTransform(std::int32_t rotation,
                                                    const FlowTableCellTextFrame& frame);

// Paints a quarter-turned cell: its text wrapped again along the cell's
// height between the paddings, set across the cell's width by its vertical
// alignment, and drawn under the turn inside the cell's ink clip; links in
// it turn with it. Lines wholly outside the clip are left empty; the text
// is marked as what the registration marks. Returns 1, the line a rotated
// cell counts as.
std::int32_t RenderOrientedTableCellContent(LayoutContext& context, const FlowTableCellPaint& paint,
                                            const FlowTableCellTextFrame& frame,
                                            const RichParagraphBlock& paragraph,
                                            const StructureRegistration& marked);

}  // namespace marlune::pdf
