/*
 * Builds form field items through static factories, one for text, one for check boxes and two for
 * choices. Each factory calls the private constructor for the shared state, then fills in the
 * members its kind uses; the rest keep their empty, zero or false defaults. The result converts to
 * a pointer to const, after which the accessors only read. Kind() here answers the field kind and
 * hides the base's Kind(), which still answers FormField through a PdfCanvasItem reference.
 */
#include "pdf/model/canvas/PdfCanvasFormFieldItem.h"

namespace marlune::pdf {

// The order of the members matters: style_ is declared before appearanceStyle_, so it is already
// set when the last initializer clones it. Swapping the two declarations would dereference an
// empty pointer.
PdfCanvasFormFieldItem::PdfCanvasFormFieldItem(PdfCanvasFormFieldKind kind, const std::u16string& name,
                                               double x, double y, double width, double height,
                                               const std::shared_ptr<const PdfFormFieldStyle>& style)
    : PdfCanvasItem(kKind, x, y),
      kind_(kind),
      name_(name),
      width_(width),
      height_(height),
      style_(CopyFormFieldStyle(style)),
      appearanceStyle_(style_->Clone()) {}

std::shared_ptr<PdfCanvasFormFieldItem> PdfCanvasFormFieldItem::Text(
    const std::u16string& name, const std::u16string& value, const std::u16string& displayValue, double x,
    double y, double width, double height, double fontSize,
    const std::shared_ptr<const PdfFormFieldStyle>& style,
    const std::shared_ptr<const PdfFormFieldStyle>& appearanceStyle) {
  // Plain new is used because std::make_shared cannot reach the private constructor.
  std::shared_ptr<PdfCanvasFormFieldItem> item(
      new PdfCanvasFormFieldItem(PdfCanvasFormFieldKind::Text, name, x, y, width, height, style));
  item->fontSize_ = fontSize;
  item->value_ = value;
  item->displayValue_ = displayValue;
  // Replaces the clone of the style that the constructor made; with a null argument that clone
  // stays.
  if (appearanceStyle) item->appearanceStyle_ = appearanceStyle->Clone();
  return item;
}

std::shared_ptr<PdfCanvasFormFieldItem> PdfCanvasFormFieldItem::CheckBox(
    const std::u16string& name, bool checked, const std::u16string& checkedValueName,
    const std::u16string& exportValue, double x, double y, double width, double height,
    const std::shared_ptr<const PdfFormFieldStyle>& style) {
  std::shared_ptr<PdfCanvasFormFieldItem> item(
      new PdfCanvasFormFieldItem(PdfCanvasFormFieldKind::CheckBox, name, x, y, width, height, style));
  item->checked_ = checked;
  item->checkedValueName_ = checkedValueName;
  item->exportValue_ = exportValue;
  // With the checked value name "Yes", a checked box gets the value "Yes" and an unchecked one
  // "Off"; the name is kept either way.
  item->value_ = checked ? checkedValueName : u"Off";
  return item;
}

std::shared_ptr<PdfCanvasFormFieldItem> PdfCanvasFormFieldItem::Choice(
    const std::u16string& name, std::vector<std::u16string> options,
    std::vector<std::u16string> selectedValues, double x, double y, double width, double height,
    double fontSize, bool isComboBox, bool isMultiSelect,
    const std::shared_ptr<const PdfFormFieldStyle>& style) {
  std::shared_ptr<PdfCanvasFormFieldItem> item(
      new PdfCanvasFormFieldItem(PdfCanvasFormFieldKind::Choice, name, x, y, width, height, style));
  item->options_ = std::move(options);
  item->selectedValues_ = std::move(selectedValues);
  item->fontSize_ = fontSize;
  item->isComboBox_ = isComboBox;
  item->isMultiSelect_ = isMultiSelect;
  // Selected values {"b", "c"} give the value "b". The guard is needed because front() on an empty
  // vector is undefined.
  if (!item->selectedValues_.empty()) item->value_ = item->selectedValues_.front();
  return item;
}

std::shared_ptr<PdfCanvasFormFieldItem> PdfCanvasFormFieldItem::Choice(
    const std::u16string& name, std::vector<std::u16string> displayOptions,
    std::vector<std::u16string> exportValues, std::vector<std::u16string> selectedValues, double x, double y,
    double width, double height, double fontSize, bool isComboBox, bool isMultiSelect,
    const std::shared_ptr<const PdfFormFieldStyle>& style) {
  // Delegates with an empty options list, so Options() stays empty for this form and the texts are
  // found in DisplayOptions() and ExportValues(). The value still comes from the first selected
  // value.
  auto item = Choice(name, {}, std::move(selectedValues), x, y, width, height, fontSize, isComboBox,
                     isMultiSelect, style);
  item->displayOptions_ = std::move(displayOptions);
  item->exportValues_ = std::move(exportValues);
  return item;
}

}  // namespace marlune::pdf
