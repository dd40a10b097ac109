/*
 * Serializes a scalar-to-glyph list into the bytes of a cmap table. The subtables are built first
 * as separate strings, because the records ahead of them need the subtable count and the format 4
 * length to give offsets. Both builders rely on the ascending order of the list and neither sorts
 * nor checks it.
 */
#include "core/fonts/truetype/PdfTrueTypeUnicodeCmap.h"

#include <optional>

#include "core/Errors.h"
#include "core/fonts/truetype/BigEndian.h"
#include "core/fonts/truetype/SfntSearchFields.h"

namespace marlune::core::fonts {

namespace {

// The test against this limit is strict, so format 4 holds at most 1023 entries and the closing
// segment: 16 + 8 * 1024 = 8208 bytes, which fits its 16-bit length field.
constexpr std::size_t kMaxFormat4Entries = 1024;
constexpr std::size_t kMaxFormat12Groups = 65536;

// One segment per entry, then the closing 0xFFFF segment.
std::string BuildFormat4(const std::vector<std::pair<char32_t, std::int32_t>>& bmp) {
  const auto segments = static_cast<std::uint32_t>(bmp.size() + 1);
  std::string out;
  AppendUInt16(out, 4);
  // 14 header bytes, 2 padding bytes and four 2-byte arrays: two entries make 3 segments and 40
  // bytes.
  AppendUInt16(out, 16 + 8 * segments);
  AppendUInt16(out, 0);
  AppendUInt16(out, 2 * segments);
  AppendSfntSearchFields(out, segments, 2);
  for (const auto& entry : bmp) AppendUInt16(out, entry.first);
  AppendUInt16(out, 0xFFFF);
  AppendUInt16(out, 0);
  for (const auto& entry : bmp) AppendUInt16(out, entry.first);
  AppendUInt16(out, 0xFFFF);
  // The delta is taken modulo 65536: scalar 0x41 with glyph 3 stores 0xFFC2, and adding 0x41 back
  // wraps to 3.
  for (const auto& [scalar, glyph] : bmp)
    AppendUInt16(out, (static_cast<std::uint32_t>(glyph) - static_cast<std::uint32_t>(scalar)) & 0xFFFF);
  // Delta 1 wraps 0xFFFF to glyph 0.
  AppendUInt16(out, 1);
  // A zero range offset makes readers use the delta instead of a glyph array.
  for (std::uint32_t s = 0; s < segments; ++s) AppendUInt16(out, 0);
  return out;
}

std::string BuildFormat12(const std::vector<std::pair<char32_t, std::int32_t>>& entries) {
  struct Group {
    std::uint32_t start, end, glyph;
  };
  std::vector<Group> groups;
  for (const auto& [scalar, glyph] : entries) {
    if (!groups.empty()) {
      Group& last = groups.back();
      // A group grows only while scalar and glyph both advance by one: (0x41, 5), (0x42, 6),
      // (0x43, 9) give 0x41-0x42 from glyph 5, then a new group, as 9 is not 7.
      if (scalar == last.end + 1 && static_cast<std::uint32_t>(glyph) == last.glyph + (scalar - last.start)) {
        last.end = scalar;
        continue;
      }
    }
    groups.push_back({scalar, scalar, static_cast<std::uint32_t>(glyph)});
  }
  if (groups.size() > kMaxFormat12Groups)
    throw InvalidOperationError("The synthesized cmap exceeds the format-12 group budget.");
  std::string out;
  AppendUInt16(out, 12);
  AppendUInt16(out, 0);
  AppendUInt32(out, static_cast<std::uint32_t>(16 + 12 * groups.size()));
  AppendUInt32(out, 0);
  AppendUInt32(out, static_cast<std::uint32_t>(groups.size()));
  for (const Group& group : groups) {
    AppendUInt32(out, group.start);
    AppendUInt32(out, group.end);
    AppendUInt32(out, group.glyph);
  }
  return out;
}

}  // namespace

std::string PdfTrueTypeUnicodeCmap::BuildUnicodeCmap(
    const std::vector<std::pair<char32_t, std::int32_t>>& entries) {
  std::vector<std::pair<char32_t, std::int32_t>> bmp;
  // 0xFFFF is left out because the closing segment occupies it; the sizes then differ, which
  // brings in format 12.
  for (const auto& entry : entries)
    if (entry.first < 0xFFFF) bmp.push_back(entry);
  std::optional<std::string> format4;
  if (bmp.size() < kMaxFormat4Entries) format4 = BuildFormat4(bmp);
  std::optional<std::string> format12;
  if (!format4 || bmp.size() != entries.size()) format12 = BuildFormat12(entries);

  const std::uint32_t count = (format4 ? 1 : 0) + (format12 ? 1 : 0);
  std::string out;
  AppendUInt16(out, 0);
  AppendUInt16(out, count);
  // Offsets count from the start of the table, so with two records the first subtable is at 20.
  std::uint32_t offset = 4 + 8 * count;
  if (format4) {
    AppendUInt16(out, 3);
    AppendUInt16(out, 1);
    AppendUInt32(out, offset);
    offset += static_cast<std::uint32_t>(format4->size());
  }
  if (format12) {
    AppendUInt16(out, 3);
    AppendUInt16(out, 10);
    AppendUInt32(out, offset);
  }
  if (format4) out += *format4;
  if (format12) out += *format12;
  return out;
}

}  // namespace marlune::core::fonts
