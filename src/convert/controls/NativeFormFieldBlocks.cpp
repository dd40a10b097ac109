/*
 * Separates the form controls a paragraph's line can hold from those that need blocks of their
 * own, and writes such blocks into the PDF flow. The filter removes the inline ones from both
 * lists in place; the two render functions then write fields in list order for the controls they
 * are given, sharing the spacing constants. Passing one name registry to both keeps the names
 * distinct across the two kinds.
 */
#include "convert/controls/NativeFormFieldBlocks.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "convert/controls/NativeFormFieldNames.h"
#include "convert/document/INativePdfFlow.h"
#include "convert/runs/NativeContentControls.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/Utf.h"

namespace marlune::convert {

namespace {

constexpr double kFieldWidth = 150;
constexpr double kFieldHeight = 20;
constexpr double kFieldFontSize = 10;
constexpr double kCheckBoxSize = 12;
constexpr double kSpacingBetween = 2;
constexpr double kSpacingAfter = 4;

// The index is the control's place in its list, not the number of fields drawn: when control 0 is
// skipped, control 1 still gets 2 pt before it.
double SpacingBefore(std::size_t index) {
  return index == 0 ? 0 : kSpacingBetween;
}

std::u16string FieldName(pugi::xml_node control, std::size_t index, std::string_view prefix,
                         NativeFormFieldNames* names) {
  std::u16string name = core::text::Utf8ToUtf16(
      GetNativeContentControlFieldName(control, static_cast<std::int32_t>(index), prefix));
  return names != nullptr ? names->Claim(name) : name;
}

}  // namespace

void KeepNativeFieldBlockControls(NativeInlineControlLists& lists) {
  const auto projected = [](pugi::xml_node control) { return CanProjectNativeInlineContentControl(control); };
  // The remaining controls keep their relative order, which matters because the render functions
  // pass the position on to the naming.
  std::erase_if(lists.CheckBoxes, projected);
  std::erase_if(lists.FormFields, projected);
}

void RenderNativeFormFields(INativePdfFlow& flow, const std::vector<pugi::xml_node>& controls,
                            pdf::PdfAlign alignment, NativeFormFieldNames* names) {
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const pugi::xml_node control = controls[i];
    // Date pickers are sorted out first; whatever else stands in the list is read as a choice
    // field.
    if (IsNativeDatePickerControl(control)) {
      flow.TextField(FieldName(control, i, "WordDatePicker", names), kFieldWidth, kFieldHeight,
                     core::text::Utf8ToUtf16(GetNativeDatePickerValue(control)), alignment, kFieldFontSize,
                     SpacingBefore(i), kSpacingAfter, nullptr);
      continue;
    }
    const std::vector<std::string> options = GetNativeChoiceFieldOptions(control);
    const std::optional<std::string> value = GetNativeChoiceFieldValue(control, options);
    // The skip comes before FieldName is called, so a list that is not drawn claims no name from
    // the registry.
    if (options.empty() || !value || core::text::IsBlankUtf8(*value)) continue;
    std::vector<std::u16string> texts;
    texts.reserve(options.size());
    for (const std::string& option : options) texts.push_back(core::text::Utf8ToUtf16(option));
    const std::string_view prefix = IsNativeComboBoxControl(control) ? "WordComboBox" : "WordDropDownList";
    flow.ChoiceField(FieldName(control, i, prefix, names), texts, core::text::Utf8ToUtf16(*value),
                     kFieldWidth, kFieldHeight, alignment, kFieldFontSize, SpacingBefore(i), kSpacingAfter,
                     true, nullptr);
  }
}

void RenderNativeCheckBoxes(INativePdfFlow& flow, const std::vector<pugi::xml_node>& controls,
                            pdf::PdfAlign alignment, NativeFormFieldNames* names) {
  for (std::size_t i = 0; i < controls.size(); ++i) {
    // This list counts from 0 on its own, so its first check box has no space before it even when
    // form fields were written earlier.
    flow.CheckBox(FieldName(controls[i], i, "WordCheckBox", names), IsNativeCheckBoxChecked(controls[i]),
                  kCheckBoxSize, alignment, SpacingBefore(i), kSpacingAfter, u"Yes", nullptr);
  }
}

}  // namespace marlune::convert
