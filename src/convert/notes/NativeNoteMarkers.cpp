/*
 * Turns the note elements of a run into PDF runs: references and a note's own mark become label
 * text, separator marks become drawn rules. TryAddNativeNoteMarks converts a whole run and
 * TryAddNativeNoteMark a single element, both through TryAddNoteMark, which appends runs and then
 * reworks those from a remembered index on. They read the note context in force on the thread and
 * report no mark without one. Labels come from the numbering, so a note must be numbered before
 * its references are converted. The Has and Find queries read the same context and change no
 * paragraph.
 */
#include "convert/notes/NativeNoteMarkers.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "convert/notes/NativeNoteContext.h"
#include "convert/notes/NativeNoteNumbering.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/runs/NativeRunProjection.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/styles/NativeRunTextStyle.h"
#include "core/office/OfficeLength.h"
#include "core/office/colors/OfficeColor.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "pdf/layout/glyphs/FontDecoration.h"
#include "pdf/model/notes/PdfFootnote.h"
#include "pdf/model/text/PdfInlineElement.h"
#include "pdf/model/text/PdfParagraph.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

constexpr ox::QName kFootnoteRef{"w:footnoteRef"};
constexpr ox::QName kEndnoteRef{"w:endnoteRef"};
constexpr ox::QName kSeparator{"w:separator"};
constexpr ox::QName kContinuationSeparator{"w:continuationSeparator"};
// The separator rule: Word draws 144 pt of a line in the strike band of
// the separator paragraph's font; the continuation separator's rule spans
// the text width. Bands are measured on a 0.12 pt grid.
constexpr double kSeparatorWidth = 144;
constexpr double kDecorationGrid = 0.12;
constexpr const char* kUnderlineDetail =
    "The separator's underline pattern or font underline metrics are outside the qualified rule profile.";
constexpr const char* kStrikeDetail =
    "The separator's additional strikethrough pattern is outside the qualified rule profile.";

bool IsNoteMark(pugi::xml_node element) {
  return ox::Is(element, w::footnoteReference) || ox::Is(element, w::endnoteReference) ||
         ox::Is(element, kFootnoteRef) || ox::Is(element, kEndnoteRef) || ox::Is(element, kSeparator) ||
         ox::Is(element, kContinuationSeparator);
}

// The run element whose children show: a content view's own copy of the
// children it keeps, else the run itself.
pugi::xml_node ShownRun(const word::WordParagraph& run) {
  return run.ContentViewRun() ? run.ContentViewRun() : run.Run();
}

// Adds the text in the run's formatting and returns the index of its first new run.
std::size_t AddText(pdf::PdfParagraph& target, const std::u16string& text, const word::WordParagraph& run,
                    const word::WordParagraph& paragraph, const std::vector<word::WordTabStop>& tabStops,
                    int& tabCounter, const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
                    NativeRunStyleCache* styles) {
  // The count is taken before the text goes in, so it is the index of the first run this call
  // adds. If nothing is added it equals the size, and work done from it on touches no run.
  const std::size_t first = target.Runs()->size();
  AddNativeRunText(target, text, run, paragraph, tabStops, tabCounter, defaults, fontMap, styles);
  return first;
}

// A marker for a note whose label is empty (a letter format counted from
// 0): a run without text in the reference's formatting, which still tells
// the page layout where the note is cited. None for a hidden reference.
std::size_t AddEmptyMarker(pdf::PdfParagraph& target, const word::WordParagraph& run,
                           const word::WordParagraph& paragraph, const NativeDocumentDefaults& defaults,
                           const NativeFontMap* fontMap, NativeRunStyleCache* styles) {
  const std::size_t first = target.Runs()->size();
  // A hidden reference returns the current size, so AddReference then finds no run to tie to the
  // note.
  if (IsNativeHiddenTextRun(run, &paragraph)) return first;
  // The style is set on the paragraph just for this run and reset right after, so that it does not
  // carry over to runs added later.
  ApplyNativeTextStyle(target, ResolveNativeSizedRunStyle(run, paragraph, defaults, fontMap, styles));
  target.AddRun(target.CreateRun(std::u16string()));
  ResetNativeTextStyle(target);
  return first;
}

