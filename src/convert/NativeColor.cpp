/*
 * Turns Word colour texts into colours and picks the colour of automatic text from the background
 * behind it. The overload for a run looks for that background, first in the painted panel and then
 * in the table cell shading, and hands what it finds to the overload that judges brightness. An
 * empty result means that no colour was settled, so the caller falls back on its own.
 */
#include "convert/NativeColor.h"

#include "convert/paragraphs/NativePaintedPanel.h"
#include "core/text/AsciiCase.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/WhiteSpace.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/runs/WordRunFormatting.h"

namespace marlune::convert {

std::optional<core::OfficeColor> ParseNativeColor(std::optional<std::string_view> text) {
  if (!text || core::text::IsBlankUtf8(*text) || core::text::EqualsIgnoringAsciiCase(*text, "auto"))
    return std::nullopt;
  std::string_view value = core::text::TrimAsciiWhiteSpace(*text);
  // After the trim the text starts with a visible character, so the search can begin at 1: "FF0000
  // x" is cut to "FF0000".
  if (const std::size_t space = value.find(' ', 1); space != std::string_view::npos) {
    value = value.substr(0, space);
  }
  if (core::text::EqualsIgnoringAsciiCase(value, "none")) return std::nullopt;
  core::OfficeColor color;
  if (!core::OfficeColor::TryParse(value, color)) return std::nullopt;
  return color;
}

std::optional<core::OfficeColor> ResolveNativeAutomaticTextColor(const core::OfficeColor& background) {
  // A theme role without its theme has no brightness to judge.
  if (background.IsRoleColor()) return std::nullopt;
  const core::OfficeColor::NormalizedRgb rgb = background.ToNormalizedRgb();
  // Weighted brightness of the three channels: pure blue gives 0.114 and so white text, pure red
  // gives 0.299 and so no colour.
  const double luminance = 0.299 * rgb.red + 0.587 * rgb.green + 0.114 * rgb.blue;
  if (luminance < 0.234375) return core::OfficeColor(255, 255, 255, 255);
  return std::nullopt;
}

std::optional<core::OfficeColor> ResolveNativeAutomaticTextColor(const word::WordParagraph& run) {
  std::optional<core::OfficeColor> background;
  const NativePaintedPanel& panel = CurrentNativePaintedPanel();
  // The null test keeps a run without a paragraph from matching a panel that has none. A matching
  // panel without a fill still leaves the cell shading to be tried.
  if (run.Paragraph() && panel.Paragraph == run.Paragraph()) background = panel.Fill;
  if (!background) {
    if (const pugi::xml_node shading = word::WordRunFormatting::ResolveContainingTableCellShading(run)) {
      const std::optional<std::string> fill =
          word::WordRunFormatting::ResolveShadingFillColorHex(shading, run.Document());
      background = ParseNativeColor(fill ? std::optional<std::string_view>(*fill) : std::nullopt);
    }
  }
  if (!background) return std::nullopt;
  return ResolveNativeAutomaticTextColor(*background);
}

}  // namespace marlune::convert
