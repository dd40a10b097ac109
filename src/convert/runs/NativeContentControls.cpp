/*
 * Reads Word content controls (w:sdt): what kind a control is, whether it can be shown as text or
 * as a form field, and which value, options and name it has. The kind tests look for marker
 * elements in w:sdtPr, while the shown text comes from w:sdtContent. The value functions weigh
 * stored data against that text, each in its own order, and the projection test builds on them, so
 * a change to one of them also changes which controls are accepted. The functions keep no state
 * between calls.
 */
#include "convert/runs/NativeContentControls.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/Utf.h"
#include "word/fields/WordContentControls.h"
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
constexpr QName kTag{"w:tag"};
constexpr QName kDocPartObj{"w:docPartObj"};
constexpr QName kDocPartGallery{"w:docPartGallery"};
constexpr QName kChecked{"w14:checked"};
constexpr QName kCheckedValue{"w14:val"};

// A control without w:sdtPr gives a null node; lookups are chained on it and then find nothing.
pugi::xml_node Properties(pugi::xml_node control) {
  return ooxml::FirstChild(control, w::sdtPr);
}

bool Has(pugi::xml_node control, QName kind) {
  return static_cast<bool>(ooxml::FirstChild(Properties(control), kind));
}

bool IsBlank(std::string_view text) {
  return core::text::IsBlankUtf8(text);
}

// An absent attribute and an empty one look the same to the caller.
std::string AttributeText(pugi::xml_node element, QName name) {
  return std::string(ooxml::Attribute(element, name).value_or(""));
}

bool Contains(const std::vector<std::string>& options, const std::string& text) {
  return std::find(options.begin(), options.end(), text) != options.end();
}

// When both kinds of list are present, the drop-down list wins.
pugi::xml_node ChoiceList(pugi::xml_node control) {
  const pugi::xml_node list = ooxml::FirstChild(Properties(control), kDropDownList);
  return list ? list : ooxml::FirstChild(Properties(control), kComboBox);
}

// yyyy-MM-dd of an ISO date with or without a time; none otherwise.
std::optional<std::string> DatePart(std::string_view fullDate) {
  // The length is tested first, which keeps the fixed positions below within the text.
  // "2024-03-05T00:00:00Z" gives "2024-03-05", while "2024-3-5" is too short and gives none.
  if (fullDate.size() < 10 || fullDate[4] != '-' || fullDate[7] != '-') return std::nullopt;
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
    if (!std::isdigit(static_cast<unsigned char>(fullDate[i]))) return std::nullopt;
  }
  return std::string(fullDate.substr(0, 10));
}

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  // The cast matters: std::tolower is undefined for negative values, which bytes of UTF-8 text can
  // be where char is signed.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::string_view TrimAscii(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

// Joins the w:t texts of the content with nothing between them, so texts of separate paragraphs
// run together. Blank text counts as none; other text keeps its outer spaces, which matters where
// it is compared with options.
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
    // The value stands in only when the display text is absent. One that is present but blank
    // drops the item, and of equal texts the first is kept.
    std::string text(display ? *display : ooxml::Attribute(item, kValue).value_or(""));
    if (IsBlank(text) || Contains(options, text)) continue;
    options.push_back(std::move(text));
  }
  return options;
}

// The text shown in the document comes first, then the stored date, then the choice. A date
// control without a usable date ends with an empty string and does not go on to the lists.
std::string GetNativeContentControlDisplayValue(pugi::xml_node control) {
  if (auto text = GetNativeSdtText(control)) return *text;
  if (const pugi::xml_node date = ooxml::FirstChild(Properties(control), kDate)) {
    if (const auto day = DatePart(AttributeText(date, kFullDate))) return *day;
    return "";
  }
  return GetNativeChoiceFieldValue(control, GetNativeChoiceFieldOptions(control)).value_or("");
}

// A control without properties is a plain text control: it shows its text.
bool IsNativeSimpleTextContentControl(pugi::xml_node control) {
  const pugi::xml_node content = ooxml::FirstChild(control, w::sdtContent);
  if (!content) return false;
  // Asked before the kinds are ruled out, so a date control with the alias "Date" still counts as
  // text, even when its content holds no w:t.
  if (IsNativeBuiltInPropertyContentControl(Properties(control))) return true;
  for (QName kind :
       {ooxml::names::w14::checkbox, kDate, kDropDownList, kComboBox, kPicture, kRepeatingSection}) {
    if (Has(control, kind)) return false;
  }
  return static_cast<bool>(ooxml::FirstDescendant(content, w::t));
}

