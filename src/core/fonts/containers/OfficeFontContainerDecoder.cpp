/*
 * Tells font containers apart by their first four bytes and unpacks WOFF into a plain sfnt font;
 * WOFF2 is refused and other data passes through as it came. For WOFF, DecodeWoff checks the
 * directory, holds the unpacked size against the caller's limit, and only then inflates the
 * tables. The new directory and the table data are written from one sorted list, and the offsets
 * are right only while both follow its order.
 */
#include "core/fonts/containers/OfficeFontContainerDecoder.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "core/compression/ZlibInflater.h"
#include "core/fonts/truetype/BigEndian.h"
#include "core/fonts/truetype/SfntSearchFields.h"

namespace marlune::core::fonts {
namespace {

constexpr const char* kDamagedWoff = "The WOFF font data is truncated or invalid.";
constexpr const char* kOverLimit = "Decoded font data exceeds the configured byte limit.";
constexpr const char* kWoff2 =
    "WOFF2 font data is not supported. Register the font as an OpenType, TrueType or WOFF file.";

constexpr std::size_t kWoffHeaderSize = 44;
constexpr std::size_t kWoffEntrySize = 20;

struct WoffTable {
  std::string Tag;
  // Counts from the start of the WOFF data. CompressedLength is the size stored there, while
  // Length is the size once unpacked.
  std::uint32_t Offset = 0;
  std::uint32_t CompressedLength = 0;
  std::uint32_t Length = 0;
  std::uint32_t Checksum = 0;
};

// Rounds up to a multiple of four: 5 gives 8, and 8 stays 8. In 64 bits, a 32-bit length near its
// maximum cannot wrap to a small one.
std::uint64_t Padded(std::uint64_t length) {
  return (length + 3) & ~std::uint64_t{3};
}

// The table directory of a WOFF file; none when it does not fit the file or
// a table lies outside it, is stored larger than it unpacks, or comes twice.
std::optional<std::vector<WoffTable>> ReadWoffDirectory(std::string_view woff) {
  // The caller must have checked that the 44 header bytes are there; otherwise the subtraction of
  // the header size below would wrap.
  const std::uint16_t count = ReadUInt16(woff, 12);
  if (count == 0 || ReadUInt16(woff, 14) != 0) return std::nullopt;
  if (woff.size() - kWoffHeaderSize < count * kWoffEntrySize) return std::nullopt;
  std::vector<WoffTable> tables;
  std::set<std::string> tags;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = kWoffHeaderSize + i * kWoffEntrySize;
    WoffTable table{std::string(woff.substr(at, 4)), ReadUInt32(woff, at + 4), ReadUInt32(woff, at + 8),
                    ReadUInt32(woff, at + 12), ReadUInt32(woff, at + 16)};
    // The offset is compared first, so the subtraction after it cannot wrap. In 1000 bytes, a
    // table at 900 of length 200 fails because 200 exceeds the 100 left.
    if (table.CompressedLength > table.Length || table.Offset > woff.size() ||
        table.CompressedLength > woff.size() - table.Offset || !tags.insert(table.Tag).second)
      return std::nullopt;
    tables.push_back(std::move(table));
  }
  return tables;
}

// The unpacked table: stored as it is when its lengths agree, else a zlib
// stream that must unpack to exactly its length.
std::optional<std::string> ReadWoffTable(std::string_view woff, const WoffTable& table) {
  const std::string_view stored = woff.substr(table.Offset, table.CompressedLength);
  if (table.CompressedLength == table.Length) return std::string(stored);
  const std::optional<std::vector<std::uint8_t>> inflated = compression::InflateZlib(
      std::span(reinterpret_cast<const std::uint8_t*>(stored.data()), stored.size()), table.Length);
  if (!inflated || inflated->size() != table.Length) return std::nullopt;
  return std::string(inflated->begin(), inflated->end());
}

// The offset table and table records of a plain font of the flavour whose
// tables follow in the given order, each padded to four bytes.
void AppendSfntDirectory(std::string& font, std::uint32_t flavour, const std::vector<WoffTable>& tables) {
  const auto count = static_cast<std::uint32_t>(tables.size());
  AppendUInt32(font, flavour);
  AppendUInt16(font, count);
  AppendSfntSearchFields(font, count, 16);
  // Data starts after the 12-byte offset table and 16 bytes a record: 60 for three tables. A first
  // table of 54 bytes takes 56, so the second starts at 116. The records keep the unpadded length.
  std::uint64_t offset = 12 + 16 * static_cast<std::uint64_t>(count);
  for (const WoffTable& table : tables) {
    font += table.Tag;
    AppendUInt32(font, table.Checksum);
    AppendUInt32(font, static_cast<std::uint32_t>(offset));
    AppendUInt32(font, table.Length);
    offset += Padded(table.Length);
  }
}

bool DecodeWoff(std::string_view data, std::int64_t maximumDecodedBytes, FontBytes& decoded,
                std::string& failure) {
  // Set in advance so that the early returns below report damaged data; success clears it.
  failure = kDamagedWoff;
  if (data.size() < kWoffHeaderSize) return false;
  const std::uint32_t length = ReadUInt32(data, 8);
  if (length < kWoffHeaderSize || length > data.size()) return false;
  // Bytes after the declared length belong to no table.
  const std::string_view woff = data.substr(0, length);
  const std::optional<std::vector<WoffTable>> directory = ReadWoffDirectory(woff);
  if (!directory) return false;
  std::uint64_t total = 12 + 16 * static_cast<std::uint64_t>(directory->size());
  for (const WoffTable& table : *directory) total += Padded(table.Length);
  // Judged by the declared lengths, before memory is reserved or a table is unpacked.
  if (total > static_cast<std::uint64_t>(maximumDecodedBytes)) {
    failure = kOverLimit;
    return false;
  }
  std::vector<WoffTable> tables = *directory;
  // An sfnt directory must list its tags in ascending order, which readers may rely on for a
  // binary search.
  std::sort(tables.begin(), tables.end(),
            [](const WoffTable& a, const WoffTable& b) { return a.Tag < b.Tag; });
  std::string font;
  font.reserve(static_cast<std::size_t>(total));
  AppendSfntDirectory(font, ReadUInt32(woff, 4), tables);
  // The tables as the font held them, head's checksum adjustment included.
  for (const WoffTable& table : tables) {
    const std::optional<std::string> bytes = ReadWoffTable(woff, table);
    if (!bytes) return false;
    font += *bytes;
    // Padding the whole font pads the table, because the directory length, 12 + 16n, is itself a
    // multiple of four. This keeps the data at the offsets already written.
    font.resize(Padded(font.size()), '\0');
  }
  // Assigned only on success, so after a failure the caller still holds the packed bytes.
  decoded = std::make_shared<const std::string>(std::move(font));
  failure.clear();
  return true;
}

}  // namespace

