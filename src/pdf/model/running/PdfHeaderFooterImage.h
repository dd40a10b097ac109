#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/images/ImageBytes.h"
#include "core/office/OfficeLength.h"
#include "pdf/model/images/ImageBlock.h"
#include "pdf/model/images/PdfImageStyle.h"

namespace marlune::pdf {

// A picture of a simple header or footer: prepared at construction, its
// displayed size, its zone (the alignment) and a copy of its style carrying
// that alignment.
class PdfHeaderFooterImage {
 public:
  // Checked in this order: data ("data", not empty), style ("style"), width
  // and height (finite, positive), alignment ("PDF header/footer image
  // alignment must be ..." for "align"); then the style for the box and,
  // for contain and cover, the picture's pixel size.
  PdfHeaderFooterImage(const core::images::ImageBytes& data, core::OfficeLength width,
                       core::OfficeLength height, PdfAlign alignment, const PdfImageStylePtr& style);
  // From a picture admitted before, which is not admitted again; checked
  // in the same order, the data left out.
  PdfHeaderFooterImage(const PreparedImage& image, core::OfficeLength width, core::OfficeLength height,
                       PdfAlign alignment, const PdfImageStylePtr& style);

  const PreparedImage& Image() const noexcept { return image_; }
  core::OfficeLength Width() const noexcept { return width_; }
  core::OfficeLength Height() const noexcept { return height_; }
  PdfAlign Alignment() const noexcept { return alignment_; }
  const PdfImageStylePtr& Style() const noexcept { return style_; }
  core::images::OfficeImageFit Fit() const noexcept { return style_->Fit(); }
  const std::optional<std::u16string>& AltText() const noexcept { return style_->AltText(); }
  // Keeps a header picture's bottom on the header line instead of hanging
  // below it.
  bool KeepBottomOnHeaderLine = false;

  // A block over the same prepared picture, without a link.
  std::shared_ptr<ImageBlock> ToImageBlock() const;

 private:
  // The style, size and alignment checks, and the style's copy.
  void AdoptStyle(const PdfImageStylePtr& style);
  void CheckImageFit() const;

  PreparedImage image_;
  core::OfficeLength width_;
  core::OfficeLength height_;
  PdfAlign alignment_;
  PdfImageStylePtr style_;
};

}  // namespace marlune::pdf
