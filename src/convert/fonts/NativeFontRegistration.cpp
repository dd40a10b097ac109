/*
 * Decides how each font family a document shows is written in the PDF, and records it in the
 * NativeFontMap. RegisterNativeDocumentFonts walks the default fonts, then section by section the
 * body, headers, footers and watermarks, and last the notes; paragraphs, wherever they stand, go
 * through RegisterNativeParagraphContentFonts, which turns runs into candidate lists. A single
 * family is settled by RegisterNativeFontCandidate, once per key. The walk shares one
 * NativeFontRegistration context holding the options, the map, the seen keys and the taken slots.
 * Standard slots are few and given out as families are met, so the order of the walk affects the
 * result.
 */
#include "convert/fonts/NativeFontRegistration.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <utility>

#include "convert/charts/NativeChartStyle.h"
#include "convert/document/NativeElementWalk.h"
#include "convert/fonts/NativeFontMap.h"
#include "convert/fonts/NativeRunFontFamilies.h"
#include "convert/lists/NativeListMarkers.h"
#include "convert/notes/NativeNoteCollection.h"
#include "convert/notes/NativeNoteContent.h"
#include "convert/notes/NativeNoteContext.h"
#include "convert/notes/NativeNoteNumbering.h"
#include "convert/notes/NativeNoteStories.h"
#include "convert/paragraphs/NativeBodyParagraphDiagnostics.h"
#include "convert/runs/NativeContentControls.h"
#include "convert/runs/NativeRunsCollectedAhead.h"
#include "convert/runs/NativeVisibleRuns.h"
#include "convert/spacing/NativeParagraphFontSizes.h"
#include "convert/styles/NativeCharacterStyleDefaults.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "convert/tables/cells/NativeCellElements.h"
#include "convert/tables/cells/NativeTableCellStyles.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "convert/tables/styles/NativeTableStyleDefaults.h"
#include "convert/watermarks/NativeWatermarks.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/Utf.h"
#include "pdf/writer/fonts/PdfStandardFontMapper.h"
#include "word/BlockContentControls.h"
#include "word/WordElement.h"
#include "word/drawings/WordChart.h"
#include "word/drawings/smartart/WordSmartArtDrawingRenderer.h"
#include "word/lists/WordListScopes.h"
#include "word/lists/WordNoteListMarkers.h"
#include "word/notes/WordNoteResolver.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordSection.h"
#include "word/tables/WordTable.h"

