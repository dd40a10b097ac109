/*
 * Turns the runs of one paragraph's content controls into PDF form fields that stand in the line
 * of text. TryAddRuns takes one run at a time, climbs to the nearest control that can become a
 * field, and lets Find create or look up that control's remembered state. A date picker or list
 * keeps its runs as text and hangs one shared field on them, while a check box becomes a single
 * widget at its first run and swallows the rest. Runs have to arrive in document order, because a
 * control's first run decides the field's font size and colour and the place of the check box.
 */
#include "convert/controls/NativeInlineControlProjection.h"

#include <charconv>
#include <cmath>
#include <string>

#include "convert/controls/NativeFormFieldNames.h"
#include "convert/fonts/NativeFontMap.h"
#include "convert/fonts/NativeTextRunFont.h"
#include "convert/runs/NativeContentControls.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/runs/NativeRunProjection.h"
#include "convert/styles/NativeRunTextStyle.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/Utf.h"
#include "pdf/layout/text/PositionedTextMeasure.h"
#include "pdf/model/canvas/PdfCanvasFormFieldItem.h"
#include "pdf/model/text/PdfParagraph.h"
#include "word/package/WordDocument.h"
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
    // The raw run is wrapped together with its paragraph, so that the style is resolved against
    // the paragraph it stands in.
    const word::WordParagraph run =
        word::WordParagraph::ForRun(paragraph.Document(), paragraph.Paragraph(), node);
    // Hidden runs show no background and do not count; testing for them first also spares them the
    // style resolution.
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
  // Text without a resolved colour falls back to black.
  style->TextColor = color.value_or(core::OfficeColor(0, 0, 0));
  return style;
}

// The run as one PDF text run in its resolved formatting (the first piece
// that shows text), made apart from the paragraph's own runs.
pdf::PdfTextRunPtr CreateGlyphRun(const word::WordParagraph& run, const word::WordParagraph& paragraph,
                                  pdf::PdfDocument* document, const NativeDocumentDefaults& defaults,
                                  const NativeFontMap* fontMap, NativeRunStyleCache* styles) {
  // AddNativeRun appends to a paragraph, so a throwaway one collects the pieces and the real
  // paragraph gains nothing.
  pdf::PdfParagraph scratch(pdf::PdfAlign::Left, document, std::nullopt);
  // A local counter keeps a tab inside this run from advancing the count of the real paragraph.
  int tabs = 0;
  AddNativeRun(scratch, run, paragraph, {}, tabs, defaults, fontMap, styles);
  for (const pdf::PdfTextRunPtr& piece : *scratch.Runs()) {
    if (!piece->Text().empty() && !piece->InlineElement()) return piece;
  }
  return nullptr;
}

std::optional<pdf::PositionedTextBoxMeasurement> Measure(const pdf::PdfTextRunPtr& run,
                                                         const NativeFontMap* fontMap) {
  // Measuring needs the font map's options; without them there is no measurement, and AddCheckBox
  // falls back to a square of the font size.
  if (!run || fontMap == nullptr || !fontMap->Options()) return std::nullopt;
  return pdf::MeasurePositionedTextBox(run, *fontMap->Options());
}

// The authored glyph of a check box state (w14:checkedState or
// w14:uncheckedState) as a run in the run's formatting and the state's
// font; none without a valid code point or when no font measures it.
pdf::PdfTextRunPtr CreateStateAppearance(pugi::xml_node control, bool checked, const word::WordParagraph& run,
                                         const word::WordParagraph& paragraph, pdf::PdfDocument* document,
                                         const NativeDocumentDefaults& defaults,
                                         const NativeFontMap* fontMap) {
  const pugi::xml_node box = ox::FirstChild(ox::FirstChild(control, w::sdtPr), ox::names::w14::checkbox);
  const pugi::xml_node state = box.child(checked ? "w14:checkedState" : "w14:uncheckedState");
  const std::string_view value = state.attribute("w14:val").value();
  std::uint32_t code = 0;
  // The value is read as hexadecimal without a prefix and must be used up to its end: "2612" gives
  // U+2612, while "0x2612" is refused because parsing stops at the x. Zero, surrogates and numbers
  // above 0x10FFFF are refused too, as they are no characters that text can hold.
  const auto parsed = std::from_chars(value.data(), value.data() + value.size(), code, 16);
  if (value.empty() || parsed.ec != std::errc() || parsed.ptr != value.data() + value.size() || code < 1 ||
      code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return nullptr;
  // The run is built in the document's scratch XML, so the source paragraph is not altered by a
  // glyph that it does not contain.
  pugi::xml_document& scratch = paragraph.Document().Scratch();
  pugi::xml_node glyph = scratch.append_child("w:r");
  pugi::xml_node properties = glyph.append_copy(GetNativeRunProperties(run));
  // A run without properties leaves nothing to copy, and the font below still needs an element to
  // stand in.
  if (!properties) properties = glyph.append_child("w:rPr");
  const std::string_view font = state.attribute("w14:font").value();
  if (!core::text::IsBlankUtf8(font)) {
    // The copied fonts are removed first, so that no slot or theme font of the run competes with
    // the state's font.
    properties.remove_child("w:rFonts");
    pugi::xml_node fonts = properties.prepend_child("w:rFonts");
    // All four slots get the font, so the choice does not depend on which script the glyph is
    // classed under.
    for (const char* slot : {"w:ascii", "w:hAnsi", "w:eastAsia", "w:cs"})
      fonts.append_attribute(slot).set_value(std::string(font).c_str());
  }
  std::u16string text;
  // Code points above 0xFFFF need a surrogate pair in UTF-16. For 0x1F5F9 the remainder is 0xF5F9,
  // whose upper bits 0x3D give 0xD83D and whose lower ten bits 0x1F9 give 0xDDF9.
  if (code > 0xFFFF) {
    text.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
  } else {
    text.push_back(static_cast<char16_t>(code));
  }
  glyph.append_child("w:t").text().set(core::text::Utf16ToUtf8(text).c_str());
  const word::WordParagraph facade =
      word::WordParagraph::ForRun(paragraph.Document(), paragraph.Paragraph(), glyph);
  // No style cache is passed, so this made-up run leaves no entry in the caller's cache.
  const pdf::PdfTextRunPtr shown = CreateGlyphRun(facade, paragraph, document, defaults, fontMap, nullptr);
  return Measure(shown, fontMap) ? shown : nullptr;
}

}  // namespace

