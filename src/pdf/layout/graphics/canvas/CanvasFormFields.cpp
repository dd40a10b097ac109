/*
 * Turns a canvas form field item into an annotation record on the current page. Nothing goes into
 * the content here, so an enclosing clip deals with the appended records afterwards, from the
 * count it noted.
 */
#include "pdf/layout/graphics/canvas/CanvasFormFields.h"

#include <cstddef>
#include <utility>

#include "pdf/layout/graphics/canvas/CanvasPainting.h"
#include "pdf/layout/passes/StructureServices.h"

namespace marlune::pdf {
namespace {

PdfWriter::FormFieldAnnotation CreateFormField(const PdfCanvasFormFieldItem& item) {
  PdfWriter::FormFieldAnnotation field;
  // The number is carried over unchanged, so both enums must give each kind the same value.
  field.Kind = static_cast<PdfWriter::FormFieldKind>(item.Kind());
  field.Name = item.Name();
  field.Value = item.Value();
  field.Values = item.SelectedValues();
  field.FontSize = item.FontSize();
  field.IsChecked = item.Checked();
  field.CheckedValueName = item.CheckedValueName();
  field.ExportValue = item.ExportValue();
  field.Options = item.Options();
  // Paired by index up to the shorter list: three display texts with two export values give two
  // choices.
  for (std::size_t i = 0; i < item.DisplayOptions().size() && i < item.ExportValues().size(); ++i)
    field.ChoiceOptions.push_back({item.ExportValues()[i], item.DisplayOptions()[i]});
  field.Style = item.Style();
  field.IsComboBox = item.IsComboBox();
  field.AllowsMultipleSelection = item.IsMultiSelect();
  return field;
}

}  // namespace

void RenderCanvasFormField(LayoutContext& context, const PdfCanvasFormFieldItem& item, double x, double y) {
  ValidateCanvasBox(context, "Canvas form field", x, y, item.Width(), item.Height());
  PdfWriter::FormFieldAnnotation field = CreateFormField(item);
  field.X1 = x;
  // Flipped to y up: page height 800, y 100 and height 20 give Y2 700, Y1 680.
  field.Y2 = context.currentOptions->PageHeight().ToPoints() - y;
  field.X2 = x + item.Width();
  field.Y1 = field.Y2 - item.Height();
  CaptureFormNavigationTarget(context, field);
  context.currentPage->FormFields.push_back(std::move(field));
  context.SetPageDirty(true);
}

}  // namespace marlune::pdf