namespace marlune::convert {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;
using pdf::PdfCreateOptions;
using pdf::PdfStandardFont;

constexpr ooxml::QName kRunFonts{"w:rFonts"};
constexpr ooxml::QName kCheckedState{"w14:checkedState"};
constexpr ooxml::QName kUncheckedState{"w14:uncheckedState"};
constexpr ooxml::QName kFont{"w14:font"};

bool IsBlank(const std::string& text) {
  return core::text::IsBlankUtf8(text);
}

std::string Key(const std::string& family) {
  return PdfCreateOptions::NormalizeOfficeFontFamilyKey(family);
}

bool Mapped(const std::string& family, const NativeFontMap& fontMap) {
  return fontMap.TryGetSlot(family) || fontMap.TryGetNamedFontFamily(family);
}

// The base face of the standard family the name maps to, Helvetica when none.
PdfStandardFont StandardSlot(const std::string& family) {
  PdfStandardFont face = PdfStandardFont::Helvetica;
  pdf::PdfStandardFontMapper::TryMapFontFamily(core::text::Utf8ToUtf16(family), false, false, face);
  return pdf::PdfStandardFontMapper::GetFontFamily(face);
}

// Appends a style's families in order of preference. The Latin families, when one of the two is
// set, replace the single family rather than adding to it; a blank or absent family adds nothing.
void AddFamilies(std::vector<std::string>& list, const std::optional<std::string>& family,
                 const NativeLatinFontFamilies& latin) {
  if (latin.Ascii || latin.HighAnsi) {
    for (std::string& name : latin.Enumerate()) list.push_back(std::move(name));
  } else if (family && !IsBlank(*family)) {
    list.push_back(*family);
  }
}

// The run's direct fonts, with the East Asian and complex-script names behind the others.
// RegisterNativeFontCandidates stops at the first family that gets mapped, so these two count only
// when no earlier name did.
void AddOwnFamilies(std::vector<std::string>& list, const word::WordParagraph& run) {
  const pugi::xml_node properties = ooxml::FirstChild(run.Run(), w::rPr);
  for (std::string& name :
       GetNativeRunFontFamilies(run.Document(), ooxml::FirstChild(properties, kRunFonts)).Enumerate())
    list.push_back(std::move(name));
  for (const auto& family : {run.FontFamilyEastAsia(), run.FontFamilyComplexScript()}) {
    if (family && !IsBlank(*family)) list.push_back(*family);
  }
}

// Keeps the two records in step: a free slot is chosen against UsedSlots, so a slot entered in the
// font map alone could be handed to a second family.
void RegisterSlot(const std::string& family, PdfStandardFont slot, NativeFontRegistration& context) {
  context.UsedSlots.insert(slot);
  context.FontMap.Register(family, slot);
}

// Each table of the tree, cell by cell: a cell's paragraphs are registered
// with the table run style its row and column give it (the whole-table
// formatting under its conditional formats), as the cell is converted.
void RegisterTableFonts(word::WordDocument& document, pugi::xml_node element,
                        NativeFontRegistration& context) {
  struct Entry {
    word::WordTable* Table;
    std::int32_t Depth;
  };
  word::WordTable root(document, element, true, false);
  const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(document);
  const bool configured = context.Options.HasExplicitDefaultTableStyle();
  TableLayoutCache layouts;
  // The nested facades live until the walk ends: the layouts point at their cells.
  std::vector<std::unique_ptr<word::WordElement>> owned;
  std::vector<Entry> stack{{&root, 0}};
  while (!stack.empty()) {
    const Entry entry = stack.back();
    stack.pop_back();
    const NativeTableLayout& layout = layouts.GetLayout(*entry.Table, entry.Depth);
    const NativeTableCellStyles styles(*entry.Table, layout, defaults, configured);
    std::vector<Entry> nested;
    for (const auto& row : layout.Rows) {
      for (const NativeTableCellPlacement& placement : row) {
        // Merged-away cells differ: one continuing a horizontal merge is skipped whole, while one
        // continuing a vertical merge is still searched for nested tables but its paragraphs
        // register nothing.
        if (placement.ContinuesHorizontalMerge) continue;
        const bool shown = !placement.ContinuesVerticalMerge;
        const NativeTableStyleDefaultsPtr cellStyle = shown ? styles.Of(placement) : nullptr;
        for (auto& cellElement : EnumerateNativeTableCellElements(*placement.Cell)) {
          if (!cellElement) continue;
          if (cellElement->Kind() == word::WordElementKind::Table) {
            // The raw pointer is taken before the element moves into owned; the move hands over
            // the pointer and leaves the table where it is, so the entry stays valid.
            nested.push_back({static_cast<word::WordTable*>(cellElement.get()), entry.Depth + 1});
            owned.push_back(std::move(cellElement));
          } else if (shown && cellElement->Kind() == word::WordElementKind::Paragraph) {
            RegisterNativeParagraphContentFonts(static_cast<const word::WordParagraph&>(*cellElement),
                                                context, &*cellStyle->RunStyle);
          }
        }
      }
    }
    // Pushed in reverse, so the table met first is popped first: with A before B in the cells, B
    // goes on the stack below A, and A and the tables inside it are done before B.
    stack.insert(stack.end(), nested.rbegin(), nested.rend());
  }
}

void RegisterBlockElement(word::WordDocument& document, pugi::xml_node element,
                          NativeFontRegistration& context) {
  if (ooxml::Is(element, w::p)) {
    RegisterNativeParagraphContentFonts(word::WordParagraph(document, element), context);
  } else if (ooxml::Is(element, w::tbl)) {
    RegisterTableFonts(document, element, context);
  }
}

void RegisterElementFonts(word::WordDocument& document, const word::WordElement& element,
                          NativeFontRegistration& context) {
  switch (element.Kind()) {
    case word::WordElementKind::Paragraph:
      RegisterNativeParagraphContentFonts(static_cast<const word::WordParagraph&>(element), context);
      break;
    case word::WordElementKind::Table:
      RegisterTableFonts(document, static_cast<const word::WordTable&>(element).Element(), context);
      break;
    case word::WordElementKind::StructuredDocumentTag:
    case word::WordElementKind::CoverPage: {
      // One level deep: the paragraphs and tables of the control's content.
      const pugi::xml_node content =
          ooxml::FirstChild(static_cast<const word::WordBlockControl&>(element).Element(), w::sdtContent);
      for (pugi::xml_node child = ooxml::FirstElement(content); child; child = ooxml::NextElement(child))
        RegisterBlockElement(document, child, context);
      break;
    }
    default:
      break;
  }
}

void RegisterStoryFonts(word::WordDocument& document, const word::WordHeaderFooter* story,
                        NativeFontRegistration& context) {
  if (story == nullptr) return;
  if (!ooxml::FirstElement(story->Root())) {
    // An empty story still shows one empty line, in the font of a paragraph
    // without properties.
    const pugi::xml_node implicit = document.Scratch().append_child("w:p");
    RegisterNativeParagraphContentFonts(word::WordParagraph(document, implicit), context);
    return;
  }
  for (const auto& element : CollapseNativeParagraphElements(story->GetWordElements()))
    RegisterElementFonts(document, *element, context);
}

// The family a section's text watermarks are drawn in.
void RegisterWatermarkFonts(const word::WordSection& section, NativeFontRegistration& context) {
  for (const char* type : {"default", "first", "even"}) {
    const std::optional<word::WordWatermark> watermark = FindNativeWatermark(section.ResolveHeader(type));
    if (!watermark) continue;
    if (const std::optional<std::string> family = watermark->FontFamily())
      RegisterNativeFontCandidate(*family, context);
  }
}

// Looks at the notes parts themselves, not at the citations, and stops at the first ordinary note.
// True therefore does not mean that a note is shown.
bool HoldsOrdinaryNotes(word::WordDocument& document) {
  core::ooxml::Part* main = document.Package().MainDocumentPart();
  if (main == nullptr) return false;
  for (const std::string_view type :
       {core::ooxml::RelationshipTypes::kFootnotes, core::ooxml::RelationshipTypes::kEndnotes}) {
    core::ooxml::Part* part = main->FirstPartOfType(type);
    const pugi::xml_node root = part != nullptr ? part->Root() : pugi::xml_node();
    for (pugi::xml_node note = ooxml::FirstElement(root); note; note = ooxml::NextElement(note))
      if (word::WordNoteResolver::IsOrdinary(note)) return true;
  }
  return false;
}

// The notes the sections show, and the separators above them when any note
// of their kind is shown: the notes' paragraphs and tables, their lists
// counted within each note.
void RegisterNoteFonts(word::WordDocument& document, NativeFontRegistration& context) {
  // Without an ordinary note nothing can be cited: the body is not walked.
  if (!HoldsOrdinaryNotes(document)) return;
  // One numbering and one growing list serve the sections in document order: each collection is
  // given the notes found so far. Collecting sections apart or out of order would change what it
  // works from.
  NativeNoteNumbering numbering(document, nullptr);
  std::vector<NativeCollectedNote> notes;
  for (const auto& section : document.Sections()) {
    const NativeElementList elements = CollapseNativeParagraphElements(section->GetWordElements());
    NativeSectionNotes shown = CollectNativeSectionNotes(*section, elements, numbering, notes);
    for (auto* list : {&shown.Footnotes, &shown.Endnotes}) {
      notes.insert(notes.end(), std::make_move_iterator(list->begin()), std::make_move_iterator(list->end()));
    }
    std::vector<NativeCollectedNote> running = CollectNativeRunningFootnotes(*section, numbering);
    notes.insert(notes.end(), std::make_move_iterator(running.begin()),
                 std::make_move_iterator(running.end()));
  }
  if (notes.empty()) return;
  // Footnotes before endnotes, each kind in the order of its notes part.
  std::vector<pugi::xml_node> stories;
  bool footnotes = false;
  bool endnotes = false;
  for (const NativeNoteKind kind : {NativeNoteKind::Footnote, NativeNoteKind::Endnote}) {
    // A set, so a note cited twice is registered once; its own order does not matter, because the
    // walk below follows the notes part.
    std::unordered_set<pugi::xml_node, word::XmlNodeHash> shown;
    for (const NativeCollectedNote& note : notes)
      if (note.Key.Kind == kind) shown.insert(note.Note);
    if (shown.empty()) continue;
    (kind == NativeNoteKind::Footnote ? footnotes : endnotes) = true;
    // Notes of one kind are siblings, so the parent of any of them leads to the first note of the
    // part. Notes cited as 3, 1 but stored as 1, 3 are listed as 1, 3.
    for (pugi::xml_node note = ooxml::FirstElement(shown.begin()->parent()); note;
         note = ooxml::NextElement(note))
      if (shown.contains(note)) stories.push_back(note);
  }
  NativeNoteContext noteContext(numbering);
  const auto addStories = [&](const NativeNoteStories& decoration) {
    for (const pugi::xml_node story :
         {decoration.Separator, decoration.ContinuationSeparator, decoration.ContinuationNotice}) {
      if (story && std::find(stories.begin(), stories.end(), story) == stories.end())
        stories.push_back(story);
    }
  };
  if (footnotes) addStories(ResolveNativePageFootnoteStories(document, noteContext));
  if (endnotes) addStories(ResolveNativeEndnoteStories(document, noteContext));
  for (const pugi::xml_node story : stories) {
    // Not read here, but kept for the whole story: RegisterListMarkerFonts asks for the document's
    // active markers while the story's blocks are registered.
    const word::NoteListMarkerScope markers =
        word::WordDocumentTraversal::BuildNoteListMarkersForRendering(document, story, {});
    for (pugi::xml_node child = ooxml::FirstElement(story); child; child = ooxml::NextElement(child))
      RegisterBlockElement(document, child, context);
  }
}

// A space suffix is written in Arial; the marker in its level's font unless
// it is drawn in the text's font.
void RegisterListMarkerFonts(const word::WordParagraph& paragraph, NativeFontRegistration& context) {
  const std::optional<word::ListInfo> info = word::WordDocumentTraversal::GetListInfo(paragraph);
  if (!info) return;
  if (info->Suffix == word::WordListLevelSuffix::Space) RegisterNativeFontCandidate("Arial", context);
  if (!info->MarkerFontFamily) return;
  const word::ResolvedListMarkers* markers =
      word::WordDocumentTraversal::GetActiveResolvedListMarkers(paragraph.Document());
  std::optional<std::u16string_view> marker;
  if (markers != nullptr) {
    if (const auto found = markers->find(paragraph.Paragraph()); found != markers->end())
      marker = found->second.Text;
  }
  if (!word::WordDocumentTraversal::ShouldUseTextFontForMarker(NormalizeNativeBulletMarker(marker), &*info))
    RegisterNativeFontCandidate(*info->MarkerFontFamily, context);
}

}  // namespace

