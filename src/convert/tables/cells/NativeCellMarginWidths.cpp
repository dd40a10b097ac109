/*
 * Finds the largest left plus right margin of the one-column cells in each grid column, then lifts
 * the style's widths to fit it. Minimums are filled in or raised, while fixed and maximum widths
 * are raised only where they exist. The table's maximum comes last because it is checked against
 * the raised minimums.
 */
#include "convert/tables/cells/NativeCellMarginWidths.h"

#include <algorithm>
#include <vector>

#include "convert/tables/cells/NativeTableCellInsets.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "pdf/model/tables/PdfTableStyle.h"

namespace marlune::convert {

namespace {

using Widths = std::vector<std::optional<core::OfficeLength>>;

// Raises the entry to the need when the list has one below it.
bool RaiseExisting(Widths& widths, std::size_t column, const core::OfficeLength& need) {
  // An unset entry sets no limit, so it stays unset.
  if (column >= widths.size() || !widths[column] || widths[column]->Emu() >= need.Emu()) return false;
  widths[column] = need;
  return true;
}

}  // namespace

void ApplyNativeCellMarginMinimumWidths(const NativeTableLayout& layout, pdf::PdfTableStyle& style) {
  const std::int32_t columns = layout.ColumnCount();
  if (columns <= 0) return;
  std::vector<double> needs(static_cast<std::size_t>(columns), 0.0);
  for (const auto& row : layout.Rows) {
    for (const NativeTableCellPlacement& cell : row) {
      // A column holding only spanning or continued cells keeps a need of 0 and is skipped later.
      if (cell.ContinuesHorizontalMerge || cell.ColumnSpan != 1 || cell.Column < 0 || cell.Column >= columns)
        continue;
      // Margins of 5.4 and 5.4 give a need of 11.8.
      const double need = GetNativeTableCellHorizontalMargin(style, cell.Row, cell.Column, false) +
                          GetNativeTableCellHorizontalMargin(style, cell.Row, cell.Column, true) + 1;
      double& largest = needs[static_cast<std::size_t>(cell.Column)];
      largest = std::max(largest, need);
    }
  }
  if (std::none_of(needs.begin(), needs.end(), [](double need) { return need > 0; })) return;
  Widths minimums = style.ColumnMinWidths();
  if (minimums.size() < needs.size()) minimums.resize(needs.size());
  Widths maximums = style.ColumnMaxWidths();
  Widths fixed = style.ColumnWidths();
  bool maximumsChanged = false;
  bool fixedChanged = false;
  for (std::size_t column = 0; column < needs.size(); ++column) {
    if (needs[column] <= 0) continue;
    const core::OfficeLength need = core::OfficeLength::FromPoints(needs[column]);
    if (!minimums[column] || minimums[column]->Emu() < need.Emu()) minimums[column] = need;
    // The call stands left of the || so that an earlier change cannot short-circuit it and skip
    // this column.
    maximumsChanged = RaiseExisting(maximums, column, need) || maximumsChanged;
    fixedChanged = RaiseExisting(fixed, column, need) || fixedChanged;
  }
  if (const auto& maxWidth = style.MaxWidth()) {
    // Spacing counts between columns only: three minimums of 11.8 with spacing 2 total 39.4, so a
    // maximum of 30 becomes 39.4.
    double total = style.CellSpacing().ToPoints() * (columns - 1);
    for (const auto& minimum : minimums) total += minimum ? minimum->ToPoints() : 0.0;
    if (total > maxWidth->ToPoints()) style.SetMaxWidth(core::OfficeLength::FromPoints(total));
  }
  style.SetColumnMinWidths(std::move(minimums));
  if (maximumsChanged) style.SetColumnMaxWidths(std::move(maximums));
  if (fixedChanged) style.SetColumnWidths(std::move(fixed));
}

}  // namespace marlune::convert
