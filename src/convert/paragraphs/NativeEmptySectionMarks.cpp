/*
 * Gives a section that consists only of its section break's paragraph the empty line it takes up.
 * The lookup finds that paragraph in the XML, and the renderer wraps it in a WordParagraph of its
 * own and writes bookmarks and line to the flow. When the lookup finds nothing, nothing has been
 * written or recorded, so the caller can render the section in the usual way.
 */
#include "convert/paragraphs/NativeEmptySectionMarks.h"

#include "convert/document/INativePdfFlow.h"
#include "convert/links/NativeParagraphBookmarks.h"
#include "convert/paragraphs/NativeBarTabs.h"
#include "convert/paragraphs/NativeParagraphPdfStyle.h"
#include "convert/spacing/NativeEmptyParagraphs.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/Utf.h"
#include "word/WordElement.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

pugi::xml_node GetNativeEmptySectionMarkSource(const word::WordSection& section,
                                               const NativeElementList& elements) {
  // An empty list passes this loop; the section's own w:sectPr then decides alone.
  for (const auto& element : elements) {
    if (element->Kind() != word::WordElementKind::Paragraph) return {};
    const auto& paragraph = static_cast<const word::WordParagraph&>(*element);
    if (!word::WordParagraph::IsSectionMarkOnly(paragraph.Paragraph())) return {};
  }
  // Climbs from w:sectPr to w:pPr to w:p. A w:sectPr that stands directly in the body has no w:pPr
  // as its parent and fails the test below.
  const pugi::xml_node properties = ox::ParentElement(section.SectionProperties());
  const pugi::xml_node source = ox::ParentElement(properties);
  if (!ox::Is(properties, w::pPr) || !ox::Is(source, w::p) || !word::WordParagraph::IsSectionMarkOnly(source))
    return {};
  return source;
}

bool TryRenderNativeEmptySectionMark(INativePdfFlow& flow, const word::WordSection& section,
                                     const NativeElementList& elements,
                                     const NativeDocumentDefaults& defaults, NativeFontMap* fontMap,
                                     WordPdfExportOptions* options) {
  const pugi::xml_node source = GetNativeEmptySectionMarkSource(section, elements);
  if (!source) return false;
  // Built from the w:p found above, not taken from the element list, which may be empty here.
  const word::WordParagraph paragraph(section.Document(), source);
  RenderNativeParagraphBookmarks(flow, paragraph, defaults.Links);
  RecordNativeParagraphBarTabDiagnostics(paragraph, options, "empty section paragraph", false);
  const NativeParagraphPdfStyle style = CreateNativeParagraphPdfStyle(paragraph, defaults, fontMap);
  RenderNativeEmptyParagraph(flow, paragraph, *style.Style, defaults, style.Metrics, fontMap);
  return true;
}

}  // namespace marlune::convert
