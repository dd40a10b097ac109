/*
 * Decides whether a note's content can be drawn by a note flow, and draws it by running the
 * ordinary body walk over the note's own paragraphs and tables. CanProjectNativePageNote is the
 * gate and only reads; RenderNativeNoteParagraphs does not repeat its tests, so callers that need
 * them ask first. While a note is drawn, its label stands in the shared NativeNoteContext, which
 * is put back afterwards.
 */
#include "convert/notes/NativeNoteContent.h"

#include <cstddef>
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
#include "convert/notes/NativeNoteTables.h"
#include "convert/paragraphs/NativeBarTabs.h"
#include "convert/paragraphs/NativeParagraphPdfStyle.h"
#include "convert/runs/NativeContentControls.h"
#include "convert/spacing/NativeSpacingCollapseFlow.h"
#include "convert/styles/NativeDocumentDefaults.h"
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
constexpr ox::QName kFootnote{"w:footnote"};
constexpr ox::QName kEndnote{"w:endnote"};

constexpr std::string_view kPictureUri = "http://schemas.openxmlformats.org/drawingml/2006/picture";
constexpr ox::QName kUri{"uri"};

// An inline picture: one pic:pic in picture graphic data of a wp:inline.
bool IsInlinePicture(pugi::xml_node drawing) {
  namespace dn = word::drawing_names;
  // An anchor at any depth rules the drawing out, even if an inline picture stands beside it.
  if (ox::FirstDescendant(drawing, dn::wp::anchor)) return false;
  const pugi::xml_node data = ox::FirstChild(
      ox::FirstChild(ox::FirstChild(drawing, dn::wp::inline_), dn::a::graphic), dn::a::graphicData);
  if (!data || ox::Attribute(data, kUri) != kPictureUri) return false;
  int pictures = 0;
  // Exactly one picture is accepted: none or two in the same graphic data make the drawing
  // unsupported.
  for (pugi::xml_node child : ox::ElementChildren(data, dn::pic::pic)) pictures += child ? 1 : 0;
  return pictures == 1;
}

}  // namespace

bool IsInsideNativeNote(pugi::xml_node element) {
  return ox::NearestAncestor(element, {kFootnote, kEndnote});
}

// The control must be a simple text control and must not be bound to a document property. One
// without w:sdtPr has no binding to test and passes on the first condition alone.
bool CanProjectNativePageNoteControl(pugi::xml_node control) {
  if (!IsNativeSimpleTextContentControl(control)) return false;
  const pugi::xml_node properties = ox::FirstChild(control, w::sdtPr);
  return !properties || !IsNativePropertyBoundStructuredBlock(properties);
}

// The tests go from cheap to costly: the direct children, one walk over all descendants, the
// tables, and last the paragraph styles. The first refusal ends it.
bool CanProjectNativePageNote(word::WordDocument& document, pugi::xml_node note,
                              const NativeNoteRendering& rendering) {
  // Separator and notice stories hold no tables.
  const std::optional<std::string_view> type = ox::Attribute(note, kType);
  // A note without a w:type attribute is an ordinary one, just like one marked "normal".
  const bool ordinary = !type || *type == "normal";
  for (pugi::xml_node child : ox::ElementChildren(note))
    if (!ox::Is(child, w::p) && !(ox::Is(child, w::tbl) && ordinary)) return false;
  bool drawings = false;
  // One walk does two jobs: it stops at the first element a note flow cannot take, and it
  // remembers whether it met a drawing, which decides if the style test at the end is needed.
  const bool plain = ox::WalkDescendantsUntil(note, [&](pugi::xml_node node) {
    const bool drawing = ox::Is(node, w::drawing);
    drawings = drawings || drawing;
    // Some elements are refused by their value and not by their mere presence: a w:pageBreakBefore
    // that is switched off passes, as does a w:br that only wraps text, while any other break is
    // refused. Fields, nested note references, text boxes and equations are refused outright.
    const bool refused = ox::Is(node, w::footnoteReference) || ox::Is(node, w::endnoteReference) ||
                         ox::Is(node, kTxbxContent) || ox::Is(node, kPict) || ox::Is(node, kObject) ||
                         ox::Is(node, w::fldSimple) || ox::Is(node, w::fldChar) || ox::Is(node, kAltChunk) ||
                         ox::Is(node, kFramePr) ||
                         (ox::Is(node, kSdt) && !CanProjectNativePageNoteControl(node)) ||
                         ox::Is(node, word::drawing_names::wp::anchor) || ox::Is(node, ox::names::m::oMath) ||
                         (ox::Is(node, w::pageBreakBefore) && ox::ReadOnOffElement(node)) ||
                         (ox::Is(node, w::br) && !word::WordParagraph::IsTextWrappingBreak(node)) ||
                         (drawing && !IsInlinePicture(node));
    return refused ? ox::WalkStep::Stop : ox::WalkStep::Descend;
  });
  if (!plain) return false;
  // The tables last: their test lays out their grids and styles them.
  for (pugi::xml_node table : ox::ElementChildren(note, w::tbl))
    if (!CanProjectNativeNoteTable(document, table, rendering)) return false;
  // A paragraph style that brings a canvas of anchored drawings needs the
  // body's page canvas, which a note flow has not. A canvas carries the
  // paragraph's drawings: the style of a paragraph without one is not built.
  if (!drawings) return true;
  // Stops, and so refuses the note, at the first paragraph whose built style has an anchored
  // canvas. Skip keeps the walk out of a paragraph once it is judged, so a style is built at most
  // once for each paragraph reached.
  return ox::WalkDescendantsUntil(note, [&](pugi::xml_node node) {
    if (!ox::Is(node, w::p)) return ox::WalkStep::Descend;
    if (!ox::FirstDescendant(node, w::drawing)) return ox::WalkStep::Skip;
    const NativeParagraphPdfStyle style = CreateNativeParagraphPdfStyle(
        word::WordParagraph(document, node), rendering.Defaults, rendering.FontMap);
    return style.Style->AnchoredCanvas() ? ox::WalkStep::Stop : ox::WalkStep::Skip;
  });
}