// Takes families in order of preference and stops at the first that is mapped, also when an
// earlier paragraph mapped it. For A and B with A unmappable, A is tried and then B is registered;
// with A mapped, B is not looked at.
void RegisterNativeFontCandidates(const std::vector<std::string>& families, NativeFontRegistration& context) {
  for (const std::string& family : families) {
    RegisterNativeFontCandidate(family, context);
    if (Mapped(family, context.FontMap)) return;
  }
}

// Tries the family, the names listed in it and its declared alternates in turn, each against named
// families, embedded slots and standard fonts before moving to the next. The mapping is entered
// under the family, not under the candidate that served. UsedSlots is left alone, so the caller
// has to record a slot taken here. False means that nothing was registered.
bool TryRegisterNativeDeclaredFontCandidate(const std::string& family, NativeFontRegistration& context) {
  const std::vector<std::string>& alternates = context.FontMap.GetDeclaredFontAlternates(family);
  const auto listed = PdfCreateOptions::EnumerateOfficeFontFamilyCandidates(family);
  if (alternates.empty() && listed->size() == 1 && listed->front() == family) return false;
  PdfCreateOptions::OfficeFontFamilyKeySet seen;
  std::vector<std::string> candidates;
  const auto add = [&](const std::string& name) {
    if (seen.insert(name).second) candidates.push_back(name);
  };
  add(family);
  for (const std::string& name : *listed) add(name);
  for (const std::string& name : alternates) add(name);
  PdfCreateOptions& options = context.Options;
  for (const std::string& candidate : candidates) {
    const bool isListed = std::find(listed->begin(), listed->end(), candidate) != listed->end();
    // Decides whether a result counts as a substitution. For a family listing A and B, the name B
    // was asked for, so getting B brings no warning; a declared alternate C is compared with the
    // whole family and does.
    const std::string& requested = isListed ? candidate : family;
    const std::string quoted = PdfCreateOptions::QuoteFontFamilyName(candidate);
    std::optional<std::string> named;
    pdf::PdfEmbeddedFontFallbackCandidates profileCandidates;
    if (options.TryGetRenderingProfileFamilyCandidates(quoted, profileCandidates)) named = candidate;
    // Order matters: the last operand can register a font with the options, so it is reached only
    // when the lookups found nothing and source fonts may be used.
    if (named || options.TryResolveNamedOfficeFontFamily(quoted, named) ||
        (context.SourceFonts && options.TryRegisterNamedOfficeFontFamily(quoted, named))) {
      context.FontMap.RegisterNamed(family, *named);
      if (Key(*named) != Key(requested)) {
        context.FontMap.ReportFontSubstitution(options, family, PdfStandardFont::Helvetica, false, *named,
                                               true, requested);
      }
      return true;
    }
    PdfStandardFont slot{};
    if (options.TryResolveEmbeddedFontFamilySlot(candidate, slot)) {
      context.FontMap.Register(family, slot);
      if (Key(candidate) != Key(requested))
        context.FontMap.ReportFontSubstitution(options, family, slot, true, candidate, true, requested);
      return true;
    }
    // A standard font serves only when the candidate is its equivalent and the slot is free of
    // another font: once a different family is embedded there, text in this slot would be drawn
    // with that family.
    slot = StandardSlot(candidate);
    const auto embedded = options.GetEmbeddedFontFamilyName(slot);
    if (pdf::PdfStandardFontMapper::IsStandardPdfFamilyEquivalent(core::text::Utf8ToUtf16(candidate), slot) &&
        (!embedded || options.EmbeddedFontFamilySlotMatches(slot, candidate))) {
      context.FontMap.Register(family, slot);
      if (candidate != requested)
        context.FontMap.ReportFontSubstitution(options, family, slot, true, candidate, true, requested);
      return true;
    }
  }
  return false;
}

