#include "convert/notes/NativeNoteContent.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "convert/WordPdfExportOptions.h"
#include "convert/controls/NativeBuiltInProperties.h"
#include "convert/document/NativeElementWalk.h"
#include "convert/document/NativePdfDocumentFlow.h"
#include "convert/lists/NativeListMarkerLookup.h"
#include "convert/notes/NativeNoteContext.h"
#include "convert/paragraphs/NativeBarTabs.h"
#include "convert/paragraphs/NativeJoinedParagraphs.h"
#include "convert/paragraphs/NativeParagraphRendering.h"
#include "convert/runs/NativeContentControls.h"
#include "convert/spacing/NativeSpacingCollapseFlow.h"
#include "convert/tables/NativeTableRendering.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "pdf/model/PdfContentBuilder.h"
#include "word/drawings/WordDrawingNames.h"
#include "word/lists/WordNoteListMarkers.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/tables/WordTable.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

constexpr ox::QName kType{"w:type"};
constexpr ox::QName kTxbxContent{"w:txbxContent"};
constexpr ox::QName kFramePr{"w:framePr"};
constexpr ox::QName kPict{"w:pict"};
constexpr ox::QName kObject{"w:object"};
constexpr ox::QName kAltChunk{"w:altChunk"};
constexpr ox::QName kSdt{"w:sdt"};
constexpr ox::QName kHRule{"w:hRule"};
constexpr ox::QName kFootnote{"w:footnote"};
constexpr ox::QName kEndnote{"w:endnote"};

constexpr std::string_view kPictureUri = "http://schemas.openxmlformats.org/drawingml/2006/picture";
constexpr ox::QName kUri{"uri"};

// An inline picture: one pic:pic in picture graphic data of a wp:inline.
bool IsInlinePicture(pugi::xml_node drawing) {
  namespace dn = word::drawing_names;
  if (ox::FirstDescendant(drawing, dn::wp::anchor)) return false;
  const pugi::xml_node data = ox::FirstChild(
      ox::FirstChild(ox::FirstChild(drawing, dn::wp::inline_), dn::a::graphic), dn::a::graphicData);
  if (!data || ox::Attribute(data, kUri) != kPictureUri) return false;
  int pictures = 0;
  for (pugi::xml_node child : ox::ElementChildren(data, dn::pic::pic)) pictures += child ? 1 : 0;
  return pictures == 1;
}

bool HasOnlyChildren(pugi::xml_node element, std::initializer_list<ox::QName> allowed) {
  for (pugi::xml_node child : ox::ElementChildren(element))
    if (std::none_of(allowed.begin(), allowed.end(), [&](ox::QName name) { return ox::Is(child, name); }))
      return false;
  return true;
}

bool IsOnElement(pugi::xml_node element) {
  return element && ox::ReadOnOffElement(element);
}

// A row the note flow cannot grow or break: a repeated header row, one of
// exact height, or one that may not break across pages.
bool IsConstrainedNoteTableRow(pugi::xml_node row) {
  const pugi::xml_node properties = ox::FirstChild(row, w::trPr);
  if (!properties) return false;
  const pugi::xml_node height = ox::FirstChild(properties, w::trHeight);
  return IsOnElement(ox::FirstChild(properties, w::tblHeader)) ||
         IsOnElement(ox::FirstChild(properties, w::cantSplit)) ||
         (height && ox::Attribute(height, kHRule) == "exact");
}

// Merged cells of a note's table stand only over rows that may grow and
// break, and hold text only. Judged for the whole table: any merge with a
// constrained row or a picture anywhere in a merged cell refuses it.
bool HasNoteTableRowSpansItCanCarry(pugi::xml_node table) {
  bool merges = false;
  bool constrained = false;
  for (pugi::xml_node row : ox::ElementChildren(table, w::tr)) {
    constrained = constrained || IsConstrainedNoteTableRow(row);
    for (pugi::xml_node cell : ox::ElementChildren(row, w::tc)) {
      if (!ox::FirstChild(ox::FirstChild(cell, w::tcPr), w::vMerge)) continue;
      merges = true;
      if (ox::FirstDescendant(cell, w::drawing)) return false;
    }
  }
  return !merges || !constrained;
}

// Whether a table of a note can stand as a table in the note's flow: in
// flow, not nested, with no turned text, of rows and cells of paragraphs.
bool CanProjectNativeNoteTable(pugi::xml_node table) {
  if (ox::FirstDescendant(table, w::tbl) || ox::FirstDescendant(table, w::tblpPr)) return false;
  const bool turned = !ox::WalkDescendantsUntil(table, [](pugi::xml_node node) {
    const bool other =
        ox::Is(node, w::textDirection) && ox::Attribute(node, w::val).value_or("lrTb") != "lrTb";
    return other ? ox::WalkStep::Stop : ox::WalkStep::Descend;
  });
  if (turned || !HasOnlyChildren(table, {w::tblPr, w::tblGrid, w::tr})) return false;
  for (pugi::xml_node row : ox::ElementChildren(table, w::tr)) {
    if (!HasOnlyChildren(row, {w::trPr, w::tc})) return false;
    for (pugi::xml_node cell : ox::ElementChildren(row, w::tc))
      if (!HasOnlyChildren(cell, {w::tcPr, w::p})) return false;
  }
  return HasNoteTableRowSpansItCanCarry(table);
}

}  // namespace

