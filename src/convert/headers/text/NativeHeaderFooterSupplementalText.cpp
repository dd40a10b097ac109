/*
 * Adds to a paragraph's line the text that its ordinary runs do not give: equations, form
 * controls, shape text paths and repeating sections. AppendNativeHeaderFooterSupplementalText
 * passes the growing text through these steps in a fixed order. Most values are skipped if the
 * text already holds them, so earlier steps affect what later ones add.
 */
#include "convert/headers/text/NativeHeaderFooterSupplementalText.h"

#include <algorithm>
#include <cctype>

#include "convert/drawings/NativeVmlSwitch.h"
#include "convert/equations/NativeEquationText.h"
#include "convert/headers/text/NativeHeaderFooterText.h"
#include "convert/runs/NativeContentControls.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "word/drawings/WordDrawingNames.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
constexpr ox::QName kTextPath{"v:textpath"};

// Appends the value after one space (unless the text ends in white space),
// skipping blank values and, with deduplicate, values the text holds.
void AppendNativeHeaderFooterSupplementalValue(std::u16string& text, std::u16string_view value,
                                               bool deduplicate) {
  if (IsNativeHeaderFooterBlank(value)) return;
  // This is a plain substring test: with the text "Total 12" a value of "12" is skipped, although
  // it is only part of the line.
  if (deduplicate && text.find(value) != std::u16string::npos) return;
  // "Page 1" and "[x]" give "Page 1 [x]"; an empty text or one ending in white space gets no extra
  // space.
  if (!text.empty() && !core::text::IsWhiteSpace(text.back())) text += u' ';
  text += value;
}

// What a form field shows: a date picker its display value, a list the
// item of its value.
std::string FormFieldDisplayValue(pugi::xml_node control) {
  if (IsNativeDatePickerControl(control)) return GetNativeContentControlDisplayValue(control);
  const std::optional<std::string> value =
      GetNativeChoiceFieldValue(control, GetNativeChoiceFieldOptions(control));
  // A field without a chosen value yields an empty string, which the append step then skips as
  // blank.
  if (!value) return {};
  // A value without a display text is shown as it stands.
  return GetNativeChoiceDisplayValue(control, *value).value_or(*value);
}

}  // namespace

std::u16string AppendNativeHeaderFooterFormControlText(std::u16string_view text,
                                                       const word::WordParagraph& paragraph) {
  const NativeInlineControlLists controls = GetNativeInlineControlLists(paragraph.Paragraph());
  std::u16string result(text);
  // Check boxes are added without the duplicate test, or a second box in the same state would
  // disappear.
  for (pugi::xml_node box : controls.CheckBoxes)
    AppendNativeHeaderFooterSupplementalValue(result, IsNativeCheckBoxChecked(box) ? u"[x]" : u"[ ]", false);
  for (pugi::xml_node field : controls.FormFields)
    AppendNativeHeaderFooterSupplementalValue(result, core::text::Utf8ToUtf16(FormFieldDisplayValue(field)),
                                              true);
  return result;
}

std::u16string AppendNativeHeaderFooterRepeatingSectionText(std::u16string_view text,
                                                            const word::WordParagraph& paragraph) {
  std::u16string result(text);
  for (pugi::xml_node section : GetNativeInlineControlLists(paragraph.Paragraph()).RepeatingSections) {
    for (const std::string& item : GetNativeRepeatingSectionItems(section))
      AppendNativeHeaderFooterSupplementalValue(result, core::text::Utf8ToUtf16(item), true);
  }
  return result;
}

std::u16string AppendNativeHeaderFooterEquationText(std::u16string_view text,
                                                    const word::WordParagraph& paragraph) {
  // The combined text already includes the line passed in, so it is returned in place of it rather
  // than appended. Only when it is blank does the code go on to append the equation's text by
  // itself.
  if (HasNativeEquations(paragraph)) {
    std::u16string whole = AppendNativeTextWithEquation(text, paragraph);
    if (!IsNativeHeaderFooterBlank(whole)) return whole;
  }
  std::u16string result(text);
  if (const auto equation = GetNativeEquationText(paragraph))
    AppendNativeHeaderFooterSupplementalValue(result, *equation, true);
  return result;
}

std::u16string AppendNativeHeaderFooterTextPathText(std::u16string_view text,
                                                    const word::WordParagraph& paragraph) {
  std::u16string result(text);
  ox::WalkDescendants(paragraph.Paragraph(), [&](pugi::xml_node node) {
    if (!ox::Is(node, kTextPath)) return true;
    // Text paths that are switched off add nothing, and neither do watermarks, which are not part
    // of the line.
    if (IsNativeVmlSwitchEnabled(node.attribute("on").value()) &&
        !IsNativeHeaderFooterWatermarkTextPath(node))
      AppendNativeHeaderFooterSupplementalValue(
          result, core::text::Utf8ToUtf16(node.attribute("string").value()), true);
    return false;
  });
  return result;
}

bool IsNativeHeaderFooterWatermarkTextPath(pugi::xml_node textPath) {
  const pugi::xml_node shape = ox::NearestAncestor(textPath, word::drawing_names::v::shape);
  // Without a v:shape around it a text path cannot be told to be a watermark, so its text is kept.
  if (!shape) return false;
  // The spaces between the three attributes keep a match from running across two of them.
  std::string names = std::string(shape.attribute("id").value()) + ' ' + shape.attribute("name").value() +
                      ' ' + shape.attribute("title").value();
  std::transform(names.begin(), names.end(), names.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return names.find("watermark") != std::string::npos;
}

std::u16string AppendNativeHeaderFooterSupplementalText(std::u16string_view text,
                                                        const word::WordParagraph& paragraph) {
  // Equations come first because that step may replace the whole text; after the other steps it
  // could no longer place the equation within the original line.
  std::u16string result = AppendNativeHeaderFooterEquationText(text, paragraph);
  result = AppendNativeHeaderFooterFormControlText(result, paragraph);
  result = AppendNativeHeaderFooterTextPathText(result, paragraph);
  // Repeating sections come last, so items whose text an earlier step has already added are not
  // shown twice.
  return AppendNativeHeaderFooterRepeatingSectionText(result, paragraph);
}

}  // namespace marlune::convert
