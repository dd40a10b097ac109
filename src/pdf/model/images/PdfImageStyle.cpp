/*
 * Holds the checks behind a picture's style and its source crop. Each checking setter tests the
 * value before storing it, so a rejected value throws and leaves the old one in place. Clone
 * copies a style by passing its fields through the same setters.
 */
#include "pdf/model/images/PdfImageStyle.h"

#include <cmath>

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

void PdfImageSourceCrop::Set(double left, double top, double right, double bottom) {
  crop_ = core::images::OfficeImageSourceCrop::FromStrictFractions(left, top, right, bottom);
}

core::images::OfficeImageSourceCrop PdfImageSourceCrop::ToOfficeImageSourceCrop() const {
  using core::images::OfficeImageSourceCrop;
  // Each edge is checked again on the way out, under its own name, so an error tells which
  // fraction is wrong.
  return {OfficeImageSourceCrop::ValidateFraction("left", crop_.Left),
          OfficeImageSourceCrop::ValidateFraction("top", crop_.Top),
          OfficeImageSourceCrop::ValidateFraction("right", crop_.Right),
          OfficeImageSourceCrop::ValidateFraction("bottom", crop_.Bottom)};
}

void PdfImageStyle::SetAlign(PdfAlign value) {
  align_ = ValidateBoxAlign(value, "Image", "Align");
}

void PdfImageStyle::SetFit(core::images::OfficeImageFit value) {
  fit_ = core::images::OfficeImagePlacement::EnsureValidFit(value, "Fit");
}

void PdfImageStyle::SetSpacingBefore(core::OfficeLength value) {
  // Tested in points: 0 is accepted, while a negative or non-finite length throws.
  if (!PdfArgument::IsNonNegativeFinite(value.ToPoints()))
    throw core::ArgumentError("Image spacing before must be a non-negative finite value.", "SpacingBefore");
  spacingBefore_ = value;
}

void PdfImageStyle::SetSpacingAfter(core::OfficeLength value) {
  if (!PdfArgument::IsNonNegativeFinite(value.ToPoints()))
    throw core::ArgumentError("Image spacing after must be a non-negative finite value.", "SpacingAfter");
  spacingAfter_ = value;
}

void PdfImageStyle::SetRotationAngle(double degrees) {
  // Any finite angle is stored as given, without reduction to one turn, so 450 stays 450.
  if (!std::isfinite(degrees))
    throw core::ArgumentOutOfRangeError("RotationAngle", "PDF image rotation angle must be finite.");
  rotationAngle_ = degrees;
}

void PdfImageStyle::SetAltText(std::optional<std::u16string> value) {
  // No value is allowed and clears the text; a text that is present but blank is an error.
  if (value && core::text::IsBlank(*value)) PdfArgument::ThrowBlank("AltText");
  altText_ = std::move(value);
}

// Fields are copied one by one, so a field added to the class must be added here too, or clones
// silently fall back to its default.
std::shared_ptr<PdfImageStyle> PdfImageStyle::Clone() const {
  auto copy = std::make_shared<PdfImageStyle>();
  copy->SetAlign(align_);
  copy->SetFit(fit_);
  copy->SetClipPath(clipPath_);
  // A crop is optional and stays unset in the copy when it is unset here. Otherwise the copy gets
  // a new crop built from the checked fractions.
  if (sourceCrop_) {
    const core::images::OfficeImageSourceCrop crop = sourceCrop_->ToOfficeImageSourceCrop();
    copy->SetSourceCrop(PdfImageSourceCrop(crop.Left, crop.Top, crop.Right, crop.Bottom));
  }
  copy->SetSpacingBefore(spacingBefore_);
  copy->SetSpacingAfter(spacingAfter_);
  copy->SetKeepWithNext(keepWithNext_);
  copy->SetShrinkToFit(shrinkToFit_);
  copy->SetRotationAngle(rotationAngle_);
  copy->SetFlipHorizontal(flipHorizontal_);
  copy->SetFlipVertical(flipVertical_);
  copy->SetAltText(altText_);
  return copy;
}

}  // namespace marlune::pdf
