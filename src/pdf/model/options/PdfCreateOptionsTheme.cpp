/*
 * Supplies the defaults that come from an office theme: the derived PDF theme, its heading styles
 * and the body font. ThemeDefaults does the conversion, and the heading snapshots and DefaultFont
 * build on its result, while explicit settings take precedence over it. The converted theme and
 * the adjusted headings are cached in the object, so even these const methods may write to it.
 */
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/options/PdfTheme.h"

namespace marlune::pdf {
namespace {

// A copy of the level's style without its own standard face and family.
PdfHeadingStylePtr FollowingDefaultFont(const PdfHeadingStylePtr& style) {
  if (!style) return nullptr;
  auto copy = style->Clone();
  copy->SetStandardFont(std::nullopt);
  copy->SetFontFamily(std::nullopt);
  return copy;
}

PdfHeadingStylePtr CopyOf(const PdfHeadingStylePtr& style) {
  return style ? style->Clone() : nullptr;
}

}  // namespace

std::shared_ptr<const PdfTheme> PdfCreateOptions::ThemeDefaults() const {
  if (!UseThemeDefaults) return nullptr;
  const std::shared_ptr<const core::OfficeTheme>& theme = Theme ? Theme : core::OfficeTheme::Default();
  // The cache goes by the identity of the theme object, not its content: a different object with
  // equal values is converted again.
  if (!themeDefaults_ || themeDefaultsSource_ != theme) {
    themeDefaults_ = PdfTheme::FromOfficeTheme(*theme);
    themeDefaultsSource_ = theme;
  }
  return themeDefaults_;
}

std::shared_ptr<const PdfHeadingStyles> PdfCreateOptions::ThemeHeadingStylesSnapshot() const {
  const std::shared_ptr<const PdfTheme> defaults = ThemeDefaults();
  if (!defaults) return nullptr;
  const std::shared_ptr<const PdfHeadingStyles>& styles = defaults->HeadingStyles();
  // Without an explicit default font the theme's own styles are shared as they are; otherwise the
  // headings must drop their fonts so that they follow it.
  if (!explicitDefaultFont_ || !styles) return styles;
  if (themeHeadingStylesSource_ != styles) {
    auto copy = std::make_shared<PdfHeadingStyles>();
    copy->Heading1 = FollowingDefaultFont(styles->Heading1);
    copy->Heading2 = FollowingDefaultFont(styles->Heading2);
    copy->Heading3 = FollowingDefaultFont(styles->Heading3);
    themeHeadingStyles_ = std::move(copy);
    themeHeadingStylesSource_ = styles;
  }
  return themeHeadingStyles_;
}

std::shared_ptr<const PdfHeadingStyles> PdfCreateOptions::ResolveDefaultHeadingStylesSnapshot() const {
  std::shared_ptr<const PdfHeadingStyles> theme = ThemeHeadingStylesSnapshot();
  if (!DefaultHeadingStyles) return theme;
  if (!theme) return DefaultHeadingStyles;
  auto merged = std::make_shared<PdfHeadingStyles>();
  const PdfHeadingStyles& own = *DefaultHeadingStyles;
  // Each level is taken whole. With only an own Heading2, levels 1 and 3 come from the theme, and
  // anything left unset in that Heading2 is not filled in from it.
  merged->Heading1 = CopyOf(own.Heading1 ? own.Heading1 : theme->Heading1);
  merged->Heading2 = CopyOf(own.Heading2 ? own.Heading2 : theme->Heading2);
  merged->Heading3 = CopyOf(own.Heading3 ? own.Heading3 : theme->Heading3);
  return merged;
}

bool PdfCreateOptions::HoldsDocumentFontConfiguration() const noexcept {
  return (embeddedFonts_ && !embeddedFonts_->Entries().empty()) || !pendingDefaultFontFamilies_.empty() ||
         (fontFamilySubstitutions_ && !fontFamilySubstitutions_->empty()) ||
         embeddedFontFallbacks_.has_value();
}

PdfStandardFont PdfCreateOptions::DefaultFont() const {
  // The UseThemeDefaults test also protects the next line, since ThemeDefaults returns null when
  // it is off.
  if (explicitDefaultFont_ || !UseThemeDefaults || HoldsDocumentFontConfiguration()) return defaultFont_;
  return ThemeDefaults()->BodyText()->Font();
}

}  // namespace marlune::pdf
