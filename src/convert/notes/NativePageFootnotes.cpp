#include "convert/notes/NativePageFootnotes.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "convert/NativeLayoutSwitches.h"
#include "convert/NativeParagraphRendering.h"
#include "convert/NativePdfDocumentFlow.h"
#include "convert/NativeSpacingCollapseFlow.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/lists/NativeListMarkerLookup.h"
#include "convert/notes/NativeNoteContext.h"
#include "convert/notes/NativeNoteMarkers.h"
#include "convert/notes/NativeNoteNumbering.h"
#include "convert/tables/NativeTableRendering.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/ooxml/ValueReaders.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/PdfFootnote.h"
#include "word/drawings/WordDrawingNames.h"
#include "word/lists/WordNoteListMarkers.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordNoteSettings.h"
#include "word/sections/WordSection.h"
#include "word/tables/WordTable.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

constexpr const char* kMultiColumnGap =
    "The document body contains a multi-column section, outside the current page-note body profile.";
constexpr const char* kFloatingTableGap =
    "The document body contains a floating or non-flow table, outside the current page-note body profile.";
constexpr const char* kAnchoredGraphicsGap =
    "The document body contains anchored graphics, shape groups or text boxes, outside the current page-note "
    "body profile.";
constexpr ox::QName kType{"w:type"};
constexpr ox::QName kTblpPr{"w:tblpPr"};
constexpr ox::QName kTxbxContent{"w:txbxContent"};
constexpr ox::QName kFramePr{"w:framePr"};
constexpr ox::QName kPBdr{"w:pBdr"};
constexpr ox::QName kPict{"w:pict"};
constexpr ox::QName kObject{"w:object"};
constexpr ox::QName kAltChunk{"w:altChunk"};
constexpr ox::QName kSdt{"w:sdt"};

// The special story of the type in the notes part, or none.
pugi::xml_node FindStory(word::WordDocument& document, std::string_view relationshipType, ox::QName noteName,
                         std::string_view type) {
  ox::Part* main = document.Package().MainDocumentPart();
  ox::Part* part = main != nullptr ? main->FirstPartOfType(relationshipType) : nullptr;
  if (part == nullptr) return {};
  for (pugi::xml_node note : ox::ElementChildren(part->Root(), noteName))
    if (ox::Attribute(note, kType) == type) return note;
  return {};
}

// A table cell keeps the notes it cites on the page of its row unless the
// row repeats as a header, the cell turns its text, or the table stands
// inside another one.
bool CanProjectTableReference(pugi::xml_node table, pugi::xml_node reference) {
  if (ox::NearestAncestor(table, w::tbl)) return false;
  const pugi::xml_node row = ox::NearestAncestor(reference, w::tr);
  if (ox::ReadOnOffElement(ox::FirstChild(ox::FirstChild(row, w::trPr), w::tblHeader))) return false;
  const pugi::xml_node direction =
      ox::FirstChild(ox::FirstChild(ox::NearestAncestor(reference, w::tc), w::tcPr), w::textDirection);
  const std::optional<std::string_view> value = ox::Attribute(direction, w::val);
  return !value || *value == "lrTb" || *value == "tb";
}

// Where a reference stands decides whether its note can follow it to the
// page foot: paragraphs, headings, list items and table cells of plain
// flow only.
bool CanProjectReference(const NativeNoteReference& reference) {
  if (ox::NearestAncestor(reference.Reference, kTxbxContent) || !reference.Paragraph) return false;
  if (const pugi::xml_node table = ox::NearestAncestor(reference.Reference, w::tbl);
      table && !CanProjectTableReference(table, reference.Reference))
    return false;
  const pugi::xml_node properties = ox::FirstChild(reference.Paragraph, w::pPr);
  return !ox::FirstChild(properties, kFramePr) && !ox::FirstChild(properties, kPBdr) &&
         !ox::FirstChild(properties, w::shd);
}

