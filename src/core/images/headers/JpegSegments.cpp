/*
 * Bounds-checked readers for a marker and for the segment after it; ReadMarker advances the
 * caller's position, while ReadSegment leaves moving on to the caller.
 */
#include "core/images/headers/JpegSegments.h"

namespace marlune::core::images::JpegSegments {

std::optional<std::uint8_t> ReadMarker(ByteSpan data, std::size_t& position, std::size_t* fillBytes) {
  if (position >= data.size() || data[position] != 0xFF) return std::nullopt;
  ++position;
  std::size_t fill = 0;
  while (position < data.size() && data[position] == 0xFF) {
    ++position;
    ++fill;
  }
  if (fillBytes) *fillBytes = fill;
  if (position >= data.size()) return std::nullopt;
  return data[position++];
}

std::optional<Segment> ReadSegment(ByteSpan data, std::size_t position, std::size_t limit) {
  // Checked in this order so that limit - position can't wrap around.
  if (limit > data.size() || position > limit || limit - position < 2) return std::nullopt;
  const auto length = static_cast<std::uint16_t>(data[position] << 8 | data[position + 1]);
  if (length < 2 || length > limit - position) return std::nullopt;
  // The length counts its own two bytes: 17 leaves a payload of 15.
  return Segment{position, length, position + 2, static_cast<std::size_t>(length) - 2};
}

}  // namespace marlune::core::images::JpegSegments
