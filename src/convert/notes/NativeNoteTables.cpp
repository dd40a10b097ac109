/*
 * Decides whether a table inside a note can be laid out as a real table in the note's flow. The
 * cheap markup checks and the nested table check come first, then the table is laid out at the
 * note width and its style resolved, and last its merged cells are tested against the rows they
 * cover. The first failing test answers false. The row test is also offered on its own, so that
 * other code can judge a row by the same rule.
 */
#include "convert/notes/NativeNoteTables.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "convert/WordPdfExportOptions.h"
#include "convert/notes/NativeNoteContent.h"
#include "convert/pictures/NativeParagraphPictures.h"
#include "convert/runs/NativeVisibleRuns.h"
#include "convert/tables/NativeTableContext.h"
#include "convert/tables/cells/NativeCellElements.h"
#include "convert/tables/cells/NativeCellParagraphs.h"
#include "convert/tables/layout/NativeContainedTables.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "convert/tables/styles/NativeTableStyleResolution.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/layout/tables/rows/TableRowMetrics.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableCell.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

// An element without child elements passes, since there is nothing to refuse.
bool HasOnlyChildren(pugi::xml_node element, std::initializer_list<ox::QName> allowed) {
  for (pugi::xml_node child : ox::ElementChildren(element))
    if (std::none_of(allowed.begin(), allowed.end(), [&](ox::QName name) { return ox::Is(child, name); }))
      return false;
  return true;
}

bool HoldsTurnedText(pugi::xml_node table) {
  return !ox::WalkDescendantsUntil(table, [](pugi::xml_node node) {
    // A direction without a value reads as lrTb. The walk returns false when a node stops it, so
    // the negation above means that a turned direction was found, in this table or in one nested
    // in it.
    const bool other =
        ox::Is(node, w::textDirection) && ox::Attribute(node, w::val).value_or("lrTb") != "lrTb";
    return other ? ox::WalkStep::Stop : ox::WalkStep::Descend;
  });
}

// Rows of cells of paragraphs and tables, the cells of the nested tables
// alike.
bool HasPlainGrid(pugi::xml_node table) {
  // The direct checks cover the table's own children and rows; the walk after them tests the cells
  // at every depth.
  if (!HasOnlyChildren(table, {w::tblPr, w::tblGrid, w::tr})) return false;
  for (pugi::xml_node row : ox::ElementChildren(table, w::tr))
    if (!HasOnlyChildren(row, {w::trPr, w::tc})) return false;
  return ox::WalkDescendantsUntil(table, [](pugi::xml_node node) {
    const bool other = ox::Is(node, w::tc) && !HasOnlyChildren(node, {w::tcPr, w::p, w::tbl});
    return other ? ox::WalkStep::Stop : ox::WalkStep::Descend;
  });
}

bool ShowsPicture(const word::WordTableCell& cell, const core::CancellationToken& token) {
  NativeCellElements elements(cell, token);
  bool picture = false;
  EnumerateNativeTableCellParagraphs(elements, [&](const word::WordParagraph& paragraph) {
    // Once a picture is found the remaining paragraphs are still enumerated, but their runs are no
    // longer collected.
    picture = picture || CollectNativeParagraphPictures(paragraph, GetNativeRuns(paragraph, false)).Any;
  });
  return picture;
}

// A merged cell stands over body rows the note flow can grow and break,
// and holds no picture.
bool CanCarryRowSpan(const NativeTableCellPlacement& cell, std::int32_t span, const pdf::PdfTableStyle& style,
                     std::int32_t rows, const core::CancellationToken& token) {
  // The whole span has to lie between the header and footer rows. With 10 rows, one header and one
  // footer row, a span of 3 may start at row 6, as 6 + 3 = 9 is within 10 - 1, but not at row 7.
  if (cell.Row < style.HeaderRowCount() || cell.Row + span > rows - style.FooterRowCount()) return false;
  for (std::int32_t row = cell.Row; row < cell.Row + span; ++row)
    if (HasNativeNoteTableRowConstraint(style, row)) return false;
  return !ShowsPicture(*cell.Cell, token);
}

}  // namespace

bool HasNativeNoteTableRowConstraint(const pdf::PdfTableStyle& style, std::int32_t row) {
  return pdf::GetTableRowFixedHeight(style, row) || !pdf::GetTableRowAllowBreakAcrossPages(style, row);
}

bool CanProjectNativeNoteTable(word::WordDocument& document, pugi::xml_node table,
                               const NativeNoteRendering& rendering) {
  // The search covers all descendants, so a floating table nested in a cell refuses the outer
  // table too.
  if (ox::FirstDescendant(table, w::tblpPr)) return false;
  word::WordTable facade(document, table, true, false);
  // The context and the layout lookup further down share this cache, which lasts for this one
  // check.
  TableLayoutCache layouts;
  const NativeTableContext context{&rendering.Options,
                                   rendering.Defaults,
                                   rendering.FontMap,
                                   layouts,
                                   nullptr,
                                   &rendering.Options.ContainedTableAnswers};
  // Asked before the two markup checks, so an error thrown for nested tables comes out even where
  // those checks would have refused the table.
  if (ox::FirstDescendant(table, w::tbl) &&
      !CanProjectNativeContainedTable(facade, context, 0, rendering.Width))
    return false;
  if (HoldsTurnedText(table) || !HasPlainGrid(table)) return false;

  const NativeTableLayout& layout = layouts.GetLayout(facade, 0);
  const NativeTableStyleDefaultsPtr defaults = GetNativeTableStyleDefaults(
      facade, UsesNativeConfiguredTableStyle(&rendering.Options), rendering.Defaults);
  const std::shared_ptr<const pdf::PdfTableStyle> style =
      GetNativeCheckedTableStyle(facade, rendering.Width, layout, *defaults, context);
  // Page summary rows go on from page to page, which a note's table does not.
  if (style->Position || !style->InlineFlow || style->FooterRowsSummarizePages) return false;

  const core::CancellationToken& token = rendering.Options.CancellationToken;
  for (const auto& row : layout.Rows) {
    token.ThrowIfCancellationRequested();
    for (const NativeTableCellPlacement& cell : row) {
      // A cell that continues a merge is judged through the cell that starts it.
      if (cell.ContinuesHorizontalMerge || cell.ContinuesVerticalMerge) continue;
      // A span below 1 counts as a single row. Cells of one row skip the test, so they may hold
      // pictures or stand in constrained rows.
      const std::int32_t span = std::max(1, cell.RowSpan);
      if (span >= 2 && !CanCarryRowSpan(cell, span, *style, layout.RowCount(), token)) return false;
    }
  }
  return true;
}

}  // namespace marlune::convert
