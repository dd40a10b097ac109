#pragma once

#include <optional>
#include <pugixml.hpp>
#include <vector>

#include "convert/notes/NativeNoteKey.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {
class PdfCreateOptions;
class PdfParagraph;
}  // namespace marlune::pdf

namespace marlune::word {
class WordParagraph;
class WordTabStop;
}  // namespace marlune::word

namespace marlune::convert {

struct NativeDocumentDefaults;
class NativeFontMap;
class NativeNoteNumbering;
class NativeRunStyleCache;

// The note marks of a run, while a conversion's note context is in force:
// a footnote or endnote reference shows its note's label in the run's own
// formatting, linked to the note text and tied to the note's page
// definition; a note's own mark shows the note's label; a separator mark
// becomes its rule. False when the run holds none of them (or no context
// is in force): its text is then added as usual.
// Whether the run holds a note mark that shows while the conversion's note
// context is in force (a run of no text of its own may then be rendered).
bool HasNativeNoteMarks(const word::WordParagraph& run);

// Whether the run has note content, which only a projection run by run
// shows: among its effective content a reference to a note the numbering
// knows, the note's own mark while a note body is rendered (its label is
// in force), or a separator mark while a note story is rendered (the
// defaults carry its section). False while no note context is in force.
bool HasNativeNoteContent(const word::WordParagraph& run, const NativeDocumentDefaults& defaults);

// The note a footnote or endnote reference element cites, when the
// reference shows a label while the conversion's note context is in force.
std::optional<NativeNoteKey> FindNativeShownNoteReference(pugi::xml_node element);

// The separator's rule is 144 pt long; the continuation separator's spans
// the text width.
enum class NativeSeparatorRuleWidth { Fixed, TextWidth };
// The separator rule drawn in the strike band of the metric run's font, in
// its colour (black when it has none); a single underline adds a band in
// the font's underline band. Other underlines and a double strike are not
// drawn and reported once through the numbering (may be null). None
// without the PDF options or a strike band in the font.
pdf::PdfTextRunPtr CreateNativeFootnoteSeparatorRule(const pdf::PdfTextRunPtr& metric,
                                                     NativeSeparatorRuleWidth width,
                                                     pdf::PdfCreateOptions* options,
                                                     NativeNoteNumbering* numbering);

bool TryAddNativeNoteMarks(pdf::PdfParagraph& target, const word::WordParagraph& run,
                           const word::WordParagraph& paragraph,
                           const std::vector<word::WordTabStop>& tabStops, int& tabCounter,
                           const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
                           NativeRunStyleCache* styles);

// The marker or rule of one note mark element of the run, in the run's
// formatting, while a note context is in force; false when the element is
// ordinary run content. For callers that walk a run's content themselves.
bool TryAddNativeNoteMark(pdf::PdfParagraph& target, pugi::xml_node element, const word::WordParagraph& run,
                          const word::WordParagraph& paragraph, const std::vector<word::WordTabStop>& tabStops,
                          int& tabCounter, const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
                          NativeRunStyleCache* styles);

}  // namespace marlune::convert
