#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pdf/layout/passes/PageStructElement.h"
#include "pdf/model/forms/PdfFormFieldStyle.h"
#include "pdf/writer/forms/PdfFormFieldOption.h"

namespace marlune::pdf {
class PdfInlineFormField;
}

namespace marlune::pdf::PdfWriter {

struct InlineFormAppearance;

enum class FormFieldKind : std::int32_t { Text = 0, CheckBox = 1, Choice = 2, RadioGroup = 3 };

// The structure element an outline or link would reach a widget through;
// none while output is untagged.
using StructureDestination = std::shared_ptr<const PageStructElement>;

// One button of a radio group, in page space.
struct RadioButtonWidgetAnnotation {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  StructureDestination NavigationTarget;
  PdfFormFieldStylePtr Style = std::make_shared<PdfFormFieldStyle>();
  std::shared_ptr<const PageStructElement> StructureParentElement;
  std::optional<std::int32_t> StructureParentElementIndex;
};

// A form field the layout placed on a page, in page space (points, y up);
// the writer turns it into its appearance streams and widget.
struct FormFieldAnnotation {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  FormFieldKind Kind = FormFieldKind::Text;
  StructureDestination NavigationTarget;
  std::u16string Name;
  // For check boxes the state name, or "Off".
  std::u16string Value;
  std::vector<std::u16string> Values;
  double FontSize = 0;
  // The factor by which layout scaled the field: appearances are drawn at
  // the unscaled size, the widget's rectangle is the placed one.
  double AppearanceScale = 1;
  // Degrees the widget turns its appearance counterclockwise (0, 90 or
  // 270): a field of a quarter-turned table cell reads along the cell's
  // text. The rectangle is the turned box on the page.
  std::int32_t Rotation = 0;
  bool IsChecked = false;
  std::u16string CheckedValueName = u"Yes";
  std::u16string ExportValue;
  std::vector<std::u16string> Options;
  // A radio group's export value per option, in the order of Options.
  std::vector<std::u16string> ExportValues;
  std::vector<PdfFormFieldOption> ChoiceOptions;
  std::vector<std::int32_t> SelectedIndices;
  PdfFormFieldStylePtr Style = std::make_shared<PdfFormFieldStyle>();
  bool IsComboBox = false;
  bool AllowsMultipleSelection = false;
  // A text field's appearance shows this text, drawn with this style, when
  // they are given (else the value and the style).
  std::optional<std::u16string> AppearanceValue;
  PdfFormFieldStylePtr AppearanceStyle;
  // A field shown by the text of a line: the field object its runs share
  // (the widgets of one field are joined by its identity), and the text the
  // widget redraws; the appearance is shared by the record's copies.
  std::shared_ptr<const PdfInlineFormField> InlineSource;
  std::shared_ptr<InlineFormAppearance> InlineAppearance;
  // A check box drawn as a glyph in the line: where the glyph's text starts
  // from the widget's left edge and its baseline from the bottom edge.
  bool PlacedAsInlineWidget = false;
  double GlyphXOffset = 0;
  double GlyphBaselineOffset = 0;
  // A radio group's buttons: their side and the gap between them, and the
  // widgets themselves, in the order of Options.
  double ButtonSize = 0;
  double ButtonGap = 0;
  std::vector<RadioButtonWidgetAnnotation> RadioWidgets;
  // Tagging only.
  std::shared_ptr<const PageStructElement> StructureParentElement;
  std::optional<std::int32_t> StructureParentElementIndex;
};

}  // namespace marlune::pdf::PdfWriter