// Goes through every paragraph at any depth, those in table cells included, and changes nothing in
// the note.
void RecordNativeNoteBarTabDiagnostics(word::WordDocument& document, pugi::xml_node note,
                                       WordPdfExportOptions& options) {
  ox::WalkDescendants(note, [&](pugi::xml_node node) {
    if (ox::Is(node, w::p))
      RecordNativeParagraphBarTabDiagnostics(word::WordParagraph(document, node), &options, "note paragraph",
                                             false);
    return true;
  });
}

// Each call makes a new flow over the builder's document, wrapped so that spacing between
// neighbouring paragraphs collapses. Two flows share no spacing state, so paragraphs that should
// collapse against each other must go through the same one.
std::unique_ptr<INativePdfFlow> CreateNativeNoteFlow(pdf::PdfContentBuilder& content,
                                                     const pdf::PdfPageSize& pageSize) {
  return std::make_unique<NativeSpacingCollapseFlow>(
      std::make_shared<NativePdfDocumentFlow>(content.Document(), pageSize));
}

// Wraps the note's direct paragraphs and tables in document order. Other children are left out
// silently, which is why CanProjectNativePageNote refuses them beforehand.
NativeElementList GetNativeNoteElements(word::WordDocument& document, pugi::xml_node note) {
  NativeElementList elements;
  for (pugi::xml_node child : ox::ElementChildren(note)) {
    if (ox::Is(child, w::p)) {
      elements.push_back(std::make_unique<word::WordParagraph>(document, child));
    } else if (ox::Is(child, w::tbl)) {
      elements.push_back(std::make_unique<word::WordTable>(document, child, true, false));
    }
  }
  return elements;
}

// Reuses the body walk with the note's elements, its own list markers and its own defaults, so a
// note's paragraphs are drawn by the same code as the body's. An empty label is passed on as it
// is, as for separator stories.
void RenderNativeNoteParagraphs(INativePdfFlow& flow, word::WordDocument& document, pugi::xml_node note,
                                std::optional<std::u16string> label, NativeNoteContext& context,
                                const NativeNoteRendering& rendering) {
  const NativeElementList elements = GetNativeNoteElements(document, note);
  // A note's lists count within the note, not within the body.
  const word::NoteListMarkerScope noteMarkers = word::WordDocumentTraversal::BuildNoteListMarkersForRendering(
      document, note, rendering.Options.CancellationToken);
  const NativeListMarkerLookup listMarkers(noteMarkers.Markers());
  // A copy, because the note section is set on it and the caller's rendering serves further notes.
  NativeDocumentDefaults defaults = rendering.Defaults;
  defaults.NoteContentSection = &rendering.Section;
  // The walk below is not given the context, so the label is placed there for the time of the
  // walk. The previous value is kept rather than cleared, which lets one rendering run inside
  // another.
  std::optional<std::u16string> saved = std::exchange(context.BodyLabel, std::move(label));
  try {
    WalkNativeBodyElements(flow, rendering.Section, elements, &rendering.Options, rendering.Width, defaults,
                           rendering.FontMap, &listMarkers, false);
  } catch (...) {
    // The context outlives this call. Without this step, a cancelled or failed walk would leave
    // this note's label behind for whatever is drawn next.
    context.BodyLabel = std::move(saved);
    throw;
  }
  context.BodyLabel = std::move(saved);
}

}  // namespace marlune::convert
