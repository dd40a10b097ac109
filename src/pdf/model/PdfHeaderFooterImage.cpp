/*
 * Validates an image, its box and its style once at construction, then makes a new image block
 * from the stored parts on each request.
 */
#include "pdf/model/PdfHeaderFooterImage.h"

#include "core/Errors.h"
#include "pdf/model/PdfArgument.h"
#include "pdf/model/PdfImagePreparation.h"
#include "pdf/model/PdfImageValidation.h"

namespace marlune::pdf {

PdfHeaderFooterImage::PdfHeaderFooterImage(const core::images::ImageBytes& data, core::OfficeLength width,
                                           core::OfficeLength height, PdfAlign alignment,
                                           const PdfImageStylePtr& style)
    : width_(width), height_(height) {
  if (!data) PdfArgument::ThrowNull("data");
  if (data->empty()) throw core::ArgumentError("Parameter 'data' cannot be empty.", "data");
  if (!style) PdfArgument::ThrowNull("style");
  PdfArgument::PositiveLength(width, "width");
  PdfArgument::PositiveLength(height, "height");
  alignment_ = ValidateBoxAlign(alignment, "PDF header/footer image", "align");
  // The clone leaves the caller's style untouched. The alignment argument replaces the style's own
  // before the style is validated, so the check sees the value that will be used.
  style_ = style->Clone();
  style_->SetAlign(alignment_);
  PdfImageValidation::ValidateImageStyleForBox(*style_, width.ToPoints(), height.ToPoints());
  PdfPreparedImageCache cache;
  image_ = cache.Prepare(data, {});
  // Must follow Prepare, which supplies the image dimensions that this check reads.
  PdfImageValidation::ValidateImageFitDimensions(image_.Info, style_->Fit(), "style");
}

std::shared_ptr<ImageBlock> PdfHeaderFooterImage::ToImageBlock() const {
  return std::make_shared<ImageBlock>(image_, width_.ToPoints(), height_.ToPoints(), style_, std::nullopt,
                                      std::nullopt);
}

}  // namespace marlune::pdf
