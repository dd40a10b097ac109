#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/office/colors/OfficeColor.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/tables/cells/TableCellLayout.h"
#include "pdf/layout/tables/cells/TableCellTextLayout.h"
#include "pdf/layout/tables/contained/CellFlowCursor.h"
#include "pdf/layout/tables/rows/TableFragmentBoundaries.h"
#include "pdf/model/tables/PdfTableStyle.h"

namespace marlune::pdf {

inline constexpr const char* kContainedCellWidthMessage = "Cell padding leaves no width for contained flow.";
inline constexpr const char* kContainedFirstFragmentMessage =
    "The first legal nested-table row fragment exceeds the available page body height.";

// The blocks of a cell that holds blocks (nested tables, paragraphs) cut
// into the units a page break may fall between, measured at the cell's
// content width (points). A cell text layout carries it with one
// placeholder line per unit, each as tall as its unit, so that rows are
// measured, split and repeated like rows of text.
struct ContainedCellFlow {
  // The blocks the story's units point into.
  PdfBlockList Blocks;
  FootnoteStory Story;
  double ContentWidth = 0;
};

// How the row a contained cell stands in sets its text.
struct ContainedCellRowType {
  double FontSize = 0;
  double Leading = 0;
  // The row's default face is bold; its text colour (header, body or footer).
  bool Bold = false;
  std::optional<core::OfficeColor> TextColor;
  // The page content height less the cell's top and bottom padding: the
  // tallest fragment a fresh page holds.
  double UnitHeightLimit = 0;
};

// The cell's blocks as units at the content width; null when they hold
// nothing to measure or a nested table taller than a fresh page holds (the
// cell's text serves then). ArgumentError with kContainedCellWidthMessage
// when the width is not above 0.
std::shared_ptr<const TableCellTextLayout> CreateContainedCellTextLayout(LayoutContext& context,
                                                                         const TableCellLayout& cell,
                                                                         double contentWidth,
                                                                         const ContainedCellRowType& type);

// The same flow continuing at the cursor: the units before it stand as
// placeholders of no height.
std::shared_ptr<const TableCellTextLayout> ContinueContainedCellTextLayout(const TableCellTextLayout& layout,
                                                                           const CellFlowCursor& cursor);

// Whether a row fragment may end where the boundary ends inside the flow:
// never inside a paragraph's orphan or widow lines or a kept paragraph, nor
// right after a bookmark.
bool IsContainedCellFragmentBoundaryAllowed(const ContainedCellFlow& flow,
                                            const TableFragmentBoundary& boundary);

// The room the cell's nested tables take beside the text they hold, which
// the cell's text lines carry (points): for each, its indent and the widest
// left and right padding of its cells with that of the tables nested in
// them; 0 without nested tables. Automatic column widths add it.
double MeasureContainedTablesPaddingWidth(const TableCellLayout& cell);

}  // namespace marlune::pdf
