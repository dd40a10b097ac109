/*
 * Builds a table block as a checked snapshot of its input. The constructor settles the alignment,
 * copies the style and the rows, and then derives nesting depth, cell texts and column count from
 * the copied rows. Null rows are refused first and null cells while copying, so the later passes
 * can dereference each cell without testing it. A failed check throws out of the constructor,
 * which leaves no half-built block behind.
 */
#include "pdf/model/tables/TableBlock.h"

#include <algorithm>
#include <set>

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

namespace {

using core::ArgumentError;

PdfAlign CheckedTableAlign(PdfAlign align) {
  const PdfAlign normalized = NormalizeAlign(align);
  const auto value = static_cast<std::int32_t>(normalized);
  // The test is numeric, so it relies on the accepted alignments being numbered from 0 up to
  // Right.
  if (value < 0 || value > static_cast<std::int32_t>(PdfAlign::Right)) {
    throw ArgumentError("Table alignment must be Left, Center, Right, Start, or End.", "align");
  }
  return normalized;
}

// Each cell takes the first free column from where the previous one ended;
// a column stays taken for as many rows as the cell spans.
std::int32_t CountColumns(const PdfTableRows& rows) {
  // occupied[k] counts the rows, the current one included, for which column k is still taken. With
  // a first row of A (row span 2) and B, the counts 2, 1 drop to 1, 0 at the row's end; a single
  // cell C in the next row then skips column 0 and lands in column 1, so the result is 2.
  std::vector<std::int32_t> occupied;
  std::size_t widest = 0;
  for (const PdfTableRow& row : rows) {
    std::size_t column = 0;
    for (const PdfTableCellPtr& cell : row) {
      while (column < occupied.size() && occupied[column] >= 1) ++column;
      const std::size_t end = column + static_cast<std::size_t>(cell->ColumnSpan());
      if (occupied.size() < end) occupied.resize(end, 0);
      // Only a cell's first column was tested for being free, so a wide cell can reach over a
      // column still held from above; the maximum keeps the longer hold.
      for (std::size_t k = column; k < end; ++k) occupied[k] = std::max(occupied[k], cell->RowSpan());
      column = end;
    }
    widest = std::max(widest, occupied.size());
    for (std::int32_t& count : occupied) {
      if (count > 0) --count;
    }
  }
  return static_cast<std::int32_t>(widest);
}

}  // namespace

TableBlock::TableBlock(const PdfTableRows* rows, const PdfTableStyleView& style, PdfAlign align)
    : IPdfBlock(kKind) {
  if (rows == nullptr) PdfArgument::ThrowNull("rows");
  align_ = CheckedTableAlign(align);
  if (style) {
    // The block's private copy keeps its caller's page summary, which a
    // clone of the style drops.
    std::shared_ptr<PdfTableStyle> copy = style->Clone();
    copy->PageSummary = style->PageSummary;
    style_ = std::move(copy);
  }
  rows_.reserve(rows->size());
  for (const PdfTableRow& row : *rows) {
    PdfTableRow& copy = rows_.emplace_back();
    copy.reserve(row.size());
    for (const PdfTableCellPtr& cell : row) {
      if (!cell) throw ArgumentError("Table cells cannot contain null entries.", "rows");
      copy.push_back(cell->Blocks().empty() ? cell : cell->Clone());
    }
  }
  for (const PdfTableRow& row : rows_) {
    for (const PdfTableCellPtr& cell : row) nestingDepth_ = std::max(nestingDepth_, cell->NestedTableDepth());
  }
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    for (const PdfTableCellPtr& cell : rows_[i]) {
      // i is below the row count, so the unsigned subtraction cannot wrap. In a table of 3 rows, a
      // cell in the second row (i = 1) may span at most 2.
      if (static_cast<std::size_t>(cell->RowSpan()) > rows_.size() - i) {
        throw ArgumentError("Table cell row span cannot extend beyond the available table rows.", "rows");
      }
    }
  }
  std::set<std::u16string_view> destinations;
  for (const PdfTableRow& row : rows_) {
    for (const PdfTableCellPtr& cell : row) {
      // Cells without a name, or with a blank one, are skipped. The others are compared unit by
      // unit, so names that differ only in case count as different.
      const auto& name = cell->NamedDestinationName();
      if (name && !core::text::IsBlank(*name) && !destinations.insert(*name).second)
        throw ArgumentError("Table cell named destinations must be unique.", "rows");
    }
  }
  textRows_.reserve(rows_.size());
  for (const PdfTableRow& row : rows_) {
    std::vector<std::u16string>& texts = textRows_.emplace_back();
    texts.reserve(row.size());
    for (const PdfTableCellPtr& cell : row) texts.push_back(cell->Text());
  }
  columnCount_ = CountColumns(rows_);
}

// Goes through the constructor, so the checks run again and the derived values are computed
// afresh; the cell layout cache is not carried over.
std::shared_ptr<TableBlock> TableBlock::Clone() const {
  return std::make_shared<TableBlock>(&rows_, style_, align_);
}

}  // namespace marlune::pdf
