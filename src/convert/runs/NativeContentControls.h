#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

// Tests and value readers over one inline content control (a w:sdt inside
// a paragraph), read from its w:sdtPr and run content.

// The visible text of every w:t of the content in order; none without run
// content or when that text is blank.
std::optional<std::string> GetNativeSdtText(pugi::xml_node control);

// The option texts of the first w:dropDownList, else of the first
// w:comboBox: display text, else value; blank and repeated texts skipped.
std::vector<std::string> GetNativeChoiceFieldOptions(pugi::xml_node control);

// The text the control shows: its own text; else, for a date picker, the
// w:fullDate as yyyy-MM-dd; else its selected choice; else "".
std::string GetNativeContentControlDisplayValue(pugi::xml_node control);

// A built-in document property binding, or a control that is no check
// box, date, choice, picture or repeating section and holds a w:t.
bool IsNativeSimpleTextContentControl(pugi::xml_node control);

// A check box or supported form field with at least one run, no complex
// field inside, outside a paragraph with an equation, that shows something.
bool CanProjectNativeInlineContentControl(pugi::xml_node control);

// The kinds a control's w:sdtPr names (picture controls: NativePictureRuns).
bool IsNativeCheckBoxControl(pugi::xml_node control);
bool IsNativeDatePickerControl(pugi::xml_node control);
// A list whose w:sdtPr has a w:comboBox.
bool IsNativeComboBoxControl(pugi::xml_node control);
bool IsNativeRepeatingSectionControl(pugi::xml_node control);
// An inline control inside an inline repeating section of its paragraph.
bool IsNativeRepeatingSectionChildControl(pugi::xml_node control);
// A repeating section with at least one item text (or its own text).
bool IsNativeRepeatingSectionWithText(pugi::xml_node control);
// A date picker, or a list with at least one option.
bool IsNativeSupportedFormFieldContentControl(pugi::xml_node control);
// A "Cover Pages" or "Table of Contents" document part (any case).
bool IsNativeSupportedDocPartBlockContentControl(pugi::xml_node control);
// Bound to a built-in document property by its alias (trimmed), else its
// data binding's XPath: a key holding "Company" or "Title[", or equal to
// Title, Subtitle, Subject, Author, Creator or Date (any case).
bool IsNativeBuiltInPropertyContentControl(pugi::xml_node sdtPr);
// A built-in property or supported document part, or a block control with
// no document part, date or picture that holds a w:t.
bool IsNativeSimpleBlockTextContentControl(pugi::xml_node control);
// w14:checked is exactly "1".
bool IsNativeCheckBoxChecked(pugi::xml_node control);

// The inline controls among the paragraph's descendants, in document
// order, found in one walk.
struct NativeInlineControlLists {
  std::vector<pugi::xml_node> CheckBoxes;
  std::vector<pugi::xml_node> FormFields;
  std::vector<pugi::xml_node> RepeatingSections;
};
NativeInlineControlLists GetNativeInlineControlLists(pugi::xml_node paragraph);

// The selected option: a combo box's last value (by its display text, else
// itself) when it is an option, else the control's text when it is one,
// else the first option; none without options.
std::optional<std::string> GetNativeChoiceFieldValue(pugi::xml_node control,
                                                     const std::vector<std::string>& options);
// The display text (else the value) of the first list item of that value.
std::optional<std::string> GetNativeChoiceDisplayValue(pugi::xml_node control, const std::string& value);
// The w:fullDate as yyyy-MM-dd, else the control's text, else "".
std::string GetNativeDatePickerValue(pugi::xml_node control);
// The item texts that are not blank; without any, the control's own text
// alone when it has one.
std::vector<std::string> GetNativeRepeatingSectionItems(pugi::xml_node control);
// The PDF form field name: the tag, else the alias (each when not blank),
// else prefix.id, else prefix.(index + 1).
std::string GetNativeContentControlFieldName(pugi::xml_node control, std::int32_t index,
                                             std::string_view prefix);

}  // namespace marlune::convert
