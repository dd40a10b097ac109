#include "convert/notes/NativeNoteMarkers.h"

#include <memory>
#include <optional>

#include "convert/NativeRunProjection.h"
#include "convert/notes/NativeNoteContext.h"
#include "convert/notes/NativeNoteNumbering.h"
#include "core/office/OfficeColor.h"
#include "core/office/OfficeLength.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "pdf/model/PdfFootnote.h"
#include "pdf/model/PdfInlineElement.h"
#include "pdf/model/PdfParagraph.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

constexpr ox::QName kFootnoteRef{"w:footnoteRef"};
constexpr ox::QName kEndnoteRef{"w:endnoteRef"};
constexpr ox::QName kSeparator{"w:separator"};
constexpr ox::QName kContinuationSeparator{"w:continuationSeparator"};
// The separator rule: Word draws 144 pt of a thin black line at the
// strike position of the separator paragraph's text; the continuation
// separator's rule spans the text width.
constexpr double kSeparatorWidth = 144;
constexpr double kSeparatorThickness = 0.5;
constexpr double kStrikePositionOfSize = 0.3;
constexpr double kDefaultSeparatorFontSize = 12;

bool IsNoteMark(pugi::xml_node element) {
  return ox::Is(element, w::footnoteReference) || ox::Is(element, w::endnoteReference) ||
         ox::Is(element, kFootnoteRef) || ox::Is(element, kEndnoteRef) || ox::Is(element, kSeparator) ||
         ox::Is(element, kContinuationSeparator);
}

// Adds the text in the run's formatting and returns the index of its first new run.
std::size_t AddText(pdf::PdfParagraph& target, const std::u16string& text, const word::WordParagraph& run,
                    const word::WordParagraph& paragraph, const std::vector<word::WordTabStop>& tabStops,
                    int& tabCounter, const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
                    NativeRunStyleCache* styles) {
  const std::size_t first = target.Runs()->size();
  AddNativeRunText(target, text, run, paragraph, tabStops, tabCounter, defaults, fontMap, styles);
  return first;
}

void AddReference(pdf::PdfParagraph& target, const NativeNoteContext& context, const NativeNoteKey& key,
                  std::size_t first) {
  const auto definition = context.PageFootnotes.find(key);
  auto& runs = *target.Runs();
  for (std::size_t i = first; i < runs.size(); ++i) {
    pdf::PdfTextRunPtr run = runs[i]->WithLinkDestination(GetNativePageNoteDestination(key));
    if (definition != context.PageFootnotes.end()) run = run->WithFootnoteReference(definition->second);
    runs[i] = run;
  }
}

void AddSeparatorRule(pdf::PdfParagraph& target, std::size_t first, NativeSeparatorRuleWidth width) {
  auto& runs = *target.Runs();
  if (first >= runs.size()) return;
  const pdf::PdfTextRunPtr metric = runs[first];
  runs.resize(first);
  runs.push_back(CreateNativeSeparatorRuleRun(metric, width));
}

}  // namespace

bool HasNativeNoteMarks(const word::WordParagraph& run) {
  if (CurrentNativeNoteContext() == nullptr || !run.Run()) return false;
  for (pugi::xml_node child : ox::ElementChildren(run.Run()))
    if (IsNoteMark(child)) return true;
  return false;
}

pdf::PdfTextRunPtr CreateNativeSeparatorRuleRun(const pdf::PdfTextRunPtr& metric,
                                                NativeSeparatorRuleWidth width) {
  const double size = metric->FontSize() ? metric->FontSize()->ToPoints() : kDefaultSeparatorFontSize;
  const bool fixed = width == NativeSeparatorRuleWidth::Fixed;
  const auto rule = std::make_shared<const pdf::PdfInlineRule>(
      core::OfficeLength::FromPoints(kSeparatorThickness), core::OfficeColor::FromNormalizedRgb(0, 0, 0, 255),
      fixed ? std::optional(core::OfficeLength::FromPoints(kSeparatorWidth)) : std::nullopt,
      core::OfficeLength::FromPoints(size * kStrikePositionOfSize));
  if (!fixed) return pdf::PdfTextRun::Inline(rule, metric);
  return pdf::PdfTextRun::Inline(pdf::PdfInlineBox::FromRule(rule, kSeparatorWidth), metric);
}

bool TryAddNativeNoteMarks(pdf::PdfParagraph& target, const word::WordParagraph& run,
                           const word::WordParagraph& paragraph,
                           const std::vector<word::WordTabStop>& tabStops, int& tabCounter,
                           const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
                           NativeRunStyleCache* styles) {
  NativeNoteContext* context = CurrentNativeNoteContext();
  const pugi::xml_node element = run.Run();
  if (context == nullptr || !element) return false;
  for (pugi::xml_node child : ox::ElementChildren(element)) {
    const bool footnote = ox::Is(child, w::footnoteReference);
    if (footnote || ox::Is(child, w::endnoteReference)) {
      const std::optional<std::int64_t> id = ox::ReadLenientInteger(child, w::id);
      if (!id) return true;
      const NativeNoteKey key{footnote ? NativeNoteKind::Footnote : NativeNoteKind::Endnote, *id};
      const std::optional<std::int32_t> ordinal = context->Numbering.Ordinal(key);
      const std::u16string* label = ordinal ? context->Numbering.Label(*ordinal) : nullptr;
      if (label == nullptr || label->empty()) return true;
      AddReference(target, *context, key,
                   AddText(target, *label, run, paragraph, tabStops, tabCounter, defaults, fontMap, styles));
      return true;
    }
    if (ox::Is(child, kFootnoteRef) || ox::Is(child, kEndnoteRef)) {
      if (context->BodyLabel)
        AddText(target, *context->BodyLabel, run, paragraph, tabStops, tabCounter, defaults, fontMap, styles);
      return true;
    }
    if (ox::Is(child, kContinuationSeparator) || ox::Is(child, kSeparator)) {
      AddSeparatorRule(
          target, AddText(target, u" ", run, paragraph, tabStops, tabCounter, defaults, fontMap, styles),
          ox::Is(child, kSeparator) ? NativeSeparatorRuleWidth::Fixed : NativeSeparatorRuleWidth::TextWidth);
      return true;
    }
  }
  return false;
}

}  // namespace marlune::convert
