/*
 * Registers the structure elements of a table cell under its row's element, with a link element
 * inside the cell where one is wanted. One entry point makes the innermost element mark the cell's
 * text; the other makes containers only. Both return an empty result when the document is not
 * tagged.
 */
#include "pdf/layout/tables/cells/TableCellStructure.h"

#include <algorithm>

#include "core/Errors.h"
#include "pdf/layout/tables/cells/TableCellLinks.h"

namespace marlune::pdf {

namespace {

// RowSpanOverride wins when it is set. Without it, a cell over three rows reports 3 when WholeRow
// is set and 1 otherwise.
PdfWriter::PageStructAttributes CellAttributes(const FlowTableCellPaint& paint, std::u16string_view scope) {
  const TableCellLayout& cell = *paint.Cell;
  PdfWriter::PageStructAttributes attributes;
  attributes.Column = cell.Column;
  attributes.ColumnSpan = std::max(1, cell.ColumnSpan);
  // A merged cell spans its rows where a segment shows them all.
  attributes.RowSpan = paint.RowSpanOverride.value_or(paint.WholeRow && cell.RowSpan > 1 ? cell.RowSpan : 1);
  attributes.Scope = std::u16string(scope);
  return attributes;
}

// The cell's "TD" or "TH" under the row element: one that marks the
// cell's text, or a container of what does.
StructureRegistration RegisterCell(LayoutContext& context, const FlowTableCellPaint& paint, bool marksText) {
  // The scope settles both the role and the attribute, so a header cell always carries the scope
  // that made it one.
  const std::u16string_view scope =
      GetTableCellHeaderScope(*paint.Style, paint.Row, paint.Cell->Column, paint.IsHeaderRow);
  const std::u16string_view role = scope.empty() ? u"TD" : u"TH";
  const PdfWriter::PageStructAttributes attributes = CellAttributes(paint, scope);
  return marksText ? RegisterTextStructureElement(context, paint.RowElement, role, paint.Cell, attributes)
                   : RegisterStructureContainer(context, paint.RowElement, role, paint.Cell, attributes);
}

}  // namespace

std::u16string_view GetTableCellHeaderScope(const PdfTableStyle& style, std::int32_t row, std::int32_t column,
                                            bool isHeaderRow) {
  const auto found = style.CellHeaderScopes().find({row, column});
  // An entry for the cell goes before the header row's default: a cell of a header row listed with
  // Row gives Row, not Column.
  if (found == style.CellHeaderScopes().end()) return isHeaderRow ? u"Column" : u"";
  switch (found->second) {
    case PdfCanvasTableHeaderScope::Row:
      return u"Row";
    case PdfCanvasTableHeaderScope::Column:
      return u"Column";
    case PdfCanvasTableHeaderScope::Both:
      return u"Both";
  }
  // Reached only by a value outside the three named scopes.
  throw core::ArgumentOutOfRangeError("style", "Unsupported table header scope.");
}

TableCellStructure RegisterTableCellTextStructure(LayoutContext& context, const FlowTableCellPaint& paint) {
  TableCellStructure structure;
  if (!context.tagged) return structure;
  const bool linked = HasCellLinkTarget(*paint.Cell);
  // In a linked cell the text belongs to the link element, so the cell itself becomes a container
  // and the text is not marked twice. Without a cell element there is no parent for the link, and
  // none is registered.
  structure.Cell = RegisterCell(context, paint, !linked);
  if (linked && structure.Cell.Element)
    structure.Link = RegisterTextStructureElement(context, structure.Cell.Element, u"Link", paint.Cell);
  return structure;
}

// The caller decides here whether there is a link; the cell's own target is not consulted.
TableCellStructure RegisterTableCellContainer(LayoutContext& context, const FlowTableCellPaint& paint,
                                              bool link) {
  TableCellStructure structure;
  if (!context.tagged) return structure;
  structure.Cell = RegisterCell(context, paint, false);
  if (link && structure.Cell.Element)
    structure.Link = RegisterStructureContainer(context, structure.Cell.Element, u"Link", paint.Cell);
  return structure;
}

std::optional<std::int32_t> StructureElementIndex(const StructureRegistration& registration) noexcept {
  // Structure numbers count from 1 and indexes from 0, so number 1 gives index 0. Zero and below
  // stand for no element.
  if (registration.StructureNumber <= 0) return std::nullopt;
  return registration.StructureNumber - 1;
}

}  // namespace marlune::pdf