// A yes promises something to draw: a check box must have text of its own, and a form field a
// display value that is not empty.
bool CanProjectNativeInlineContentControl(pugi::xml_node control) {
  const bool checkBox = Has(control, ooxml::names::w14::checkbox);
  if (!checkBox && !IsNativeSupportedFormFieldContentControl(control)) return false;
  const pugi::xml_node content = ooxml::FirstChild(control, w::sdtContent);
  // Content without a run, or with the field characters of a complex field, is refused.
  if (!ooxml::FirstDescendant(content, w::r) || ooxml::FirstDescendant(content, w::fldChar)) return false;
  if (const pugi::xml_node paragraph = ooxml::NearestAncestor(control, w::p)) {
    // Math anywhere in the paragraph rules the control out, not just math inside it.
    if (ooxml::FirstDescendant(paragraph, ooxml::names::m::oMath)) return false;
  }
  if (checkBox) return GetNativeSdtText(control).has_value();
  return !GetNativeContentControlDisplayValue(control).empty();
}

bool IsNativeCheckBoxControl(pugi::xml_node control) {
  return Has(control, ooxml::names::w14::checkbox);
}

bool IsNativeDatePickerControl(pugi::xml_node control) {
  return Has(control, kDate);
}

bool IsNativeComboBoxControl(pugi::xml_node control) {
  return Has(control, kComboBox);
}

bool IsNativeRepeatingSectionControl(pugi::xml_node control) {
  return Has(control, kRepeatingSection);
}

// The climb starts at the parent and stops at the nearest paragraph, so neither the control itself
// nor a repeating section around the whole paragraph counts.
bool IsNativeRepeatingSectionChildControl(pugi::xml_node control) {
  for (pugi::xml_node node = ooxml::ParentElement(control); node && !ooxml::Is(node, w::p);
       node = ooxml::ParentElement(node)) {
    if (ooxml::Is(node, w::sdt) && IsNativeRepeatingSectionControl(node)) return true;
  }
  return false;
}

bool IsNativeRepeatingSectionWithText(pugi::xml_node control) {
  return IsNativeRepeatingSectionControl(control) && !GetNativeRepeatingSectionItems(control).empty();
}

bool IsNativeSupportedFormFieldContentControl(pugi::xml_node control) {
  // A drop-down list or combo box without a usable option does not qualify by itself.
  return Has(control, kDate) || !GetNativeChoiceFieldOptions(control).empty();
}

bool IsNativeSupportedDocPartBlockContentControl(pugi::xml_node control) {
  const std::string gallery = AsciiLower(AttributeText(
      ooxml::FirstChild(ooxml::FirstChild(Properties(control), kDocPartObj), kDocPartGallery), w::val));
  return gallery == "cover pages" || gallery == "table of contents";
}

bool IsNativeBuiltInPropertyContentControl(pugi::xml_node sdtPr) {
  std::string key(TrimAscii(AttributeText(ooxml::FirstChild(sdtPr, kAlias), w::val)));
  // The binding path is read only when the alias is empty after trimming, so an alias that matches
  // nothing is not rescued by its binding.
  if (key.empty()) key = AttributeText(ooxml::FirstChild(sdtPr, kDataBinding), kXPath);
  if (IsBlank(key)) return false;
  const std::string lower = AsciiLower(key);
  // These two match anywhere in the key. "title[" catches a path step such as "title[1]", and
  // "subtitle[1]" with it; the names below must equal the whole key, so the alias "Job title" does
  // not match.
  if (lower.find("company") != std::string::npos || lower.find("title[") != std::string::npos) return true;
  for (const char* name : {"title", "subtitle", "subject", "author", "creator", "date"}) {
    if (lower == name) return true;
  }
  return false;
}

bool IsNativeSimpleBlockTextContentControl(pugi::xml_node control) {
  const pugi::xml_node properties = Properties(control);
  // Stricter than the simple text test, which accepts a control without properties.
  if (!properties) return false;
  if (IsNativeBuiltInPropertyContentControl(properties) ||
      IsNativeSupportedDocPartBlockContentControl(control))
    return true;
  // Reached only by controls that are neither built-in properties nor supported galleries, so any
  // other document part is refused here. Lists and check boxes are not excluded and pass when they
  // hold text.
  if (Has(control, kDocPartObj) || Has(control, kDate) || Has(control, kPicture)) return false;
  return static_cast<bool>(ooxml::FirstDescendant(ooxml::FirstChild(control, w::sdtContent), w::t));
}

