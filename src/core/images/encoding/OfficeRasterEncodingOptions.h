#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/images/OfficeImageResolution.h"
#include "core/images/export/OfficeImageExportFormat.h"

namespace marlune::core::images {

// The resolution an encoder records, and whether it records one at all.
struct OfficeRasterEncoderDensity {
  double HorizontalDpi = 96;
  double VerticalDpi = 96;
  bool WriteResolution = true;
};

struct OfficePngEncodeOptions : OfficeRasterEncoderDensity {
  // 1 is the fastest deflate level, 9 the smallest output.
  std::int32_t EncodingEffort = 1;
};

struct OfficeJpegEncodeOptions : OfficeRasterEncoderDensity {
  std::int32_t Quality = 85;
  // Metadata written as APP1 (EXIF, XMP) and APP2 (ICC) segments; the EXIF
  // orientation is written as 1, since the pixels are in display order.
  std::optional<std::vector<std::uint8_t>> Exif;
  std::optional<std::vector<std::uint8_t>> Xmp;
  std::optional<std::vector<std::uint8_t>> IccProfile;
};

struct OfficeTiffEncodeOptions : OfficeRasterEncoderDensity {
  // A TIFF compression tag value: 1 none, 5 LZW, 8 deflate, 32773 PackBits.
  std::int32_t Compression = 32773;
  // Recorded with its own unit (none, inch or centimetre) instead of the dpi.
  std::optional<OfficeImageResolution> Resolution;
};

struct OfficeWebpEncodeOptions : OfficeRasterEncoderDensity {
  std::int32_t Quality = 85;
};

// The output resolution of an encode and one settings object per encoder.
// Settings are shared by reference; Clone copies them.
class OfficeRasterEncodingOptions {
 public:
  double HorizontalDpi = 96;
  double VerticalDpi = 96;
  // An override with its unit (0 unitless, 1 inch, 2 centimetre, 3 metre).
  std::optional<OfficeImageResolution> Resolution;
  std::shared_ptr<OfficePngEncodeOptions> Png = std::make_shared<OfficePngEncodeOptions>();
  std::shared_ptr<OfficeJpegEncodeOptions> Jpeg = std::make_shared<OfficeJpegEncodeOptions>();
  std::shared_ptr<OfficeTiffEncodeOptions> Tiff = std::make_shared<OfficeTiffEncodeOptions>();
  std::shared_ptr<OfficeWebpEncodeOptions> Webp = std::make_shared<OfficeWebpEncodeOptions>();
  bool WriteResolution = true;

  // A deep copy; a missing settings object is an InvalidOperationError
  // ("PNG encoding options cannot be null.", then JPEG, TIFF, WebP).
  OfficeRasterEncodingOptions Clone() const;

  // A copy resolved for one raster format at a scale: the recorded
  // resolution (the override, else the encoder's own, else 96 for BMP, PBM,
  // TGA and icons) multiplied by the scale, and the encoder's switch ANDed
  // with WriteResolution. A unitless override needs TIFF output or
  // WriteResolution off (ArgumentError "Resolution").
  OfficeRasterEncodingOptions Resolve(OfficeImageExportFormat format, double scaleRatio) const;
};

}  // namespace marlune::core::images
