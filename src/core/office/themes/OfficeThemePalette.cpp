/*
 * Builds a palette of twelve literal colours, maps a colour role to its entry, and decides whether
 * a background counts as dark. Because the constructor refuses role colours, what ForRole finds is
 * a final colour and one lookup ends the resolution.
 */
#include "core/office/themes/OfficeThemePalette.h"

#include "core/office/themes/OfficeThemeValues.h"

namespace marlune::core {

OfficeThemePalette::OfficeThemePalette(OfficeColor background, OfficeColor text, OfficeColor textMuted,
                                       OfficeColor accent1, OfficeColor accent2, OfficeColor accent3,
                                       OfficeColor accent4, OfficeColor accent5, OfficeColor accent6,
                                       OfficeColor success, OfficeColor warning, OfficeColor danger)
    : background_(OfficeThemeValues::Literal(background, "background")),
      text_(OfficeThemeValues::Literal(text, "text")),
      textMuted_(OfficeThemeValues::Literal(textMuted, "textMuted")),
      accents_{
          OfficeThemeValues::Literal(accent1, "accent1"), OfficeThemeValues::Literal(accent2, "accent2"),
          OfficeThemeValues::Literal(accent3, "accent3"), OfficeThemeValues::Literal(accent4, "accent4"),
          OfficeThemeValues::Literal(accent5, "accent5"), OfficeThemeValues::Literal(accent6, "accent6")},
      success_(OfficeThemeValues::Literal(success, "success")),
      warning_(OfficeThemeValues::Literal(warning, "warning")),
      danger_(OfficeThemeValues::Literal(danger, "danger")) {}

// The pointer leads into this palette, so it is valid only while the palette lives; test it for
// null before use.
const OfficeColor* OfficeThemePalette::ForRole(OfficeColorRole role) const noexcept {
  switch (role) {
    case OfficeColorRole::Accent1:
    case OfficeColorRole::Accent2:
    case OfficeColorRole::Accent3:
    case OfficeColorRole::Accent4:
    case OfficeColorRole::Accent5:
    case OfficeColorRole::Accent6:
      // The six accent roles must stay consecutive and in this order: Accent3 lies two above
      // Accent1 and gives accents_[2], the entry Accent3() returns.
      return &accents_[static_cast<int>(role) - static_cast<int>(OfficeColorRole::Accent1)];
    case OfficeColorRole::Text:
      return &text_;
    case OfficeColorRole::TextMuted:
      return &textMuted_;
    case OfficeColorRole::Background:
      return &background_;
    case OfficeColorRole::Success:
      return &success_;
    case OfficeColorRole::Warning:
      return &warning_;
    case OfficeColorRole::Danger:
      return &danger_;
    default:
      return nullptr;
  }
}

bool OfficeThemeSurfaces::IsDark(const OfficeColor& background) {
  // The weights add up to 1, so the result stays on the 0 to 255 scale of the channels. Pure red
  // gives 0.2126 * 255 = 54.2 and is dark; pure green gives 182.4 and is not.
  return 0.2126 * background.R() + 0.7152 * background.G() + 0.0722 * background.B() < 128;
}

}  // namespace marlune::core
