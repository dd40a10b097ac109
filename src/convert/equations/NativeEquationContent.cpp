#include "convert/equations/NativeEquationContent.h"

#include "convert/NativeRunProjection.h"
#include "convert/equations/NativeEquationText.h"
#include "convert/notes/NativeNoteMarkers.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/PdfParagraph.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

void AddNativeEquationContent(pdf::PdfParagraph& target, const word::WordParagraph& paragraph,
                              const std::vector<word::WordTabStop>& tabStops, int& tabCounter,
                              const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
                              NativeRunStyleCache* styles) {
  for (const word::WordEquationContentSegment& segment : GetNativeVisibleEquationContentSegments(paragraph)) {
    const word::WordParagraph source =
        segment.CreateSourceParagraph(paragraph.Document(), paragraph, paragraph.Paragraph());
    if (ox::Is(segment.Artifact, w::footnoteReference) || ox::Is(segment.Artifact, w::endnoteReference)) {
      // The note's marker in the run's formatting; nothing outside a note
      // context.
      TryAddNativeNoteMarks(target, source, paragraph, tabStops, tabCounter, defaults, fontMap, styles);
      continue;
    }
    const std::u16string text = GetNativeEquationSegmentText(segment);
    if (!text.empty())
      AddNativeRunText(target, text, source, paragraph, tabStops, tabCounter, defaults, fontMap, styles);
  }
}

}  // namespace marlune::convert
