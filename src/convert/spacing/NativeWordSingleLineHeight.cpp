/*
 * Finds the height of a line as a multiple of the font size by asking the font families in order
 * until one yields a ratio, then scales that ratio by a paragraph's automatic line spacing.
 */
#include "convert/spacing/NativeWordSingleLineHeight.h"

#include <algorithm>
#include <string_view>

#include "convert/fonts/NativeFontMap.h"
#include "core/text/AsciiCase.h"
#include "core/text/IsBlankUtf8.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "word/paragraphs/values/WordLineSpacing.h"

namespace marlune::convert {

namespace {

constexpr double kCalibriSingleLine = 2500.0 / 2048.0;
constexpr double kMinimumLineHeight = 0.01;

}  // namespace

double ResolveNativeWordSingleLineHeight(const NativeFontMap* fontMap,
                                         const std::vector<std::optional<std::string>>& families) {
  for (const std::optional<std::string>& family : families) {
    if (!family || core::text::IsBlankUtf8(*family)) continue;
    if (fontMap != nullptr) {
      // The map is asked before the built-in Calibri figure, so a ratio it knows for Calibri wins.
      if (auto ratio = fontMap->TryResolveLineSpacingRatio(*family)) return *ratio;
    }
    const std::string key = pdf::PdfCreateOptions::NormalizeOfficeFontFamilyKey(*family);
    if (core::text::StartsWithIgnoringAsciiCase(key, "calibri") ||
        core::text::StartsWithIgnoringAsciiCase(key, "carlito")) {
      return kCalibriSingleLine;
    }
  }
  if (fontMap != nullptr) {
    if (auto ratio = fontMap->TryResolveDefaultLineSpacingRatio()) return *ratio;
  }
  return 1.15;
}

std::optional<double> ResolveNativeAutomaticLineHeight(
    pugi::xml_node spacing, const NativeFontMap* fontMap,
    const std::vector<std::optional<std::string>>& families) {
  const std::optional<word::WordLineSpacing> lineSpacing = word::WordLineSpacing::Read(spacing);
  if (!lineSpacing) return std::nullopt;
  const std::optional<double> multiple = lineSpacing->MultipleValue();
  if (!multiple || *multiple <= 0) return std::nullopt;
  // Calibri without a ratio from the map, at a multiple of 1.5, gives about 1.83. A multiple of
  // 0.001 would give about 0.0012 and is raised to 0.01, so the line never collapses.
  return std::max(kMinimumLineHeight, ResolveNativeWordSingleLineHeight(fontMap, families) * *multiple);
}

}  // namespace marlune::convert
