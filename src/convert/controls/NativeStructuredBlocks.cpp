/*
 * Writes Word block content controls and cover pages into the PDF flow. The two public renderers
 * check the thread's control depth, raise it while the content is written and pass the control's
 * element to one shared content renderer. That renderer writes either a bound property's value or
 * the control's elements, which are gathered, collapsed and walked like body elements. No
 * parameter carries the nesting level, so the thread-local counter is the only record of it. A
 * cover page tries its canvas first, because the outcome decides which paragraphs the content step
 * leaves out.
 */
#include "convert/controls/NativeStructuredBlocks.h"

#include <functional>
#include <string>

#include "convert/WordPdfExportOptions.h"
#include "convert/controls/NativeBuiltInProperties.h"
#include "convert/controls/NativeCoverPages.h"
#include "convert/document/INativePdfFlow.h"
#include "convert/document/NativeElementWalk.h"
#include "convert/drawings/vml/NativeVmlCoverPages.h"
#include "core/Errors.h"
#include "pdf/model/text/PdfParagraph.h"
#include "word/BlockContentControls.h"
#include "word/WordElement.h"
#include "word/sections/WordBlockContent.h"

namespace marlune::convert {
namespace {

// The block control depth of the conversion running on this thread.
thread_local std::int32_t tDepth = 0;

// Raises the depth for one control and lowers it again on every exit.
class DepthScope {
 public:
  DepthScope() { ++tDepth; }
  ~DepthScope() { --tDepth; }
  // A copy would lower the counter a second time for a single raise.
  DepthScope(const DepthScope&) = delete;
  DepthScope& operator=(const DepthScope&) = delete;
};

}  // namespace

NativeElementList GetNativeStructuredBlockElements(word::WordDocument& document, pugi::xml_node control,
                                                   bool skipCanvasOnlyParagraphs,
                                                   const core::CancellationToken& token) {
  std::function<bool(pugi::xml_node)> keep;
  // The predicate says what stays, hence the negation: a paragraph that only carries a canvas
  // drawing gives false. Without the flag the function stays empty and no paragraph is filtered.
  if (skipCanvasOnlyParagraphs)
    keep = [](pugi::xml_node paragraph) { return !IsNativeCanvasOnlyVmlParagraph(paragraph); };
  return word::WordDocumentTraversal::GetBlockContentElements(document, control, token, keep);
}

void RenderNativeStructuredBlockContent(INativePdfFlow& flow, word::WordDocument& document,
                                        pugi::xml_node control, const word::WordSection& section,
                                        WordPdfExportOptions* options, std::optional<double> contentWidth,
                                        bool coverOnCanvas, const NativeDocumentDefaults& defaults,
                                        NativeFontMap* fontMap, const NativeListMarkerLookup* listMarkers) {
  // A control bound to a document property shows the property's value,
  // one plain run, in place of the text it stored.
  if (const auto value = TryGetNativeStructuredBlockPropertyValue(document, control)) {
    flow.Paragraph([&](pdf::PdfParagraph& paragraph) { paragraph.AddRun(paragraph.CreateRun(*value)); },
                   pdf::PdfAlign::Left, std::nullopt, nullptr);
    // Going on from here would write the stored text below the property's value.
    return;
  }
  // Options may be null; a default token then takes the place of theirs.
  const core::CancellationToken token =
      options != nullptr ? options->CancellationToken : core::CancellationToken();
  // Filtering comes before collapsing, so canvas-only paragraphs are gone when neighbouring
  // paragraphs are joined.
  const NativeElementList elements = CollapseNativeParagraphElements(
      GetNativeStructuredBlockElements(document, control, coverOnCanvas, token));
  // List paragraphs of a control keep their inline markers: runs of them
  // are not made PDF lists here.
  WalkNativeBodyElements(flow, section, elements, options, contentWidth, defaults, fontMap, listMarkers,
                         false);
}

void EnsureNativeContentControlDepth(std::int32_t depth) {
  // The depth is the number of controls already open, not counting the new one: 127 passes and 128
  // throws.
  if (depth >= kNativeMaxContentControlLevels) {
    throw core::InvalidDataError("Structured document tag nesting exceeds the supported limit of " +
                                 std::to_string(kNativeMaxContentControlLevels) + " levels.");
  }
}

void RenderNativeStructuredDocumentTag(INativePdfFlow& flow, const word::WordStructuredDocumentTag& control,
                                       const word::WordSection& section, WordPdfExportOptions* options,
                                       std::optional<double> contentWidth,
                                       const NativeDocumentDefaults& defaults, NativeFontMap* fontMap,
                                       const NativeListMarkerLookup* listMarkers) {
  // Checked before the scope raises the counter, so a refused control changes neither the depth
  // nor the flow. An outermost control sees 0.
  EnsureNativeContentControlDepth(tDepth);
  const DepthScope scope;
  RenderNativeStructuredBlockContent(flow, control.Document(), control.Element(), section, options,
                                     contentWidth, false, defaults, fontMap, listMarkers);
}

void RenderNativeCoverPage(INativePdfFlow& flow, const word::WordCoverPage& cover,
                           const word::WordSection& section, WordPdfExportOptions* options,
                           std::optional<double> contentWidth, const NativeDocumentDefaults& defaults,
                           NativeFontMap* fontMap, const NativeListMarkerLookup* listMarkers) {
  // Comes before the canvas attempt too, so a cover nested too deep leaves no drawing behind.
  EnsureNativeContentControlDepth(tDepth);
  // Has to precede the content: a canvas is bound to the block that follows it, and the result
  // tells the content step whether to skip the canvas-only paragraphs.
  const bool onCanvas =
      TryRenderNativeCoverPageCanvas(flow, cover.Document(), cover.Element(), section, options, defaults,
                                     fontMap, HasNativeStructuredBlockContentBefore(cover.Element()));
  {
    const DepthScope scope;
    RenderNativeStructuredBlockContent(flow, cover.Document(), cover.Element(), section, options,
                                       contentWidth, onCanvas, defaults, fontMap, listMarkers);
  }
  // The break is not forced; a forced one would be taken even on a page without body content. A
  // cover with nothing after it gets none.
  if (HasNativeStructuredBlockContentAfter(cover.Element())) flow.PageBreak(false);
}

}  // namespace marlune::convert
