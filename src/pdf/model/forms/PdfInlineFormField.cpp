/*
 * Builds the two inline forms of a field: one that holds the field with its state runs, and a box
 * that stands on the line. The first rebuilds the canvas item it is given through the factory for
 * its kind and keeps snapshots of the runs. The second refers to such an inline field, hands its
 * size to the inline element base and refuses a source run that holds an inline element or has a
 * background.
 */
#include "pdf/model/forms/PdfInlineFormField.h"

#include "core/Errors.h"
#include "pdf/model/options/PdfArgument.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {

namespace {

// A missing run stays null, so a check box may have both state runs, one or neither.
std::shared_ptr<const PdfTextRun> StateSnapshot(const std::shared_ptr<const PdfTextRun>& run) {
  if (!run) return nullptr;
  if (run->BackgroundColor()) {
    throw core::NotSupportedError(
        "An inline state appearance cannot preserve a run background beneath surrounding page text. Keep the "
        "source run static.");
  }
  return run->SnapshotForInlineAppearance();
}

// Makes a new item by passing the old one's values to the factory of its kind. A property added to
// the canvas item must be passed on here too, or the inline field loses it.
PdfCanvasFormFieldItemPtr Recreate(const PdfCanvasFormFieldItem& f) {
  switch (f.Kind()) {
    case PdfCanvasFormFieldKind::Text:
      return PdfCanvasFormFieldItem::Text(f.Name(), f.Value(), f.DisplayValue(), f.X(), f.Y(), f.Width(),
                                          f.Height(), f.FontSize(), f.Style(), f.AppearanceStyle());
    case PdfCanvasFormFieldKind::CheckBox:
      return PdfCanvasFormFieldItem::CheckBox(f.Name(), f.Checked(), f.CheckedValueName(), f.ExportValue(),
                                              f.X(), f.Y(), f.Width(), f.Height(), f.Style());
    case PdfCanvasFormFieldKind::Choice:
      // Display texts with their own export values need the factory that takes both lists;
      // otherwise the plain options are passed.
      if (!f.DisplayOptions().empty()) {
        return PdfCanvasFormFieldItem::Choice(f.Name(), f.DisplayOptions(), f.ExportValues(),
                                              f.SelectedValues(), f.X(), f.Y(), f.Width(), f.Height(),
                                              f.FontSize(), f.IsComboBox(), f.IsMultiSelect(), f.Style());
      }
      return PdfCanvasFormFieldItem::Choice(f.Name(), f.Options(), f.SelectedValues(), f.X(), f.Y(),
                                            f.Width(), f.Height(), f.FontSize(), f.IsComboBox(),
                                            f.IsMultiSelect(), f.Style());
  }
  // Reached only by a kind without a case above, since each case returns.
  throw core::ArgumentError("Inline form controls support text, choice and check box fields.", "field");
}

core::OfficeLength Points(double value) {
  return core::OfficeLength::FromPoints(value);
}

}  // namespace

PdfInlineFormField::PdfInlineFormField(const std::shared_ptr<const PdfCanvasFormFieldItem>& field,
                                       const std::shared_ptr<const PdfTextRun>& checkedStateRun,
                                       const std::shared_ptr<const PdfTextRun>& uncheckedStateRun) {
  PdfArgument::NotNull(field, "field");
  // A text field with either state run throws; with both null it passes.
  if (field->Kind() != PdfCanvasFormFieldKind::CheckBox && (checkedStateRun || uncheckedStateRun))
    throw core::ArgumentError("State glyph appearances require a check box field.", "field");
  checkedStateRun_ = StateSnapshot(checkedStateRun);
  uncheckedStateRun_ = StateSnapshot(uncheckedStateRun);
  field_ = Recreate(*field);
}

// The base is constructed first, so the lengths are converted before field is checked for null.
PdfInlineFormWidget::PdfInlineFormWidget(const PdfInlineFormFieldPtr& field, double width, double height,
                                         double baselineOffset,
                                         const std::shared_ptr<const PdfTextRun>& sourceRun)
    : PdfInlineElement(std::nullopt, Points(width), Points(height), Points(baselineOffset), false),
      field_(PdfArgument::NotNull(field, "field")),
      sourceRun_(sourceRun) {
  // The source run is optional; without one there is nothing more to check.
  if (!sourceRun) return;
  if (sourceRun->InlineElement())
    throw core::ArgumentError("A form widget's source line metrics require a text run.", "sourceRun");
  if (sourceRun->BackgroundColor()) {
    throw core::NotSupportedError(
        "An inline widget cannot preserve a run background beneath surrounding page text. Keep the source "
        "run "
        "static.");
  }
}

}  // namespace marlune::pdf
