/*
 * Gives a paragraph without content its height in the flow. A paragraph that takes no line box is
 * left out first, then one with bar tabs is passed to its own renderer, and the rest become a
 * spacer between their two spacings.
 */
#include "convert/NativeEmptyParagraphs.h"

#include <cmath>

#include "convert/INativePdfFlow.h"
#include "convert/NativeHiddenText.h"
#include "convert/NativeParagraphLineSpacing.h"
#include "convert/NativeParagraphStyleDefaults.h"
#include "convert/paragraphs/NativeBarTabs.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

void RenderNativeEmptyParagraph(INativePdfFlow& flow, const word::WordParagraph& paragraph,
                                const pdf::PdfParagraphStyle& style, const NativeDocumentDefaults& defaults,
                                const NativeParagraphFontMetrics& metrics, const NativeFontMap* fontMap) {
  if (!ShouldRenderNativeEmptyParagraphLineBox(paragraph)) return;
  if (TryRenderNativeBarEmptyParagraph(flow, paragraph, style, defaults, fontMap)) return;
  const NativeLineSpacing spacing =
      ResolveNativeParagraphLineSpacing(paragraph, defaults, GetNativeParagraphStyleDefaults(paragraph));
  const double factor = spacing.Resolve(metrics.SingleLineHeight, metrics.LayoutFontSize)
                            .value_or(defaults.ParagraphLineHeight);
  // The factor scales the font size: 1.2 at 11 points makes a gap of 13.2.
  double height = factor * metrics.LayoutFontSize;
  if (!std::isfinite(height) || height < 0) height = 0;
  // Leaves before anything is emitted, so a paragraph without height adds no spacing either.
  if (height <= 0) return;
  flow.ParagraphSpacingBefore(style.SpacingBefore().ToPoints());
  flow.Spacer(height);
  flow.ParagraphSpacingAfter(style.SpacingAfter() ? style.SpacingAfter()->ToPoints()
                                                  : defaults.ParagraphSpacingAfter);
}

}  // namespace marlune::convert
