/*
 * Walks a JPEG's marker segments until a frame header supplies the picture's size, collecting the
 * resolution from a JFIF segment on the way. Both payload tests check the declared size exactly,
 * so the fields read after them lie inside the payload. The resolution stays at 96 when no usable
 * density comes before the frame header.
 */
#include "core/images/OfficeImageReader.h"
#include "core/images/headers/ImageByteReader.h"
#include "core/images/headers/JpegSegments.h"

namespace marlune::core::images::OfficeImageReader {

// Six fixed bytes and three per component: three components need a payload of exactly 15 bytes.
bool PassesJpegFrameHeaderTest(ByteSpan payload) noexcept {
  if (payload.size() <= 8) return false;
  const std::size_t components = payload[5];
  return components != 0 && payload.size() == 6 + 3 * components && payload[0] != 0;
}

bool PassesJfifSegmentTest(ByteSpan payload) noexcept {
  using namespace ImageByteReader;
  if (payload.size() < 14) return false;
  if (payload[5] != 1 || payload[6] > 2 || payload[7] > 2) return false;
  if (U16BE(payload, 8) == 0 || U16BE(payload, 10) == 0) return false;
  // The thumbnail holds three bytes per pixel, so a 10 by 10 one makes the payload 314 bytes.
  return payload.size() == 14 + 3 * static_cast<std::size_t>(payload[12]) * payload[13];
}

// Stops at the first frame header: a walk over segments, without entropy data.
bool TryReadJpeg(ByteSpan bytes, const CancellationToken& token, OfficeImageInfo& info) {
  info = OfficeImageInfo();
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return false;
  double horizontal = 96;
  double vertical = 96;
  std::size_t position = 2;
  for (;;) {
    token.ThrowIfCancellationRequested();
    const std::optional<std::uint8_t> marker = JpegSegments::ReadMarker(bytes, position);
    if (!marker) return false;
    // Reaching the scan (DA) or the end of the image (D9) here means that no frame header came
    // first.
    if (*marker == 0x00 || (*marker >= 0xD0 && *marker <= 0xDA)) return false;
    // This marker has no length field, and ReadMarker has already moved past it.
    if (*marker == 0x01) continue;
    const auto segment = JpegSegments::ReadSegment(bytes, position, bytes.size());
    if (!segment) return false;
    const ByteSpan payload = bytes.subspan(segment->PayloadOffset, segment->PayloadLength);
    if (*marker == 0xE0 && HasAscii(payload, 0, std::string_view("JFIF\0", 5)) &&
        PassesJfifSegmentTest(payload)) {
      const double x = ImageByteReader::U16BE(payload, 8);
      const double y = ImageByteReader::U16BE(payload, 10);
      if (payload[7] == 1) {
        horizontal = x;
        vertical = y;
      } else if (payload[7] == 2) {
        // Dots per centimetre: 100 becomes 254 per inch.
        horizontal = x * 2.54;
        vertical = y * 2.54;
      }
    }
    if (JpegSegments::IsStartOfFrame(*marker)) {
      if (!PassesJpegFrameHeaderTest(payload)) return false;
      const std::int32_t height = ImageByteReader::U16BE(payload, 1);
      const std::int32_t width = ImageByteReader::U16BE(payload, 3);
      if (width <= 0 || height <= 0) return false;
      info = OfficeImageInfo(OfficeImageFormat::Jpeg, width, height, horizontal, vertical);
      info.SetJpegComponentCount(payload[5]);
      return true;
    }
    position = segment->End();
  }
}

}  // namespace marlune::core::images::OfficeImageReader
