/*
 * Builds the texts of the two limit exceptions and keeps the numbers behind them, so a caller can
 * read the figures without parsing the message. The planner raises the first for a single picture;
 * the encoding budget raises the second for a running total. Both pass their text to the
 * InvalidOperationError base, which is constructed before the members.
 */
#include "core/images/export/OfficeImageExportErrors.h"

#include <limits>

#include "core/images/export/ExportNumberText.h"

namespace marlune::core::images {
namespace {

std::string LimitMessage(std::int64_t required, std::int64_t maximumPixels, std::int32_t maximumDimension,
                         double scale,
                         const std::optional<OfficeImageExportLimitException::Density>& density) {
  // The largest 64-bit value is a marker, not a count: CalculateRequestedPixels returns it when a
  // size cannot be held, so it must not be printed as a number.
  const std::string pixels = required == std::numeric_limits<std::int64_t>::max()
                                 ? std::string("more pixels than can be represented")
                                 : std::to_string(required) + " pixels";
  std::string message = "The requested raster export at scale " + FormatExportNumber(scale) + " requires " +
                        pixels + ", exceeding the effective limit of " + std::to_string(maximumPixels) +
                        " pixels and " + std::to_string(maximumDimension) + " pixels per dimension.";
  if (density) {
    message += " Reducing the image to those limits would require " +
               std::string(FormatName(density->Format)) + " density metadata of " +
               FormatExportNumber(density->RequiredHorizontalDpi) + "x" +
               FormatExportNumber(density->RequiredVerticalDpi) +
               " DPI, below the encoder's minimum representable " + FormatExportNumber(density->MinimumDpi) +
               " DPI.";
  }
  return message;
}

}  // namespace

OfficeImageExportLimitException::OfficeImageExportLimitException(std::int64_t requiredPixels,
                                                                 std::int64_t maximumPixels,
                                                                 std::int32_t maximumDimension,
                                                                 double requestedScale,
                                                                 std::optional<Density> density)
    : InvalidOperationError(
          LimitMessage(requiredPixels, maximumPixels, maximumDimension, requestedScale, density)),
      requestedScale_(requestedScale),
      requiredPixels_(requiredPixels),
      maximumPixels_(maximumPixels),
      maximumDimension_(maximumDimension),
      density_(density) {}

// The base text reads limitName before the member takes it over by move. From the encoding budget,
// requested is the total the batch would have reached, not the size of one request: 60 bytes
// reserved plus 60 more against a maximum of 100 reads "120 requested, 100 allowed".
OfficeImageExportBatchLimitException::OfficeImageExportBatchLimitException(std::string limitName,
                                                                           std::int64_t allowed,
                                                                           std::int64_t requested)
    : InvalidOperationError("Image export batch exceeded " + limitName + ": " + std::to_string(requested) +
                            " requested, " + std::to_string(allowed) + " allowed."),
      limitName_(std::move(limitName)),
      requested_(requested),
      allowed_(allowed) {}

}  // namespace marlune::core::images
