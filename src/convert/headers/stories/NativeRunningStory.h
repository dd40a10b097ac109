#pragma once

#include <memory>

#include "convert/lists/NativeListMarkerLookup.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "pdf/model/running/PdfHeaderFooterBuilder.h"

namespace marlune::word {
class WordHeaderFooter;
class WordSection;
}  // namespace marlune::word

namespace marlune::convert {

class NativeFontMap;
class NativeNoteNumbering;
class WordPdfExportOptions;

// What a running story keeps of its conversion. The stories are drawn
// while the PDF is written, after the conversion returned, so the options
// and the font map are shared, never borrowed.
struct NativeRunningStoryInputs {
  std::shared_ptr<WordPdfExportOptions> Options;
  std::shared_ptr<NativeFontMap> FontMap;
  NativeListMarkerLookup ListMarkers;
  // The conversion's defaults, without its link targets (they end with the
  // conversion).
  NativeDocumentDefaults Defaults;
  // The conversion's note labels, complete by the time a page is drawn: a
  // note reference in a story shows the label its note got in the body or
  // after its section. Null: references show nothing.
  std::shared_ptr<const NativeNoteNumbering> NoteNumbering;
};

// The build callback of one story: on every page it renders the story
// again through the body's element converter, with that page's numbers in
// its page fields; an empty part shows one empty line. With pageNumber, a
// right-aligned paragraph of the options' page-number format follows the
// story. Writing after the document was disposed is an
// ObjectDisposedError. The story's warnings reach the options once, however
// many sections show it: its refused paragraph joins when it is first made,
// the rest from its first drawing.
pdf::PdfHeaderFooterBuilder::ContentFactory CreateNativeRunningStory(const word::WordHeaderFooter& story,
                                                                     const word::WordSection& section,
                                                                     const NativeRunningStoryInputs& inputs,
                                                                     bool pageNumber);

}  // namespace marlune::convert
