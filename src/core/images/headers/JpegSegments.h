#pragma once

#include <cstdint>
#include <optional>

#include "core/images/ImageBytes.h"

namespace marlune::core::images {

// The pieces every JPEG marker walk shares. The walks themselves differ on
// purpose (which markers carry no length, what ends a walk, what fails it),
// so each keeps its own loop over these readers.
namespace JpegSegments {

// A start-of-frame marker: C0 to CF except C4 (Huffman tables), C8 (reserved)
// and CC (arithmetic conditioning).
constexpr bool IsStartOfFrame(std::uint8_t marker) noexcept {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// At position an FF byte, possibly followed by FF fill bytes: the marker that
// follows, with position moved past it. None when the byte is not FF or the
// data end before a marker. fillBytes counts the fill bytes skipped.
std::optional<std::uint8_t> ReadMarker(ByteSpan data, std::size_t& position,
                                       std::size_t* fillBytes = nullptr);

// The segment whose length field starts at position: a big-endian length of
// at least 2 that fits in the data (before limit). Payload is what follows
// the length field.
struct Segment {
  std::size_t LengthOffset = 0;
  std::uint16_t Length = 0;
  std::size_t PayloadOffset = 0;
  std::size_t PayloadLength = 0;
  std::size_t End() const noexcept { return LengthOffset + Length; }
};
std::optional<Segment> ReadSegment(ByteSpan data, std::size_t position, std::size_t limit);

}  // namespace JpegSegments
}  // namespace marlune::core::images
