#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/images/metadata/OfficeImageMetadataKinds.h"

namespace marlune::core::images {

// What metadata inspection found in a picture. The byte copies are JPEG
// only: the last EXIF and standard-XMP payloads (signatures included) and the
// ICC profile assembled from its APP2 chunks (absent when the chunks are
// absent, inconsistent or over a limit, while Icc stays among the kinds).
struct OfficeImageMetadataSnapshot {
  std::optional<std::vector<std::uint8_t>> ExifPayload;
  std::optional<std::vector<std::uint8_t>> XmpPacket;
  std::optional<std::vector<std::uint8_t>> IccProfile;
  OfficeImageMetadataKinds PresentKinds = OfficeImageMetadataKinds::None;
  std::int32_t Orientation = 1;
  std::int32_t JpegSamplePrecision = 0;
  std::int32_t JpegFrameMarker = 0;
  // Colour information a plain sRGB reading would ignore.
  bool HasColorRenderingMetadata = false;
  bool IsMultichannel = false;
  bool IsCmyk = false;
  bool HasExplicitColorRenderingMetadata = false;
  bool HasNonSrgbGammaOrChromaticities = false;
  bool IsAnimatedPng = false;
  bool HasDuplicateExif = false;
  bool HasExtendedXmp = false;
  bool HasDuplicateXmp = false;
  bool HasExifResolutionTags = false;
  bool HasPhysicalResolution = false;
  bool HasUnitlessResolution = false;
  std::optional<double> HorizontalDpi;
  std::optional<double> VerticalDpi;

  void Add(OfficeImageMetadataKinds kind) noexcept { PresentKinds |= kind; }
  bool Has(OfficeImageMetadataKinds kind) const noexcept { return HasKind(PresentKinds, kind); }
};

}  // namespace marlune::core::images