// Settles one family through a chain of steps where the first that succeeds returns: rendering
// profile, configured substitution, registered named family, slot already holding it, declared
// alternates, source font under its own name, a slot of its own, the mapped slot, and last
// whatever slot is left. Moving the mapped slot forward would let an approximation win over the
// family itself. If all fail, nothing is registered and a warning is written.
void RegisterNativeFontCandidate(const std::string& rawFamily, NativeFontRegistration& context) {
  std::string family;
  // False for a key already in RegisteredKeys, so a family is settled and warned about once
  // however many runs use it; on success family receives the name used from here on.
  if (!PdfCreateOptions::TryAddOfficeFontFamilyKey(rawFamily, context.RegisteredKeys, family, Key)) return;
  PdfCreateOptions& options = context.Options;
  NativeFontMap& fontMap = context.FontMap;
  const std::string quoted = PdfCreateOptions::QuoteFontFamilyName(family);

  pdf::PdfEmbeddedFontFallbackCandidates profileCandidates;
  if (options.TryGetRenderingProfileFamilyCandidates(quoted, profileCandidates)) {
    // The profile's fonts stand in for the family under its own name.
    fontMap.RegisterNamed(family, family);
    return;
  }
  if (const auto substitution = options.TryResolveFontFamilySubstitution(quoted)) {
    fontMap.RegisterNamed(family, substitution->TargetFontFamily());
    fontMap.ReportFontSubstitution(options, family, PdfStandardFont::Helvetica, false,
                                   substitution->TargetFontFamily(), true, std::nullopt);
    return;
  }
  std::optional<std::string> named;
  if (options.TryResolveNamedOfficeFontFamily(quoted, named)) {
    fontMap.RegisterNamed(family, *named);
    return;
  }
  PdfStandardFont slot{};
  if (options.TryResolveEmbeddedFontFamilySlot(family, slot)) {
    RegisterSlot(family, slot, context);
    return;
  }
  if (TryRegisterNativeDeclaredFontCandidate(family, context)) {
    // The declared candidate may have brought a slot that is not yet marked as taken; one written
    // as a named family has none, and nothing is added.
    if (const auto taken = fontMap.TryGetSlot(family)) context.UsedSlots.insert(*taken);
    return;
  }
  if (context.SourceFonts && options.TryRegisterNamedOfficeFontFamily(quoted, named)) {
    fontMap.RegisterNamed(family, *named);
    return;
  }
  const PdfStandardFont standard = StandardSlot(family);
  std::shared_ptr<const core::fonts::PdfEmbeddedFontFamily> installed;
  // Reads the installed font only when a step needs it and keeps it for the next one; a failed
  // load leaves the pointer null, so the second step would ask again.
  const auto loadInstalled = [&] {
    if (!installed) installed = core::fonts::PdfEmbeddedFontFamily::TryFromSystem(family);
    return installed != nullptr;
  };
  // Two families can share a standard slot: if A took Helvetica and B maps there too, B gets
  // another free slot, provided B is installed. The load stands last in the test, so the system is
  // asked only when there is a real conflict.
  if (context.SourceFonts && context.UsedSlots.contains(standard) &&
      !options.EmbeddedFontFamilySlotMatches(standard, family) && loadInstalled()) {
    if (PdfCreateOptions::TrySelectAvailableFontFamilySlot(family, context.UsedSlots, slot)) {
      options.RegisterFontFamily(slot, installed);
      RegisterSlot(family, slot, context);
      return;
    }
    // Does not return: the steps below still try to map the family, now without a slot of its own.
    // Reporting also marks the family, so the substitution warnings further down stay silent for
    // it.
    fontMap.ReportSlotExhaustion(family, options.GetEmbeddedFontFamilyName(standard), standard);
  }
  if (options.TryRegisterMappedOfficeFontFamily(quoted, slot, context.SourceFonts, context.UsedSlots)) {
    fontMap.Register(family, slot);
    const auto embedded = options.GetEmbeddedFontFamilyName(slot);
    const bool same = options.EmbeddedFontFamilySlotMatches(slot, family);
    // No warning when the slot embeds this very family, or embeds nothing and the family is
    // equivalent to the standard font. An embedded font of another name is reported, with that
    // name as the resolved family.
    if (!same && (embedded || !pdf::PdfStandardFontMapper::IsStandardPdfFamilyEquivalent(
                                  core::text::Utf8ToUtf16(family), slot))) {
      fontMap.ReportFontSubstitution(options, family, slot, true, embedded.value_or(""), context.SourceFonts,
                                     std::nullopt);
    }
    return;
  }
  // Reached when the family could not be mapped to a slot; an installed font may then take one
  // that is still free. The slot is picked before the font is loaded, as without one the font has
  // no use.
  if (context.SourceFonts &&
      PdfCreateOptions::TrySelectAvailableFontFamilySlot(family, context.UsedSlots, slot) &&
      loadInstalled()) {
    options.RegisterFontFamily(slot, installed);
    RegisterSlot(family, slot, context);
    return;
  }
  // Nothing is entered in the font map here, which lets RegisterNativeFontCandidates go on to the
  // next family of the list.
  fontMap.ReportFontSubstitution(options, family, standard, true,
                                 options.GetEmbeddedFontFamilyName(standard).value_or(""),
                                 context.SourceFonts, std::nullopt);
}

