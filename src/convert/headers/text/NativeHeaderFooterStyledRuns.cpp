/*
 * Builds zone runs from a resolved text style, or copies an existing run with new text. Both ways
 * replace tabs with spaces first, one for one, so the text keeps its length.
 */
#include "convert/headers/text/NativeHeaderFooterStyledRuns.h"

#include <algorithm>
#include <string>

#include "convert/NativeUnits.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/Utf.h"

namespace marlune::convert {
namespace {

std::u16string WithoutTabs(std::u16string_view text) {
  std::u16string result(text);
  std::replace(result.begin(), result.end(), u'\t', u' ');
  return result;
}

}  // namespace

pdf::PdfTextRunPtr CreateNativeHeaderFooterStyledTextRun(std::u16string_view text,
                                                         const NativeResolvedTextStyle& style,
                                                         double offset) {
  pdf::PdfTextRunParameters parameters;
  parameters.text = WithoutTabs(text);
  // A missing or blank family leaves the parameter at its default, with the standard font still
  // set from the style.
  if (style.FontFamily && !core::text::IsBlankUtf8(*style.FontFamily))
    parameters.fontFamily = core::text::Utf8ToUtf16(*style.FontFamily);
  if (style.FontSize) parameters.fontSize = ConvertNativePointsToLength(*style.FontSize);
  parameters.standardFont = style.Font;
  parameters.color = style.Color;
  parameters.backgroundColor = style.BackgroundColor;
  parameters.underlineStyle = style.UnderlineStyle;
  parameters.underline = style.UnderlineStyle != pdf::PdfUnderlineStyle::None;
  parameters.strikeStyle = style.StrikeStyle;
  parameters.strike = style.StrikeStyle != pdf::PdfStrikeStyle::None;
  parameters.baseline = style.Baseline;
  parameters.bold = style.Bold;
  parameters.italic = style.Italic;
  // Spacing is given the effective font size, which is there even if the style names no FontSize.
  // The offset is set last, on the run that ApplyTo returns, so that run is the one to carry it.
  const pdf::PdfTextRunPtr run =
      style.TextSpacing.ApplyTo(pdf::PdfTextRun::Create(parameters), style.EffectiveFontSize);
  return run->WithHorizontalOffset(offset);
}

pdf::PdfTextRunPtr CloneNativeHeaderFooterTextRun(const pdf::PdfTextRun& run, std::u16string_view text) {
  return run.WithText(WithoutTabs(text));
}

}  // namespace marlune::convert
