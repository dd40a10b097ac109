/*
 * Builds the marker run of a list paragraph in a header or footer zone line, where a tab after the
 * marker is imitated with spaces. The offsets come first, from the paragraph, its style or the
 * list level; the marker run is then measured, moved inside its column and padded towards the text
 * offset. Widths are estimates, so the padding meets that offset only approximately.
 */
#include "convert/headers/text/NativeHeaderFooterListMarkers.h"

#include <algorithm>
#include <cmath>

#include "convert/lists/NativeListIndents.h"
#include "convert/lists/NativeListMarkers.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

constexpr double kMaxOffset = 14400;
constexpr int kMaxSuffixSpaces = 8192;
constexpr double kDefaultFontSize = 12;

double Points(core::OfficeLength length) {
  return static_cast<double>(length.Emu()) / 12700.0;
}

bool IsShiftedAlignment(std::optional<word::WordListLevelAlignment> alignment) {
  return alignment == word::WordListLevelAlignment::Center ||
         alignment == word::WordListLevelAlignment::Right;
}

}  // namespace

// Left and hanging indents are resolved apart, so they may come from different sources. Level
// values are twentieths of a point. With no indent given anywhere, level 2 has left (2 + 1) * 720
// / 20 = 108 and hanging 18, so the marker stands at 90 and the text at 108.
NativeHeaderFooterListOffsets ResolveNativeHeaderFooterListOffsets(const word::WordParagraph& paragraph,
                                                                   const word::ListInfo& info) {
  const NativeParagraphStyleDefaults& style = GetNativeParagraphStyleDefaults(paragraph);
  const bool styleCounts = ShouldApplyNativeListParagraphStyleIndent(paragraph);
  double left = 0;
  if (const auto own = paragraph.IndentationBefore()) {
    left = Points(*own);
  } else if (styleCounts && style.LeftIndent) {
    left = *style.LeftIndent;
  } else if (info.LeftIndent) {
    left = *info.LeftIndent / 20.0;
  } else {
    left = (info.Level + 1) * 720 / 20.0;
  }
  double hanging = 0;
  if (const auto own = paragraph.IndentationHanging()) {
    hanging = Points(*own);
  } else if (styleCounts && style.FirstLineIndent && *style.FirstLineIndent < 0) {
    // Only a negative first-line indent of the style is a hanging one; a positive one is passed
    // over in favour of the level's value.
    hanging = -*style.FirstLineIndent;
  } else if (info.HangingIndent) {
    hanging = *info.HangingIndent / 20.0;
  } else {
    hanging = 360 / 20.0;
  }
  return {std::clamp(left - std::max(hanging, 0.0), 0.0, kMaxOffset), std::clamp(left, 0.0, kMaxOffset)};
}

std::u16string ResolveNativeHeaderFooterListMarkerSuffix(
    std::u16string_view marker, std::optional<word::WordListLevelSuffix> suffix,
    std::optional<word::WordListLevelAlignment> alignment, double fontSize, double markerOffset,
    double textOffset, const NativeTextSpacing& spacing) {
  const auto kind = suffix.value_or(word::WordListLevelSuffix::Tab);
  if (!IsShiftedAlignment(alignment)) {
    if (kind == word::WordListLevelSuffix::Nothing) return u"";
    if (kind == word::WordListLevelSuffix::Space) return u" ";
  }
  const double width = EstimateNativeListMarkerWidth(marker, fontSize, spacing);
  // The floor keeps the division below from a zero width.
  const double space = std::max(0.01, EstimateNativeListMarkerWidth(u" ", fontSize, spacing));
  double gap = std::max(textOffset - markerOffset - width, 0.0);
  if (kind == word::WordListLevelSuffix::Space) gap += space;
  // Without this tolerance a tiny rounding remainder would be rounded up to a full space.
  if (gap <= space * 0.001) return u"";
  // Rounded up, so that by these estimates the text does not start before its offset: a gap of 8
  // pt with spaces of 3 pt gives 3 spaces, 9 pt wide.
  const double count = std::clamp(std::ceil(gap / space), 1.0, static_cast<double>(kMaxSuffixSpaces));
  return std::u16string(static_cast<std::size_t>(count), u' ');
}

pdf::PdfTextRunPtr CreateNativeHeaderFooterListMarkerTextRun(std::u16string_view marker,
                                                             const word::ListInfo& info,
                                                             const NativeResolvedTextStyle& style,
                                                             const NativeFontMap* fontMap,
                                                             const NativeHeaderFooterListOffsets& offsets) {
  const pdf::PdfTextRunPtr run = CreateNativeListMarkerTextRun(marker, &info, style, fontMap, false);
  double fontSize = kDefaultFontSize;
  if (run->FontSize()) {
    fontSize = run->FontSize()->ToPoints();
  } else if (style.FontSize) {
    fontSize = *style.FontSize;
  }
  const NativeTextSpacing spacing = ResolveNativeListMarkerTextSpacing(style.ListMarkerTextSpacing, info);
  const double width = EstimateNativeListMarkerWidth(marker, fontSize, spacing);
  double markerOffset = offsets.Marker;
  if (IsShiftedAlignment(info.Justification)) {
    // A marker wider than its column makes the room equal to its own width, so it does not move.
    // With offsets 18 and 36 and a width of 10 the slack is 8: a centred marker moves by 4 to 22,
    // a right-aligned one by 8 to 26.
    const double room = std::max(std::max(offsets.Text - offsets.Marker, 0.0), width);
    const double slack = room - width;
    const double move = info.Justification == word::WordListLevelAlignment::Center
                            ? std::max(slack * 0.5, 0.0)
                            : std::max(slack, 0.0);
    markerOffset = std::min(kMaxOffset, markerOffset + move);
  }
  // Takes the moved offset, so the spaces fill only what is left of the column: 4 pt for that
  // centred marker, nothing for the right-aligned one under a tab suffix.
  const std::u16string suffix = ResolveNativeHeaderFooterListMarkerSuffix(
      marker, info.Suffix, info.Justification, fontSize, markerOffset, offsets.Text, spacing);
  return run->WithText(std::u16string(marker) + suffix)->WithHorizontalOffset(markerOffset);
}

}  // namespace marlune::convert
