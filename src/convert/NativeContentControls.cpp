/*
 * Reads inline content controls: what text they show, which choices they offer and whether they
 * can be drawn as plain text or as a projected field. Everything starts from two children of the
 * control, its w:sdtPr for the kind and settings and its w:sdtContent for the visible text. The
 * displayed value is looked for in the content first, then in the date, then in the choices, and
 * the projection test at the end relies on that same chain. Nothing is cached or changed, so each
 * call reads the XML again.
 */
#include "convert/NativeContentControls.h"

#include <algorithm>
#include <cctype>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/Utf.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;
using ooxml::QName;

constexpr QName kDate{"w:date"};
constexpr QName kFullDate{"w:fullDate"};
constexpr QName kDropDownList{"w:dropDownList"};
constexpr QName kComboBox{"w:comboBox"};
constexpr QName kListItem{"w:listItem"};
constexpr QName kDisplayText{"w:displayText"};
constexpr QName kValue{"w:value"};
constexpr QName kLastValue{"w:lastValue"};
constexpr QName kPicture{"w:picture"};
constexpr QName kRepeatingSection{"w15:repeatingSection"};
constexpr QName kAlias{"w:alias"};
constexpr QName kDataBinding{"w:dataBinding"};
constexpr QName kXPath{"w:xpath"};

pugi::xml_node Properties(pugi::xml_node control) {
  return ooxml::FirstChild(control, w::sdtPr);
}

bool Has(pugi::xml_node control, QName kind) {
  return static_cast<bool>(ooxml::FirstChild(Properties(control), kind));
}

bool IsBlank(std::string_view text) {
  return core::text::IsBlankUtf8(text);
}

std::string AttributeText(pugi::xml_node element, QName name) {
  return std::string(ooxml::Attribute(element, name).value_or(""));
}

// A date counts by its element alone, even without a stored day, whereas a choice field needs at
// least one usable option.
bool IsSupportedFormField(pugi::xml_node control) {
  return Has(control, kDate) || !GetNativeChoiceFieldOptions(control).empty();
}

bool Contains(const std::vector<std::string>& options, const std::string& text) {
  return std::find(options.begin(), options.end(), text) != options.end();
}

// A drop-down list wins over a combo box when both are present; the options and the display lookup
// both go through here and so see the same list.
pugi::xml_node ChoiceList(pugi::xml_node control) {
  const pugi::xml_node list = ooxml::FirstChild(Properties(control), kDropDownList);
  return list ? list : ooxml::FirstChild(Properties(control), kComboBox);
}

// The first item whose w:value equals the given value exactly decides. An item without
// w:displayText shows the value itself; no match gives none.
std::optional<std::string> ChoiceDisplayValue(pugi::xml_node control, const std::string& value) {
  for (pugi::xml_node item : ChoiceList(control).children(kListItem.text)) {
    if (AttributeText(item, kValue) != value) continue;
    const auto display = ooxml::Attribute(item, kDisplayText);
    return std::string(display ? *display : value);
  }
  return std::nullopt;
}

// A stored w:lastValue is tried first as an item value and then as an option text, so with an item
// of value "1" and display text "One" a last value of "1" gives "One". The first option is the
// last resort. A result is one of the given options in every case.
std::optional<std::string> ChoiceValue(pugi::xml_node control, const std::vector<std::string>& options) {
  const pugi::xml_node combo = ooxml::FirstChild(Properties(control), kComboBox);
  const std::string last = AttributeText(combo, kLastValue);
  if (!IsBlank(last)) {
    const auto display = ChoiceDisplayValue(control, last);
    if (display && !IsBlank(*display) && Contains(options, *display)) return display;
    if (Contains(options, last)) return last;
  }
  const auto text = GetNativeSdtText(control);
  if (text && Contains(options, *text)) return text;
  if (options.empty()) return std::nullopt;
  return options.front();
}

