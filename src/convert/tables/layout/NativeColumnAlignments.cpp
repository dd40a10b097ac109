/*
 * Derives cell and column alignments from the paragraphs and the vertical alignment of a table's
 * cells. Each cell's result is entered for every grid column it covers, and a column keeps an
 * alignment only while its cells agree. Text is gathered through the shared run collection, so
 * checking a paragraph for visible text also fills that collection.
 */
#include "convert/tables/layout/NativeColumnAlignments.h"

#include <algorithm>
#include <string>

#include "convert/paragraphs/NativeTabStops.h"
#include "convert/tables/cells/NativeCellParagraphText.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "convert/tables/styles/NativePdfTableStyle.h"
#include "convert/tables/styles/NativeTableStyleDefaults.h"
#include "core/text/WhiteSpace.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/tables/WordTableCell.h"

namespace marlune::convert {

namespace {

// The paragraph shows some text that is not white space.
bool ShowsText(const word::WordParagraph& paragraph, NativeRunsCollectedAhead& runs) {
  return !core::text::IsBlank(GetNativeCellParagraphText(paragraph, runs.Collect(paragraph), false));
}

// Any other justification, "both" included, and a missing one count as left.
pdf::PdfAlign MapColumnAlign(const std::optional<std::string>& justification) {
  if (justification == "center") return pdf::PdfAlign::Center;
  if (justification == "right") return pdf::PdfAlign::Right;
  return pdf::PdfAlign::Left;
}

// One column's value while every cell over it agrees.
template <typename T>
struct Agreement {
  // Empty until the first cell adds a value.
  std::optional<T> Value;
  bool Conflict = false;

  // A conflict is final, and an empty value causes one too. Centre, centre, right ends in a
  // conflict, and a later centre doesn't undo it.
  void Add(const std::optional<T>& value) {
    if (Conflict) return;
    if (!value || (Value && *Value != *value)) {
      Conflict = true;
    } else {
      Value = value;
    }
  }
  // The fallback also serves a column that no cell covers.
  T Result(T fallback) const { return Conflict || !Value ? fallback : *Value; }
};

}  // namespace

pdf::PdfAlign GetNativeCellHorizontalAlignment(const word::WordTableCell& cell,
                                               NativeRunsCollectedAhead& runs) {
  std::optional<pdf::PdfAlign> agreed;
  for (const word::WordParagraph& paragraph : cell.Paragraphs()) {
    // Blank paragraphs have no say, so an empty left-aligned paragraph after centred text leaves
    // the cell centred.
    if (!ShowsText(paragraph, runs)) continue;
    const pdf::PdfAlign align = MapColumnAlign(ResolveNativeParagraphJustification(paragraph));
    // Stops at the first disagreement, so the runs of later paragraphs aren't collected here.
    if (agreed && *agreed != align) return pdf::PdfAlign::Left;
    agreed = align;
  }
  return agreed.value_or(pdf::PdfAlign::Left);
}

NativeTableAlignments CreateNativeTableAlignments(const NativeTableLayout& layout,
                                                  NativeRunsCollectedAhead& runs) {
  NativeTableAlignments result;
  const std::int32_t count = layout.ColumnCount();
  if (count <= 0) return result;
  std::vector<Agreement<pdf::PdfAlign>> horizontal(static_cast<std::size_t>(count));
  std::vector<Agreement<pdf::PdfCellVerticalAlign>> vertical(static_cast<std::size_t>(count));
  for (const auto& row : layout.Rows) {
    for (const NativeTableCellPlacement& cell : row) {
      // A merged area is counted once, through the cell that starts it.
      if (cell.ContinuesHorizontalMerge || cell.ContinuesVerticalMerge) continue;
      const pdf::PdfAlign h = GetNativeCellHorizontalAlignment(*cell.Cell, runs);
      // Left cells are left out of the map, so a missing key stands for left.
      if (h != pdf::PdfAlign::Left) result.Cells[{cell.Row, cell.Column}] = h;
      // The cell's own w:vAlign only.
      const auto v = cell.Cell->VerticalAlignment() ? ResolveNativeTableCellVerticalAlignment(
                                                          *cell.Cell, *NativeTableStyleDefaults::Empty())
                                                    : std::nullopt;
      // A span counts as at least 1 and is cut at the grid's edge: column 2 with span 3 in a grid
      // of 4 covers columns 2 and 3. This keeps the indexes below in range.
      const std::int32_t end = std::min(cell.Column + std::max(1, cell.ColumnSpan), count);
      for (std::int32_t c = std::max(0, cell.Column); c < end; ++c) {
        horizontal[static_cast<std::size_t>(c)].Add(h);
        vertical[static_cast<std::size_t>(c)].Add(v);
      }
    }
  }
  std::vector<pdf::PdfAlign> h;
  std::vector<pdf::PdfCellVerticalAlign> v;
  for (std::size_t c = 0; c < horizontal.size(); ++c) {
    h.push_back(horizontal[c].Result(pdf::PdfAlign::Left));
    v.push_back(vertical[c].Result(pdf::PdfCellVerticalAlign::Top));
  }
  // A list is stored whole or not at all: if one column is centred, the left columns are in it
  // too, so indexes match grid columns.
  if (std::any_of(h.begin(), h.end(), [](pdf::PdfAlign a) { return a != pdf::PdfAlign::Left; }))
    result.Columns = std::move(h);
  if (std::any_of(v.begin(), v.end(),
                  [](pdf::PdfCellVerticalAlign a) { return a != pdf::PdfCellVerticalAlign::Top; }))
    result.VerticalColumns = std::move(v);
  return result;
}

}  // namespace marlune::convert
