/*
 * Builds a heading style in layers: the level's base values first, then whatever the paragraph,
 * its style chain and the render style state. Later steps overwrite earlier ones, so their order
 * decides which value wins, above all for the font size, which can be set three times. The result
 * is a new object for each call, which the caller may change.
 */
#include "convert/headings/NativeHeadingStyle.h"

#include <algorithm>

#include "convert/NativeOnOff.h"
#include "convert/NativeUnits.h"
#include "convert/fonts/NativeFontMap.h"
#include "convert/paragraphs/NativeTabStops.h"
#include "convert/spacing/NativeParagraphLineSpacing.h"
#include "core/ooxml/Names.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/Utf.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace {

constexpr double kBaseLineHeight = 1.18;

// The level is not checked: any value other than 1 or 2 gives 12.
double BaseFontSize(int level) {
  return level == 1 ? 16 : level == 2 ? 13 : 12;
}

// The first family of the paragraph's style chain that the font map writes
// by name or through a standard font slot.
void ApplyStyleFont(pdf::PdfHeadingStyle& style, const NativeParagraphStyleDefaults& styleDefaults,
                    const NativeFontMap* fontMap) {
  // Without a font map the heading style keeps the font it was constructed with.
  if (fontMap == nullptr) return;
  for (const std::string& family : styleDefaults.FontFamilies.Enumerate()) {
    // Both lookups are tried on one family before the next, so an earlier family with only a slot
    // beats a later one that maps by name.
    if (auto named = fontMap->TryGetNamedFontFamily(family)) {
      style.SetFontFamily(core::text::Utf8ToUtf16(*named));
      return;
    }
    if (core::text::IsBlankUtf8(family)) continue;
    if (auto slot = fontMap->TryGetSlot(family)) {
      style.SetStandardFont(*slot);
      return;
    }
  }
}

}  // namespace

std::optional<double> ResolveNativeHeadingDeclaredFontSize(
    const word::WordParagraph& paragraph, const NativeParagraphStyleDefaults& styleDefaults) {
  // A size of 0 counts as not declared: own 0 with a style size of 14 gives 14. Document defaults
  // are not consulted, so that the caller can keep the level's base size.
  if (auto own = paragraph.NativeFontSizePoints(); own && *own > 0) return own;
  if (styleDefaults.FontSize && *styleDefaults.FontSize > 0) return styleDefaults.FontSize;
  return std::nullopt;
}

std::shared_ptr<pdf::PdfHeadingStyle> CreateNativeWordHeadingStyle(
    int level, const word::WordParagraph& paragraph, const pdf::PdfParagraphStyle& renderStyle,
    const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
    const NativeParagraphFontMetrics& metrics) {
  const NativeParagraphStyleDefaults& sd = GetNativeParagraphStyleDefaults(paragraph);
  auto style = std::make_shared<pdf::PdfHeadingStyle>();
  style->SetJustificationMode(renderStyle.JustificationMode());
  style->SetUseWordJustificationSpacing(renderStyle.UseWordJustificationSpacing());
  style->SetJustifyLinesEndingInLineBreak(renderStyle.JustifyLinesEndingInLineBreak());
  style->SetJustifyLastLine(renderStyle.JustifyLastLine());
  style->SetLayoutGeneration(renderStyle.LayoutGeneration());
  // The runs state their own weight; a bold heading would embolden every
  // run of a regular heading style.
  style->SetBold(false);

  style->SetFontSize(ConvertNativePointsToLength(BaseFontSize(level)));
  style->SetLineHeight(kBaseLineHeight);
  style->SetSpacingBefore(ConvertNativePointsToLength(level == 1 ? 24 : 10));
  style->SetSpacingAfter(ConvertNativePointsToLength(level == 1 ? 5 : 4));
  // For a shaded heading this setting is handed on to the panel as its ForceSpacingBefore.
  style->SetKeepSpacingBeforeAtTop(true);

  if (auto declared = ResolveNativeHeadingDeclaredFontSize(paragraph, sd)) {
    style->SetFontSize(ConvertNativePointsToLength(*declared));
  }
  // Has to follow the declared size, because it replaces it: the effective font size, line height
  // and line spacing are taken over together. If either condition fails, the base line height
  // stays.
  if (ResolveNativeParagraphLineSpacing(paragraph, defaults, sd).Value && renderStyle.LineHeight()) {
    style->SetFontSize(ConvertNativePointsToLength(metrics.EffectiveFontSize));
    style->SetLineHeight(renderStyle.LineHeight());
    style->SetLineSpacing(renderStyle.LineSpacing());
  }
  // Document defaults alone leave the heading's own spacing.
  if (paragraph.LineSpacingBefore() || sd.SpacingBefore) style->SetSpacingBefore(renderStyle.SpacingBefore());
  if (paragraph.LineSpacingAfter() || sd.SpacingAfter) style->SetSpacingAfter(renderStyle.SpacingAfter());

  // A positive first line is drawn as a spacer run; a hanging one pulls the
  // whole heading left.
  const double firstLine = renderStyle.FirstLineIndent().ToPoints();
  // A left indent of 36 with a first line of -18 gives 18, and 10 with -18 is held at 0. A
  // positive first line adds nothing here, so 36 with 18 stays 36.
  style->SetLeftIndent(std::max(0.0, renderStyle.LeftIndent().ToPoints() + std::min(0.0, firstLine)));
  style->SetRightIndent(std::max(0.0, renderStyle.RightIndent().ToPoints()));

  for (const pdf::PdfTabStop& stop : ResolveNativeParagraphTabStops(paragraph, 0, 0)) {
    if (stop.Alignment() == pdf::PdfTabAlignment::Bar) style->TabStops().push_back(stop);
  }

  // The paragraph's own setting wins even when it is off, then the style chain's; with neither, a
  // heading stays with the next paragraph.
  style->SetKeepWithNext(ReadNativeDirectParagraphOnOff(paragraph, core::ooxml::names::w::keepNext)
                             .value_or(sd.KeepWithNext.value_or(true)));
  ApplyStyleFont(*style, sd, fontMap);
  return style;
}

}  // namespace marlune::convert
