#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/images/ImageBytes.h"
#include "core/office/OfficeLength.h"
#include "pdf/model/images/ImageBlock.h"
#include "pdf/model/images/PdfImageStyle.h"

namespace marlune::pdf {

// A picture inside a table cell: prepared at construction, its box, a copy
// of its style (or none) and an optional link ("Table cell image" is the
// default link contents).
class PdfTableCellImage {
 public:
  PdfTableCellImage(const core::images::ImageBytes& data, core::OfficeLength width, core::OfficeLength height,
                    const PdfImageStylePtr& style, std::optional<std::u16string> linkUri,
                    std::optional<std::u16string> linkContents);
  // From a picture admitted before, so a normalised picture keeps its
  // orientation and is not admitted again.
  PdfTableCellImage(const PreparedImage& image, core::OfficeLength width, core::OfficeLength height,
                    const PdfImageStylePtr& style, std::optional<std::u16string> linkUri,
                    std::optional<std::u16string> linkContents);

  const PreparedImage& Image() const noexcept { return image_; }
  core::OfficeLength Width() const noexcept { return width_; }
  core::OfficeLength Height() const noexcept { return height_; }
  const PdfImageStylePtr& Style() const noexcept { return style_; }
  const std::optional<std::u16string>& LinkUri() const noexcept { return linkUri_; }
  const std::optional<std::u16string>& LinkContents() const noexcept { return linkContents_; }

  // A block of the stored box with a copy of the style, or a new style that
  // only sets the alignment.
  std::shared_ptr<ImageBlock> ToImageBlock(PdfAlign alignment) const;

 private:
  PreparedImage image_;
  core::OfficeLength width_;
  core::OfficeLength height_;
  PdfImageStylePtr style_;
  std::optional<std::u16string> linkUri_;
  std::optional<std::u16string> linkContents_;
};

}  // namespace marlune::pdf
