#include "core/images/OfficeImagePdfCompatibility.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/math/FixedDecimal.h"
#include "core/math/Rounding.h"

namespace marlune::core::images {
namespace {

// "0.########": up to eight decimals, halves away from zero.
std::string FormatScale(double value) {
  const double scaled = math::RoundHalfAwayFromZero(std::abs(value) * 1e8);
  if (!(scaled < 1.8e19)) {
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
  }
  return math::FormatFixedDecimal(value < 0, static_cast<std::uint64_t>(scaled), 8);
}

std::string LimitMessage(std::int64_t required, std::int64_t maximumPixels, std::int32_t maximumDimension,
                         double scale) {
  const std::string pixels = required == std::numeric_limits<std::int64_t>::max()
                                 ? std::string("more pixels than can be represented")
                                 : std::to_string(required) + " pixels";
  return "The requested raster export at scale " + FormatScale(scale) + " requires " + pixels +
         ", exceeding the effective limit of " + std::to_string(maximumPixels) + " pixels and " +
         std::to_string(maximumDimension) + " pixels per dimension.";
}

}  // namespace

bool OfficeImagePdfCompatibility::TryValidateTranscodeDimensions(const OfficeImageInfo& imageInfo,
                                                                 std::int64_t maximumTranscodePixels,
                                                                 std::string& message) {
  if (maximumTranscodePixels < 1)
    throw ArgumentOutOfRangeError("maximumTranscodePixels",
                                  "Specified argument was out of the range of valid values.");
  message.clear();
  const std::int64_t pixels = std::int64_t{imageInfo.Width()} * imageInfo.Height();
  if (imageInfo.Width() >= 1 && imageInfo.Height() >= 1 && pixels <= maximumTranscodePixels) return true;
  message = "Detected " + std::string(FormatName(imageInfo.Format())) + " requires raster transcoding of " +
            std::to_string(pixels) + " pixels, exceeding the configured limit of " +
            std::to_string(maximumTranscodePixels) + " pixels.";
  return false;
}

OfficeImageExportLimitException::OfficeImageExportLimitException(std::int64_t requiredPixels,
                                                                 std::int64_t maximumPixels,
                                                                 std::int32_t maximumDimension,
                                                                 double requestedScale)
    : InvalidOperationError(LimitMessage(requiredPixels, maximumPixels, maximumDimension, requestedScale)),
      requestedScale_(requestedScale),
      requiredPixels_(requiredPixels),
      maximumPixels_(maximumPixels),
      maximumDimension_(maximumDimension) {}

}  // namespace marlune::core::images
