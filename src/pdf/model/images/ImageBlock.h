#pragma once

#include <optional>
#include <string>

#include "pdf/model/blocks/IPdfBlock.h"
#include "pdf/model/images/PdfImageStyle.h"
#include "pdf/model/images/PreparedImage.h"

namespace marlune::pdf {

// A picture in the flow: its prepared bytes, record and stream, its box in
// points, a private copy of its style (or none) and an optional link.
class ImageBlock final : public IPdfBlock {
 public:
  static constexpr PdfBlockKind kKind = PdfBlockKind::Image;

  // Checked in this order: data ("data", not empty), width and height
  // (finite, positive), the link URI, link contents only with a link URI
  // ("Image link contents require a link URI."), link contents not blank.
  // Without contents a linked picture's contents are "Image".
  ImageBlock(PreparedImage image, double width, double height, const PdfImageStylePtr& style,
             std::optional<std::u16string> linkUri, std::optional<std::u16string> linkContents);

  const PreparedImage& Image() const noexcept { return image_; }
  const core::images::OfficeImageInfo& Info() const noexcept { return image_.Info; }
  double Width() const noexcept { return width_; }
  double Height() const noexcept { return height_; }
  const PdfImageStylePtr& Style() const noexcept { return style_; }
  const std::optional<std::u16string>& LinkUri() const noexcept { return linkUri_; }
  const std::optional<std::u16string>& LinkContents() const noexcept { return linkContents_; }

 private:
  PreparedImage image_;
  double width_;
  double height_;
  PdfImageStylePtr style_;
  std::optional<std::u16string> linkUri_;
  std::optional<std::u16string> linkContents_;
};

}  // namespace marlune::pdf
