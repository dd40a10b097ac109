#pragma once

#include <optional>
#include <string>
#include <vector>

#include "convert/notes/NativeNoteCollection.h"
#include "convert/notes/NativeNoteContent.h"
#include "pdf/model/PdfPageSize.h"

namespace marlune::pdf {
class PdfDocument;
}

namespace marlune::word {
class WordSection;
}

namespace marlune::convert {

class INativePdfFlow;
class NativeFontMap;
struct NativeDocumentDefaults;
struct NativeNoteContext;
class WordPdfExportOptions;

// Why no section of the document can hold page footnotes, the first gap
// found section by section: a multi-column section, or a floating table, a
// VML cover page, anchored graphics or text boxes in what the body shows
// (not in a control showing a document property); or none. The token is
// tested before each body element; nesting errors pass through.
std::optional<std::string> GetNativePageFootnoteBodyProfileGap(const word::WordSection& anySection,
                                                               const WordPdfExportOptions& options);
// The same for the body of one section, its columns aside.
std::optional<std::string> GetNativePageFootnoteElementProfileGap(const word::WordSection& section,
                                                                  const WordPdfExportOptions& options);

// Defines the section's footnotes through the section's flow as page
// footnotes of the PDF document,
// so that each stands at the foot of the page that shows its reference,
// and answers true; false (nothing defined, the placement warning given)
// when the section's body or a note holds what page notes cannot follow:
// its footnotes then follow the section.
bool TryPrepareNativePageFootnotes(INativePdfFlow& flow, const word::WordSection& section,
                                   const NativeSectionNotes& notes, const pdf::PdfPageSize& pageSize,
                                   NativeNoteContext& context, const NativeNoteRendering& rendering);

// The notes in section flow: the notes part's separator story, then each
// note after its named destination, its own mark showing its label.
void RenderNativeNotesAfterSection(INativePdfFlow& flow, const word::WordSection& section,
                                   const std::vector<NativeCollectedNote>& notes, NativeNoteContext& context,
                                   const NativeNoteRendering& rendering);

}  // namespace marlune::convert
