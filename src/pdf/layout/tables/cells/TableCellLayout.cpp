#include "pdf/layout/tables/cells/TableCellLayout.h"

#include "pdf/layout/tables/cells/TableCellInlineImages.h"

namespace marlune::pdf {

TableCellLayout TableCellLayout::FromCell(const PdfTableCell& cell, std::int32_t column,
                                          std::int32_t columnSpan, std::int32_t rowSpan) {
  TableCellLayout layout;
  layout.Text = cell.Text();
  layout.Runs = ProjectTableCellInlineImages(cell.Runs(), cell.TextRotation());
  layout.Paragraphs = ProjectTableCellInlineImageParagraphs(cell.Paragraphs(), cell.TextRotation());
  layout.Blocks = cell.Blocks();
  layout.Images = cell.Images();
  layout.Drawings = cell.Drawings();
  layout.CheckBoxes = cell.CheckBoxes();
  layout.FormFields = cell.FormFields();
  layout.LinkUri = cell.LinkUri();
  layout.LinkDestinationName = cell.LinkDestinationName();
  layout.LinkContents = cell.LinkContents();
  layout.NamedDestinationName = cell.NamedDestinationName();
  layout.Viewport = cell.Viewport();
  layout.Column = column;
  layout.ColumnSpan = columnSpan;
  layout.RowSpan = rowSpan;
  layout.TextRotation = cell.TextRotation();
  layout.NoWrap = cell.NoWrap();
  layout.ShrinkTextToFit = cell.ShrinkTextToFit();
  layout.OrientedRowTextHeight = cell.OrientedRowTextHeight();
  return layout;
}

}  // namespace marlune::pdf
