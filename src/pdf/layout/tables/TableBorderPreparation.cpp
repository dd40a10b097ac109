/*
 * Rewrites a table style so that shared and double borders are expressed as sides and paddings of
 * single cells. PreparePairedTableBorders lays the cells out on a CellGrid, splits double sides,
 * pushes the reach of each stroke into the neighbouring cells through PaddingEdits, and marks the
 * copy as paired. Measuring outsets runs on that prepared style, while the continuation step
 * compares it with the table's own style, because the prepared one no longer says that it was
 * collapsed. The last two functions adapt a border to one page fragment of a merged cell and
 * compute the clip box of a cell's ink.
 */
#include "pdf/layout/tables/TableBorderPreparation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "pdf/layout/graphics/borders/CellBorderGeometry.h"
#include "pdf/layout/tables/TableBorderGeometry.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/cells/TableCellLayoutCache.h"
#include "pdf/layout/tables/rows/TableRowMetrics.h"

namespace marlune::pdf {

namespace {

// Paddings that differ by no more than this many points count as equal, so such a row keeps the
// style it already has.
constexpr double kFitTolerance = 0.001;
constexpr std::array kSides = {PdfCellBorderEdge::Top, PdfCellBorderEdge::Right, PdfCellBorderEdge::Bottom,
                               PdfCellBorderEdge::Left};

core::OfficeLength Length(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

std::int32_t RowCount(const TableBlock& table) {
  return static_cast<std::int32_t>(table.Rows().size());
}

// One cell where it starts, with its spans.
struct LocatedCell {
  std::int32_t Row = 0;
  std::int32_t Column = 0;
  std::int32_t RowSpan = 1;
  std::int32_t ColumnSpan = 1;
};

// The cells of the grid and, per slot, the index of the cell that covers it.
class CellGrid {
 public:
  // Slots start at -1, meaning uncovered, and each cell writes its index into every slot it spans.
  // In a three-column table a cell at row 1, column 1 with a column span of 2 fills slots 4 and 5.
  CellGrid(const TableBlock& table, std::int32_t columnCount)
      : rows_(RowCount(table)),
        columns_(columnCount),
        slots_(static_cast<std::size_t>(rows_) * columns_, -1) {
    for (std::int32_t row = 0; row < rows_; ++row) {
      for (const TableCellLayout& cell : GetTableCellLayouts(table, row, columnCount)) {
        const auto index = static_cast<std::int32_t>(cells_.size());
        cells_.push_back({row, cell.Column, cell.RowSpan, cell.ColumnSpan});
        for (std::int32_t r = row; r < row + cell.RowSpan; ++r) {
          for (std::int32_t c = cell.Column; c < cell.Column + cell.ColumnSpan; ++c)
            slots_[Slot(r, c)] = index;
        }
      }
    }
  }

  const std::vector<LocatedCell>& Cells() const noexcept { return cells_; }
  // The cell covering a slot, if any.
  const LocatedCell* At(std::int32_t row, std::int32_t column) const noexcept {
    // Callers probe one step beyond a cell's side, so row -1 or a column equal to the column count
    // is normal input and yields no cell.
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return nullptr;
    const std::int32_t index = slots_[Slot(row, column)];
    return index < 0 ? nullptr : &cells_[index];
  }
  // The cell that starts at the slot, if any.
  const LocatedCell* StartingAt(std::int32_t row, std::int32_t column) const noexcept {
    // A slot inside a span is covered by a cell that starts elsewhere, so the origin has to match
    // as well.
    const LocatedCell* cell = At(row, column);
    return cell && cell->Row == row && cell->Column == column ? cell : nullptr;
  }
  std::int32_t Rows() const noexcept { return rows_; }
  std::int32_t Columns() const noexcept { return columns_; }

 private:
  std::size_t Slot(std::int32_t row, std::int32_t column) const noexcept {
    // The row is widened before the multiplication so that the product is not computed in 32 bits.
    return static_cast<std::size_t>(row) * columns_ + column;
  }

  // rows_ and columns_ must stay declared before slots_, whose initial size is computed from them;
  // members are initialised in declaration order.
  std::int32_t rows_;
  std::int32_t columns_;
  std::vector<std::int32_t> slots_;
  // Filled only while constructing, so the pointers handed out by At stay valid as long as the
  // grid and can be turned back into indexes by subtraction.
  std::vector<LocatedCell> cells_;
};

// Looks past the far edge of the span: a cell at column 1 spanning 2 of 3 columns ends at 3 and
// has no right neighbour. It compares with the grid's limits only, not with what covers the slot
// there.
bool HasNeighbour(const LocatedCell& cell, PdfCellBorderEdge side, const CellGrid& grid) {
  switch (side) {
    case PdfCellBorderEdge::Top:
      return cell.Row > 0;
    case PdfCellBorderEdge::Right:
      return cell.Column + cell.ColumnSpan < grid.Columns();
    case PdfCellBorderEdge::Bottom:
      return cell.Row + cell.RowSpan < grid.Rows();
    default:
      return cell.Column > 0;
  }
}

// Returns the pointer member itself, so assigning to the result replaces that side of the border.
PdfCellBorderSidePtr& OwnSide(PdfCellBorder& border, PdfCellBorderEdge side) {
  switch (side) {
    case PdfCellBorderEdge::Top:
      return border.Top;
    case PdfCellBorderEdge::Right:
      return border.Right;
    case PdfCellBorderEdge::Bottom:
      return border.Bottom;
    default:
      return border.Left;
  }
}

PdfCellBorderEdge Facing(PdfCellBorderEdge side) {
  switch (side) {
    case PdfCellBorderEdge::Top:
      return PdfCellBorderEdge::Bottom;
    case PdfCellBorderEdge::Right:
      return PdfCellBorderEdge::Left;
    case PdfCellBorderEdge::Bottom:
      return PdfCellBorderEdge::Top;
    default:
      return PdfCellBorderEdge::Right;
  }
}

double StylePadding(const PdfTableStyle& style, PdfCellBorderEdge side) {
  switch (side) {
    case PdfCellBorderEdge::Top:
      return GetTableCellPaddingTop(style);
    case PdfCellBorderEdge::Right:
      return GetTableCellPaddingRight(style);
    case PdfCellBorderEdge::Bottom:
      return GetTableCellPaddingBottom(style);
    default:
      return GetTableCellPaddingLeft(style);
  }
}

const std::optional<core::OfficeLength>& PaddingSide(const PdfCellPadding& padding, PdfCellBorderEdge side) {
  switch (side) {
    case PdfCellBorderEdge::Top:
      return padding.Top();
    case PdfCellBorderEdge::Right:
      return padding.Right();
    case PdfCellBorderEdge::Bottom:
      return padding.Bottom();
    default:
      return padding.Left();
  }
}

void SetPaddingSide(PdfCellPadding& padding, PdfCellBorderEdge side, double points) {
  switch (side) {
    case PdfCellBorderEdge::Top:
      padding.SetTop(Length(points));
      break;
    case PdfCellBorderEdge::Right:
      padding.SetRight(Length(points));
      break;
    case PdfCellBorderEdge::Bottom:
      padding.SetBottom(Length(points));
      break;
    default:
      padding.SetLeft(Length(points));
      break;
  }
}

// The padding override of a cell in a style, else the style's side.
double BasePadding(const PdfTableStyle& style, std::int32_t row, std::int32_t column,
                   PdfCellBorderEdge side) {
  if (const PdfCellPadding* own = GetTableCellPaddingOverride(style, row, column)) {
    // An override may set only some sides; one that leaves this side empty falls through to the
    // style's padding.
    if (const auto& value = PaddingSide(*own, side)) return value->ToPoints();
  }
  return StylePadding(style, side);
}

// The padding map of a style being prepared: entries are copied on their
// first change.
class PaddingEdits {
 public:
  // Copying the map shares its entries with the style, and Set relies on that: the style's hold
  // keeps use_count above one until the entry is copied.
  explicit PaddingEdits(const PdfTableStyle& style) : map_(style.CellPaddings()) {}

  // The cell-level padding of a side as the edits stand: the entry's value
  // (or the style's) and at least the clearance of the cell's own double side.
  double CellPadding(const PdfTableStyle& style, std::int32_t row, std::int32_t column,
                     PdfCellBorderEdge side) const {
    // With a style padding of 5, an entry of 7 replaces it, and a clearance of 8 then raises the
    // result to 8.
    double padding = StylePadding(style, side);
    if (const auto found = map_.find({row, column}); found != map_.end()) {
      if (const auto& value = PaddingSide(*found->second, side)) padding = value->ToPoints();
    }
    return std::max(padding, GetTablePairedBorderClearance(style, row, column, side));
  }

  // An entry the style holds too is shared and is copied before its first
  // edit; one made or copied here is held by the edits alone.
  void Set(std::int32_t row, std::int32_t column, PdfCellBorderEdge side, double points) {
    // For a new key this inserts an empty pointer, which the next test turns into a new entry.
    PdfCellPaddingPtr& entry = map_[{row, column}];
    if (!entry || entry.use_count() > 1) {
      entry = entry ? entry->Clone() : std::make_shared<PdfCellPadding>();
      // The flag need not be raised elsewhere: an entry with a count of one was made or copied by
      // an earlier call, which raised it already.
      changed_ = true;
    }
    SetPaddingSide(*entry, side, points);
  }

  bool Changed() const noexcept { return changed_; }
  const PdfTableCellPaddingMap& Map() const noexcept { return map_; }

 private:
  PdfTableCellPaddingMap map_;
  bool changed_ = false;
};

// Double sides between two cells become own sides that straddle the line.
void SplitPairs(PdfTableStyle& prepared, const CellGrid& grid) {
  for (const auto& [key, border] : prepared.CellBorders()) {
    // Entries keyed to a slot where no cell starts, such as one inside a span, are left alone.
    const LocatedCell* cell = grid.StartingAt(key.Row, key.Column);
    if (!cell) continue;
    for (const PdfCellBorderEdge side : kSides) {
      const PdfCellBorderSide* effective = border->ShownSide(side);
      if (!HasPair(border->Shows(side), effective)) continue;
      // The shown side may be the uniform one that serves several edges, while ExtendsOutward is
      // decided per edge, so each edge gets a clone of its own.
      PdfCellBorderSidePtr split = effective->Clone();
      split->ExtendsOutward = !border->InsetIntoCell && HasNeighbour(*cell, side, grid);
      // Stored as an own side because the neighbour pass in PreparePairedTableBorders reads
      // OwnSide.
      OwnSide(*border, side) = std::move(split);
    }
  }
}

// The slot beside a cell's side for one of its segments.
std::pair<std::int32_t, std::int32_t> NeighbourSlot(const LocatedCell& cell, PdfCellBorderEdge side,
                                                    std::int32_t segment) {
  // For a cell at row 2, column 1 spanning 2 rows and 3 columns, bottom segment 2 lies beside slot
  // (4, 3) and right segment 1 beside slot (3, 4). The result may lie outside the grid, which
  // CellGrid::At answers with null.
  switch (side) {
    case PdfCellBorderEdge::Top:
      return {cell.Row - 1, cell.Column + segment};
    case PdfCellBorderEdge::Bottom:
      return {cell.Row + cell.RowSpan, cell.Column + segment};
    case PdfCellBorderEdge::Left:
      return {cell.Row + segment, cell.Column - 1};
    default:
      return {cell.Row + segment, cell.Column + cell.ColumnSpan};
  }
}

}  // namespace

PdfTableStyleView PreparePairedTableBorders(const TableBlock& table, const PdfTableStyleView& style) {
  // The mark makes a second call harmless, so MeasureTableCellBorderFlowOutsets can pass in a raw
  // or a prepared style.
  if (style->BordersPaired) return style;
  const bool anyPair = std::any_of(style->CellBorders().begin(), style->CellBorders().end(),
                                   [](const auto& entry) { return HasPairedCellBorder(*entry.second); });
  if (!style->CollapseBorders && !anyPair) return style;
  const PdfTableStylePtr prepared = style->Clone();
  const CellGrid grid(table, table.ColumnCount());
  // Must come before the insets and reaches are measured, since those are taken from the split
  // sides.
  SplitPairs(*prepared, grid);
  // Remembered here for the passes below; the flag on the copy is cleared at the end.
  const bool collapsed = prepared->CollapseBorders;
  const double spacing = GetTableCellSpacing(*prepared);
  const auto borderOf = [&](const LocatedCell& cell) -> const PdfCellBorder* {
    const auto found = prepared->CellBorders().find({cell.Row, cell.Column});
    return found == prepared->CellBorders().end() ? nullptr : found->second.get();
  };
  // Per located cell, how far its own top and bottom borders reach into it.
  std::vector<double> topInsets(grid.Cells().size(), 0);
  std::vector<double> bottomInsets(grid.Cells().size(), 0);
  const auto indexOf = [&](const LocatedCell* cell) {
    return static_cast<std::size_t>(cell - grid.Cells().data());
  };
  // Each cell starts with the reach of its own top and bottom borders; the neighbour pass can then
  // only raise these values.
  if (collapsed) {
    for (const LocatedCell& cell : grid.Cells()) {
      topInsets[indexOf(&cell)] =
          GetOwnTableCellVerticalBorderInset(*prepared, borderOf(cell), PdfCellBorderEdge::Top);
      bottomInsets[indexOf(&cell)] =
          GetOwnTableCellVerticalBorderInset(*prepared, borderOf(cell), PdfCellBorderEdge::Bottom);
    }
  }
  PaddingEdits paddings(*prepared);
  for (const LocatedCell& cell : grid.Cells()) {
    const PdfCellBorder* border = borderOf(cell);
    // An inset border lies wholly inside its own cell and so never reaches a neighbour.
    if (!border || border->InsetIntoCell) continue;
    for (const PdfCellBorderEdge side : kSides) {
      const PdfCellBorderSide* own = border->OwnSide(side).get();
      if (!border->Shows(side) || !IsRenderableCellBorderSide(own)) continue;
      // Spacing between the cells absorbs part of the stroke: a 4 pt side with a pair outset of 1
      // and a spacing of 2 reaches 4 / 2 + 1 - 2 = 1 pt into the neighbour, and with a spacing of
      // 3 it reaches nothing.
      const double reach =
          std::max(0.0, own->Width().ToPoints() / 2 + GetCellBorderPairOutset(own) - spacing);
      if (reach <= 0) continue;
      const bool vertical = side == PdfCellBorderEdge::Top || side == PdfCellBorderEdge::Bottom;
      // Top and bottom sides are divided by column, left and right sides by row, so one side may
      // face several neighbours.
      const std::int32_t segments = vertical ? cell.ColumnSpan : cell.RowSpan;
      const PdfCellBorderSegments& hidden = border->HiddenSegments(side);
      for (std::int32_t segment = 0; segment < segments; ++segment) {
        if (hidden.contains(segment)) continue;
        const auto [row, column] = NeighbourSlot(cell, side, segment);
        const LocatedCell* neighbour = grid.At(row, column);
        // At the outer edge of the table, or beside an uncovered slot, there is no cell to pad.
        if (!neighbour) continue;
        const PdfCellBorderEdge facing = Facing(side);
        if (collapsed && vertical) {
          double& inset = side == PdfCellBorderEdge::Top ? bottomInsets[indexOf(neighbour)]
                                                         : topInsets[indexOf(neighbour)];
          // Strokes on a shared line overlap, so the larger one counts and they are not added: an
          // own inset of 0.25 and a reach of 1.5 give 1.5.
          inset = std::max(inset, reach);
        }
        // Here the padding is raised to the reach, not increased by it. Without collapsed borders
        // only double sides do this. A neighbour that spans several segments is met more than
        // once, and the comparison keeps the largest reach.
        if ((collapsed && !vertical) || own->IsDouble()) {
          const double current = paddings.CellPadding(*prepared, neighbour->Row, neighbour->Column, facing);
          if (current < reach) paddings.Set(neighbour->Row, neighbour->Column, facing, reach);
        }
      }
    }
  }
  if (collapsed) {
    for (const LocatedCell& cell : grid.Cells()) {
      const double top = topInsets[indexOf(&cell)];
      const double bottom = bottomInsets[indexOf(&cell)];
      // If either inset is positive both sides are written, the other one with its base padding
      // plus zero.
      if (top > 0 || bottom > 0) {
        // Starts from the padding of the style passed in, so a reach already set by the
        // double-side branch above is replaced and not counted twice. A base of 5 with an inset of
        // 1.5 becomes 6.5.
        paddings.Set(cell.Row, cell.Column, PdfCellBorderEdge::Top,
                     BasePadding(*style, cell.Row, cell.Column, PdfCellBorderEdge::Top) + top);
        paddings.Set(cell.Row, cell.Column, PdfCellBorderEdge::Bottom,
                     BasePadding(*style, cell.Row, cell.Column, PdfCellBorderEdge::Bottom) + bottom);
      }
      const PdfCellBorder* border = borderOf(cell);
      if (!border || !border->InsetIntoCell) continue;
      // The top and bottom of an inset border already received their paint thickness through
      // GetOwnTableCellVerticalBorderInset, so only left and right remain.
      for (const PdfCellBorderEdge side : {PdfCellBorderEdge::Left, PdfCellBorderEdge::Right}) {
        const PdfCellBorderSide* shown = border->ShownSide(side);
        paddings.Set(
            cell.Row, cell.Column, side,
            BasePadding(*style, cell.Row, cell.Column, side) + (shown ? shown->PaintThickness() : 0));
      }
    }
  }
  if (paddings.Changed()) prepared->SetCellPaddings(paddings.Map());
  // The paddings now carry the effect of collapsing. Code that still needs to know the table was
  // collapsed has to ask the table's own style, as PrepareTableBorderContinuation does.
  prepared->CollapseBorders = false;
  prepared->BordersPaired = true;
  return prepared;
}

std::vector<TableRowBorderOutsets> MeasureTableCellBorderFlowOutsets(const TableBlock& table,
                                                                     const PdfTableStyleView& style) {
  const PdfTableStyleView prepared = PreparePairedTableBorders(table, style);
  const std::int32_t rows = RowCount(table);
  std::vector<TableRowBorderOutsets> outsets(rows);
  const double plain = prepared->BorderColor ? prepared->BorderWidth().ToPoints() / 2 : 0;
  const auto sideOutset = [](const PdfCellBorder& border, PdfCellBorderEdge side, std::int32_t segments) {
    const PdfCellBorderSide* shown = border.ShownSide(side);
    if (!IsRenderableCellBorderSide(shown)) return 0.0;
    const PdfCellBorderSegments& hidden = border.HiddenSegments(side);
    // With no segments at all the side counts as shown; otherwise a single visible segment is
    // enough for the full outset.
    bool allHidden = segments > 0;
    for (std::int32_t segment = 0; segment < segments && allHidden; ++segment)
      allHidden = hidden.contains(segment);
    return allHidden ? 0.0 : GetCellBorderPairOutset(shown) + shown->Width().ToPoints() / 2;
  };
  for (std::int32_t row = 0; row < rows; ++row) {
    for (const TableCellLayout& cell : GetTableCellLayouts(table, row, table.ColumnCount())) {
      // A span is cut off at the last row, so the index below stays inside outsets.
      const std::int32_t last = std::min(row + cell.RowSpan - 1, rows - 1);
      double top = plain;
      double bottom = plain;
      const auto found = prepared->CellBorders().find({row, cell.Column});
      if (found != prepared->CellBorders().end()) {
        const PdfCellBorder& border = *found->second;
        top = border.InsetIntoCell ? 0 : sideOutset(border, PdfCellBorderEdge::Top, cell.ColumnSpan);
        bottom = border.InsetIntoCell ? 0 : sideOutset(border, PdfCellBorderEdge::Bottom, cell.ColumnSpan);
      }
      // A cell spanning rows 1 to 3 counts with its top in row 1 and its bottom in row 3, and adds
      // nothing to row 2. Each row keeps the largest value among its cells.
      outsets[row].Top = std::max(outsets[row].Top, top);
      outsets[last].Bottom = std::max(outsets[last].Bottom, bottom);
    }
  }
  return outsets;
}

PdfTableStyleView PrepareTableBorderContinuation(const TableBlock& table, const PdfTableStyleView& style,
                                                 std::int32_t firstRow) {
  // The collapse flag is read here because preparing clears it on the copy that arrives as style.
  const PdfTableStyleView& own = table.Style();
  if (!own || !own->CollapseBorders || own->Position || GetTableRepeatHeaderRowCount(*own) > 0) return style;
  // A fragment starting at row 0 has no row above it left on another page.
  if (firstRow <= 0 || firstRow >= RowCount(table)) return style;
  PdfTableStylePtr continued;
  std::optional<PaddingEdits> paddings;
  for (const TableCellLayout& cell : GetTableCellLayouts(table, firstRow, table.ColumnCount())) {
    const auto found = style->CellBorders().find({firstRow, cell.Column});
    const PdfCellBorder* border = found == style->CellBorders().end() ? nullptr : found->second.get();
    // Leaves out what the bottom border of the row above had added. With a base of 5, an own top
    // inset of 0.25 and a reach of 1.5 from above, the prepared padding was 6.5 and the row now
    // gets 5.25.
    const double expected = BasePadding(*own, firstRow, cell.Column, PdfCellBorderEdge::Top) +
                            GetOwnTableCellVerticalBorderInset(*style, border, PdfCellBorderEdge::Top);
    if (std::fabs(expected - GetTableCellPaddingTop(*style, firstRow, cell.Column)) <= kFitTolerance)
      continue;
    // Created at the first difference, so a row without one returns the same style pointer and
    // makes no copy.
    if (!paddings) paddings.emplace(*style);
    paddings->Set(firstRow, cell.Column, PdfCellBorderEdge::Top, expected);
  }
  if (!paddings) return style;
  continued = style->Clone();
  continued->SetCellPaddings(paddings->Map());
  return continued;
}

PdfCellBorderPtr PrepareTableSpanFragmentBorder(const PdfCellBorder& border,
                                                const TableSpanFragment& fragment, bool closeTop,
                                                bool closeBottom) {
  PdfCellBorderPtr prepared = border.Clone();
  // Puts a painted side on the cut edge even where the cell hides it: the show flag is set and the
  // hidden segments are dropped, so the edge closes over its full width. A side that paints
  // nothing leaves the edge open.
  const auto close = [&](PdfCellBorderEdge side) {
    const PdfCellBorderSide* shown = border.ShownSide(side);
    if (!IsRenderableCellBorderSide(shown)) return;
    OwnSide(*prepared, side) = shown->Clone();
    if (side == PdfCellBorderEdge::Top) {
      prepared->ShowTop = true;
      prepared->HiddenTopSegments.clear();
    } else {
      prepared->ShowBottom = true;
      prepared->HiddenBottomSegments.clear();
    }
  };
  if (closeTop) close(PdfCellBorderEdge::Top);
  if (closeBottom) close(PdfCellBorderEdge::Bottom);
  // Side segments are numbered from the first row of the span. For a span starting at row 4 and a
  // fragment of rows 6 to 8, start is 2 and count 3, so hidden segments {1, 3, 4} become {1, 2}.
  const std::int32_t start = fragment.FirstRow - fragment.SpanFirstRow;
  const std::int32_t count = fragment.LastRow - fragment.FirstRow + 1;
  const auto slice = [&](const PdfCellBorderSegments& segments) {
    PdfCellBorderSegments sliced;
    for (const std::int32_t index : segments) {
      if (index >= start && index < start + count) sliced.insert(index - start);
    }
    return sliced;
  };
  // Only left and right are cut, because top and bottom segments run along the columns, which a
  // page break does not divide.
  prepared->HiddenLeftSegments = slice(border.HiddenLeftSegments);
  prepared->HiddenRightSegments = slice(border.HiddenRightSegments);
  return prepared;
}

PdfPaintBox GetTableCellInkClipFrame(const PdfTableStyle& style, std::int32_t row, std::int32_t column,
                                     const PdfPaintBox& cell) {
  const auto found = style.CellBorders().find({row, column});
  // Without clipping, or without an inset border of its own, the cell's box is returned unchanged.
  if (!style.ClipCellContent || found == style.CellBorders().end() || !found->second->InsetIntoCell)
    return cell;
  const PdfCellBorder& border = *found->second;
  const auto thickness = [&](PdfCellBorderEdge side) {
    const PdfCellBorderSide* shown = border.ShownSide(side);
    return shown ? shown->PaintThickness() : 0.0;
  };
  const double left = thickness(PdfCellBorderEdge::Left);
  const double right = thickness(PdfCellBorderEdge::Right);
  double top = thickness(PdfCellBorderEdge::Top);
  double bottom = thickness(PdfCellBorderEdge::Bottom);
  // On a prepared style the vertical paddings already include the border, so the larger value is
  // taken and not the sum. Left and right are clipped at the border alone.
  if (style.BordersPaired) {
    top = std::max(top, BasePadding(style, row, column, PdfCellBorderEdge::Top));
    bottom = std::max(bottom, BasePadding(style, row, column, PdfCellBorderEdge::Bottom));
  }
  // Y is the lower edge, so the bottom value moves it up. A 100 by 40 cell with 2 pt sides and
  // prepared vertical paddings of 7 gives 96 by 26, moved by 2 and 7. Borders thicker than the
  // cell give a size of zero, never a negative one.
  return {cell.X + left, cell.Y + bottom, std::max(0.0, cell.Width - left - right),
          std::max(0.0, cell.Height - top - bottom)};
}

}  // namespace marlune::pdf
