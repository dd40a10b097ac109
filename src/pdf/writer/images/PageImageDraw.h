#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/office/OfficeTransform.h"
#include "pdf/writer/images/PageImage.h"

namespace marlune::pdf::PdfWriter {

// The operators that draw a placed picture: an optional page clip, a
// marked-content wrapper (/Figure with its alternative text, or a layout
// artifact), the transform of the unit square onto the placed rectangle, the
// crop window, the EXIF orientation and the XObject's Do.
void AppendPageImageDraw(std::string& content, const PageImage& image);

// The orientation as a matrix over the unit square (identity for 1 and any
// value outside 2 to 8).
core::OfficeTransform GetImageOrientationTransform(std::int32_t orientation);

// The placeholder a layout writes where a picture is drawn later: "\n%VTLX_INLINE_IMAGE_",
// a counter of at least six digits and "\n". One counter serves a whole
// document write, so tokens are unique across its pages and passes.
class InlineImageDrawTokens {
 public:
  std::string Allocate();
  // How many tokens were handed out; what is undone with the pictures it
  // placed (a capture set aside) winds the count back.
  std::int64_t Count() const noexcept { return counter_; }
  void Rewind(std::int64_t count) noexcept { counter_ = count; }

 private:
  std::int64_t counter_ = 0;
};

// Every placeholder of a known image replaced by its draw (after the line
// feed that starts it); unknown ones stay as the comment lines they are.
// The first image with a token wins. The result is built once.
std::string ReplaceInlineImageDrawTokens(const std::string& content, const std::vector<PageImage>& images);

}  // namespace marlune::pdf::PdfWriter