// Whether the paragraph holds a w:sdt at all is settled once here, which lets TryAddRuns turn down
// the runs of plain paragraphs without climbing.
NativeInlineControlProjection::NativeInlineControlProjection(const word::WordParagraph& paragraph,
                                                             bool inTable)
    : hasControls_(ox::FirstDescendant(paragraph.Paragraph(), w::sdt)), inTable_(inTable) {}

NativeInlineControlProjection::Control& NativeInlineControlProjection::Find(
    pugi::xml_node control, const word::WordParagraph& paragraph, const NativeDocumentDefaults& defaults,
    const NativeFontMap* fontMap) {
  // Each control is judged on first sight and the answer kept, so the background report below is
  // made at most once per control. The returned reference stays valid when the map grows, as
  // unordered_map does not move its elements.
  const auto [found, added] = controls_.try_emplace(control);
  Control& entry = found->second;
  if (!added) return entry;
  entry.Projectable = CanProjectNativeInlineContentControl(control);
  if (!entry.Projectable) return entry;
  // Counted before the background check, hence the minus one below, which makes the reported index
  // start at 0.
  ++answers_;
  if (HasStaticBackground(control, paragraph, defaults, fontMap)) {
    if (fontMap != nullptr) {
      fontMap->ReportInlineControlStaticBackground(GetNativeContentControlFieldName(
          control, static_cast<std::int32_t>(answers_ - 1), "ContentControl"));
    }
    // The entry stays projectable but not projected. TryAddRuns tells the two apart: it stops
    // climbing at this control and then leaves the run to the caller.
    return entry;
  }
  entry.Projected = true;
  return entry;
}

std::u16string NativeInlineControlProjection::ClaimName(pugi::xml_node control, const std::string& kind,
                                                        const NativeDocumentDefaults& defaults) const {
  const std::string prefix = inTable_ ? "WordTable" : "Word";
  // The index is the number of fields made so far in this paragraph, so callers raise fieldCount_
  // only after the name is claimed. The kind is joined to the prefix, as in "WordTableCheckBox"
  // for a check box in a table cell.
  std::u16string name = core::text::Utf8ToUtf16(
      GetNativeContentControlFieldName(control, static_cast<std::int32_t>(fieldCount_), prefix + kind));
  return defaults.FormFieldNames != nullptr ? defaults.FormFieldNames->Claim(name) : name;
}

