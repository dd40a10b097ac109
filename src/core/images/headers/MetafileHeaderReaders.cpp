/*
 * Reads the size and resolution of enhanced and Windows metafiles, and accepts a file only after
 * its record stream has been walked to an end record that closes the data exactly. An EMF takes
 * its size from the header's frame or, failing that, its bounds. A WMF gets a size only from a
 * placeable header; a bare one is accepted with size 0 by 0. Both readers reset info first, so a
 * refusal leaves it in its default state.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "core/images/OfficeImageReader.h"
#include "core/images/headers/ImageByteReader.h"
#include "core/images/headers/PixelDimension.h"
#include "core/math/Rounding.h"

// Enhanced and Windows metafiles: their headers and a walk over their
// record streams, enough to refuse truncated or foreign files.

namespace marlune::core::images::OfficeImageReader {
namespace {

using namespace ImageByteReader;

constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr std::int32_t kEmfEndOfFile = 14;
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::int64_t kPlaceableHeaderBytes = 22;

// The device's pixels over its millimetres, as dots per inch: 1920 pixels across 508 mm give 96. A
// side that isn't positive falls back to 96.
double EmfResolution(ByteSpan bytes, std::int64_t pixelsAt, std::int64_t millimetresAt) {
  const std::int32_t pixels = I32LE(bytes, pixelsAt);
  const std::int32_t millimetres = I32LE(bytes, millimetresAt);
  return pixels <= 0 || millimetres <= 0 ? 96 : pixels * 25.4 / millimetres;
}

// The record stream after the header, which counts as the first record,
// up to its end-of-file record at the end of the data.
bool HasCompleteEmfRecords(ByteSpan bytes, std::int64_t headerSize, std::uint32_t recordCount) {
  const auto length = static_cast<std::int64_t>(bytes.size());
  // Starts at 1 because the header is a record too and is included in recordCount.
  std::uint32_t records = 1;
  for (std::int64_t offset = headerSize; length - offset >= 8;) {
    const std::int32_t type = I32LE(bytes, offset);
    const std::int64_t size = U32LE(bytes, offset + 4);
    // The minimum of 8 also guarantees that the walk moves forward; a size of 0 would repeat the
    // same record forever.
    if (type <= 0 || size < 8 || size % 4 != 0 || offset + size > length) return false;
    ++records;
    // The end record repeats its size in its last four bytes. It must also finish the data and
    // bring the count to the declared number.
    if (type == kEmfEndOfFile)
      return size >= 20 && U32LE(bytes, offset + size - 4) == size && offset + size == length &&
             records == recordCount;
    // The declared number is used up and the end record hasn't come.
    if (records == recordCount) return false;
    offset += size;
  }
  return false;
}

// A standard metafile from start to the end of the data, closed by its
// end record; the largest record met must be the header's.
bool IsStandardMetafile(ByteSpan bytes, std::int64_t start) {
  const auto length = static_cast<std::int64_t>(bytes.size());
  // The smallest metafile is an 18-byte header and a 6-byte end record.
  if (length - start < 24) return false;
  const std::uint32_t type = U16LE(bytes, start);
  const std::uint32_t version = U16LE(bytes, start + 4);
  // Sizes in this format count 16-bit words, hence the doubling below: a file of 24 bytes declares
  // 12 words.
  const std::int64_t words = U32LE(bytes, start + 6);
  const std::int64_t largest = U32LE(bytes, start + 12);
  if ((type != 1 && type != 2) || U16LE(bytes, start + 2) != 9 || (version != 0x0100 && version != 0x0300) ||
      start + 2 * words != length || largest < 3 || U16LE(bytes, start + 16) != 0)
    return false;
  std::int64_t largestMet = 0;
  for (std::int64_t offset = start + 18; offset < length;) {
    if (length - offset < 6) return false;
    const std::int64_t size = U32LE(bytes, offset);
    // Three words hold the record's size and function number. This minimum keeps the walk moving,
    // and the second test keeps the record within the header's largest.
    if (size < 3 || size > largest || offset + 2 * size > length) return false;
    largestMet = std::max(largestMet, size);
    // Function 0 is the end record: exactly three words, with nothing after it.
    if (U16LE(bytes, offset + 4) == 0) return size == 3 && offset + 6 == length && largestMet == largest;
    offset += 2 * size;
  }
  return false;
}

}  // namespace

bool TryReadEmf(ByteSpan bytes, OfficeImageInfo& info) {
  info = OfficeImageInfo();
  const auto length = static_cast<std::int64_t>(bytes.size());
  const std::int64_t headerSize = U32LE(bytes, 4);
  const std::uint32_t recordCount = U32LE(bytes, 52);
  if (length < 88 || U32LE(bytes, 0) != 1 || headerSize < 88 || headerSize % 4 != 0 || headerSize > length ||
      U32LE(bytes, 40) != kEmfSignature || U32LE(bytes, 48) != length || recordCount < 2 ||
      !HasCompleteEmfRecords(bytes, headerSize, recordCount))
    return false;
  const double horizontal = EmfResolution(bytes, 72, 80);
  const double vertical = EmfResolution(bytes, 76, 84);
  // The frame in hundredths of a millimetre, else the bounds in pixels.
  std::optional<std::int32_t> width =
      PixelDimension((static_cast<double>(I32LE(bytes, 32)) - I32LE(bytes, 24)) / 2540 * horizontal);
  // 2540 hundredths of a millimetre make an inch, so a frame 5080 high at 96 dpi gives 192 pixels.
  std::optional<std::int32_t> height =
      PixelDimension((static_cast<double>(I32LE(bytes, 36)) - I32LE(bytes, 28)) / 2540 * vertical);
  // One unusable side discards both, so that width and height come from the same rectangle.
  if (!width || !height) {
    width = PixelDimension(static_cast<double>(I32LE(bytes, 16)) - I32LE(bytes, 8));
    height = PixelDimension(static_cast<double>(I32LE(bytes, 20)) - I32LE(bytes, 12));
    if (!width || !height) return false;
  }
  info = OfficeImageInfo(OfficeImageFormat::Emf, *width, *height, horizontal, vertical);
  return true;
}

bool TryReadWmf(ByteSpan bytes, OfficeImageInfo& info) {
  info = OfficeImageInfo();
  // Without the placeable key the data must be a standard metafile from byte 0, whose header tells
  // no picture size.
  if (bytes.size() <= 21 || U32LE(bytes, 0) != kPlaceableKey) {
    if (!IsStandardMetafile(bytes, 0)) return false;
    info = OfficeImageInfo(OfficeImageFormat::Wmf, 0, 0, 96, 96);
    return true;
  }
  std::uint32_t checksum = 0;
  // The checksum is the XOR of the ten 16-bit words before it, the key included.
  for (std::int64_t offset = 0; offset < 20; offset += 2) checksum ^= U16LE(bytes, offset);
  const std::uint32_t unitsPerInch = U16LE(bytes, 14);
  if (U16LE(bytes, 20) != checksum || !IsStandardMetafile(bytes, kPlaceableHeaderBytes) || unitsPerInch == 0)
    return false;
  // The absolute value accepts a box whose corners are stored in reverse. A span of 2880 units at
  // 1440 per inch gives 192 pixels.
  const auto side = [&](std::int64_t from, std::int64_t to) {
    return math::RoundHalfToEven(std::abs(static_cast<double>(I16LE(bytes, to)) - I16LE(bytes, from)) * 96 /
                                 unitsPerInch);
  };
  const double width = side(6, 10);
  const double height = side(8, 12);
  // A side that rounds to 0 is refused here, where PixelDimension would raise it to 1.
  if (!(width > 0 && height > 0) || width > 2'147'483'647.0 || height > 2'147'483'647.0) return false;
  info = OfficeImageInfo(OfficeImageFormat::Wmf, static_cast<std::int32_t>(width),
                         static_cast<std::int32_t>(height), 96, 96);
  return true;
}

}  // namespace marlune::core::images::OfficeImageReader
