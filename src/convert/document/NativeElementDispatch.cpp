/*
 * Sends one element to the renderer of its kind by switching on Kind() and casting to the matching
 * facade. A paragraph takes two steps: it is written with its list marker, then
 * HandOverContextualSpacing corrects the spacing that a collapse flow carries to the next
 * paragraph. A table of contents is split into its stored title and entries taken from the
 * defaults. Kinds without a renderer leave a warning in the options, while watermarks are passed
 * over without one. The element walk calls in here and supplies the next element, which only the
 * paragraph case uses.
 */
#include <string>

#include "convert/NativeExportWarnings.h"
#include "convert/controls/NativeStructuredBlocks.h"
#include "convert/document/INativePdfFlow.h"
#include "convert/document/NativeElementWalk.h"
#include "convert/drawings/NativeDrawingColors.h"
#include "convert/drawings/NativeParagraphShapes.h"
#include "convert/drawings/NativeShapes.h"
#include "convert/fonts/NativeFontMap.h"
#include "convert/links/NativeHyperLinks.h"
#include "convert/links/NativeLinkTargets.h"
#include "convert/lists/NativeListMarkerLookup.h"
#include "convert/paragraphs/NativeParagraphRendering.h"
#include "convert/pictures/NativeBodyImages.h"
#include "convert/runs/NativeContentRuns.h"
#include "convert/spacing/NativeParagraphFontSizes.h"
#include "convert/spacing/NativeSpacingCollapseFlow.h"
#include "convert/styles/NativeParagraphStyle.h"
#include "convert/styles/NativeRunStyleCache.h"
#include "convert/tables/NativeTableRendering.h"
#include "convert/toc/NativeTableOfContents.h"
#include "word/BlockContentControls.h"
#include "word/WordElement.h"
#include "word/drawings/WordImage.h"
#include "word/drawings/WordShape.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/runs/WordBreak.h"
#include "word/paragraphs/runs/WordHyperLink.h"
#include "word/tables/WordTable.h"

