#pragma once

#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "convert/document/NativeElementWalk.h"
#include "pdf/model/PdfPageSize.h"

namespace marlune::pdf {
class PdfContentBuilder;
}

namespace marlune::word {
class WordDocument;
class WordSection;
}  // namespace marlune::word

namespace marlune::convert {

class INativePdfFlow;
class NativeFontMap;
class WordPdfExportOptions;
struct NativeDocumentDefaults;
struct NativeNoteContext;

// What the note stages of one section share.
struct NativeNoteRendering {
  // The section whose notes are rendered.
  const word::WordSection& Section;
  WordPdfExportOptions& Options;
  const NativeDocumentDefaults& Defaults;
  NativeFontMap* FontMap;
  // The section's note width (GetNativeNoteWidth).
  std::optional<double> Width;
};

// Whether the note flow can hold the note or special story as it stands:
// paragraphs of text and inline pictures, and in ordinary notes tables the
// note flow can hold (CanProjectNativeNoteTable); no references, fields,
// text boxes, frames, anchored objects, drawings other than pictures,
// content controls other than simple text ones, or page breaks, and no
// paragraph whose style needs a canvas of anchored drawings.
bool CanProjectNativePageNote(word::WordDocument& document, pugi::xml_node note,
                              const NativeNoteRendering& rendering);
// Whether the element lies inside a footnote or an endnote.
bool IsInsideNativeNote(pugi::xml_node element);
// Whether an inline content control in a note or around a reference can
// stand in page notes: a simple text control not bound to a property.
bool CanProjectNativePageNoteControl(pugi::xml_node control);

// Reports the bar tabs of every paragraph of a note or story that the note
// flow holds as the note's (their rules are drawn, approximated), before
// the paragraphs' own rendering would report them as body paragraphs.
void RecordNativeNoteBarTabDiagnostics(word::WordDocument& document, pugi::xml_node note,
                                       WordPdfExportOptions& options);

// The flow a note story is written through, into the builder's document;
// paragraph spacing collapses as in the body.
std::unique_ptr<INativePdfFlow> CreateNativeNoteFlow(pdf::PdfContentBuilder& content,
                                                     const pdf::PdfPageSize& pageSize);

// The note's paragraphs and tables (read-only views), in order: what its
// rendering writes.
NativeElementList GetNativeNoteElements(word::WordDocument& document, pugi::xml_node note);

// Renders the note's paragraphs and tables in their order as the body's
// elements are rendered, testing the options' token before each; its
// lists are numbered within the note, its tables laid out at the note
// width, its paragraphs are never headings, and its own mark shows the
// label (none for a special story).
void RenderNativeNoteParagraphs(INativePdfFlow& flow, word::WordDocument& document, pugi::xml_node note,
                                std::optional<std::u16string> label, NativeNoteContext& context,
                                const NativeNoteRendering& rendering);

}  // namespace marlune::convert
