/*
 * Appends the data bars and icon discs of one row segment to a content string. Both drawing
 * functions walk the segment's cells, look up each cell's mark in the style by row and first
 * column, pass over skipped columns, and place the mark in the content box that a shared helper
 * works out. Their result tells the caller whether anything was drawn.
 */
#include "pdf/layout/tables/rows/TableCellDataBarsAndIcons.h"

#include <algorithm>

#include "pdf/layout/graphics/borders/RulesAndRows.h"
#include "pdf/layout/graphics/shapes/ShapePaths.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/rows/TableRowMetrics.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {
namespace {

constexpr std::int32_t kDefaultIconSetSize = 3;

// The content box of a cell of the segment, inside its paddings.
PdfPaintBox ContentBox(const TableCellMarkRow& row, const TableCellLayout& cell) {
  const PdfTableStyle& style = *row.Style;
  double left = row.RowBox.X;
  // Each column to the left adds its width and one spacing: with widths 50 and 60 and spacing 2,
  // column 2 starts 114 points from the row's left edge.
  for (std::int32_t column = 0; column < cell.Column; ++column)
    left += (*row.ColumnWidths)[column] + row.CellSpacing;
  const double top = row.RowBox.Top();
  // A merged cell reaches over the rows below only when the row is painted whole; on a piece of a
  // split row its box is as high as that piece.
  const double height = row.WholeRow && cell.RowSpan > 1
                            ? GetTableCellHeight(*row.RowHeights, row.Row, row.CellSpacing, cell.RowSpan)
                            : row.RowBox.Height;
  const double paddingLeft = GetTableCellPaddingLeft(style, row.Row, cell.Column);
  const double paddingTop = GetTableCellPaddingTop(style, row.Row, cell.Column);
  const double width = GetTableCellWidth(*row.ColumnWidths, cell.Column, row.CellSpacing, cell.ColumnSpan) -
                       paddingLeft - GetTableCellPaddingRight(style, row.Row, cell.Column);
  const double innerHeight = height - paddingTop - GetTableCellPaddingBottom(style, row.Row, cell.Column);
  // The box is given by its lower edge, as y runs upwards. Paddings larger than the cell make the
  // width or height negative, which the callers test before drawing.
  return {left + paddingLeft, top - paddingTop - innerHeight, width, innerHeight};
}

// Without a list, or for a column past its end, the cell is not skipped.
bool Skipped(const TableCellMarkRow& row, const TableCellLayout& cell) {
  return row.SkippedColumns != nullptr &&
         static_cast<std::size_t>(cell.Column) < row.SkippedColumns->size() &&
         (*row.SkippedColumns)[cell.Column];
}

// The number of icons in a set: the digit its name starts with.
std::int32_t IconSetSize(const std::string& name) {
  // Names starting with 0 or 1 fall back to the default too. The size is therefore at least 2,
  // which keeps the division by size minus one in the icon drawing away from zero.
  if (!name.empty() && name.front() >= '2' && name.front() <= '9') return name.front() - '0';
  return kDefaultIconSetSize;
}

struct IconRgb {
  double Red, Green, Blue;
};
constexpr IconRgb kLowest{0.86, 0.2, 0.2};
constexpr IconRgb kMiddle{0.95, 0.7, 0.1};
constexpr IconRgb kHighest{0.2, 0.6, 0.2};

// Red at 0, amber at 0.5 and green at 1, mixed linearly between them.
core::OfficeColor IconColor(double level) {
  const bool upper = level > 0.5;
  const IconRgb& from = upper ? kMiddle : kLowest;
  const IconRgb& to = upper ? kHighest : kMiddle;
  // Stretches the half that holds the level to 0 to 1: level 0.75 gives t 0.5, halfway from amber
  // to green, or (0.575, 0.65, 0.15). Level 0.5 falls in the lower half with t 1, which is exactly
  // amber.
  const double t = upper ? (level - 0.5) * 2 : level * 2;
  return core::OfficeColor::FromNormalizedRgb(from.Red + (to.Red - from.Red) * t,
                                              from.Green + (to.Green - from.Green) * t,
                                              from.Blue + (to.Blue - from.Blue) * t, 255);
}

}  // namespace

bool DrawTableCellDataBars(std::string& content, const TableCellMarkRow& row) {
  const PdfTableCellDataBarMap& bars = row.Style->CellDataBars();
  if (bars.empty()) return false;
  bool drew = false;
  for (const TableCellLayout& cell : row.Cells) {
    const auto bar = bars.find({row.Row, cell.Column});
    if (bar == bars.end() || Skipped(row, cell)) continue;
    // A fraction of 1.4 fills the content width and no more; zero or a negative one draws nothing.
    // With a content width of 80, a fraction of 0.25 gives a bar 20 wide.
    const double fraction = std::min(1.0, bar->second->Fraction);
    const PdfPaintBox box = ContentBox(row, cell);
    if (!(fraction > 0) || box.Width <= 0 || box.Height <= 0) continue;
    DrawRowFill(content, false, {box.X, box.Y, box.Width * fraction, box.Height}, bar->second->Color);
    drew = true;
  }
  return drew;
}

bool DrawTableCellIcons(std::string& content, const TableCellMarkRow& row) {
  const PdfTableCellIconMap& icons = row.Style->CellIcons();
  if (icons.empty() || row.FirstLine > 0) return false;
  bool drew = false;
  for (const TableCellLayout& cell : row.Cells) {
    const auto icon = icons.find({row.Row, cell.Column});
    if (icon == icons.end() || Skipped(row, cell)) continue;
    const PdfPaintBox box = ContentBox(row, cell);
    const double side = std::min({kTableCellIconSize, box.Width, box.Height});
    if (!(side > 0)) continue;
    const std::int32_t last = IconSetSize(icon->second->IconSet) - 1;
    // An index outside the set is moved to its nearest end. In a set of 3, index 1 gives level 0.5
    // and index 7 is taken as 2, giving level 1.
    const double level = static_cast<double>(std::clamp(icon->second->Index, 0, last)) / last;
    ContentStreamBuilder builder(content);
    // The fill colour is set inside a saved graphics state, so it does not carry over to what is
    // painted next.
    builder.SaveState().FillColor(IconColor(level));
    AppendEllipsePath(builder, box.X, box.Top() - side, side, side);
    builder.FillPath().RestoreState();
    drew = true;
  }
  return drew;
}

}  // namespace marlune::pdf
