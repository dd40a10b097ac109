#pragma once

#include <optional>

#include "pdf/layout/graphics/shapes/PaintGeometry.h"
#include "pdf/layout/lines/RichLine.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/tables/cells/TableCellLayout.h"
#include "pdf/layout/tables/cells/TableCellTextLayout.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/images/PdfTableCellImage.h"

namespace marlune::pdf {

// The objects of a cell stacked below its text (points, y upwards): its
// pictures, then its drawings, then its check boxes, then its form fields,
// 2 pt apart. A drawing whose style fits it to width is scaled down to the
// content width, never up.

// Between the text and the stack, and between two objects.
inline constexpr double kTableCellObjectGap = 2;

struct TableCellImageBox {
  double Width = 0;
  double Height = 0;
};
// The picture's own box (exchanged when it is turned a quarter), scaled down
// to the available width when its style shrinks it to fit and that width is
// positive.
TableCellImageBox ResolveTableCellImageBox(const PdfTableCellImage& image, double availableWidth) noexcept;

// The height of the stack at the content width; 0 without objects.
double MeasureTableCellObjectStackHeight(const TableCellLayout& cell, double contentWidth) noexcept;
// Which width of a cell's objects an automatic column measures.
enum class TableCellObjectWidth {
  // The narrowest the column may become: a picture that shrinks to the cell
  // and a drawing fitted to it count 1 pt, as they are scaled down to any
  // width.
  Narrowest,
  // The narrowest that shows the cell's pictures at their own size: what the
  // column keeps while the table has room for it; a drawing fitted to the
  // cell still counts 1 pt.
  PicturesAtOwnSize,
  // The width the column would like: a drawing fitted to the cell (a chart)
  // asks for its own width, so that the table grows to show it at its size.
  Preferred,
};

// The widest object (a picture, a drawing, a check box's size, a field's
// width) as kind measures it; 0 without objects.
double MeasureTableCellObjectWidth(const TableCellLayout& cell,
                                   TableCellObjectWidth kind = TableCellObjectWidth::Narrowest) noexcept;
// The widest object at its own size: how long a turned cell's stack runs
// along its text; 0 without objects.
double MeasureTableCellObjectLength(const TableCellLayout& cell) noexcept;

// A cell whose only object is one check box, with text of one line from its
// first line: the box stands on that line instead of below it.
bool CanRenderTableCellCheckBoxInline(const TableCellTextLayout& text, std::int32_t firstLine,
                                      const TableCellLayout& cell, std::int32_t lineLimit) noexcept;
// Places that check box's widget 2 pt after the line's text, pulled back
// inside the frame when the text leaves no room, its box standing three
// quarters of its size above the baseline.
void RenderTableCellInlineCheckBox(LayoutContext& context, PdfAlign cellAlignment,
                                   const TableCellLayout& cell, const RichLine& line, double frameX,
                                   double frameWidth, double baseline);

// Paints the stack from top down across the content width, each picture
// aligned by its own style, else by the cell's alignment, with its link,
// each drawing by its own style; check boxes and fields (no wider than the
// content) by the cell's alignment, as widgets of the page. With a clip, a
// picture or drawing that does not overlap it is left out (the stack still
// moves down by it) and links are cut to it; widgets are never clipped. The
// style checks of a picture's box and fit, and of a drawing's style, raise
// their ArgumentErrors. With atDrawTokens each picture is drawn where its
// token stands in the content, so it moves with a transform around it (a
// turned cell's); drawings are always painted into the content.
void RenderTableCellObjects(LayoutContext& context, PdfAlign cellAlignment, const TableCellLayout& cell,
                            double contentX, double contentWidth, double top,
                            const std::optional<PdfPaintBox>& clip = std::nullopt, bool atDrawTokens = false);

}  // namespace marlune::pdf