// A note the footnote area can hold: paragraphs of text and inline
// pictures, and tables of them (not nested ones).
bool CanProjectNote(pugi::xml_node note) {
  for (pugi::xml_node child : ox::ElementChildren(note)) {
    if (ox::Is(child, w::tbl) && !ox::FirstDescendant(child, w::tbl)) continue;
    if (!ox::Is(child, w::p)) return false;
  }
  return ox::WalkDescendantsUntil(note, [](pugi::xml_node node) {
    const bool refused = ox::Is(node, w::footnoteReference) || ox::Is(node, w::endnoteReference) ||
                         ox::Is(node, kTxbxContent) || ox::Is(node, kPict) || ox::Is(node, kObject) ||
                         ox::Is(node, w::fldSimple) || ox::Is(node, w::fldChar) || ox::Is(node, kAltChunk) ||
                         ox::Is(node, kFramePr) || ox::Is(node, kSdt) ||
                         ox::Is(node, word::drawing_names::wp::anchor) || ox::Is(node, ox::names::m::oMath) ||
                         (ox::Is(node, w::pageBreakBefore) && ox::ReadOnOffElement(node)) ||
                         (ox::Is(node, w::br) && !word::WordParagraph::IsTextWrappingBreak(node));
    return refused ? ox::WalkStep::Stop : ox::WalkStep::Descend;
  });
}

// Renders the note's paragraphs and tables in their order; its own mark
// shows the label.
void RenderNoteParagraphs(INativePdfFlow& flow, word::WordDocument& document, pugi::xml_node note,
                          std::optional<std::u16string> label, NativeNoteContext& context,
                          const NativeNoteRendering& rendering) {
  struct Block {
    std::optional<word::WordParagraph> Paragraph;
    std::unique_ptr<word::WordTable> Table;
  };
  std::vector<Block> blocks;
  for (pugi::xml_node child : ox::ElementChildren(note)) {
    if (ox::Is(child, w::p)) {
      blocks.push_back({word::WordParagraph(document, child), nullptr});
    } else if (ox::Is(child, w::tbl)) {
      blocks.push_back({std::nullopt, std::make_unique<word::WordTable>(document, child, true, false)});
    }
  }
  // A note's lists count within the note, not within the body.
  const word::NoteListMarkerScope noteMarkers = word::WordDocumentTraversal::BuildNoteListMarkersForRendering(
      document, note, rendering.Options.CancellationToken);
  const NativeListMarkerLookup listMarkers(noteMarkers.Markers());
  std::optional<std::u16string> saved = std::exchange(context.BodyLabel, std::move(label));
  try {
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      if (blocks[i].Table) {
        RenderNativeTable(flow, *blocks[i].Table, &rendering.Options, std::nullopt, rendering.Defaults,
                          rendering.FontMap, &listMarkers);
        continue;
      }
      const word::WordParagraph* next =
          i + 1 < blocks.size() && blocks[i + 1].Paragraph ? &*blocks[i + 1].Paragraph : nullptr;
      RenderNativeParagraph(flow, *blocks[i].Paragraph, &rendering.Options, rendering.Defaults,
                            rendering.FontMap, next, listMarkers.Find(*blocks[i].Paragraph));
    }
  } catch (...) {
    context.BodyLabel = std::move(saved);
    throw;
  }
  context.BodyLabel = std::move(saved);
}

// The separator story, or a paragraph holding the rule when the part has none.
void RenderSeparator(INativePdfFlow& flow, word::WordDocument& document, pugi::xml_node story,
                     NativeNoteContext& context, const NativeNoteRendering& rendering,
                     NativeSeparatorRuleWidth width = NativeSeparatorRuleWidth::Fixed) {
  if (story) {
    RenderNoteParagraphs(flow, document, story, std::nullopt, context, rendering);
    return;
  }
  flow.Paragraph(
      [width](pdf::PdfParagraph& paragraph) {
        paragraph.AddRun(CreateNativeSeparatorRuleRun(paragraph.CreateRun(u" "), width));
      },
      pdf::PdfAlign::Left, std::nullopt, nullptr);
}

std::unique_ptr<INativePdfFlow> NoteFlow(pdf::PdfDocument& document, const pdf::PdfPageSize& pageSize) {
  return std::make_unique<NativeSpacingCollapseFlow>(
      std::make_shared<NativePdfDocumentFlow>(document, pageSize));
}

}  // namespace

std::optional<std::string> GetNativePageFootnoteBodyProfileGap(const word::WordSection& anySection) {
  word::WordDocument& document = anySection.Document();
  for (const auto& section : document.Sections())
    if (section->ColumnCount().value_or(1) > 1) return kMultiColumnGap;
  std::optional<std::string> gap;
  ox::WalkDescendantsUntil(document.TryGetBodyRoot(), [&](pugi::xml_node node) {
    if (ox::Is(node, kTblpPr)) gap = kFloatingTableGap;
    if (ox::Is(node, word::drawing_names::wp::anchor) || ox::Is(node, kPict) || ox::Is(node, kTxbxContent))
      gap = kAnchoredGraphicsGap;
    return gap ? ox::WalkStep::Stop : ox::WalkStep::Descend;
  });
  return gap;
}