// Data shorter than four bytes matches no tag and counts as Sfnt, so that answer does not prove
// the data is a font.
OfficeFontContainerFormat DetectFontContainerFormat(std::string_view data) noexcept {
  const std::string_view tag = data.substr(0, std::min<std::size_t>(4, data.size()));
  if (tag == "wOFF") return OfficeFontContainerFormat::Woff;
  if (tag == "wOF2") return OfficeFontContainerFormat::Woff2;
  if (tag == "ttcf") return OfficeFontContainerFormat::Collection;
  return OfficeFontContainerFormat::Sfnt;
}

bool TryDecodeFontContainer(const FontBytes& data, std::int64_t maximumDecodedBytes, DecodedFontData& decoded,
                            std::string& failure) {
  // Null data is reported as Sfnt, so the WOFF branch never dereferences it.
  decoded = {data, data ? DetectFontContainerFormat(*data) : OfficeFontContainerFormat::Sfnt};
  switch (decoded.Format) {
    case OfficeFontContainerFormat::Woff:
      return DecodeWoff(*data, maximumDecodedBytes, decoded.Data, failure);
    case OfficeFontContainerFormat::Woff2:
      failure = kWoff2;
      return false;
    case OfficeFontContainerFormat::Sfnt:
    case OfficeFontContainerFormat::Collection:
      // Passed on undecoded, with failure left as the caller gave it.
      break;
  }
  return true;
}

}  // namespace marlune::core::fonts
