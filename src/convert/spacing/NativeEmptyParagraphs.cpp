/*
 * Gives a paragraph without visible content its place in the flow. Bar tabs get the first chance
 * to write it; otherwise the line height is worked out from the line spacing and font metrics and
 * written as a spacer between the two paragraph spacings.
 */
#include "convert/spacing/NativeEmptyParagraphs.h"

#include <cmath>

#include "convert/document/INativePdfFlow.h"
#include "convert/paragraphs/NativeBarTabs.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/spacing/NativeParagraphLineSpacing.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

double ResolveNativeParagraphLineBoxHeight(const word::WordParagraph& paragraph,
                                           const NativeDocumentDefaults& defaults,
                                           const NativeParagraphFontMetrics& metrics) {
  const NativeLineSpacing spacing =
      ResolveNativeParagraphLineSpacing(paragraph, defaults, GetNativeParagraphStyleDefaults(paragraph));
  // The factor is relative to the font size: "auto" 360 with a ratio of 1.2 gives 1.8, so a
  // 10-point line is 18 points high. The fallback is reached only without a positive font size.
  const double factor = spacing.Resolve(metrics.SingleLineHeight, metrics.LayoutFontSize)
                            .value_or(defaults.ParagraphLineHeight);
  const double height = factor * metrics.LayoutFontSize;
  return std::isfinite(height) && height > 0 ? height : 0;
}

void RenderNativeEmptyParagraph(INativePdfFlow& flow, const word::WordParagraph& paragraph,
                                const pdf::PdfParagraphStyle& style, const NativeDocumentDefaults& defaults,
                                const NativeParagraphFontMetrics& metrics, const NativeFontMap* fontMap) {
  if (!ShouldRenderNativeEmptyParagraphLineBox(paragraph)) return;
  // True means the paragraph is already written, so going on would give it a second line.
  if (TryRenderNativeBarEmptyParagraph(flow, paragraph, style, defaults, fontMap)) return;
  const double height = ResolveNativeParagraphLineBoxHeight(paragraph, defaults, metrics);
  // Without a line height the spacings are left out too.
  if (height <= 0) return;
  flow.ParagraphSpacingBefore(style.SpacingBefore().ToPoints());
  flow.Spacer(height);
  flow.ParagraphSpacingAfter(style.SpacingAfter() ? style.SpacingAfter()->ToPoints()
                                                  : defaults.ParagraphSpacingAfter);
}

}  // namespace marlune::convert
