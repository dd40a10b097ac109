#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/images/ImageBytes.h"
#include "pdf/model/images/ImageBlock.h"
#include "pdf/model/images/PdfImageStyle.h"
#include "pdf/model/images/PreparedImage.h"
#include "pdf/model/text/PdfInlineElement.h"

namespace marlune::pdf {

// What the creator of an inline picture may switch on.
struct PdfInlineImageSwitches {
  // The picture may be wider than its line and stand taller than the frame
  // of an exact line box (pictures of body paragraphs).
  bool AllowFrameOverflow = false;
  // The picture is cut at the top of an exact line box (table cells, on request).
  bool ClipsToExactLineHeight = false;
};

// A picture standing in a line like a large character: its image block
// (the prepared picture, a private copy of the style and the link), the
// style's fit, and two switches its creator may set. The alternative text
// comes from the style.
class PdfInlineImage final : public PdfInlineElement {
 public:
  using Switches = PdfInlineImageSwitches;

  // From bytes, prepared keeping SVG data. Width and height are checked
  // first, then a null style ("style"), the style against the box and the
  // fit against the picture. With a link the alternative text is the
  // link's contents.
  PdfInlineImage(const core::images::ImageBytes& imageBytes, core::OfficeLength width,
                 core::OfficeLength height, const PdfImageStylePtr& style, core::OfficeLength baselineOffset,
                 std::optional<std::u16string> linkUri, Switches switches = {});
  // From a picture admitted before, so a normalised picture keeps its
  // orientation and is not admitted again.
  PdfInlineImage(const PreparedImage& image, core::OfficeLength width, core::OfficeLength height,
                 const PdfImageStylePtr& style, core::OfficeLength baselineOffset,
                 std::optional<std::u16string> linkUri, Switches switches = {});
  // The copy laid out a quarter turn: width and height exchanged, the
  // rotation recorded, everything else kept.
  PdfInlineImage(const PdfInlineImage& image, std::int32_t projectedRotation);

  const std::shared_ptr<const ImageBlock>& Image() const noexcept { return image_; }
  std::int32_t ProjectedRotation() const noexcept { return projectedRotation_; }
  core::images::OfficeImageFit Fit() const noexcept { return fit_; }
  bool AllowFrameOverflow() const noexcept { return switches_.AllowFrameOverflow; }
  bool ClipsToExactLineHeight() const noexcept { return switches_.ClipsToExactLineHeight; }

 private:
  std::shared_ptr<const ImageBlock> image_;
  std::int32_t projectedRotation_ = 0;
  core::images::OfficeImageFit fit_ = core::images::OfficeImageFit::Stretch;
  Switches switches_;
};

}  // namespace marlune::pdf