// Ties the marker runs from first on to their note: the page footnote they
// place, and, for a label that shows, a link to the note.
void AddReference(pdf::PdfParagraph& target, const NativeNoteContext& context, const NativeNoteKey& key,
                  std::size_t first, bool linked) {
  // A note without an entry, such as a footnote not placed at the foot of its page, gets no page
  // reference; its marker is still linked when its label shows.
  const auto definition = context.PageFootnotes.find(key);
  auto& runs = *target.Runs();
  for (std::size_t i = first; i < runs.size(); ++i) {
    // Inside a hyperlink the marker still leads to its note, not to the link.
    pdf::PdfTextRunPtr run = runs[i]->WithoutLink();
    if (linked) run = run->WithLinkDestination(GetNativePageNoteDestination(key));
    if (definition != context.PageFootnotes.end())
      run = run->WithFootnoteReference(definition->second.Definition);
    runs[i] = run;
  }
}

// Replaces the sample text that starts at first with a rule. The first sample run is kept as
// metric for its font and colour, everything from first on is dropped, and the rule takes its
// place. When no rule can be made, the sample is gone all the same and the omission is reported.
void AddSeparatorRule(pdf::PdfParagraph& target, std::size_t first, NativeSeparatorRuleWidth width,
                      NativeNoteContext& context) {
  auto& runs = *target.Runs();
  // No sample was added, so there is nothing to measure; neither a rule nor a report follows.
  if (first >= runs.size()) return;
  const pdf::PdfTextRunPtr metric = runs[first];
  runs.resize(first);
  if (pdf::PdfTextRunPtr rule =
          CreateNativeFootnoteSeparatorRule(metric, width, context.PdfOptions, &context.Numbering)) {
    runs.push_back(std::move(rule));
  } else {
    context.Numbering.ReportSeparatorMarkOmission();
  }
}

// The note a reference element cites, when the numbering knows it.
std::optional<NativeNoteKey> NumberedReference(const NativeNoteContext& context, pugi::xml_node element) {
  const bool footnote = ox::Is(element, w::footnoteReference);
  if (!footnote && !ox::Is(element, w::endnoteReference)) return std::nullopt;
  // An unreadable id, or one the numbering has not met, gives no key, and the element is then
  // treated as ordinary run content. A footnoteReference with w:id 3 yields { Footnote, 3 } only
  // once that key has gone through Add.
  const std::optional<std::int64_t> id = ox::ReadLenientInteger(element, w::id);
  if (!id) return std::nullopt;
  const NativeNoteKey key{footnote ? NativeNoteKind::Footnote : NativeNoteKind::Endnote, *id};
  if (!context.Numbering.Ordinal(key)) return std::nullopt;
  return key;
}

bool IsOwnNoteMark(pugi::xml_node element) {
  return ox::Is(element, kFootnoteRef) || ox::Is(element, kEndnoteRef);
}

bool IsSeparatorMark(pugi::xml_node element) {
  return ox::Is(element, kSeparator) || ox::Is(element, kContinuationSeparator);
}

// Whether the element becomes a marker or a rule: a numbered reference, a
// note's own mark inside its note, a separator mark.
bool ShowsNoteMark(const NativeNoteContext& context, pugi::xml_node element) {
  // These are the same three cases that TryAddNoteMark handles. The two must stay in step, or a
  // run would be turned away before its mark is reached.
  return NumberedReference(context, element) || (IsOwnNoteMark(element) && context.BodyLabel) ||
         IsSeparatorMark(element);
}

