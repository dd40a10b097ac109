/*
 * Builds a paragraph's PDF style in a chain where each step feeds the next: the runs give the font
 * metrics, the metrics give the style, and the style's indents place the tab stops.
 */
#include "convert/paragraphs/NativeParagraphPdfStyle.h"

#include "convert/paragraphs/NativeTabStops.h"
#include "convert/runs/NativeContentRuns.h"
#include "convert/spacing/NativeParagraphFontSizes.h"
#include "convert/styles/NativeRunStyleCache.h"

namespace marlune::convert {

NativeParagraphPdfStyle CreateNativeParagraphPdfStyle(const word::WordParagraph& paragraph,
                                                      const std::vector<word::WordParagraph>& runs,
                                                      const NativeDocumentDefaults& defaults,
                                                      const NativeFontMap* fontMap) {
  // Lives for this call only and belongs to this paragraph, defaults and font map.
  NativeRunStyleCache styles(paragraph, defaults, fontMap);
  NativeParagraphPdfStyle result;
  result.Metrics = ResolveNativeParagraphFontMetrics(paragraph, runs, defaults, fontMap, styles);
  result.Style = CreateNativeParagraphStyle(paragraph, result.Metrics, defaults);
  // Must come after the style is created, since the stops are resolved against its first-line and
  // left indents in points.
  result.Style->TabStops() = ResolveNativeParagraphTabStops(
      paragraph, result.Style->FirstLineIndent().ToPoints(), result.Style->LeftIndent().ToPoints());
  return result;
}

NativeParagraphPdfStyle CreateNativeParagraphPdfStyle(const word::WordParagraph& paragraph,
                                                      const NativeDocumentDefaults& defaults,
                                                      const NativeFontMap* fontMap) {
  // Only the choice of runs differs, so both overloads give the same result for the same runs.
  return CreateNativeParagraphPdfStyle(paragraph, CollectNativeContentRuns(paragraph), defaults, fontMap);
}

}  // namespace marlune::convert
