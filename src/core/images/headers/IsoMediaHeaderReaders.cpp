/*
 * Recognises AVIF and HEIC by walking the top-level boxes to a "ftyp" box with a known brand, and
 * asks HeifCodec for the size once that has succeeded. The two walks decode box sizes alike but
 * differ in strictness: the AVIF walk accepts a brand from a box cut off by the end of the data
 * and looks on past a "ftyp" box without one, whereas the HEIC walk demands a whole box and lets
 * the first "ftyp" decide. Both advance by at least a box header per step and stop after a fixed
 * number of boxes.
 */
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "core/images/OfficeImageReader.h"
#include "core/images/codecs/HeifCodec.h"
#include "core/images/headers/ImageByteReader.h"

// AVIF and HEIC: the brands of an ISO media file's "ftyp" box, then the
// primary image as libheif reads the container.

namespace marlune::core::images::OfficeImageReader {
namespace {

using namespace ImageByteReader;

constexpr std::int64_t kMaximumBoxes = 4'096;
constexpr std::int64_t kMaximumBrands = 4'096;
constexpr std::array<std::string_view, 2> kAvifBrands = {"avif", "avis"};
// AVIF files may list mif1 as well, so a match here does not rule AVIF out.
constexpr std::array<std::string_view, 7> kHeicBrands = {"heic", "heix", "heim", "heis",
                                                         "hevc", "mif1", "msf1"};

// Compares 4 bytes whatever the length of the view, so the entries of a table must have 4
// characters.
template <std::size_t N>
bool IsBrand(ByteSpan bytes, std::int64_t offset, const std::array<std::string_view, N>& brands) noexcept {
  if (!Fits(bytes, offset, 4)) return false;
  for (const std::string_view brand : brands) {
    if (std::memcmp(bytes.data() + offset, brand.data(), 4) == 0) return true;
  }
  return false;
}

bool IsFileType(ByteSpan bytes, std::int64_t offset) noexcept {
  return Fits(bytes, offset + 4, 4) && std::memcmp(bytes.data() + offset + 4, "ftyp", 4) == 0;
}

}  // namespace

bool HasAvifSignature(ByteSpan bytes, const CancellationToken& token) {
  const auto total = static_cast<std::int64_t>(bytes.size());
  std::int64_t offset = 0;
  for (std::int64_t boxes = 0; boxes < kMaximumBoxes && total - offset >= 8; ++boxes) {
    token.ThrowIfCancellationRequested();
    std::int64_t size = U32BE(bytes, offset), header = 8;
    if (size == 1) {
      if (total - offset < 16) return false;
      const std::uint64_t large = U64BE(bytes, offset + 8);
      // A 64-bit size beyond the data becomes total + 1, which is still too large for the test
      // against the remaining bytes and spares a cast that could turn negative.
      size = large > static_cast<std::uint64_t>(total) ? total + 1 : static_cast<std::int64_t>(large);
      header = 16;
    } else if (size == 0) {
      size = total - offset;
    }
    if (size < header) return false;
    if (IsFileType(bytes, offset)) {
      if (IsBrand(bytes, offset + header, kAvifBrands)) return true;
      const std::int64_t end = std::min(offset + size, total);
      // The 4 bytes after the major brand are a version, so the compatible brands start 8 bytes
      // into the payload.
      for (std::int64_t at = offset + header + 8; at + 4 <= end; at += 4) {
        if (IsBrand(bytes, at, kAvifBrands)) return true;
      }
    }
    if (size > total - offset) return false;
    offset += size;
  }
  return false;
}

// Returns inconclusive when a limit ends the search before an answer: more than 4096 compatible
// brands, or 4096 boxes passed with data left over.
bool ProbeHeicSignature(ByteSpan bytes, bool inconclusive, const CancellationToken& token) {
  const auto total = static_cast<std::int64_t>(bytes.size());
  std::int64_t offset = 0;
  for (std::int64_t boxes = 0; boxes < kMaximumBoxes; ++boxes) {
    if (total - offset < 16) return false;
    token.ThrowIfCancellationRequested();
    std::int64_t size = U32BE(bytes, offset), header = 8;
    if (size == 1) {
      if (total - offset < 24) return false;
      const std::uint64_t large = U64BE(bytes, offset + 8);
      size = large > static_cast<std::uint64_t>(total) ? total + 1 : static_cast<std::int64_t>(large);
      header = 16;
    } else if (size == 0) {
      size = total - offset;
    }
    if (size < header || size > total - offset) return false;
    if (IsFileType(bytes, offset)) {
      const std::int64_t payload = size - header;
      if (payload < 8 || payload % 4 != 0) return false;
      if (IsBrand(bytes, offset + header, kHeicBrands)) return true;
      // A payload of 16396 bytes holds (16396 - 8) / 4 = 4097 brands, one too many; its major
      // brand has been tested by then.
      if ((payload - 8) / 4 > kMaximumBrands) return inconclusive;
      for (std::int64_t at = offset + header + 8; at < offset + size; at += 4) {
        if (IsBrand(bytes, at, kHeicBrands)) return true;
      }
      return false;
    }
    offset += size;
  }
  return offset < total && inconclusive;
}

bool TryReadAvif(ByteSpan bytes, const CancellationToken& token, OfficeImageInfo& info) {
  info = OfficeImageInfo();
  if (!HasAvifSignature(bytes, token)) return false;
  const std::optional<HeifCodec::Size> size = HeifCodec::ReadPrimarySize(bytes);
  if (!size) return false;
  info = OfficeImageInfo(OfficeImageFormat::Avif, size->Width, size->Height, 96, 96);
  return true;
}

bool TryReadHeic(ByteSpan bytes, const CancellationToken& token, OfficeImageInfo& info) {
  info = OfficeImageInfo();
  if (!ProbeHeicSignature(bytes, false, token)) return false;
  const std::optional<HeifCodec::Size> size = HeifCodec::ReadPrimarySize(bytes);
  if (!size) return false;
  info = OfficeImageInfo(OfficeImageFormat::Heic, size->Width, size->Height, 96, 96);
  return true;
}

}  // namespace marlune::core::images::OfficeImageReader
