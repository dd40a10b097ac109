#pragma once

#include <string>

namespace marlune::word {
class WordHeaderFooter;
class WordParagraph;
}  // namespace marlune::word

namespace marlune::convert {

class WordPdfExportOptions;
struct NativeDocumentDefaults;

// Records, under the story's label ("default header", "first footer" ...),
// what a header or footer story holds that its PDF zones leave out or
// approximate: embedded documents, nested tables (label + " table" per
// table level), shapes that cannot be built (a paragraph's first shape,
// with the conversion's theme colours and shape types), equations without
// readable text, text boxes without text, SmartArt and content controls
// other than plain text and picture ones; one warning per finding, each
// paragraph checked once. Where the story is not running, a paragraph
// holding a visible text box is reported under "header/footer paragraph"
// too: its zone shows the box's text in its line.
// A story whose reference reached no part of the package warns that it is
// left out, naming the relationship and its target. Nothing without a story
// or options. Tables nested 128 deep or more are an InvalidDataError.
void RecordNativeHeaderFooterDiagnostics(const word::WordHeaderFooter* story, WordPdfExportOptions* options,
                                         const std::string& label, const NativeDocumentDefaults& defaults,
                                         bool running = false);

// The paragraph's first visible text box shows no text: its visible text,
// placeholders filled, is blank.
bool HasNativeUnsupportedHeaderFooterTextBox(const word::WordParagraph& paragraph);
// The paragraph holds a content control a header or footer cannot show:
// one that is no text control, check box, field, picture control with its
// picture or repeating section with items.
bool HasNativeUnsupportedHeaderFooterContentControl(const word::WordParagraph& paragraph);

}  // namespace marlune::convert