bool IsInsideNativeNote(pugi::xml_node element) {
  return ox::NearestAncestor(element, {kFootnote, kEndnote});
}

bool CanProjectNativePageNoteControl(pugi::xml_node control) {
  if (!IsNativeSimpleTextContentControl(control)) return false;
  const pugi::xml_node properties = ox::FirstChild(control, w::sdtPr);
  return !properties || !IsNativePropertyBoundStructuredBlock(properties);
}

bool CanProjectNativePageNote(pugi::xml_node note) {
  // Separator and notice stories hold no tables.
  const std::optional<std::string_view> type = ox::Attribute(note, kType);
  const bool ordinary = !type || *type == "normal";
  for (pugi::xml_node child : ox::ElementChildren(note)) {
    if (ox::Is(child, w::tbl) && ordinary && CanProjectNativeNoteTable(child)) continue;
    if (!ox::Is(child, w::p)) return false;
  }
  return ox::WalkDescendantsUntil(note, [](pugi::xml_node node) {
    const bool refused = ox::Is(node, w::footnoteReference) || ox::Is(node, w::endnoteReference) ||
                         ox::Is(node, kTxbxContent) || ox::Is(node, kPict) || ox::Is(node, kObject) ||
                         ox::Is(node, w::fldSimple) || ox::Is(node, w::fldChar) || ox::Is(node, kAltChunk) ||
                         ox::Is(node, kFramePr) ||
                         (ox::Is(node, kSdt) && !CanProjectNativePageNoteControl(node)) ||
                         ox::Is(node, word::drawing_names::wp::anchor) || ox::Is(node, ox::names::m::oMath) ||
                         (ox::Is(node, w::pageBreakBefore) && ox::ReadOnOffElement(node)) ||
                         (ox::Is(node, w::br) && !word::WordParagraph::IsTextWrappingBreak(node)) ||
                         (ox::Is(node, w::drawing) && !IsInlinePicture(node));
    return refused ? ox::WalkStep::Stop : ox::WalkStep::Descend;
  });
}

void RecordNativeNoteBarTabDiagnostics(word::WordDocument& document, pugi::xml_node note,
                                       WordPdfExportOptions& options) {
  ox::WalkDescendants(note, [&](pugi::xml_node node) {
    if (ox::Is(node, w::p))
      RecordNativeParagraphBarTabDiagnostics(word::WordParagraph(document, node), &options, "note paragraph",
                                             false);
    return true;
  });
}

std::unique_ptr<INativePdfFlow> CreateNativeNoteFlow(pdf::PdfContentBuilder& content,
                                                     const pdf::PdfPageSize& pageSize) {
  return std::make_unique<NativeSpacingCollapseFlow>(
      std::make_shared<NativePdfDocumentFlow>(content.Document(), pageSize));
}

void RenderNativeNoteParagraphs(INativePdfFlow& flow, word::WordDocument& document, pugi::xml_node note,
                                std::optional<std::u16string> label, NativeNoteContext& context,
                                const NativeNoteRendering& rendering) {
  NativeElementList elements;
  for (pugi::xml_node child : ox::ElementChildren(note)) {
    if (ox::Is(child, w::p)) {
      elements.push_back(std::make_unique<word::WordParagraph>(document, child));
    } else if (ox::Is(child, w::tbl)) {
      elements.push_back(std::make_unique<word::WordTable>(document, child, true, false));
    }
  }
  // A note's lists count within the note, not within the body.
  const word::NoteListMarkerScope noteMarkers = word::WordDocumentTraversal::BuildNoteListMarkersForRendering(
      document, note, rendering.Options.CancellationToken);
  const NativeListMarkerLookup listMarkers(noteMarkers.Markers());
  const NativeListItemTest isListItem = CreateNativeListItemTest(&listMarkers);
  std::ptrdiff_t reportedThrough = -1;
  std::optional<std::u16string> saved = std::exchange(context.BodyLabel, std::move(label));
  try {
    for (std::size_t i = 0; i < elements.size(); ++i) {
      if (auto* table = dynamic_cast<word::WordTable*>(elements[i].get())) {
        RenderNativeTable(flow, *table, &rendering.Options, std::nullopt, rendering.Defaults,
                          rendering.FontMap, &listMarkers);
        continue;
      }
      // Paragraphs joined by a hidden paragraph mark are one paragraph.
      if (TryRenderNativeJoinedParagraphs(flow, elements, i, reportedThrough, isListItem, &rendering.Options,
                                          rendering.Defaults, rendering.FontMap))
        continue;
      const auto& paragraph = static_cast<const word::WordParagraph&>(*elements[i]);
      const word::WordParagraph* next =
          i + 1 < elements.size() ? dynamic_cast<const word::WordParagraph*>(elements[i + 1].get()) : nullptr;
      RenderNativeParagraph(flow, paragraph, &rendering.Options, rendering.Defaults, rendering.FontMap, next,
                            listMarkers.Find(paragraph));
    }
  } catch (...) {
    context.BodyLabel = std::move(saved);
    throw;
  }
  context.BodyLabel = std::move(saved);
}

}  // namespace marlune::convert
