#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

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

}  // namespace marlune::convert
