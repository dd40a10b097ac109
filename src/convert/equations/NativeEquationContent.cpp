#include "convert/equations/NativeEquationContent.h"

#include "convert/equations/NativeEquationText.h"
#include "convert/notes/NativeNoteMarkers.h"
#include "convert/runs/NativeRunProjection.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/images/PdfInlineImage.h"
#include "pdf/model/text/PdfParagraph.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

constexpr ox::QName kImageData{"v:imagedata"};

// The prepared inline picture a picture artifact stands for: keyed by the
// w:drawing itself, or by the VML shape around a v:imagedata.
const NativeInlineImages::mapped_type* FindInlineImage(pugi::xml_node artifact, pugi::xml_node run,
                                                       const NativeInlineImages& images) {
  for (pugi::xml_node node = artifact; node && node != run; node = ox::ParentElement(node)) {
    if (const auto found = images.find(node); found != images.end()) return &found->second;
  }
  return nullptr;
}

}  // namespace

void AddNativeEquationContent(pdf::PdfParagraph& target, const word::WordParagraph& paragraph,
                              const std::vector<word::WordTabStop>& tabStops, int& tabCounter,
                              const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
                              NativeRunStyleCache* styles, const NativeInlineImages* inlineImages) {
  for (const word::WordEquationContentSegment& segment : GetNativeVisibleEquationContentSegments(paragraph)) {
    const word::WordParagraph source =
        segment.CreateSourceParagraph(paragraph.Document(), paragraph, paragraph.Paragraph());
    // A note mark shows its marker alone: the run's text around it comes as
    // segments of its own. A reference shows nothing outside a note context.
    if (TryAddNativeNoteMark(target, segment.Artifact, source, paragraph, tabStops, tabCounter, defaults,
                             fontMap, styles) ||
        ox::Is(segment.Artifact, w::footnoteReference) || ox::Is(segment.Artifact, w::endnoteReference))
      continue;
    if (inlineImages != nullptr &&
        (ox::Is(segment.Artifact, w::drawing) || ox::Is(segment.Artifact, kImageData))) {
      if (const auto* picture = FindInlineImage(segment.Artifact, segment.Source, *inlineImages))
        target.AddRun(pdf::PdfTextRun::Inline(*picture, target.CreateRun(u"")));
      continue;
    }
    const std::u16string text = GetNativeEquationSegmentText(segment);
    if (!text.empty())
      AddNativeRunText(target, text, source, paragraph, tabStops, tabCounter, defaults, fontMap, styles);
  }
}

}  // namespace marlune::convert
