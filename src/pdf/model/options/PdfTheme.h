#pragma once

#include <memory>

#include "core/office/themes/OfficeTheme.h"
#include "pdf/model/blocks/PdfHorizontalRuleStyle.h"
#include "pdf/model/blocks/PdfListStyle.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/text/PdfHeadingStyle.h"
#include "pdf/model/text/PdfParagraphStyle.h"
#include "pdf/model/text/PdfTextStyle.h"

namespace marlune::pdf {

// The defaults a design theme gives new documents built with theme
// defaults on: body text, paragraph line spacing, the headings of levels 1
// to 3, lists and horizontal rules. Tables and panels take no theme style.
// Immutable once made; existing templates are converted without one.
class PdfTheme {
 public:
  // Body text in the body font's standard face, at the body size and in the
  // text colour; headings in the heading font (family and standard face),
  // at the theme's heading sizes, bold as the theme says, in its heading
  // colour, with its heading spacing; paragraphs at its line spacing; list
  // text in the text colour with markers in the first accent colour; rules
  // in its border colour.
  static std::shared_ptr<const PdfTheme> FromOfficeTheme(const core::OfficeTheme& theme);
  // The standard face that stands in for a theme font: the first of its
  // family and its fallbacks that names a known family; Helvetica when none
  // does.
  static PdfStandardFont ResolveStandardFont(const core::OfficeThemeFont& font);

  const std::shared_ptr<const PdfTextStyle>& BodyText() const noexcept { return bodyText_; }
  const std::shared_ptr<const PdfParagraphStyle>& ParagraphStyle() const noexcept { return paragraphStyle_; }
  const std::shared_ptr<const PdfHeadingStyles>& HeadingStyles() const noexcept { return headingStyles_; }
  const std::shared_ptr<const PdfListStyle>& ListStyle() const noexcept { return listStyle_; }
  const std::shared_ptr<const PdfHorizontalRuleStyle>& HorizontalRuleStyle() const noexcept {
    return horizontalRuleStyle_;
  }

 private:
  std::shared_ptr<const PdfTextStyle> bodyText_;
  std::shared_ptr<const PdfParagraphStyle> paragraphStyle_;
  std::shared_ptr<const PdfHeadingStyles> headingStyles_;
  std::shared_ptr<const PdfListStyle> listStyle_;
  std::shared_ptr<const PdfHorizontalRuleStyle> horizontalRuleStyle_;
};

}  // namespace marlune::pdf