bool IsNativeCheckBoxChecked(pugi::xml_node control) {
  const pugi::xml_node checked =
      ooxml::FirstChild(ooxml::FirstChild(Properties(control), ooxml::names::w14::checkbox), kChecked);
  // An absent attribute compares unequal to "1", so the box then reads as unchecked.
  return ooxml::Attribute(checked, kCheckedValue) == "1";
}

// One walk fills all three lists. The tests are independent, so a control may land in more than
// one list, and controls nested in others are looked at too.
NativeInlineControlLists GetNativeInlineControlLists(pugi::xml_node paragraph) {
  NativeInlineControlLists lists;
  ooxml::WalkDescendants(paragraph, [&](pugi::xml_node node) {
    if (!ooxml::Is(node, w::sdt)) return true;
    if (IsNativeCheckBoxControl(node)) lists.CheckBoxes.push_back(node);
    if (IsNativeSupportedFormFieldContentControl(node)) lists.FormFields.push_back(node);
    if (IsNativeRepeatingSectionControl(node)) lists.RepeatingSections.push_back(node);
    return true;
  });
  return lists;
}

// The first item with the value decides. Without a display text the value itself is returned, but
// an empty display text comes back empty, which the caller has to handle.
std::optional<std::string> GetNativeChoiceDisplayValue(pugi::xml_node control, const std::string& value) {
  for (pugi::xml_node item : ChoiceList(control).children(kListItem.text)) {
    if (AttributeText(item, kValue) != value) continue;
    const auto display = ooxml::Attribute(item, kDisplayText);
    return std::string(display ? *display : value);
  }
  return std::nullopt;
}

// Tries the stored last value, then the shown text, then the first option, and returns only texts
// found in the options. With a last value of "2" and an item "2" displayed as "Two", the result is
// "Two". Only a combo box is asked for a last value, so a drop-down list starts with its text.
std::optional<std::string> GetNativeChoiceFieldValue(pugi::xml_node control,
                                                     const std::vector<std::string>& options) {
  const pugi::xml_node combo = ooxml::FirstChild(Properties(control), kComboBox);
  const std::string last = AttributeText(combo, kLastValue);
  if (!IsBlank(last)) {
    const auto display = GetNativeChoiceDisplayValue(control, last);
    if (display && !IsBlank(*display) && Contains(options, *display)) return display;
    if (Contains(options, last)) return last;
  }
  const auto text = GetNativeSdtText(control);
  // The comparison is exact, so text with an extra space or in another case falls through to the
  // first option.
  if (text && Contains(options, *text)) return text;
  if (options.empty()) return std::nullopt;
  return options.front();
}

// Here the stored date goes before the shown text, the reverse of the display value: a control
// showing "5 March" with a full date of 2024-03-05 gives "2024-03-05".
std::string GetNativeDatePickerValue(pugi::xml_node control) {
  const pugi::xml_node date = ooxml::FirstChild(Properties(control), kDate);
  if (const auto day = DatePart(AttributeText(date, kFullDate))) return *day;
  return GetNativeSdtText(control).value_or("");
}

std::vector<std::string> GetNativeRepeatingSectionItems(pugi::xml_node control) {
  std::vector<std::string> items;
  for (std::string& text : word::WordRepeatingSection::ReadItemTexts(control)) {
    if (!IsBlank(text)) items.push_back(std::move(text));
  }
  // When no item has text, the whole content becomes a single item, so the list is empty only if
  // the control shows no text at all.
  if (items.empty()) {
    if (auto text = GetNativeSdtText(control)) items.push_back(std::move(*text));
  }
  return items;
}

// Takes the first of tag, alias, numeric id and position that is usable. With the prefix "Field",
// an id of 42 gives "Field.42"; without an id, index 0 gives "Field.1".
std::string GetNativeContentControlFieldName(pugi::xml_node control, std::int32_t index,
                                             std::string_view prefix) {
  const pugi::xml_node properties = Properties(control);
  for (const QName name : {kTag, kAlias}) {
    std::string value = AttributeText(ooxml::FirstChild(properties, name), w::val);
    if (!IsBlank(value)) return value;
  }
  const std::string idText = AttributeText(ooxml::FirstChild(properties, w::id), w::val);
  const std::string_view id = TrimAscii(idText);
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
  // The whole id must be a number: "12a" stops early and falls back to the position. Printing the
  // parsed number also drops leading zeros, so "007" ends in "7".
  if (!id.empty() && error == std::errc() && end == id.data() + id.size())
    return std::string(prefix) + "." + std::to_string(number);
  // Widened before adding one, so the largest 32-bit index does not overflow.
  return std::string(prefix) + "." + std::to_string(static_cast<std::int64_t>(index) + 1);
}

}  // namespace marlune::convert
