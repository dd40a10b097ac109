/*
 * Turns a Word table into one column grid and works out a width in points for every grid column.
 * GetLayout places the cells row by row from their spans and the empty grid cells around them, and
 * has the vertical merges resolved once all rows stand. It then settles the widths: the declared
 * grid first, single-column cells next, spanning cells last. A nested table goes through GetLayout
 * again one level deeper, because its total width can widen the cell that holds it. Finished
 * layouts stay in the cache under their table element.
 */
#include "convert/tables/layout/NativeTableLayout.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "convert/NativeUnits.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/ParseInteger.h"
#include "word/paragraphs/values/WordValueEnums.h"
#include "word/tables/WordTableCell.h"
#include "word/tables/WordTableCellSpanResolver.h"
#include "word/tables/WordTableRow.h"
#include "word/tables/WordTableWidthNative.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

// A missing, unparsable, zero or negative count reads as 0. The limit is checked on the 64-bit
// value, because the cast to 32 bits could turn a huge number into a plausible small one.
std::int32_t ReadGridCount(pugi::xml_node row, core::ooxml::QName kind) {
  const auto text = ox::Attribute(ox::FirstChild(ox::FirstChild(row, w::trPr), kind), w::val);
  if (!text) return 0;
  const auto value = core::text::ParseInt64(*text);
  if (!value || *value <= 0) return 0;
  TableLayoutCache::EnsureSupportedColumnCount(*value);
  return static_cast<std::int32_t>(*value);
}

struct SpanningCell {
  std::int32_t Column;
  std::int32_t Span;
  double Width;
};

// Flags the covered vertical-merge continuations and counts the row span of
// every merge start, bottom row first.
void ResolveVerticalMerges(NativeTableLayout& layout) {
  // The column fills the upper 32 bits and the span the lower, so column 1 with span 2 and column
  // 2 with span 1 stay apart. Cells of two rows join one merge when both numbers match.
  auto key = [](std::int32_t column, std::int32_t span) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(column)) << 32) |
           static_cast<std::uint32_t>(span);
  };
  std::unordered_map<std::uint64_t, bool> mergesDown;  // cells of the row above that carry w:vMerge
  // Runs top down, since a continuation counts only if the row directly above has a merging cell
  // under the same key. A row without such a cell ends the merge, and a later continuation then
  // starts a new one.
  for (auto& row : layout.Rows) {
    std::unordered_map<std::uint64_t, bool> next;
    for (NativeTableCellPlacement& cell : row) {
      // A horizontal continuation does not advance the column, so it shares its column with the
      // next real cell and could take that cell's key.
      if (cell.ContinuesHorizontalMerge) continue;
      const auto merge = cell.Cell->VerticalMerge();
      cell.ContinuesVerticalMerge =
          merge == word::WordCellMerge::Continue && mergesDown.contains(key(cell.Column, cell.ColumnSpan));
      if (merge) next.emplace(key(cell.Column, cell.ColumnSpan), true);
    }
    mergesDown = std::move(next);
  }
  std::unordered_map<std::uint64_t, std::int32_t> spanBelow;
  // Runs bottom up, so the rows below are already counted. For a start and two continuations in
  // one column the spans become 1, 2 and 3 from the bottom, and the starting cell ends with 3.
  for (auto row = layout.Rows.rbegin(); row != layout.Rows.rend(); ++row) {
    std::unordered_map<std::uint64_t, std::int32_t> here;
    for (NativeTableCellPlacement& cell : *row) {
      if (cell.ContinuesHorizontalMerge) continue;
      const std::uint64_t k = key(cell.Column, cell.ColumnSpan);
      const auto below = spanBelow.find(k);
      const std::int32_t continued = below == spanBelow.end() ? 0 : below->second;
      cell.RowSpan = 1 + continued;
      // Only a continuation passes its count upwards. The cell that starts the merge leaves no
      // entry, so a separate merge above it begins again at 1.
      if (cell.ContinuesVerticalMerge) here.emplace(k, cell.RowSpan);
    }
    spanBelow = std::move(here);
  }
}

}  // namespace

std::int32_t NativeTableLayout::GetRowStartColumn(std::int32_t row) const noexcept {
  if (row < 0 || row >= static_cast<std::int32_t>(RowStartColumns.size())) return 0;
  return RowStartColumns[static_cast<std::size_t>(row)];
}

void EnsureNativeTableDepth(std::int32_t depth) {
  // Depths 0 to 127 pass. As GetLayout calls itself with depth + 1 for nested tables, this also
  // bounds its recursion.
  if (depth >= TableLayoutCache::kMaxNestingLevels) {
    throw core::InvalidDataError("Table nesting exceeds the supported limit of " +
                                 std::to_string(TableLayoutCache::kMaxNestingLevels) + " levels.");
  }
}