// Adds the marker or rule of one element of the run; false when the
// element is ordinary run content.
bool TryAddNoteMark(pdf::PdfParagraph& target, pugi::xml_node element, const word::WordParagraph& run,
                    const word::WordParagraph& paragraph, const std::vector<word::WordTabStop>& tabStops,
                    int& tabCounter, const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
                    NativeRunStyleCache* styles, NativeNoteContext& context) {
  if (const std::optional<NativeNoteKey> key = NumberedReference(context, element)) {
    // The inner dereference relies on NumberedReference, which gives a key only when its ordinal
    // exists.
    const std::u16string* label = context.Numbering.Label(*context.Numbering.Ordinal(*key));
    if (label == nullptr) return true;
    // An empty label still needs a run to carry the footnote reference, but that run is not
    // linked. With a start of 0 and lowerRoman the first note takes this path.
    const std::size_t first =
        label->empty()
            ? AddEmptyMarker(target, run, paragraph, defaults, fontMap, styles)
            : AddText(target, *label, run, paragraph, tabStops, tabCounter, defaults, fontMap, styles);
    AddReference(target, context, *key, first, !label->empty());
    return true;
  }
  if (IsOwnNoteMark(element) && context.BodyLabel) {
    AddText(target, *context.BodyLabel, run, paragraph, tabStops, tabCounter, defaults, fontMap, styles);
    return true;
  }
  // The single space is the sample that AddSeparatorRule measures. As an argument it is added to
  // the target before that function runs, and the function removes it again.
  if (IsSeparatorMark(element)) {
    AddSeparatorRule(
        target, AddText(target, u" ", run, paragraph, tabStops, tabCounter, defaults, fontMap, styles),
        ox::Is(element, kSeparator) ? NativeSeparatorRuleWidth::Fixed : NativeSeparatorRuleWidth::TextWidth,
        context);
    return true;
  }
  return false;
}

}  // namespace

bool HasNativeNoteMarks(const word::WordParagraph& run) {
  // The children are tested by name alone, so a reference without a number counts too;
  // HasNativeNoteContent is the stricter test.
  if (CurrentNativeNoteContext() == nullptr || !run.Run()) return false;
  for (pugi::xml_node child : ox::ElementChildren(ShownRun(run)))
    if (IsNoteMark(child)) return true;
  return false;
}

bool HasNativeNoteContent(const word::WordParagraph& run, const NativeDocumentDefaults& defaults) {
  const NativeNoteContext* context = CurrentNativeNoteContext();
  if (context == nullptr) return false;
  for (pugi::xml_node element : run.EnumerateEffectiveRunContent()) {
    // The tests match ShowsNoteMark except for the separator, which counts here only when the
    // defaults carry a note section.
    if (NumberedReference(*context, element) || (IsOwnNoteMark(element) && context->BodyLabel) ||
        (IsSeparatorMark(element) && defaults.NoteContentSection != nullptr))
      return true;
  }
  return false;
}

// Does the lookup of NumberedReference and also asks for a label with text, the condition under
// which TryAddNoteMark links a marker. A reference with an empty label gives nothing here,
// although it still gets an empty marker.
std::optional<NativeNoteKey> FindNativeShownNoteReference(pugi::xml_node element) {
  const NativeNoteContext* context = CurrentNativeNoteContext();
  const bool footnote = ox::Is(element, w::footnoteReference);
  if (context == nullptr || (!footnote && !ox::Is(element, w::endnoteReference))) return std::nullopt;
  const std::optional<std::int64_t> id = ox::ReadLenientInteger(element, w::id);
  if (!id) return std::nullopt;
  const NativeNoteKey key{footnote ? NativeNoteKind::Footnote : NativeNoteKind::Endnote, *id};
  const std::optional<std::int32_t> ordinal = context->Numbering.Ordinal(key);
  const std::u16string* label = ordinal ? context->Numbering.Label(*ordinal) : nullptr;
  if (label == nullptr || label->empty()) return std::nullopt;
  return key;
}

