#pragma once

#include <cstdint>
#include <optional>

#include "core/images/ImageBytes.h"
#include "core/images/metadata/OfficeImageMetadataKinds.h"

namespace marlune::core::images::JpegXrContainer {

// What the container of a JPEG XR file ("II", BC, a version byte and its
// first directory) tells without decoding: the picture's size as displayed
// (a transformation of 4 or more turns it a quarter, exchanging the sides
// and the resolutions), its resolutions, the kind of its pixel format and
// the metadata it carries.
struct Info {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t Transformation = 0;
  std::optional<double> HorizontalDpi;
  std::optional<double> VerticalDpi;
  bool IsCmyk = false;
  bool IsMultichannel = false;
  OfficeImageMetadataKinds Kinds = OfficeImageMetadataKinds::None;
  // The embedded ICC profile's position; size 0 without one.
  std::int64_t IccOffset = 0;
  std::int64_t IccSize = 0;
};

// None for anything but a container whose directory, size, known pixel
// format and image data are all present and inside the data.
std::optional<Info> Read(ByteSpan bytes);

}  // namespace marlune::core::images::JpegXrContainer
