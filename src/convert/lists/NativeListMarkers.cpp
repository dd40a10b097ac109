/*
 * Turns a list level's marker into a PDF text run and determines how much room it takes. Bold,
 * italic, colour and size come from the level where it sets them and otherwise from the
 * paragraph's text style. The metrics build the run without its suffix and measure it once; later
 * width requests reuse that measurement or fall back to an estimate by character class. Aligning a
 * marker moves the first-line indent already in the paragraph style, so the list indents have to
 * be applied first.
 */
#include "convert/lists/NativeListMarkers.h"

#include <unicode/uchar.h>

#include <memory>

#include "convert/NativeColor.h"
#include "convert/NativeUnits.h"
#include "convert/fonts/NativeFontMap.h"
#include "convert/fonts/NativeTextRunFont.h"
#include "convert/lists/NativeListIndents.h"
#include "core/Errors.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "pdf/layout/text/PositionedTextMeasure.h"
#include "pdf/model/text/PdfInlineElement.h"
#include "word/lists/WordListScopes.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

constexpr char16_t kBullet = u'\u2022';

// Works on single UTF-16 units, so a character outside the basic plane counts as two surrogates of
// 0.5 each, a full font size in total. ASCII letters and digits are settled first, without asking
// ICU.
double EstimateFraction(char16_t unit) {
  if ((unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z'))
    return 0.56;
  if (unit > 0x7F) {
    const auto type = static_cast<UCharCategory>(u_charType(unit));
    if ((type == U_DECIMAL_DIGIT_NUMBER && unit >= 0x100) || type == U_UPPERCASE_LETTER ||
        type == U_LOWERCASE_LETTER || type == U_TITLECASE_LETTER || type == U_MODIFIER_LETTER ||
        type == U_OTHER_LETTER)
      return 0.56;
  }
  if (core::text::IsWhiteSpace(unit) || unit == u'(' || unit == u')' || unit == u'.') return 0.28;
  if (unit == kBullet || unit == u'\u25CF' || unit == u'\u25E6') return 0.36;
  return 0.5;
}

// The view owns no text, so it must not be used after info is gone.
std::optional<std::string_view> MarkerFamily(const word::ListInfo& info) {
  if (!info.MarkerFontFamily) return std::nullopt;
  return *info.MarkerFontFamily;
}

// A marker family that the font map cannot place falls back to the text's standard font, so a
// level with an unknown font still gets a drawable one.
std::optional<pdf::PdfStandardFont> MarkerStandardFont(std::u16string_view marker, const word::ListInfo& info,
                                                       const NativeResolvedTextStyle& style,
                                                       const NativeFontMap* fontMap) {
  if (word::WordDocumentTraversal::ShouldUseTextFontForMarker(marker, &info)) return style.Font;
  if (info.MarkerFontFamily) {
    if (const auto mapped = TryResolveNativeMappedFont(*info.MarkerFontFamily, fontMap)) return mapped;
  }
  return style.Font;
}

// A blank family name is treated as none, so the run does not carry a name that no font can match.
std::optional<std::u16string> ToRunFamily(const std::optional<std::string>& family) {
  if (!family || core::text::IsBlankUtf8(*family)) return std::nullopt;
  return core::text::Utf8ToUtf16(*family);
}

}  // namespace

// The comparisons use the trimmed text, but a marker that matches none of them is returned with
// its white space: " o " becomes "o", while " - " stays " - ".
std::u16string NormalizeNativeBulletMarker(std::optional<std::u16string_view> marker) {
  if (!marker || core::text::IsBlank(*marker)) return std::u16string(1, kBullet);
  const std::u16string_view trimmed = core::text::Trim(*marker);
  if (trimmed == u"\uF0B7" || trimmed == u"\u00B7" || trimmed == u"\u25CF") return std::u16string(1, kBullet);
  if (trimmed == u"o") return u"o";
  return std::u16string(*marker);
}

bool IsPlainNativeListMarkerTextSpacing(const NativeTextSpacing& spacing) {
  // The marker's own kerning threshold of 0 never kerns: only a positive one counts.
  const bool kerned = spacing.KerningMinimumFontSize && *spacing.KerningMinimumFontSize > 0;
  // An unset width percentage or character spacing does not count as plain: both must be present,
  // at exactly 100 and 0.
  return !kerned && !spacing.LigatureSetting && spacing.WidthPercentage == 100.0 &&
         spacing.CharacterSpacing && *spacing.CharacterSpacing == 0.0;
}

pdf::PdfTextRunPtr CreateNativeListMarkerTextRun(std::u16string_view marker, const word::ListInfo* info,
                                                 const NativeResolvedTextStyle& style,
                                                 const NativeFontMap* fontMap, bool includeSuffix) {
  pdf::PdfTextRunParameters parameters;
  parameters.text = std::u16string(marker);
  parameters.standardFont = style.Font;
  parameters.fontFamily = ToRunFamily(style.FontFamily);
  // Without list information the run is built from the text style alone and returned here, so the
  // line box flags set for real list markers further down are not applied to it.
  if (info == nullptr) {
    if (includeSuffix) parameters.text += u' ';
    parameters.bold = style.Bold;
    parameters.italic = style.Italic;
    parameters.color = style.MarkerColor;
    if (style.FontSize) parameters.fontSize = ConvertNativePointsToLength(*style.FontSize);
    return style.TextSpacing.ApplyTo(pdf::PdfTextRun::Create(parameters), style.EffectiveFontSize);
  }
  const NativeTextSpacing spacing = ResolveNativeListMarkerTextSpacing(style.ListMarkerTextSpacing, *info);
  if (includeSuffix)
    parameters.text += word::WordDocumentTraversal::ResolveTextListMarkerSuffix(info->Suffix);
  parameters.bold = info->MarkerBold.value_or(style.Bold);
  parameters.italic = info->MarkerItalic.value_or(style.Italic);
  parameters.color = ParseNativeColor(info->MarkerColor);
  // A level colour that is absent or does not parse gives way to the style's marker colour.
  if (!parameters.color) parameters.color = style.MarkerColor;
  // Underlining comes from the paragraph's text style alone, and both fields are set from the one
  // value so that they cannot disagree.
  parameters.underlineStyle = style.UnderlineStyle;
  parameters.underline = style.UnderlineStyle != pdf::PdfUnderlineStyle::None;
  // When neither the level nor the style has a size, the run is left without one, and the width
  // estimate then uses the document default.
  const std::optional<double> size = info->MarkerFontSize ? info->MarkerFontSize : style.FontSize;
  if (size) parameters.fontSize = ConvertNativePointsToLength(*size);
  // The fonts are chosen by the bare marker and not by parameters.text, which may already end in
  // the suffix. Both assignments replace the text-style values set at the top.
  parameters.standardFont = MarkerStandardFont(marker, *info, style, fontMap);
  parameters.fontFamily = fontMap != nullptr
                              ? ToRunFamily(ResolveNativeListMarkerFontFamily(marker, fontMap, style, *info))
                              : ToRunFamily(style.FontFamily);
  const pdf::PdfTextRunPtr run = pdf::PdfTextRun::Create(parameters)->WithLineBoxFlags(false, false);
  return spacing.ApplyTo(run, style.EffectiveFontSize);
}

// "1." at 10 pt gives 5.6 + 2.8 = 8.4. A width percentage of 50 halves that to 4.2, and a spacing
// of 1 pt then adds 2 for the two units, giving 6.2. The spacing is added after the scaling and so
// is not scaled itself.
double EstimateNativeListMarkerWidth(std::u16string_view text, double fontSize,
                                     const NativeTextSpacing& spacing) {
  if (text.empty()) return 0;
  double sum = 0;
  for (const char16_t unit : text) sum += EstimateFraction(unit) * fontSize;
  sum *= spacing.WidthPercentage.value_or(100.0) / 100.0;
  return sum + static_cast<double>(text.size()) * spacing.CharacterSpacing.value_or(0.0);
}

std::optional<std::string> ResolveNativeListMarkerFontFamily(std::u16string_view marker,
                                                             const NativeFontMap* fontMap,
                                                             const NativeResolvedTextStyle& style,
                                                             const word::ListInfo& info) {
  // The order matters: a marker that uses the text font ignores the level's family altogether, and
  // a family registered by name wins over a standard slot for the same name.
  if (word::WordDocumentTraversal::ShouldUseTextFontForMarker(marker, &info)) return style.FontFamily;
  const std::optional<std::string_view> family = MarkerFamily(info);
  if (fontMap != nullptr && family) {
    if (auto named = fontMap->TryGetNamedFontFamily(*family)) return named;
  }
  if (!family || core::text::IsBlankUtf8(*family)) return style.FontFamily;
  // None is deliberate here: the standard font of the slot draws the marker, and handing back the
  // text's family would name a different font for it.
  if (fontMap != nullptr && fontMap->TryGetSlot(*family)) return std::nullopt;
  return style.FontFamily;
}

// An unset token compares unequal to all three words and so gives none.
std::optional<pdf::PdfAlign> MapNativeListMarkerAlign(std::optional<std::string_view> token) {
  if (token == "left") return pdf::PdfAlign::Left;
  if (token == "center") return pdf::PdfAlign::Center;
  if (token == "right") return pdf::PdfAlign::Right;
  return std::nullopt;
}

// A marker 12 pt wide is shifted by 6 when centred and by 12 when right-aligned. Missing list
// information or justification counts as left-aligned.
double GetNativeMarkerAnchorShift(double width, const word::ListInfo* info) {
  if (info == nullptr || !info->Justification) return 0;
  if (*info->Justification == word::WordListLevelAlignment::Center) return width / 2;
  if (*info->Justification == word::WordListLevelAlignment::Right) return width;
  return 0;
}

// None tells the caller to estimate instead; it does not mean a width of zero.
std::optional<double> MeasureNativeListMarker(const pdf::PdfTextRunPtr& run, const NativeFontMap* fontMap) {
  if (fontMap == nullptr || !fontMap->Options()) return std::nullopt;
  return pdf::MeasurePositionedText(run, *fontMap->Options());
}

double NativeListMarkerMetrics::Width(const NativeDocumentDefaults& defaults) const {
  if (MeasuredWidth) return *MeasuredWidth;
  const double size = Run->FontSize() ? Run->FontSize()->ToPoints() : defaults.FontSize;
  // The estimate resolves the spacing in the same way as the run does, so both describe the same
  // marker.
  return EstimateNativeListMarkerWidth(
      Text, size, ResolveNativeListMarkerTextSpacing(TextStyle.ListMarkerTextSpacing, Info));
}

std::optional<NativeListMarkerMetrics> ResolveNativeListMarkerMetrics(const word::WordParagraph& paragraph,
                                                                      std::u16string_view marker,
                                                                      const NativeDocumentDefaults& defaults,
                                                                      const NativeFontMap* fontMap) {
  if (marker.empty()) return std::nullopt;
  std::optional<word::ListInfo> info = word::WordDocumentTraversal::GetListInfo(paragraph);
  if (!info) return std::nullopt;
  // The list information is moved into the metrics, so from here on it has to be read from
  // metrics.Info and no longer from info.
  NativeListMarkerMetrics metrics{std::u16string(marker), std::move(*info),
                                  ResolveNativeTextRunStyle(paragraph, nullptr, defaults, fontMap), nullptr,
                                  std::nullopt};
  // The run needs the information and text style already stored in the metrics, and the
  // measurement needs the run, which is why these two fields start empty and are filled in this
  // order.
  metrics.Run = CreateNativeListMarkerTextRun(marker, &metrics.Info, metrics.TextStyle, fontMap, false);
  metrics.MeasuredWidth = MeasureNativeListMarker(metrics.Run, fontMap);
  return metrics;
}

// Each call subtracts the shift from the indent the style has at that moment, so it should run
// once per style; a second call would move the marker again.
void ApplyNativeInlineListMarkerAlignment(const word::WordParagraph& paragraph,
                                          const NativeListMarkerMetrics& marker,
                                          const NativeDocumentDefaults& defaults,
                                          const NativeFontMap* fontMap, pdf::PdfParagraphStyle& style) {
  if (!marker.MeasuredWidth) return;
  double width = *marker.MeasuredWidth;
  // A space suffix belongs to the width that is anchored. A right-aligned marker of 10 pt with a 3
  // pt space shifts by 13, taking a first-line indent of -18 to -31.
  if (marker.Info.Suffix == word::WordListLevelSuffix::Space)
    width += ResolveNativeListSpaceSuffixWidth(paragraph, fontMap, defaults);
  const core::OfficeLength shift =
      ConvertNativePointsToLength(GetNativeMarkerAnchorShift(width, &marker.Info));
  std::int64_t indent = 0;
  // The subtraction is done in whole EMUs with an overflow check, and it throws before the style
  // is changed, so a failure leaves the old indent in place.
  if (__builtin_sub_overflow(style.FirstLineIndent().Emu(), shift.Emu(), &indent))
    throw core::OverflowError("Arithmetic operation resulted in an overflow.");
  style.SetFirstLineIndent(core::OfficeLength(indent));
}

pdf::PdfTextRunPtr CreateNativeListSpacerRun(double width, bool textSpacer) {
  constexpr double kSpacerThreshold = 0.01;
  constexpr double kSpacerHeight = 0.01;
  // Written as a negation so that a NaN width is refused as well. The caller gets a null run and
  // has to test for it before adding it to a paragraph.
  if (!(width > kSpacerThreshold)) return nullptr;
  pdf::PdfInlineBox::Settings settings;
  // No border and a height of 0.01 pt let the box take up width while adding next to nothing to
  // the height.
  settings.BorderWidth = core::OfficeLength(0);
  settings.IsTextSpacer = textSpacer;
  auto box = std::make_shared<const pdf::PdfInlineBox>(ConvertNativePointsToLength(width),
                                                       ConvertNativePointsToLength(kSpacerHeight),
                                                       core::OfficeLength(0), settings);
  return std::make_shared<pdf::PdfTextRun>(box, nullptr);
}

}  // namespace marlune::convert
