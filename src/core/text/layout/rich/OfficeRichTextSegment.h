#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/text/canvas/OfficePreparedTextShaping.h"
#include "core/text/layout/rich/OfficeRichTextStyle.h"
#include "core/text/layout/tabs/OfficeTextTabLineLeaderPaint.h"

namespace marlune::core::text {

// A measured piece of one run placed on a laid-out line. A segment that
// carries a drawn tab leader is the advance of a tab and has empty text.
// A segment may carry the shaping prepared for exactly its text, so that
// measuring and painting it do not shape again. A segment may also carry a
// text outline, stroked around its glyphs at the given width in points.
class OfficeRichTextSegment : public OfficeRichTextStyle {
 public:
  using LineLeaderPaint = std::shared_ptr<const OfficeTextTabLineLeaderPaint>;
  struct TextOutline {
    OfficeColor Color;
    double Width = 0;
  };

  OfficeRichTextSegment(std::u16string text, double width, const OfficeRichTextStyle& style);

  const std::u16string& Text() const noexcept { return text_; }
  double Width() const noexcept { return width_; }
  const LineLeaderPaint& TabLineLeader() const noexcept { return tabLineLeader_; }
  const OfficePreparedTextShaping::Prepared& PreparedShaping() const noexcept { return preparedShaping_; }
  const std::optional<TextOutline>& Outline() const noexcept { return outline_; }

  // A copy with the drawn leader that fills it.
  OfficeRichTextSegment WithTabLineLeader(LineLeaderPaint leader) const;
  // A copy with the given text outline, or none.
  OfficeRichTextSegment WithTextOutline(std::optional<TextOutline> outline) const;
  // A copy with new text, width and prepared shaping in the same style; the
  // drawn leader stays only when the text is unchanged.
  OfficeRichTextSegment WithLayout(std::u16string text, double width,
                                   OfficePreparedTextShaping::Prepared preparedShaping = nullptr) const;

 private:
  std::u16string text_;
  double width_;
  LineLeaderPaint tabLineLeader_;
  OfficePreparedTextShaping::Prepared preparedShaping_;
  std::optional<TextOutline> outline_;
};

}  // namespace marlune::core::text