pdf::PdfInlineFormFieldPtr NativeInlineControlProjection::CreateField(
    pugi::xml_node control, double fontSize, const std::optional<core::OfficeColor>& color,
    const NativeDocumentDefaults& defaults) const {
  const bool date = IsNativeDatePickerControl(control);
  const std::u16string name = ClaimName(control,
                                        date                               ? "DatePicker"
                                        : IsNativeComboBoxControl(control) ? "ComboBox"
                                                                           : "DropDownList",
                                        defaults);
  const auto style = InlineFieldStyle(color);
  if (date) {
    // The field gets the picked value and the displayed text separately, since the control may
    // show its date in another format. Its position is left at 0, 0 because the layout places the
    // field where the text stands.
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
  // Without a value the selection stays empty, but the field is still made, unlike in the block
  // form, where such a list is skipped.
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
  // These cheap refusals come before any control is looked up, so nothing is recorded or reported
  // for such runs.
  if (!hasControls_ || !run.Run() || defaults.RunningContentContext != nullptr) return false;
  // The nearest control around the run, inside its paragraph, that can
  // become a field.
  Control* control = nullptr;
  pugi::xml_node element;
  for (pugi::xml_node node = run.Run().parent(); node && !ox::Is(node, w::p); node = node.parent()) {
    if (!ox::Is(node, w::sdt)) continue;
    Control& candidate = Find(node, paragraph, defaults, fontMap);
    // A control that cannot become a field is passed over and the climb goes on, so a run in a
    // plain control nested in a list still belongs to the list.
    if (!candidate.Projectable) continue;
    control = &candidate;
    element = node;
    break;
  }
  if (control == nullptr || !control->Projected) return false;
  if (IsNativeCheckBoxControl(element)) {
    // The widget stands for the control's first run; the others vanish.
    if (!control->Emitted) {
      control->Emitted = true;
      AddCheckBox(target, element, run, paragraph, defaults, fontMap, styles);
      // Raised after AddCheckBox, which reads the count when it claims the name.
      ++fieldCount_;
    }
    // True is returned for the later runs as well, although nothing is appended; with false the
    // caller would write their text beside the widget.
    return true;
  }
  // The field is made once, from the first run that arrives; later runs share it even when their
  // size or colour differs.
  if (!control->Field) {
    const NativeResolvedTextStyle style = ResolveNativeTextRunStyle(run, &paragraph, defaults, fontMap);
    control->Field = CreateField(element, style.EffectiveFontSize, style.Color, defaults);
    ++fieldCount_;
  }
  pdf::PdfRunList& runs = *target.Runs();
  // One run may be appended as several pieces, so the start is noted and every piece from there on
  // gets the field. Pieces before it belong to earlier runs and stay as they are.
  const std::size_t first = runs.size();
  AddNativeRun(target, run, paragraph, tabStops, tabCounter, defaults, fontMap, styles);
  for (std::size_t i = first; i < runs.size(); ++i) runs[i] = runs[i]->WithFormField(control->Field);
  return true;
}

void NativeInlineControlProjection::AddCheckBox(pdf::PdfParagraph& target, pugi::xml_node control,
                                                const word::WordParagraph& run,
                                                const word::WordParagraph& paragraph,
                                                const NativeDocumentDefaults& defaults,
                                                const NativeFontMap* fontMap, NativeRunStyleCache* styles) {
  const NativeResolvedTextStyle style = ResolveNativeTextRunStyle(run, &paragraph, defaults, fontMap);
  const double size = style.EffectiveFontSize;
  const bool checked = IsNativeCheckBoxChecked(control);
  const pdf::PdfTextRunPtr glyph =
      CreateGlyphRun(run, paragraph, target.Document(), defaults, fontMap, styles);
  const std::optional<pdf::PositionedTextBoxMeasurement> box = Measure(glyph, fontMap);
  // The run's own text serves as the appearance of the current state, provided it could be
  // measured.
  const pdf::PdfTextRunPtr current = box ? glyph : nullptr;
  // The opposite state has no text in the paragraph, so its glyph is built from the control's
  // properties.
  const pdf::PdfTextRunPtr other =
      CreateStateAppearance(control, !checked, run, paragraph, target.Document(), defaults, fontMap);
  const std::u16string name = ClaimName(control, "CheckBox", defaults);
  auto fieldStyle = std::make_shared<pdf::PdfFormFieldStyle>();
  fieldStyle->SetBorderWidth(core::OfficeLength::FromPoints(0.5));
  fieldStyle->BorderColor = core::OfficeColor(0, 0, 0);
  fieldStyle->BackgroundColor.reset();
  fieldStyle->TextColor = style.Color.value_or(core::OfficeColor(0, 0, 0));
  const auto field = std::make_shared<const pdf::PdfInlineFormField>(
      pdf::PdfCanvasFormFieldItem::CheckBox(name, checked, u"Yes", u"Yes", 0, 0, size, size, fieldStyle),
      checked ? current : other, checked ? other : current);
  if (fontMap != nullptr) {
    const std::string text = core::text::Utf16ToUtf8(name);
    // Each state that lacks a glyph is reported on its own, under the claimed field name and with
    // the state it concerns.
    if (!current) fontMap->ReportCheckBoxAppearanceFallback(text, checked);
    if (!other) fontMap->ReportCheckBoxAppearanceFallback(text, !checked);
  }
  // A zero or non-finite width would leave no usable box, so the font size stands in for it; the
  // height still comes from the measurement if there is one.
  const bool measured = box && std::isfinite(box->Width) && box->Width > 0;
  const double width = measured ? box->Width : size;
  const double height = box ? box->Ascent + box->Descent : size;
  // The box reaches below the baseline by the descent: with an ascent of 9 and a descent of 3 it
  // is 12 high and starts at -3. Without a measurement it sits on the baseline.
  const double baselineOffset = box ? -box->Descent : 0;
  // The inline element needs a run to go with it, so an empty one is created when the control's
  // run shows no text.
  const pdf::PdfTextRunPtr metric = glyph ? glyph : target.CreateRun(u"");
  const auto widget =
      std::make_shared<const pdf::PdfInlineFormWidget>(field, width, height, baselineOffset, glyph);
  target.AddRun(pdf::PdfTextRun::Inline(widget, metric));
}

}  // namespace marlune::convert
