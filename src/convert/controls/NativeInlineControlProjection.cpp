#include "convert/controls/NativeInlineControlProjection.h"

#include <string>

#include "convert/NativeContentControls.h"
#include "convert/NativeFontMap.h"
#include "convert/NativeHiddenText.h"
#include "convert/NativeRunProjection.h"
#include "convert/NativeRunTextStyle.h"
#include "convert/controls/NativeFormFieldNames.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/Utf.h"
#include "pdf/model/PdfCanvasFormFieldItem.h"
#include "pdf/model/PdfParagraph.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

// Some visible run of the control's text has a highlight or shading.
bool HasStaticBackground(pugi::xml_node control, const word::WordParagraph& paragraph,
                         const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap) {
  bool found = false;
  ox::WalkDescendants(ox::FirstChild(control, w::sdtContent), [&](pugi::xml_node node) {
    if (found) return false;
    if (!ox::Is(node, w::r)) return true;
    const word::WordParagraph run =
        word::WordParagraph::ForRun(paragraph.Document(), paragraph.Paragraph(), node);
    found = !IsNativeHiddenTextRun(run, &paragraph) &&
            ResolveNativeTextRunStyle(run, &paragraph, defaults, fontMap).BackgroundColor.has_value();
    return !found;
  });
  return found;
}

// Fields in running text draw no border and no background: the text is
// the field.
std::shared_ptr<pdf::PdfFormFieldStyle> InlineFieldStyle(const std::optional<core::OfficeColor>& color) {
  auto style = std::make_shared<pdf::PdfFormFieldStyle>();
  style->SetBorderWidth(core::OfficeLength());
  style->BorderColor.reset();
  style->BackgroundColor.reset();
  style->TextColor = color.value_or(core::OfficeColor(0, 0, 0));
  return style;
}

}  // namespace

NativeInlineControlProjection::NativeInlineControlProjection(const word::WordParagraph& paragraph,
                                                             bool inTable)
    : hasControls_(ox::FirstDescendant(paragraph.Paragraph(), w::sdt)), inTable_(inTable) {}

NativeInlineControlProjection::Control& NativeInlineControlProjection::Find(
    pugi::xml_node control, const word::WordParagraph& paragraph, const NativeDocumentDefaults& defaults,
    const NativeFontMap* fontMap) {
  const auto [found, added] = controls_.try_emplace(control);
  Control& entry = found->second;
  if (!added) return entry;
  entry.Projectable = CanProjectNativeInlineContentControl(control);
  // Check boxes stay their glyph text.
  if (!entry.Projectable || IsNativeCheckBoxControl(control)) return entry;
  ++answers_;
  if (HasStaticBackground(control, paragraph, defaults, fontMap)) {
    if (fontMap != nullptr) {
      fontMap->ReportInlineControlStaticBackground(GetNativeContentControlFieldName(
          control, static_cast<std::int32_t>(answers_ - 1), "ContentControl"));
    }
    return entry;
  }
  entry.Projected = true;
  return entry;
}

pdf::PdfInlineFormFieldPtr NativeInlineControlProjection::CreateField(
    pugi::xml_node control, double fontSize, const std::optional<core::OfficeColor>& color,
    const NativeDocumentDefaults& defaults) const {
  const std::string prefix = inTable_ ? "WordTable" : "Word";
  const bool date = IsNativeDatePickerControl(control);
  const std::string kind = date                               ? "DatePicker"
                           : IsNativeComboBoxControl(control) ? "ComboBox"
                                                              : "DropDownList";
  std::u16string name = core::text::Utf8ToUtf16(
      GetNativeContentControlFieldName(control, static_cast<std::int32_t>(fieldCount_), prefix + kind));
  if (defaults.FormFieldNames != nullptr) name = defaults.FormFieldNames->Claim(name);
  const auto style = InlineFieldStyle(color);
  if (date) {
    return std::make_shared<const pdf::PdfInlineFormField>(
        pdf::PdfCanvasFormFieldItem::Text(
            name, core::text::Utf8ToUtf16(GetNativeDatePickerValue(control)),
            core::text::Utf8ToUtf16(GetNativeContentControlDisplayValue(control)), 0, 0, 1, fontSize,
            fontSize, style, nullptr),
        nullptr, nullptr);
  }
  const std::vector<std::string> options = GetNativeChoiceFieldOptions(control);
  std::vector<std::u16string> texts;
  texts.reserve(options.size());
  for (const std::string& option : options) texts.push_back(core::text::Utf8ToUtf16(option));
  std::vector<std::u16string> selected;
  if (const auto value = GetNativeChoiceFieldValue(control, options))
    selected.push_back(core::text::Utf8ToUtf16(*value));
  return std::make_shared<const pdf::PdfInlineFormField>(
      pdf::PdfCanvasFormFieldItem::Choice(name, std::move(texts), std::move(selected), 0, 0, 1, fontSize,
                                          fontSize, true, false, style),
      nullptr, nullptr);
}

bool NativeInlineControlProjection::TryAddRuns(pdf::PdfParagraph& target, const word::WordParagraph& run,
                                               const word::WordParagraph& paragraph,
                                               const std::vector<word::WordTabStop>& tabStops,
                                               int& tabCounter, const NativeDocumentDefaults& defaults,
                                               const NativeFontMap* fontMap, NativeRunStyleCache* styles) {
  if (!hasControls_ || !run.Run() || defaults.RunningContentContext != nullptr) return false;
  // The nearest control around the run, inside its paragraph, that can
  // become a field.
  Control* control = nullptr;
  pugi::xml_node element;
  for (pugi::xml_node node = run.Run().parent(); node && !ox::Is(node, w::p); node = node.parent()) {
    if (!ox::Is(node, w::sdt)) continue;
    Control& candidate = Find(node, paragraph, defaults, fontMap);
    if (!candidate.Projectable) continue;
    control = &candidate;
    element = node;
    break;
  }
  if (control == nullptr || !control->Projected) return false;
  if (!control->Field) {
    const NativeResolvedTextStyle style = ResolveNativeTextRunStyle(run, &paragraph, defaults, fontMap);
    control->Field = CreateField(element, style.EffectiveFontSize, style.Color, defaults);
    ++fieldCount_;
  }
  pdf::PdfRunList& runs = *target.Runs();
  const std::size_t first = runs.size();
  AddNativeRun(target, run, paragraph, tabStops, tabCounter, defaults, fontMap, styles);
  for (std::size_t i = first; i < runs.size(); ++i) runs[i] = runs[i]->WithFormField(control->Field);
  return true;
}

}  // namespace marlune::convert