// yyyy-MM-dd of an ISO date with or without a time; none otherwise.
std::optional<std::string> DatePart(std::string_view fullDate) {
  // The length is tested first, which keeps the fixed indexes below in range.
  // "2024-03-05T00:00:00Z" gives "2024-03-05", while "5.3.2024" is too short.
  if (fullDate.size() < 10 || fullDate[4] != '-' || fullDate[7] != '-') return std::nullopt;
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
    // The cast matters because isdigit has undefined behaviour for negative char values, which
    // UTF-8 bytes can be.
    if (!std::isdigit(static_cast<unsigned char>(fullDate[i]))) return std::nullopt;
  }
  return std::string(fullDate.substr(0, 10));
}

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::string_view TrimAscii(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Without this return, substr would throw for a text that is empty or all white space.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Bound to a built-in document property by its alias, else its data
// binding's XPath.
bool IsBuiltInPropertyControl(pugi::xml_node control) {
  const pugi::xml_node properties = Properties(control);
  // The alias wins whenever it has any visible text; the XPath is read only if it has none.
  std::string key(TrimAscii(AttributeText(ooxml::FirstChild(properties, kAlias), w::val)));
  if (key.empty()) key = AttributeText(ooxml::FirstChild(properties, kDataBinding), kXPath);
  if (IsBlank(key)) return false;
  const std::string lower = AsciiLower(key);
  // These two are searched anywhere in the key, which suits an XPath: a last step such as
  // "title[1]" matches. The names below must equal the whole key, so an alias "Date" matches and
  // "Start date" does not.
  if (lower.find("company") != std::string::npos || lower.find("title[") != std::string::npos) return true;
  for (const char* name : {"title", "subtitle", "subject", "author", "creator", "date"}) {
    if (lower == name) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> GetNativeSdtText(pugi::xml_node control) {
  const pugi::xml_node content = ooxml::FirstChild(control, w::sdtContent);
  if (!content) return std::nullopt;
  std::u16string text;
  ooxml::WalkDescendants(content, [&](pugi::xml_node node) {
    if (ooxml::Is(node, w::t)) text += word::WordParagraph::ReadWordprocessingText(node);
    return true;
  });
  std::string utf8 = core::text::Utf16ToUtf8(text);
  if (IsBlank(utf8)) return std::nullopt;
  return utf8;
}

std::vector<std::string> GetNativeChoiceFieldOptions(pugi::xml_node control) {
  std::vector<std::string> options;
  for (pugi::xml_node item : ChoiceList(control).children(kListItem.text)) {
    const auto display = ooxml::Attribute(item, kDisplayText);
    std::string text(display ? *display : ooxml::Attribute(item, kValue).value_or(""));
    // A present but blank w:displayText drops the item even if it has a w:value, since the value
    // stands in only for a missing attribute. Repeats are compared exactly, so "Yes" and "yes"
    // both stay, and the first of equal texts keeps its place.
    if (IsBlank(text) || Contains(options, text)) continue;
    options.push_back(std::move(text));
  }
  return options;
}

std::string GetNativeContentControlDisplayValue(pugi::xml_node control) {
  if (auto text = GetNativeSdtText(control)) return *text;
  if (const pugi::xml_node date = ooxml::FirstChild(Properties(control), kDate)) {
    if (const auto day = DatePart(AttributeText(date, kFullDate))) return *day;
    // A date control without a readable day ends here and shows nothing; its choices are not
    // consulted.
    return "";
  }
  return ChoiceValue(control, GetNativeChoiceFieldOptions(control)).value_or("");
}

bool IsNativeSimpleTextContentControl(pugi::xml_node control) {
  if (!Properties(control)) return false;
  const pugi::xml_node content = ooxml::FirstChild(control, w::sdtContent);
  if (!content) return false;
  // Asked before the kinds are ruled out, so a date picker with the alias "Date" still counts as
  // simple text, even with no w:t inside.
  if (IsBuiltInPropertyControl(control)) return true;
  for (QName kind :
       {ooxml::names::w14::checkbox, kDate, kDropDownList, kComboBox, kPicture, kRepeatingSection}) {
    if (Has(control, kind)) return false;
  }
  return static_cast<bool>(ooxml::FirstDescendant(content, w::t));
}

bool CanProjectNativeInlineContentControl(pugi::xml_node control) {
  const bool checkBox = Has(control, ooxml::names::w14::checkbox);
  if (!checkBox && !IsSupportedFormField(control)) return false;
  const pugi::xml_node content = ooxml::FirstChild(control, w::sdtContent);
  if (!ooxml::FirstDescendant(content, w::r) || ooxml::FirstDescendant(content, w::fldChar)) return false;
  // The equation is looked for in the whole surrounding paragraph, not just inside the control.
  if (const pugi::xml_node paragraph = ooxml::NearestAncestor(control, w::p)) {
    if (ooxml::FirstDescendant(paragraph, ooxml::names::m::oMath)) return false;
  }
  // A check box must carry its own text, because the fallbacks to a stored date or an option mean
  // nothing for it.
  if (checkBox) return GetNativeSdtText(control).has_value();
  return !GetNativeContentControlDisplayValue(control).empty();
}

}  // namespace marlune::convert