namespace marlune::convert {

namespace {

// The model class of an element, as the warnings name it.
const char* NativeElementClassName(word::WordElementKind kind) {
  switch (kind) {
    case word::WordElementKind::Paragraph:
      return "WordParagraph";
    case word::WordElementKind::Table:
      return "WordTable";
    case word::WordElementKind::EmbeddedDocument:
      return "WordEmbeddedDocument";
    case word::WordElementKind::StructuredDocumentTag:
      return "WordStructuredDocumentTag";
    case word::WordElementKind::CoverPage:
      return "WordCoverPage";
    case word::WordElementKind::TableOfContent:
      return "WordTableOfContent";
    case word::WordElementKind::Watermark:
      return "WordWatermark";
    case word::WordElementKind::TextBox:
      return "WordTextBox";
    case word::WordElementKind::Image:
      return "WordImage";
    case word::WordElementKind::Shape:
      return "WordShape";
    case word::WordElementKind::FootNote:
      return "WordFootNote";
    case word::WordElementKind::EndNote:
      return "WordEndNote";
    case word::WordElementKind::HyperLink:
      return "WordHyperLink";
    case word::WordElementKind::Break:
      return "WordBreak";
  }
  // Reached only for a value outside the enumerators above, since each of those cases returns its
  // own name.
  return "WordElement";
}

// After a paragraph whose spacing after contextual spacing drops, the
// collapse flow must not subtract that spacing from the next paragraph.
void HandOverContextualSpacing(INativePdfFlow& flow, const word::WordParagraph& paragraph,
                               const word::WordParagraph* next, const NativeDocumentDefaults& defaults,
                               const NativeFontMap* fontMap) {
  // The pointer form of dynamic_cast gives null for another kind of flow instead of throwing, so
  // such flows leave here unchanged, as does a paragraph that keeps its spacing after.
  auto* collapse = dynamic_cast<NativeSpacingCollapseFlow*>(&flow);
  if (collapse == nullptr || !ShouldSuppressNativeContextualSpacingAfter(paragraph, next)) return;
  // Built from the w:p alone, because the facade passed in may stand for just one inline item of
  // the paragraph, while metrics and style must cover all its runs.
  const word::WordParagraph whole(paragraph.Document(), paragraph.Paragraph());
  NativeRunStyleCache styles(whole, defaults, fontMap);
  const NativeParagraphFontMetrics metrics =
      ResolveNativeParagraphFontMetrics(whole, CollectNativeContentRuns(whole), defaults, fontMap, styles);
  const auto style = CreateNativeParagraphStyle(whole, metrics, defaults);
  // Overwrites whatever the flow held. A style without spacing after sets the field to none, so no
  // older value stays behind.
  collapse->PreviousSpacingAfter =
      style->SpacingAfter() ? std::optional<double>(style->SpacingAfter()->ToPoints()) : std::nullopt;
}

}  // namespace

void RenderNativeElement(INativePdfFlow& flow, const word::WordElement& element,
                         const word::WordSection& section, WordPdfExportOptions* options,
                         std::optional<double> contentWidth, const NativeDocumentDefaults& defaults,
                         NativeFontMap* fontMap, const word::WordElement* next,
                         const NativeListMarkerLookup* listMarkers) {
  // Stands in when the caller has no font map, so the renderers below get a non-null pointer in
  // either case. It is gone when this call returns, so none of them may keep the pointer.
  NativeFontMap emptyFontMap;
  NativeFontMap* map = fontMap != nullptr ? fontMap : &emptyFontMap;
  // The static_casts below rely on Kind() matching the element's concrete class. A new kind needs
  // its own case here, or it ends in the default warning.
  switch (element.Kind()) {
    case word::WordElementKind::Paragraph: {
      const auto& paragraph = static_cast<const word::WordParagraph&>(element);
      // Stays null when the next renderable element is, say, a table, so contextual spacing is
      // judged only between two paragraphs that follow each other directly.
      const auto* nextParagraph = next != nullptr && next->Kind() == word::WordElementKind::Paragraph
                                      ? static_cast<const word::WordParagraph*>(next)
                                      : nullptr;
      const std::optional<NativeListMarker> marker =
          listMarkers != nullptr ? listMarkers->Find(paragraph) : std::nullopt;
      RenderNativeParagraph(flow, paragraph, options, defaults, map, nextParagraph, marker, listMarkers);
      // Has to follow the rendering, so that the value it stores is the one in place when the next
      // element is written.
      HandOverContextualSpacing(flow, paragraph, nextParagraph, defaults, map);
      return;
    }
    case word::WordElementKind::Table:
      // The facade makes its row facades on first use.
      RenderNativeTable(flow, const_cast<word::WordTable&>(static_cast<const word::WordTable&>(element)),
                        options, contentWidth, defaults, map, listMarkers);
      return;
    case word::WordElementKind::StructuredDocumentTag:
      RenderNativeStructuredDocumentTag(flow, static_cast<const word::WordStructuredDocumentTag&>(element),
                                        section, options, contentWidth, defaults, map, listMarkers);
      return;
    case word::WordElementKind::TableOfContent: {
      // Of what Word stored only the title paragraph is shown; the entries
      // are rebuilt from the headings.
      const auto& contents = static_cast<const word::WordTableOfContent&>(element);
      const std::optional<word::WordParagraph> title = contents.TitleParagraph();
      // The title is no list item, but its text boxes may hold some.
      if (title) RenderNativeParagraph(flow, *title, options, defaults, map, nullptr, std::nullopt, listMarkers);
      // Created once and shared by later calls. It stands for the entries when the defaults carry
      // no links, so the contents are still rendered, with an empty list.
      static const std::vector<NativeTableOfContentsEntry> kNoEntries;
      // The third argument is true when no stored title was found, which tells the contents
      // renderer that no title paragraph has been written above it.
      RenderNativeTableOfContents(flow, contents, !title,
                                  defaults.Links != nullptr ? defaults.Links->Contents : kNoEntries);
      return;
    }
    case word::WordElementKind::CoverPage:
      RenderNativeCoverPage(flow, static_cast<const word::WordCoverPage&>(element), section, options,
                            contentWidth, defaults, map, listMarkers);
      return;
    case word::WordElementKind::Image:
      RenderNativeImage(flow, static_cast<const word::WordImage&>(element), "body image", options,
                        pdf::PdfAlign::Left, nullptr);
      return;
    case word::WordElementKind::HyperLink:
      RenderNativeHyperLink(flow, static_cast<const word::WordHyperLink&>(element),
                            GetNativeBookmarkTargets(defaults.Links));
      return;
    case word::WordElementKind::Break:
      RenderNativeBreak(flow, static_cast<const word::WordBreak&>(element));
      return;
    case word::WordElementKind::Shape: {
      const auto& shape = static_cast<const word::WordShape&>(element);
      // Named variables rather than temporaries: what the two resolvers return may refer into
      // them, and they live until the shape has been rendered.
      NativeDrawingThemeColorCache local;
      NativeVmlShapeTypeIndex localShapeTypes;
      RenderNativeShape(
          flow, shape, 6, nullptr, ResolveNativeDrawingThemeColors(defaults, shape.Document(), local),
          ResolveNativeVmlShapeTypes(defaults, localShapeTypes), options, defaults.RunningContentSection);
      return;
    }
    // Writes nothing and, unlike the default case, records no warning.
    case word::WordElementKind::Watermark:
      return;
    // Has its own warning code, so a caller can tell it from other unmapped elements. With null
    // options the element is dropped without a trace.
    case word::WordElementKind::EmbeddedDocument:
      if (options != nullptr) {
        AddNativeExportWarning(*options, "native-body-embedded-document-unsupported", "body",
                               "Embedded documents in Word body content are not mapped by the Vantrelox PDF "
                               "engine yet.");
      }
      return;
    // Text boxes, footnotes and endnotes have no case above and end here. A text box, for example,
    // is reported as 'WordTextBox'. The element walk skips note facades beforehand, so notes
    // arrive only from a caller that does not.
    default:
      if (options != nullptr) {
        AddNativeExportWarning(*options, "native-body-element-unsupported", "body",
                               std::string("Word body element '") + NativeElementClassName(element.Kind()) +
                                   "' is not mapped by the Vantrelox PDF engine yet.");
      }
      return;
  }
}

void RenderNativeBreak(INativePdfFlow& flow, const word::WordBreak& element) {
  // A break without a type counts as text wrapping and so writes nothing.
  switch (element.BreakType().value_or(word::WordBreakType::TextWrapping)) {
    case word::WordBreakType::Page:
      flow.PageBreak(true);
      return;
    case word::WordBreakType::Column:
      flow.ColumnBreak();
      return;
    case word::WordBreakType::TextWrapping:
      return;
  }
}

}  // namespace marlune::convert
