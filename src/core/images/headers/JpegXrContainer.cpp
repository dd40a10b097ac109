/*
 * Reads the one directory of a little-endian JPEG XR container and fills an Info from its entries.
 * Scalar and Resolution decode values stored inside an entry, while the pixel format and the ICC
 * profile are reached through an offset. Required values are gathered in locals and judged after
 * the loop, so the entries may come in any order. The quarter turn is applied last, once both
 * sides and both resolutions are known.
 */
#include "core/images/headers/JpegXrContainer.h"

#include <cstring>
#include <utility>

#include "core/images/headers/ImageByteReader.h"

namespace marlune::core::images::JpegXrContainer {
namespace {

using namespace ImageByteReader;

constexpr std::uint32_t kPixelFormat = 0xBC01, kTransformation = 0xBC02, kWidth = 0xBC80, kHeight = 0xBC81,
                        kWidthResolution = 0xBC82, kHeightResolution = 0xBC83, kImageOffset = 0xBCC0,
                        kImageByteCount = 0xBCC1, kIccProfile = 0x8773, kXmp = 0x02BC, kExif = 0x8769;

// Every pixel format identifier shares these first 15 bytes (as stored);
// the last byte tells the format.
constexpr std::uint8_t kPixelFormatPrefix[] = {0x24, 0xC3, 0xDD, 0x6F, 0x03, 0x4E, 0xFE, 0x4B,
                                               0xB1, 0x85, 0x3D, 0x77, 0x76, 0x8D, 0xC9};

// Takes the last byte of the identifier, which has a meaning only after the shared prefix has
// matched.
bool IsCmykFormat(std::uint8_t code) noexcept {
  return code == 0x1C || code == 0x1F || code == 0x2C || code == 0x2D || code == 0x43 ||
         (code >= 0x54 && code <= 0x56);
}

// Three to eight channels, with or without alpha.
bool IsChannelFormat(std::uint8_t code) noexcept {
  return (code >= 0x20 && code <= 0x2B) || (code >= 0x2E && code <= 0x39);
}

// A SHORT or LONG of count 1.
std::optional<std::uint32_t> Scalar(ByteSpan bytes, std::int64_t entry) {
  // An entry is 12 bytes: tag at 0, type at 2, count at 4 and the value, or its offset, at 8.
  if (U32LE(bytes, entry + 4) != 1) return std::nullopt;
  const std::uint32_t type = U16LE(bytes, entry + 2);
  // A SHORT fills just the first two of the four value bytes.
  if (type == 3) return U16LE(bytes, entry + 8);
  if (type == 4) return U32LE(bytes, entry + 8);
  return std::nullopt;
}

// A FLOAT of count 1 that is a usable resolution.
std::optional<double> Resolution(ByteSpan bytes, std::int64_t entry) {
  if (U16LE(bytes, entry + 2) != 11 || U32LE(bytes, entry + 4) != 1) return std::nullopt;
  const std::uint32_t bits = U32LE(bytes, entry + 8);
  float value = 0;
  // Copies the bit pattern, since a numeric conversion would change the value: 0x42C00000 becomes
  // 96.
  std::memcpy(&value, &bits, 4);
  // Written as a negation so that NaN is refused too.
  if (!(value > 0) || value > 1e7f) return std::nullopt;
  return value;
}

}  // namespace

std::optional<Info> Read(ByteSpan bytes) {
  if (bytes.size() < 8 || bytes[0] != 'I' || bytes[1] != 'I' || bytes[2] != 0xBC || bytes[3] > 1)
    return std::nullopt;
  // Kept in 64 bits so that the sums of offsets and sizes below can't overflow.
  const std::int64_t directory = U32LE(bytes, 4);
  const std::int64_t count = U16LE(bytes, directory);
  // The first 8 bytes are the header, so no directory can start there. Three entries need 36 bytes
  // after the two-byte count.
  if (directory < 8 || count == 0 || !Fits(bytes, directory + 2, count * 12)) return std::nullopt;
  Info info;
  std::int64_t width = 0, height = 0, imageOffset = 0, imageBytes = 0;
  bool format = false;
  for (std::int64_t i = 0; i < count; ++i) {
    const std::int64_t entry = directory + 2 + 12 * i;
    const std::int64_t length = U32LE(bytes, entry + 4);
    const std::int64_t offset = U32LE(bytes, entry + 8);
    switch (U16LE(bytes, entry)) {
      case kPixelFormat:
        if (length != 16 || !Fits(bytes, offset, 16) ||
            std::memcmp(bytes.data() + offset, kPixelFormatPrefix, sizeof kPixelFormatPrefix) != 0)
          return std::nullopt;
        info.IsCmyk = IsCmykFormat(bytes[static_cast<std::size_t>(offset + 15)]);
        info.IsMultichannel = IsChannelFormat(bytes[static_cast<std::size_t>(offset + 15)]);
        format = true;
        break;
      case kTransformation: {
        const std::optional<std::uint32_t> code = Scalar(bytes, entry);
        // Unlike an unreadable resolution, an unreadable or unknown transformation refuses the
        // file, because the displayed size depends on it.
        if (!code || *code > 7) return std::nullopt;
        info.Transformation = static_cast<std::int32_t>(*code);
        break;
      }
      case kWidth:
        // An unreadable value becomes 0, which the check after the loop refuses.
        width = Scalar(bytes, entry).value_or(0);
        break;
      case kHeight:
        height = Scalar(bytes, entry).value_or(0);
        break;
      case kWidthResolution:
        // Stays empty when unusable; a resolution is optional.
        info.HorizontalDpi = Resolution(bytes, entry);
        break;
      case kHeightResolution:
        info.VerticalDpi = Resolution(bytes, entry);
        break;
      case kImageOffset:
        imageOffset = Scalar(bytes, entry).value_or(0);
        break;
      case kImageByteCount:
        imageBytes = Scalar(bytes, entry).value_or(0);
        break;
      case kIccProfile:
        // The position is stored only for a profile that lies inside the data, so a size above 0
        // can be used as a range of these bytes.
        if (length > 0 && Fits(bytes, offset, length)) {
          info.IccOffset = offset;
          info.IccSize = length;
        }
        info.Kinds |= OfficeImageMetadataKinds::Icc;
        break;
      case kXmp:
        info.Kinds |= OfficeImageMetadataKinds::Xmp;
        break;
      case kExif:
        info.Kinds |= OfficeImageMetadataKinds::Exif;
        break;
      default:
        break;
    }
  }
  // A missing entry has left its variable at 0 or false and fails here. The upper limits protect
  // the narrowing to 32 bits below.
  if (!format || width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX || imageOffset < 8 ||
      imageBytes <= 0 || !Fits(bytes, imageOffset, imageBytes))
    return std::nullopt;
  if (info.HorizontalDpi || info.VerticalDpi) info.Kinds |= OfficeImageMetadataKinds::Resolution;
  // With transformation 5, a stored 800 by 600 is reported as 600 by 800.
  const bool turned = info.Transformation >= 4;
  info.Width = static_cast<std::int32_t>(turned ? height : width);
  info.Height = static_cast<std::int32_t>(turned ? width : height);
  if (turned) std::swap(info.HorizontalDpi, info.VerticalDpi);
  return info;
}

}  // namespace marlune::core::images::JpegXrContainer
