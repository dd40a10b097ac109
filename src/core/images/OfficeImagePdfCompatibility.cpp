/*
 * Answers whether a picture's pixel count fits a limit the caller sets for transcoding, and words
 * the refusal when it does not.
 */
#include "core/images/OfficeImagePdfCompatibility.h"

#include "core/Errors.h"

namespace marlune::core::images {

bool OfficeImagePdfCompatibility::TryValidateTranscodeDimensions(const OfficeImageInfo& imageInfo,
                                                                 std::int64_t maximumTranscodePixels,
                                                                 std::string& message) {
  if (maximumTranscodePixels < 1)
    throw ArgumentOutOfRangeError("maximumTranscodePixels",
                                  "Specified argument was out of the range of valid values.");
  // Cleared before the test, so a caller that reuses one string finds no text of an earlier
  // refusal beside a true answer.
  message.clear();
  // Widening the first factor makes the product 64-bit: 50,000 x 50,000 is 2,500,000,000, which a
  // 32-bit integer cannot hold.
  const std::int64_t pixels = std::int64_t{imageInfo.Width()} * imageInfo.Height();
  if (imageInfo.Width() >= 1 && imageInfo.Height() >= 1 && pixels <= maximumTranscodePixels) return true;
  message = "Detected " + std::string(FormatName(imageInfo.Format())) + " requires raster transcoding of " +
            std::to_string(pixels) + " pixels, exceeding the configured limit of " +
            std::to_string(maximumTranscodePixels) + " pixels.";
  return false;
}

}  // namespace marlune::core::images