pdf::PdfTextRunPtr CreateNativeFootnoteSeparatorRule(const pdf::PdfTextRunPtr& metric,
                                                     NativeSeparatorRuleWidth width,
                                                     pdf::PdfCreateOptions* options,
                                                     NativeNoteNumbering* numbering) {
  if (options == nullptr) return nullptr;
  const std::optional<pdf::TextDecorationMeasurement> strike =
      pdf::MeasureFontDecoration(*metric, *options, true, kDecorationGrid);
  if (!strike || strike->Thickness <= 0) return nullptr;
  const bool fixed = width == NativeSeparatorRuleWidth::Fixed;
  const core::OfficeColor color =
      metric->Color().value_or(core::OfficeColor::FromNormalizedRgb(0, 0, 0, 255));
  // The last argument is the band's position less its thickness: a position of 3.6 pt and a
  // thickness of 0.48 pt give 3.12 pt. The width stays empty for a rule that spans the text.
  auto rule = std::make_shared<const pdf::PdfInlineRule>(
      core::OfficeLength::FromPoints(strike->Thickness), color,
      fixed ? std::optional(core::OfficeLength::FromPoints(kSeparatorWidth)) : std::nullopt,
      core::OfficeLength::FromPoints(strike->Position - strike->Thickness));
  if (metric->Underline()) {
    // Another underline pattern leaves the value empty, and so does a font without underline
    // metrics; both are reported with the same detail.
    const std::optional<pdf::TextDecorationMeasurement> underline =
        metric->UnderlineStyle() == pdf::PdfUnderlineStyle::Single
            ? pdf::MeasureFontDecoration(*metric, *options, false, kDecorationGrid)
            : std::nullopt;
    if (underline) {
      rule = std::make_shared<const pdf::PdfInlineRule>(*rule, underline->Thickness,
                                                        metric->DecorationColor().value_or(color),
                                                        underline->Position - underline->Thickness);
    } else if (numbering != nullptr) {
      numbering->ReportSeparatorDecorationOmission(kUnderlineDetail);
    }
  }
  // A single strike raises no report. Both decoration details share one flag in the numbering, so
  // this one is not sent when the underline has been reported already.
  if (metric->StrikeStyle() != pdf::PdfStrikeStyle::None &&
      metric->StrikeStyle() != pdf::PdfStrikeStyle::Single && numbering != nullptr)
    numbering->ReportSeparatorDecorationOmission(kStrikeDetail);
  // The fixed rule is wrapped in a box of its own width, while the rule that spans the text has no
  // width to give a box.
  if (!fixed) return pdf::PdfTextRun::Inline(rule, metric);
  return pdf::PdfTextRun::Inline(pdf::PdfInlineBox::FromRule(rule, kSeparatorWidth), metric);
}

bool TryAddNativeNoteMarks(pdf::PdfParagraph& target, const word::WordParagraph& run,
                           const word::WordParagraph& paragraph,
                           const std::vector<word::WordTabStop>& tabStops, int& tabCounter,
                           const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
                           NativeRunStyleCache* styles) {
  NativeNoteContext* context = CurrentNativeNoteContext();
  if (context == nullptr || !run.Run()) return false;
  const std::vector<pugi::xml_node> content = run.EnumerateEffectiveRunContent();
  // Tested before anything is added: on false the target is unchanged and the caller adds the
  // run's text itself, so adding a part first would show it twice.
  if (std::none_of(content.begin(), content.end(),
                   [&](pugi::xml_node element) { return ShowsNoteMark(*context, element); }))
    return false;
  // The whole run is converted in order: its marks as markers, everything
  // else (text before and after a reference, tabs, breaks) as ordinary
  // run content.
  for (pugi::xml_node element : content) {
    if (ox::Is(element, w::rPr)) continue;
    if (TryAddNoteMark(target, element, run, paragraph, tabStops, tabCounter, defaults, fontMap, styles,
                       *context))
      continue;
    // The view holds one element, so that AddNativeRun adds this piece and not the whole run
    // again. Marks and ordinary pieces are given the same tabCounter variable.
    AddNativeRun(target, run.CreateContentView({element}), paragraph, tabStops, tabCounter, defaults, fontMap,
                 styles);
  }
  return true;
}

bool TryAddNativeNoteMark(pdf::PdfParagraph& target, pugi::xml_node element, const word::WordParagraph& run,
                          const word::WordParagraph& paragraph, const std::vector<word::WordTabStop>& tabStops,
                          int& tabCounter, const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
                          NativeRunStyleCache* styles) {
  NativeNoteContext* context = CurrentNativeNoteContext();
  // False means that nothing was added, so a caller can go on to convert the element in its own
  // way.
  return context != nullptr && element &&
         TryAddNoteMark(target, element, run, paragraph, tabStops, tabCounter, defaults, fontMap, styles,
                        *context);
}

}  // namespace marlune::convert
