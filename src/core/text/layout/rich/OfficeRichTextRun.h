#pragma once

#include <optional>
#include <string>

#include "core/text/layout/OfficeTextPadding.h"
#include "core/text/layout/rich/OfficeRichTextStyle.h"

namespace marlune::core::text {

// A piece of drawing text in one style: the input of rich text layout. The
// indent of the first run handed to the layout replaces the block's.
class OfficeRichTextRun : public OfficeRichTextStyle {
 public:
  OfficeRichTextRun(std::u16string text, double fontSize, OfficeColor color, bool bold = false,
                    bool italic = false, bool underline = false, std::u16string fontFamily = {},
                    bool strikethrough = false, std::optional<OfficeColor> backgroundColor = std::nullopt,
                    OfficeTextDecorationStyle underlineStyle = OfficeTextDecorationStyle::None,
                    OfficeTextDecorationStyle strikethroughStyle = OfficeTextDecorationStyle::None,
                    OfficeTextBaseline baseline = OfficeTextBaseline::Normal,
                    std::optional<OfficeTextParagraphIndent> paragraphIndent = std::nullopt);

  const std::u16string& Text() const noexcept { return text_; }
  const std::optional<OfficeTextParagraphIndent>& ParagraphIndent() const noexcept {
    return paragraphIndent_;
  }

  // A copy with another text, size and indent; the style, the pair-kerning
  // threshold and the links are kept.
  OfficeRichTextRun WithContent(std::u16string text, double fontSize,
                                std::optional<OfficeTextParagraphIndent> paragraphIndent) const;

 private:
  std::u16string text_;
  std::optional<OfficeTextParagraphIndent> paragraphIndent_;
};

}  // namespace marlune::core::text
