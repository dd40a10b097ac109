/*
 * Turns an office theme into the PDF styles for body text, paragraphs, three heading levels, lists
 * and horizontal rules. FromOfficeTheme fills each style completely before moving it into the
 * result. Colours are resolved against the theme during this conversion, and fonts go through
 * ResolveStandardFont, which yields a face for every input.
 */
#include "pdf/model/options/PdfTheme.h"

#include "core/text/Utf.h"
#include "pdf/writer/fonts/PdfStandardFontMapper.h"

namespace marlune::pdf {
namespace {

// Family, face, boldness and colour are the same for all levels; only size and spacing come from
// the caller. The theme's family name is kept beside the standard face, whereas body text gets the
// face alone.
PdfHeadingStylePtr ThemeHeading(const core::OfficeTheme& theme, core::OfficeLength size,
                                const core::OfficeThemeParagraphSpacing& spacing) {
  const core::OfficeThemeFont& font = theme.Fonts().Heading();
  auto style = std::make_shared<PdfHeadingStyle>();
  style->SetFontSize(size);
  style->SetFontFamily(core::text::Utf8ToUtf16(font.Family()));
  style->SetStandardFont(PdfTheme::ResolveStandardFont(font));
  style->SetBold(theme.TextStyle().BoldHeadings());
  style->SetColor(theme.TextStyle().HeadingColor().Resolve(theme));
  style->SetSpacingBefore(spacing.Before());
  style->SetSpacingAfter(spacing.After());
  return style;
}

}  // namespace

PdfStandardFont PdfTheme::ResolveStandardFont(const core::OfficeThemeFont& font) {
  PdfStandardFont face = PdfStandardFont::Helvetica;
  if (PdfStandardFontMapper::TryMapFontFamily(core::text::Utf8ToUtf16(font.Family()), false, false, face)) {
    return face;
  }
  // The fallbacks are tried in their listed order and the first one that maps wins: if the family
  // and the first fallback are unknown, the second decides.
  for (const std::string& fallback : font.Fallbacks()) {
    if (PdfStandardFontMapper::TryMapFontFamily(core::text::Utf8ToUtf16(fallback), false, false, face)) {
      return face;
    }
  }
  // Returns the constant, not face, so the result does not depend on what a failed attempt left
  // there.
  return PdfStandardFont::Helvetica;
}

std::shared_ptr<const PdfTheme> PdfTheme::FromOfficeTheme(const core::OfficeTheme& theme) {
  auto result = std::make_shared<PdfTheme>();

  auto body = std::make_shared<PdfTextStyle>();
  body->SetFont(ResolveStandardFont(theme.Fonts().Body()));
  body->SetFontSize(theme.TypeScale().Body());
  body->SetColor(theme.Palette().Text().Resolve(theme));
  result->bodyText_ = std::move(body);

  auto paragraph = std::make_shared<PdfParagraphStyle>();
  // The theme's value is used as a multiple, not as a fixed distance.
  paragraph->SetLineSpacing(
      std::make_shared<const PdfLineSpacing>(PdfLineSpacing::Multiple(theme.TextStyle().LineSpacing())));
  result->paragraphStyle_ = std::move(paragraph);

  auto headings = std::make_shared<PdfHeadingStyles>();
  const core::OfficeThemeTypeScale& sizes = theme.TypeScale();
  const core::OfficeThemeTextStyle& text = theme.TextStyle();
  headings->Heading1 = ThemeHeading(theme, sizes.Heading1(), text.Heading1Spacing());
  headings->Heading2 = ThemeHeading(theme, sizes.Heading2(), text.Heading2Spacing());
  headings->Heading3 = ThemeHeading(theme, sizes.Heading3(), text.Heading3Spacing());
  result->headingStyles_ = std::move(headings);

  auto list = std::make_shared<PdfListStyle>();
  list->SetColor(theme.Palette().Text().Resolve(theme));
  // Markers take the first accent colour, while the item text keeps the same colour as body text.
  list->SetMarkerColor(theme.Palette().Accent1().Resolve(theme));
  result->listStyle_ = std::move(list);

  auto rule = std::make_shared<PdfHorizontalRuleStyle>();
  rule->Color = theme.Surfaces().Border().Resolve(theme);
  result->horizontalRuleStyle_ = std::move(rule);
  return result;
}

}  // namespace marlune::pdf
