/*
 * Pads the rows of a table whose cells touch and enlarges their declared heights to match. For
 * each row the largest margins are read from the style, spread over the row's cells through a
 * shared edit collector, and then added to the row's height. Edits and height lists are written
 * back only after the loop, so the style must already hold its cell margins, borders and earlier
 * row heights.
 */
#include "convert/tables/layout/NativeTableRowMargins.h"

#include <algorithm>
#include <vector>

#include "convert/NativeUnits.h"
#include "convert/tables/borders/NativeTableBorderFrame.h"
#include "convert/tables/cells/NativeTableCellInsets.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableRow.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

using Heights = std::vector<std::optional<core::OfficeLength>>;

// The style's list may be shorter than the table; empty entries fill it up so that it can be
// indexed by row. A longer list is left whole.
Heights Padded(Heights list, std::size_t count) {
  if (list.size() < count) list.resize(count);
  return list;
}

}  // namespace

// A value of 400 with the rule "exact" gives 20 points and Exact true; the same value with no rule
// gives 20 points as a minimum.
std::optional<NativeRowHeightRule> ReadNativeRowHeightRule(const word::WordTableRow& row) {
  const pugi::xml_node height = ox::FirstChild(ox::FirstChild(row.Element(), w::trPr), w::trHeight);
  const auto value = ParseNativeTwips(ox::Attribute(height, w::val));
  const auto rule = ox::Attribute(height, ox::QName{"w:hRule"});
  if (!value || *value == 0 || rule == "auto") return std::nullopt;
  return NativeRowHeightRule{static_cast<double>(*value) / 20.0, rule == "exact"};
}

// An entry in the cell border map replaces the uniform border entirely, so an entry without the
// asked side counts as zero. Sides of 1 and 3 points in one row give 1.5. A row index outside the
// layout gives 0.
double GetNativeTableRowBorderInset(const NativeTableLayout& layout, const pdf::PdfTableStyle& style,
                                    std::int32_t row, bool top) {
  if (row < 0 || row >= layout.RowCount()) return 0;
  const double uniform = style.BorderColor ? style.BorderWidth().ToPoints() : 0.0;
  const pdf::PdfCellBorderEdge edge = top ? pdf::PdfCellBorderEdge::Top : pdf::PdfCellBorderEdge::Bottom;
  double thickest = 0;
  for (const NativeTableCellPlacement& cell : layout.Rows[static_cast<std::size_t>(row)]) {
    // Continued cells are passed over; only the cell that starts a merge counts, in its own
    // starting row.
    if (cell.ContinuesHorizontalMerge || cell.ContinuesVerticalMerge) continue;
    double thickness = uniform;
    if (const auto found = style.CellBorders().find({row, cell.Column});
        found != style.CellBorders().end() && found->second) {
      const pdf::PdfCellBorderSidePtr side = GetNativeFrameSide(*found->second, edge);
      thickness = side ? side->PaintThickness() : 0.0;
    }
    thickest = std::max(thickest, thickness);
  }
  return thickest / 2;
}

void ApplyNativeUnspacedTableRowMargins(word::WordTable& table, const NativeTableLayout& layout,
                                        pdf::PdfTableStyle& style) {
  if (style.CellSpacing().Emu() > 0 || (style.BorderFrame && style.BorderFrame->Border)) return;
  const std::vector<word::WordTableRow*> wordRows = table.Rows();
  Heights minimums = Padded(style.RowMinHeights(), wordRows.size());
  Heights fixed = Padded(style.FixedRowHeights(), wordRows.size());
  bool anyMinimum = false;
  bool anyFixed = false;
  // Each row reads only its own cells, which no earlier row has changed.
  NativeTableCellMapEdits edits(style);
  // The Word rows and the layout rows are indexed together, so the loop stops at the shorter of
  // the two.
  const std::size_t count = std::min(wordRows.size(), layout.Rows.size());
  for (std::size_t r = 0; r < count; ++r) {
    const auto row = static_cast<std::int32_t>(r);
    const double top = GetNativeTableRowMargin(layout, style, true, row);
    const double bottom = GetNativeTableRowMargin(layout, style, false, row);
    ApplyNativeRowVerticalMargins(layout, style, row, top, bottom, edits);
    const std::optional<NativeRowHeightRule> height = ReadNativeRowHeightRule(*wordRows[r]);
    // The margins above apply to every row visited; only the height adjustment needs a declared
    // height.
    if (!height) continue;
    const double h = height->Points;
    if (height->Exact) {
      // An exact height of 20 points with a bottom margin of 3 becomes 23; the top margin is left
      // out.
      fixed[r] = core::OfficeLength::FromPoints(h + bottom);
      anyFixed = true;
    } else {
      // A minimum of 20 points with margins of 2 and 3 and half borders of 0.5 on both sides
      // becomes 26.
      minimums[r] =
          core::OfficeLength::FromPoints(GetNativeTableRowBorderInset(layout, style, row, true) + h + bottom +
                                         top + GetNativeTableRowBorderInset(layout, style, row, false));
      anyMinimum = true;
    }
  }
  edits.StoreInto(style);
  // Without an adjusted row of the kind, the style keeps the list it had, including any uniform
  // minimum.
  if (anyFixed) style.SetFixedRowHeights(std::move(fixed));
  if (anyMinimum) {
    // The per-row minimums now hold every height the rows declare.
    style.SetMinRowHeight(core::OfficeLength(0));
    style.SetRowMinHeights(std::move(minimums));
  }
}

}  // namespace marlune::convert
