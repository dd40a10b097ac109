/*
 * Derives new segments from existing ones by changing a copy, so style and the other attachments
 * carry over. WithLayout is the one that must keep text, width, shaping and leader in step.
 */
#include "core/text/layout/rich/OfficeRichTextSegment.h"

#include <utility>

namespace marlune::core::text {

OfficeRichTextSegment::OfficeRichTextSegment(std::u16string text, double width,
                                             const OfficeRichTextStyle& style)
    : OfficeRichTextStyle(style), text_(std::move(text)), width_(width) {}

OfficeRichTextSegment OfficeRichTextSegment::WithTabLineLeader(LineLeaderPaint leader) const {
  OfficeRichTextSegment copy = *this;
  copy.tabLineLeader_ = std::move(leader);
  return copy;
}

OfficeRichTextSegment OfficeRichTextSegment::WithTextOutline(std::optional<TextOutline> outline) const {
  OfficeRichTextSegment copy = *this;
  copy.outline_ = std::move(outline);
  return copy;
}

OfficeRichTextSegment OfficeRichTextSegment::WithLayout(
    std::u16string text, double width, OfficePreparedTextShaping::Prepared preparedShaping) const {
  OfficeRichTextSegment copy = *this;
  // Replaced even by null, so a shaping of the old text cannot stay behind.
  copy.preparedShaping_ = std::move(preparedShaping);
  // Must run before text_ is overwritten, as it compares the old text with the new. The outline is
  // kept either way.
  if (copy.text_ != text) copy.tabLineLeader_.reset();
  copy.text_ = std::move(text);
  copy.width_ = width;
  return copy;
}

}  // namespace marlune::core::text
