/*
 * Builds a styled run by handing the style values to the base class, which checks them, and
 * keeping the text and indent itself. WithContent changes a copy, so the source run stays as it
 * was.
 */
#include "core/text/layout/rich/OfficeRichTextRun.h"

#include <utility>

namespace marlune::core::text {

OfficeRichTextRun::OfficeRichTextRun(std::u16string text, double fontSize, OfficeColor color, bool bold,
                                     bool italic, bool underline, std::u16string fontFamily,
                                     bool strikethrough, std::optional<OfficeColor> backgroundColor,
                                     OfficeTextDecorationStyle underlineStyle,
                                     OfficeTextDecorationStyle strikethroughStyle,
                                     OfficeTextBaseline baseline,
                                     std::optional<OfficeTextParagraphIndent> paragraphIndent)
    : OfficeRichTextStyle(fontSize, color, bold, italic, underline, std::move(fontFamily), strikethrough,
                          backgroundColor, underlineStyle, strikethroughStyle, baseline),
      text_(std::move(text)),
      paragraphIndent_(paragraphIndent) {}

// The indent is replaced, not merged: passing none drops the one the run had. The text is taken by
// value, so a caller may pass this run's own text.
OfficeRichTextRun OfficeRichTextRun::WithContent(
    std::u16string text, double fontSize, std::optional<OfficeTextParagraphIndent> paragraphIndent) const {
  OfficeRichTextRun copy = *this;
  copy.text_ = std::move(text);
  copy.SetFontSize(fontSize);
  copy.paragraphIndent_ = paragraphIndent;
  return copy;
}

}  // namespace marlune::core::text
