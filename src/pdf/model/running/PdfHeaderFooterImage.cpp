/*
 * Prepares a picture with its size, zone and style so that a finished object has passed all its
 * checks. Both constructors run AdoptStyle and then CheckImageFit, which needs the picture as well
 * as the adopted style; they differ only in where the prepared picture comes from.
 */
#include "pdf/model/running/PdfHeaderFooterImage.h"

#include "core/Errors.h"
#include "pdf/model/images/PdfImagePreparation.h"
#include "pdf/model/images/PdfImageValidation.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

PdfHeaderFooterImage::PdfHeaderFooterImage(const core::images::ImageBytes& data, core::OfficeLength width,
                                           core::OfficeLength height, PdfAlign alignment,
                                           const PdfImageStylePtr& style)
    : width_(width), height_(height), alignment_(alignment) {
  if (!data) PdfArgument::ThrowNull("data");
  if (data->empty()) throw core::ArgumentError("Parameter 'data' cannot be empty.", "data");
  // Runs before the picture is prepared, so a bad style, size or alignment fails without that
  // work.
  AdoptStyle(style);
  // This cache lasts only for the constructor, so separate objects share no preparation through
  // it.
  PdfPreparedImageCache cache;
  image_ = cache.Prepare(data, {});
  CheckImageFit();
}

PdfHeaderFooterImage::PdfHeaderFooterImage(const PreparedImage& image, core::OfficeLength width,
                                           core::OfficeLength height, PdfAlign alignment,
                                           const PdfImageStylePtr& style)
    : image_(image), width_(width), height_(height), alignment_(alignment) {
  AdoptStyle(style);
  CheckImageFit();
}

void PdfHeaderFooterImage::AdoptStyle(const PdfImageStylePtr& style) {
  if (!style) PdfArgument::ThrowNull("style");
  PdfArgument::PositiveLength(width_, "width");
  PdfArgument::PositiveLength(height_, "height");
  alignment_ = ValidateBoxAlign(alignment_, "PDF header/footer image", "align");
  // The clone lets the zone alignment replace the style's own without changing the caller's style.
  // It is validated only after that change, against the box in points.
  style_ = style->Clone();
  style_->SetAlign(alignment_);
  PdfImageValidation::ValidateImageStyleForBox(*style_, width_.ToPoints(), height_.ToPoints());
}

void PdfHeaderFooterImage::CheckImageFit() const {
  PdfImageValidation::ValidateImageFitDimensions(image_.Info, style_->Fit(), "style");
}

std::shared_ptr<ImageBlock> PdfHeaderFooterImage::ToImageBlock() const {
  return std::make_shared<ImageBlock>(image_, width_.ToPoints(), height_.ToPoints(), style_, std::nullopt,
                                      std::nullopt);
}

}  // namespace marlune::pdf
