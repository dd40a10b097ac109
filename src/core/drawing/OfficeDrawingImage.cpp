/*
 * Checks and stores an encoded picture with its placement, opacity and content type. Clones go
 * through the same constructor and share the byte array, so copying a scene does not duplicate
 * picture data.
 */
#include "core/drawing/OfficeDrawingImage.h"

#include <cmath>

#include "core/Errors.h"
#include "core/images/OfficeImageInfo.h"

namespace marlune::core::drawing {

OfficeDrawingImage::OfficeDrawingImage(Bytes bytes, std::string_view contentType,
                                       const images::OfficeImageProjection& projection,
                                       std::optional<std::u16string> altText, double opacity,
                                       bool interpolate)
    : OfficeDrawingElement(OfficeDrawingElementKind::Image),
      bytes_(std::move(bytes)),
      projection_(projection),
      altText_(std::move(altText)),
      opacity_(opacity),
      interpolate_(interpolate) {
  // Tests the member because the parameter has been moved from; null comes first since the next
  // check dereferences it.
  if (bytes_ == nullptr) throw ArgumentNullError("bytes");
  if (bytes_->empty()) throw ArgumentError("Image bytes cannot be empty.", "bytes");
  // NaN needs the isfinite test, as both comparisons are false for it.
  if (!std::isfinite(opacity) || opacity < 0 || opacity > 1) {
    throw ArgumentOutOfRangeError("opacity", "Image opacity must be between 0 and 1.");
  }
  // A type the image lookup does not accept falls back to general MIME normalisation instead of
  // failing.
  if (!images::OfficeImageInfo::TryNormalizeImageContentType(contentType, contentType_)) {
    contentType_ = images::OfficeImageInfo::NormalizeMimeType(contentType);
  }
}

std::shared_ptr<OfficeDrawingElement> OfficeDrawingImage::CloneElement() const {
  return std::make_shared<OfficeDrawingImage>(bytes_, contentType_, projection_, altText_, opacity_,
                                              interpolate_);
}

}  // namespace marlune::core::drawing