bool TryPrepareNativePageFootnotes(pdf::PdfDocument& pdf, const word::WordSection& section,
                                   const NativeSectionNotes& notes, const pdf::PdfPageSize& pageSize,
                                   NativeNoteContext& context, const NativeNoteRendering& rendering) {
  context.PageFootnotes.clear();
  if (notes.Footnotes.empty()) return true;
  word::WordDocument& document = section.Document();
  if (!context.BodyGap) context.BodyGap = GetNativePageFootnoteBodyProfileGap(section);
  bool eligible = !*context.BodyGap && section.ColumnCount().value_or(1) <= 1;
  for (const NativeNoteReference& reference : notes.FootnoteReferences) {
    rendering.Options.CancellationToken.ThrowIfCancellationRequested();
    eligible = eligible && CanProjectReference(reference);
  }
  for (const NativeCollectedNote& note : notes.Footnotes) eligible = eligible && CanProjectNote(note.Note);
  const pugi::xml_node separator =
      FindStory(document, ox::RelationshipTypes::kFootnotes, w::footnote, "separator");
  // The modern layout continues notes under the separator itself.
  const bool modern = UsesModernNativeWordLayout(document);
  const pugi::xml_node continuationSeparator =
      modern ? separator
             : FindStory(document, ox::RelationshipTypes::kFootnotes, w::footnote, "continuationSeparator");
  const pugi::xml_node notice =
      FindStory(document, ox::RelationshipTypes::kFootnotes, w::footnote, "continuationNotice");
  for (const pugi::xml_node story : {separator, continuationSeparator, notice})
    eligible = eligible && (!story || CanProjectNote(story));
  if (!eligible) {
    context.Numbering.ReportPlacementFallback(*context.BodyGap);
    return false;
  }

  pdf::PdfFootnoteOptions options;
  const std::optional<word::WordFootnotePosition> position = word::WordFootnoteSettings(section).Position();
  options.Placement = position == word::WordFootnotePosition::BeneathText
                          ? pdf::PdfFootnotePlacement::BeneathText
                          : pdf::PdfFootnotePlacement::PageBottom;
  options.BuildSeparator = [&](pdf::PdfContentBuilder& content) {
    const auto flow = NoteFlow(content.Document(), pageSize);
    RenderSeparator(*flow, document, separator, context, rendering);
  };
  options.BuildContinuationSeparator = [&](pdf::PdfContentBuilder& content) {
    const auto flow = NoteFlow(content.Document(), pageSize);
    RenderSeparator(*flow, document, continuationSeparator, context, rendering,
                    modern ? NativeSeparatorRuleWidth::Fixed : NativeSeparatorRuleWidth::TextWidth);
  };
  if (notice) {
    options.BuildContinuationNotice = [&](pdf::PdfContentBuilder& content) {
      const auto flow = NoteFlow(content.Document(), pageSize);
      RenderNoteParagraphs(*flow, document, notice, std::nullopt, context, rendering);
    };
  }
  options.AlwaysReserveContinuationNotice = notice && !modern;
  for (const NativeCollectedNote& note : notes.Footnotes) {
    const auto definition = pdf.DefineFootnote(
        [&](pdf::PdfContentBuilder& content) {
          const auto flow = NoteFlow(content.Document(), pageSize);
          flow->Bookmark(GetNativePageNoteDestination(note.Key));
          RenderNoteParagraphs(*flow, document, note.Note, note.Label, context, rendering);
        },
        &options);
    if (!options.DecorationOwner) options.ReuseDecorations(*definition);
    context.PageFootnotes.emplace(note.Key, definition);
  }
  return true;
}

void RenderNativeNotesAfterSection(INativePdfFlow& flow, const word::WordSection& section,
                                   const std::vector<NativeCollectedNote>& notes, NativeNoteContext& context,
                                   const NativeNoteRendering& rendering) {
  if (notes.empty()) return;
  word::WordDocument& document = section.Document();
  const bool endnotes = notes.front().Key.Kind == NativeNoteKind::Endnote;
  const pugi::xml_node separator =
      endnotes ? FindStory(document, ox::RelationshipTypes::kEndnotes, w::endnote, "separator")
               : FindStory(document, ox::RelationshipTypes::kFootnotes, w::footnote, "separator");
  RenderSeparator(flow, document, separator, context, rendering);
  for (const NativeCollectedNote& note : notes) {
    flow.Bookmark(GetNativePageNoteDestination(note.Key));
    RenderNoteParagraphs(flow, document, note.Note, note.Label, context, rendering);
  }
}

}  // namespace marlune::convert
