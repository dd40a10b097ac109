/*
 * Translates a Word picture's crop, rotation, flips and alternative text into a PDF image style
 * made anew on each call. The crop is rounded before it is validated, so the check sees the very
 * values the style will hold. A crop that fails is dropped whole, while the other properties still
 * apply.
 */
#include "convert/pictures/NativeImageStyle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "convert/NativeExportWarnings.h"
#include "core/math/Rounding.h"
#include "core/text/WhiteSpace.h"
#include "word/drawings/WordImage.h"

namespace marlune::convert {
namespace {

// The ratio in hundred-thousandths, rounded half away from zero and held as
// a 32-bit integer; an absent ratio is 0.
double RoundCrop(std::optional<double> ratio) {
  // NaN would pass through the clamp, and casting it to an integer is undefined.
  if (!ratio || std::isnan(*ratio)) return 0;
  // For example 0.1234567 becomes 12345.67, then 12346, and is returned as 0.12346.
  const double scaled = core::math::RoundHalfAwayFromZero(*ratio * 100000);
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  constexpr double kMin = std::numeric_limits<std::int32_t>::min();
  // The clamp must come before the cast, which is undefined for values outside the 32-bit range.
  const auto units = static_cast<std::int32_t>(std::clamp(scaled, kMin, kMax));
  return units / 100000.0;
}

}  // namespace

pdf::PdfImageStylePtr CreateNativeImageStyle(const word::WordImage* picture, WordPdfExportOptions* options,
                                             const std::string& location) {
  auto style = std::make_shared<pdf::PdfImageStyle>();
  style->SetShrinkToFit(true);
  style->SetFit(core::images::OfficeImageFit::Stretch);
  if (picture == nullptr) return style;

  const double left = RoundCrop(picture->CropLeftRatio());
  const double top = RoundCrop(picture->CropTopRatio());
  const double right = RoundCrop(picture->CropRightRatio());
  const double bottom = RoundCrop(picture->CropBottomRatio());
  // A left and right crop of 0.5 each add up to 1 and leave no width, so they are refused; a
  // negative edge is an outset.
  const bool valid =
      left >= 0 && top >= 0 && right >= 0 && bottom >= 0 && left + right < 1 && top + bottom < 1;
  if (!valid) {
    if (options != nullptr) {
      AddNativeExportWarning(
          *options, "native-image-crop-approximated", location,
          "Image crop outsets or a collapsed source rectangle are outside the supported crop "
          "profile; the source image is fitted to its authored frame.");
    }
  } else if (left > 0 || top > 0 || right > 0 || bottom > 0) {
    style->SetSourceCrop(pdf::PdfImageSourceCrop(left, top, right, bottom));
  }
  // The sign is reversed: 90 degrees in Word are stored as -90.
  style->SetRotationAngle(-static_cast<double>(picture->Rotation().value_or(0)));
  style->SetFlipHorizontal(picture->HorizontalFlip().value_or(false));
  style->SetFlipVertical(picture->VerticalFlip().value_or(false));
  const std::optional<std::u16string> alt = picture->AltText();
  if (alt && !core::text::IsBlank(*alt)) style->SetAltText(alt);
  return style;
}

}  // namespace marlune::convert