// Registers what one paragraph shows: its mark, runs, diagram and chart text, list marker and
// check-box symbols. tableRunStyle is null outside tables. The runs are collected once and moved
// away by the last statement, so code that needs them has to stand before it.
void RegisterNativeParagraphContentFonts(const word::WordParagraph& paragraph,
                                         NativeFontRegistration& context,
                                         const NativeTableRunStyleDefaults* tableRunStyle) {
  word::WordDocument& document = paragraph.Document();
  bool visitedControl = false;
  std::vector<word::WordParagraph> runs = GetNativeRuns(paragraph, true, visitedControl);
  // An empty paragraph is as high as its mark's font. The runs are looked
  // at only when the mark names fonts.
  const pugi::xml_node mark = ooxml::FirstChild(ooxml::FirstChild(paragraph.Paragraph(), w::pPr), w::rPr);
  if (const pugi::xml_node fonts = ooxml::FirstChild(mark, kRunFonts);
      fonts && std::none_of(runs.begin(), runs.end(), [&](const word::WordParagraph& run) {
        return IsNativeParagraphMetricBearingRun(run, paragraph, IsInsideNativeNote(paragraph.Paragraph()));
      })) {
    RegisterNativeFontCandidates(GetNativeRunFontFamilies(document, fonts).Enumerate(), context);
  }
  const NativeParagraphStyleDefaults& paragraphStyle = GetNativeParagraphStyleDefaults(paragraph);
  // Nearest formatting first: the run's own fonts, its character style, the paragraph style, then
  // the table style. A run without fonts in a paragraph style naming X gets X, and the table's
  // family is tried only if X cannot be mapped. Document defaults are not in the list because they
  // are registered before the walk.
  const auto registerRun = [&](const word::WordParagraph& run) {
    std::vector<std::string> candidates;
    AddOwnFamilies(candidates, run);
    const NativeCharacterStyleDefaults& characterStyle =
        GetNativeCharacterStyleDefaults(document, ooxml::FirstChild(run.Run(), w::rPr));
    AddFamilies(candidates, characterStyle.FontFamily, characterStyle.FontFamilies);
    AddFamilies(candidates, paragraphStyle.FontFamily, paragraphStyle.FontFamilies);
    if (tableRunStyle != nullptr)
      AddFamilies(candidates, tableRunStyle->FontFamily, tableRunStyle->FontFamilies);
    RegisterNativeFontCandidates(candidates, context);
  };
  // A paragraph without runs is treated as a run of itself, so that its styles' families are still
  // registered.
  if (runs.empty()) registerRun(paragraph);
  for (const word::WordParagraph& run : runs) registerRun(run);
  // A diagram's node texts are set in a family of their own, and so are a
  // chart's titles, labels and legend. Both are drawings: runs without a
  // graphic are passed over at once.
  bool smartArt = false;
  bool chart = false;
  for (const word::WordParagraph& run : runs) {
    if (!run.Run() || !run.HasGraphicCandidate()) continue;
    smartArt = smartArt || HoldsNativeSmartArt(run.Run());
    chart = chart || run.Chart().has_value();
  }
  if (smartArt)
    RegisterNativeFontCandidate(core::text::Utf16ToUtf8(word::WordSmartArtDrawingRenderer::kNodeFontFamily),
                                context);
  if (chart) RegisterNativeFontCandidate(kNativeWordChartFontFamily, context);

  RegisterListMarkerFonts(paragraph, context);

  ooxml::WalkDescendants(paragraph.Paragraph(), [&](pugi::xml_node node) {
    if (!ooxml::Is(node, w::sdt)) return true;
    const pugi::xml_node checkBox =
        ooxml::FirstChild(ooxml::FirstChild(node, w::sdtPr), ooxml::names::w14::checkbox);
    // Only a check box written inline shows its state symbol in that font;
    // one drawn as a form field has an appearance of its own.
    if (checkBox && CanProjectNativeInlineContentControl(node)) {
      // Both states are covered, not just the current one; a state without a font gives an empty
      // string and is skipped.
      for (ooxml::QName state : {kCheckedState, kUncheckedState}) {
        const std::string font(ooxml::Attribute(ooxml::FirstChild(checkBox, state), kFont).value_or(""));
        if (!IsBlank(font)) RegisterNativeFontCandidate(font, context);
      }
    }
    return true;
  });
  // The paragraph's content is converted from the same runs.
  NativeRunsCollectedAhead::Offer(paragraph, std::move(runs), visitedControl);
}

