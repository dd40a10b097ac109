/*
 * Holds the settings of text and image watermarks. Setters with a rule check the value before
 * storing it, so a refused call leaves the old setting in place, and the constructors go through
 * the same setters. Image bytes are prepared once, on construction; later changes affect only
 * size, opacity and rotation.
 */
#include "pdf/model/running/PdfWatermarks.h"

#include <cmath>

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/images/PdfImagePreparation.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {
namespace {

// Both ends are allowed: 0 and 1 pass, while 1.01 and NaN do not.
bool IsOpacity(double value) noexcept {
  return std::isfinite(value) && value >= 0 && value <= 1;
}

}  // namespace

PdfTextWatermark::PdfTextWatermark(std::u16string text) {
  SetText(std::move(text));
}

void PdfTextWatermark::SetText(std::u16string value) {
  if (core::text::IsBlank(value)) PdfArgument::ThrowBlank("Text");
  text_ = std::move(value);
}

void PdfTextWatermark::SetFont(PdfStandardFont value) {
  const auto face = static_cast<std::int32_t>(value);
  // Guards against integers cast to the enumeration, before the value is stored.
  if (face < 0 || face > 11)
    throw core::ArgumentOutOfRangeError(
        "Font", "PDF watermark font must be one of the supported standard PDF fonts.");
  font_ = value;
}

void PdfTextWatermark::SetFontSize(core::OfficeLength value) {
  fontSize_ = PdfArgument::PositiveLength(value, "FontSize");
}

void PdfTextWatermark::SetOpacity(double value) {
  if (!IsOpacity(value))
    throw core::ArgumentOutOfRangeError("Opacity",
                                        "PDF watermark opacity must be a finite number between 0 and 1.");
  opacity_ = value;
}

void PdfTextWatermark::SetRotationAngle(double degrees) {
  // Any finite angle is stored as given, without wrapping: 370 stays 370.
  if (!std::isfinite(degrees))
    throw core::ArgumentOutOfRangeError("RotationAngle", "PDF watermark rotation angle must be finite.");
  rotationAngle_ = degrees;
}

// Each setting is copied by hand, so a new field needs a line here; without it the copy would
// silently carry the default.
PdfTextWatermark PdfTextWatermark::Clone() const {
  PdfTextWatermark copy(text_);
  copy.SetFont(font_);
  copy.SetFontSize(fontSize_);
  copy.SetBold(bold_);
  copy.SetItalic(italic_);
  copy.SetColor(color_);
  copy.SetOpacity(opacity_);
  copy.SetRotationAngle(rotationAngle_);
  return copy;
}

PdfImageWatermark::PdfImageWatermark(const core::images::ImageBytes& data, core::OfficeLength width,
                                     core::OfficeLength height) {
  if (!data) PdfArgument::ThrowNull("data");
  if (data->empty()) throw core::ArgumentError("Parameter 'data' cannot be empty.", "data");
  // The sizes are checked before the image is prepared, so a bad width or height fails without
  // that work.
  SetWidth(width);
  SetHeight(height);
  // The cache lasts only for this constructor; the watermark keeps the prepared image alone.
  PdfPreparedImageCache cache;
  image_ = cache.Prepare(data, {});
}

void PdfImageWatermark::SetWidth(core::OfficeLength value) {
  width_ = PdfArgument::PositiveLength(value, "Width");
}

void PdfImageWatermark::SetHeight(core::OfficeLength value) {
  height_ = PdfArgument::PositiveLength(value, "Height");
}

void PdfImageWatermark::SetOpacity(double value) {
  if (!IsOpacity(value))
    throw core::ArgumentOutOfRangeError(
        "Opacity", "PDF image watermark opacity must be a finite number between 0 and 1.");
  opacity_ = value;
}

void PdfImageWatermark::SetRotationAngle(double degrees) {
  if (!std::isfinite(degrees))
    throw core::ArgumentOutOfRangeError("RotationAngle",
                                        "PDF image watermark rotation angle must be finite.");
  rotationAngle_ = degrees;
}

}  // namespace marlune::pdf