void TableLayoutCache::EnsureSupportedColumnCount(std::int64_t count) {
  if (count > kMaxGridColumns) {
    throw core::InvalidDataError("The table grid exceeds the supported limit of " +
                                 std::to_string(kMaxGridColumns) + " columns.");
  }
}

const NativeTableLayout& TableLayoutCache::GetLayout(word::WordTable& table, std::int32_t depth) {
  EnsureNativeTableDepth(depth);
  if (const auto found = layouts_.find(table.Element()); found != layouts_.end()) return *found->second;

  auto layout = std::make_unique<NativeTableLayout>();
  const auto matrix = word::WordTableMatrix::Map(&table);
  std::int64_t widestRow = 0;
  for (std::size_t r = 0; r < matrix.size(); ++r) {
    pugi::xml_node rowElement = matrix[r].empty() ? pugi::xml_node() : matrix[r].front()->Row().Element();
    if (!matrix[r].empty()) {
      layout->RowStartColumns.push_back(ReadGridCount(rowElement, w::gridBefore));
      layout->RowEndGaps.push_back(ReadGridCount(rowElement, w::gridAfter));
    } else {
      // A row without cells still gets its zeros, because RowStartColumns, RowEndGaps and Rows are
      // read by the same row index.
      layout->RowStartColumns.push_back(0);
      layout->RowEndGaps.push_back(0);
    }
    auto& cells = layout->Rows.emplace_back();
    std::int32_t column = layout->RowStartColumns.back();
    // Every row is held to the grid limit, whether or not the table declares
    // a grid: later stages size their arrays by the columns a cell spans.
    std::int64_t rowColumns = std::int64_t{column} + layout->RowEndGaps.back();
    EnsureSupportedColumnCount(rowColumns);
    for (word::WordTableCell* cell : matrix[r]) {
      NativeTableCellPlacement placement;
      placement.Cell = cell;
      placement.Row = static_cast<std::int32_t>(r);
      placement.Column = column;
      // A continuation keeps the default span of 1 and uses up no columns; the column moves on by
      // the span of real cells alone.
      placement.ContinuesHorizontalMerge = cell->HorizontalMerge() == word::WordCellMerge::Continue;
      if (!placement.ContinuesHorizontalMerge) {
        placement.ColumnSpan = std::max(1, word::WordTableCellSpanResolver::GetColumnSpan(cell->Element()));
        rowColumns += placement.ColumnSpan;
        // Checked before the 32-bit column advances, so that it cannot overflow. With 16,000
        // columns taken, gaps included, a span of 500 throws.
        EnsureSupportedColumnCount(rowColumns);
        column += placement.ColumnSpan;
      }
      cells.push_back(placement);
    }
    widestRow = std::max(widestRow, rowColumns);
  }

  std::vector<pugi::xml_node> gridColumns;
  for (pugi::xml_node gridColumn :
       ox::ElementChildren(ox::FirstChild(table.Element(), w::tblGrid), w::gridCol)) {
    gridColumns.push_back(gridColumn);
  }
  std::int64_t columnCount = static_cast<std::int64_t>(gridColumns.size());
  EnsureSupportedColumnCount(columnCount);
  // A declared grid wins even when a row is wider. Cells can then start or end beyond the last
  // column, which is why the loops below clip to columnCount.
  if (columnCount == 0) columnCount = widestRow;
  ResolveVerticalMerges(*layout);

  const auto columns = static_cast<std::size_t>(columnCount);
  std::vector<double> gridWidths(columns, 0.0);
  for (std::size_t c = 0; c < std::min(columns, gridColumns.size()); ++c) {
    const auto twips = ParseNativeTwips(ox::Attribute(gridColumns[c], w::wAttr));
    // Twips are twentieths of a point, so 1440 gives 72. A column without a positive width stays
    // at 0 and can be filled from the cells.
    if (twips && *twips > 0) gridWidths[c] = static_cast<double>(*twips) / 20.0;
  }
  // Works on a copy, because cells that keep the grid still need the declared widths after other
  // cells have changed the result.
  std::vector<double> widths = gridWidths;
  std::vector<bool> fixed(columns, false);
  std::vector<SpanningCell> spanning;
  for (const auto& row : layout->Rows) {
    for (const NativeTableCellPlacement& placement : row) {
      if (placement.ContinuesHorizontalMerge || placement.Column >= columnCount) continue;
      const word::WordTableCell& cell = *placement.Cell;
      std::optional<double> width = word::WordTableWidthNative::AbsoluteCellPoints(cell);
      // Such a cell takes the sum of the grid columns it covers and counts as declared, even when
      // that sum is 0.
      if (!width && word::WordTableWidthNative::PreservesCellGrid(cell)) {
        double sum = 0;
        for (std::int64_t c = placement.Column;
             c < std::min<std::int64_t>(columnCount, placement.Column + placement.ColumnSpan); ++c) {
          sum += gridWidths[static_cast<std::size_t>(c)];
        }
        width = sum;
      }
      const bool declared = width.has_value();
      double cellWidth = width.value_or(0.0);
      for (auto& nested : cell.DirectNestedTables()) {
        const NativeTableLayout& inner = GetLayout(*nested, depth + 1);
        // The reference outlives later insertions into the cache, since the map holds the layouts
        // by pointer. A nested table wider than its cell's own width raises the cell to the nested
        // width.
        cellWidth =
            std::max(cellWidth, std::accumulate(inner.ColumnWidths.begin(), inner.ColumnWidths.end(), 0.0));
        // Moving the pointer leaves the table object where it is, so the cell pointers in its
        // layout remain valid after the local list is gone.
        nestedTables_.push_back(std::move(nested));
      }
      if (!declared && cellWidth <= 0) continue;
      if (placement.ColumnSpan == 1) {
        const auto c = static_cast<std::size_t>(placement.Column);
        if (declared) {
          // The first declared width replaces the grid width and further ones can only raise it: a
          // grid of 100 with cells of 80 and 90 ends at 90. Without a declared width, nested
          // content can widen a column only until a declared cell fixes it.
          widths[c] = fixed[c] ? std::max(widths[c], cellWidth) : cellWidth;
          fixed[c] = true;
        } else if (!fixed[c]) {
          widths[c] = std::max(widths[c], cellWidth);
        }
      } else {
        spanning.push_back({placement.Column, placement.ColumnSpan, cellWidth});
      }
    }
  }
  for (std::size_t c = 0; c < columns; ++c) {
    if (widths[c] <= 0 && !fixed[c]) widths[c] = gridWidths[c];
  }
  // Zero-width spans clear their unfixed columns before any span hands out width, so the result
  // does not depend on where such a cell stands among the spanning cells.
  for (const SpanningCell& cell : spanning) {
    if (cell.Width != 0) continue;
    for (std::int64_t c = cell.Column; c < std::min<std::int64_t>(columnCount, cell.Column + cell.Span);
         ++c) {
      if (!fixed[static_cast<std::size_t>(c)]) widths[static_cast<std::size_t>(c)] = 0;
    }
  }
  for (const SpanningCell& cell : spanning) {
    const std::int64_t end = std::min<std::int64_t>(columnCount, std::int64_t{cell.Column} + cell.Span);
    if (cell.Column >= end) continue;
    const auto covered = static_cast<double>(end - cell.Column);
    double sum = 0;
    std::int32_t missing = 0;
    for (std::int64_t c = cell.Column; c < end; ++c) {
      sum += widths[static_cast<std::size_t>(c)];
      if (widths[static_cast<std::size_t>(c)] <= 0) ++missing;
    }
    if (missing > 0) {
      // Columns without width share what the span has left: a cell of 120 over widths 50, 0 and 0
      // gives (120 - 50) / 2 = 35 to both empty ones. If the others already reach the cell's
      // width, the share is the cell's average per column divided by the number of empty columns.
      const double share = (cell.Width > sum ? cell.Width - sum : cell.Width / covered) / missing;
      for (std::int64_t c = cell.Column; c < end; ++c) {
        if (widths[static_cast<std::size_t>(c)] <= 0) widths[static_cast<std::size_t>(c)] = share;
      }
      sum = 0;
      for (std::int64_t c = cell.Column; c < end; ++c) sum += widths[static_cast<std::size_t>(c)];
    }
    // A span that is still too wide stretches its columns in proportion, fixed ones included: 150
    // over 40 and 60 gives 60 and 90. Later spans see the stretched widths, so their order
    // matters.
    if (cell.Width > sum) {
      for (std::int64_t c = cell.Column; c < end; ++c) {
        double& column = widths[static_cast<std::size_t>(c)];
        column = sum > 0 ? column * cell.Width / sum : cell.Width / covered;
      }
    }
  }
  layout->ColumnWidths.assign(widths.begin(), widths.end());
  // Stored only when complete, so an exception on the way leaves no partial layout for this table.
  return *layouts_.emplace(table.Element(), std::move(layout)).first->second;
}

}  // namespace marlune::convert