// Registers the fonts of the whole document and returns the slots taken, including those the
// options held at the start. Slots go to whoever comes first: a body font met early keeps its
// standard slot, and a note font wanting the same one has to move or share. Seen keys start empty
// in each call.
PdfCreateOptions::FontSlotSet RegisterNativeDocumentFonts(word::WordDocument& document,
                                                          PdfCreateOptions& options, bool takeConfiguredSlots,
                                                          bool sourceFonts, NativeFontMap& fontMap) {
  NativeFontRegistration context{
      options, fontMap, sourceFonts, {}, options.CreateRegisteredFontFamilySlots(takeConfiguredSlots)};
  if (!fontMap.DefaultFontRegistered) {
    const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(document);
    std::vector<std::string> families;
    AddFamilies(families, defaults.FontFamily, defaults.FontFamilies);
    RegisterNativeFontCandidates(families, context);
  }
  for (const auto& section : document.Sections()) {
    for (const auto& element : CollapseNativeParagraphElements(section->GetWordElements()))
      RegisterElementFonts(document, *element, context);
    for (const char* type : {"default", "first", "even"})
      RegisterStoryFonts(document, section->ResolveHeader(type), context);
    for (const char* type : {"default", "first", "even"})
      RegisterStoryFonts(document, section->ResolveFooter(type), context);
    RegisterWatermarkFonts(*section, context);
  }
  RegisterNoteFonts(document, context);
  return context.UsedSlots;
}

}  // namespace marlune::convert
