#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/images/OfficeImageFormat.h"

namespace marlune::core::images {

// What identification learnt of a picture: format, pixel size, resolution,
// aspect ratio. A resolution that is not above 0 (or not a number) is 96
// dots per inch; an aspect ratio counts only when finite and positive, and
// without one it is width / height when both are positive. The three
// reader-specific properties are set by their readers after construction.
class OfficeImageInfo {
 public:
  // The record of a reader that failed: Unknown, 0 by 0, 96 by 96 dpi.
  OfficeImageInfo();
  OfficeImageInfo(OfficeImageFormat format, std::int32_t width, std::int32_t height, double horizontalDpi,
                  double verticalDpi, std::optional<double> aspectRatio = std::nullopt);

  OfficeImageFormat Format() const noexcept { return format_; }
  std::int32_t Width() const noexcept { return width_; }
  std::int32_t Height() const noexcept { return height_; }
  double HorizontalDpi() const noexcept { return horizontalDpi_; }
  double VerticalDpi() const noexcept { return verticalDpi_; }
  std::optional<double> AspectRatio() const noexcept { return aspectRatio_; }
  std::string_view MimeType() const noexcept { return GetMimeType(format_); }

  bool HasViewBox() const noexcept { return hasViewBox_; }
  std::optional<std::int32_t> JpegComponentCount() const noexcept { return jpegComponentCount_; }
  std::optional<std::int32_t> TiffPhotometricInterpretation() const noexcept {
    return tiffPhotometricInterpretation_;
  }
  void SetHasViewBox(bool value) noexcept { hasViewBox_ = value; }
  void SetJpegComponentCount(std::optional<std::int32_t> value) noexcept { jpegComponentCount_ = value; }
  void SetTiffPhotometricInterpretation(std::optional<std::int32_t> value) noexcept {
    tiffPhotometricInterpretation_ = value;
  }

  // A copy with width and height exchanged, and the two resolutions.
  OfficeImageInfo Transposed() const;

  // Equal by value; the constructor keeps NaN out of every member.
  friend bool operator==(const OfficeImageInfo&, const OfficeImageInfo&) = default;

  // The canonical MIME type; "application/octet-stream" for Unknown and any
  // value outside the enumeration.
  static std::string_view GetMimeType(OfficeImageFormat format) noexcept;
  // Empty for blank text; else the text before the first ";", trimmed and
  // lower-cased (ASCII rules).
  static std::string NormalizeMimeType(std::string_view text);
  // The format whose canonical or further MIME type is the normalised text.
  static OfficeImageFormat FromMimeType(std::string_view text);
  // An "image/..." type of at least 6 characters, canonical when known;
  // false with an empty type otherwise.
  static bool TryNormalizeImageContentType(std::string_view text, std::string& contentType);

 private:
  OfficeImageFormat format_ = OfficeImageFormat::Unknown;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  double horizontalDpi_ = 96;
  double verticalDpi_ = 96;
  std::optional<double> aspectRatio_;
  bool hasViewBox_ = false;
  std::optional<std::int32_t> jpegComponentCount_;
  std::optional<std::int32_t> tiffPhotometricInterpretation_;
};

}  // namespace marlune::core::images
