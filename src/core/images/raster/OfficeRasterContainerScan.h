#pragma once

#include <optional>

#include "core/images/ImageBytes.h"
#include "core/images/OfficeImageReader.h"
#include "core/images/raster/OfficeRasterContainerInfo.h"
#include "core/images/raster/OfficeRasterDecodeOptions.h"
#include "core/images/raster/OfficeRasterImage.h"

namespace marlune::core::images {

// What inspection learnt of a raster container before decoding: its
// description, the identified format, the PNG frame count identification
// reported, and, for formats that can only be described by decoding, the
// decoded picture for the caller to use instead of decoding again.
struct OfficeRasterInspection {
  OfficeRasterContainerInfo Container;
  PngFrameInfo PngFrames;
  std::optional<OfficeRasterImage> Decoded;
};

// Describes canvas and frames of an encoded raster picture and refuses a
// hostile container before any pixel work: encoded size, pixels of all
// frames, frame count and a 256 MiB working-set estimate.
namespace OfficeRasterContainerInspector {

inline constexpr std::int32_t kMaximumFrames = 65'535;

// False for anything malformed or over the limits (format still reports
// what identification found). validatePayload also decodes or validates
// the pixel data of JPEG, PNG and TIFF pictures. Options are validated.
bool TryInspectCore(ByteSpan data, const OfficeRasterDecodeOptions* options, bool validatePayload,
                    OfficeImageFormat& format, OfficeRasterInspection& inspection);

// Budget + data + 128 bytes per frame + 64 KiB within 256 MiB.
bool IsInspectionWorkingSetWithinLimit(std::int64_t frames, std::int64_t budget,
                                       std::int64_t dataLength) noexcept;

}  // namespace OfficeRasterContainerInspector
}  // namespace marlune::core::images
