/*
 * Reads letter-spacing values by point size from a font table, interpolates between them, and
 * marks the glyph boundaries where a letter ends. Read builds the object or returns null when the
 * table has no usable horizontal track; ValueAt then depends on Read having refused an empty size
 * list.
 */
#include "core/fonts/OfficeOpenTypeTracking.h"

#include <unicode/uchar.h>

#include "core/fonts/truetype/BigEndian.h"

namespace marlune::core::fonts {

namespace {

constexpr std::uint32_t kVersion1 = 0x00010000;

// A glyph that continues the letter before it: a combining mark, or a
// glyph with no text of its own.
bool ContinuesLetter(const PdfGlyphInfo& glyph) {
  // U_GC_M_MASK covers the nonspacing, enclosing and spacing mark categories.
  return glyph.Text.empty() || (U_GET_GC_MASK(static_cast<UChar32>(glyph.CodePoint)) & U_GC_M_MASK) != 0;
}

}  // namespace

std::shared_ptr<const OfficeOpenTypeTracking> OfficeOpenTypeTracking::Read(std::string_view table) {
  if (ReadUInt32(table, 0) != kVersion1 || ReadUInt16(table, 4) != 0) return nullptr;
  const std::uint16_t horizontal = ReadUInt16(table, 6);
  if (horizontal == 0) return nullptr;
  const std::uint16_t trackCount = ReadUInt16(table, horizontal);
  const std::uint16_t sizeCount = ReadUInt16(table, horizontal + 2);
  const std::uint32_t sizes = ReadUInt32(table, horizontal + 4);
  if (sizeCount == 0) return nullptr;
  for (std::uint16_t t = 0; t < trackCount; ++t) {
    const std::uint64_t record = horizontal + 8 + 8 * static_cast<std::uint64_t>(t);
    // The first record whose leading value is zero supplies the entries; the others are skipped.
    if (ReadUInt32(table, record) != 0) continue;
    const std::uint16_t values = ReadUInt16(table, record + 6);
    std::vector<Entry> entries(sizeCount);
    for (std::uint16_t s = 0; s < sizeCount; ++s) {
      // Sizes are signed 16.16 fixed point: 786432 / 65536 = 12 points.
      entries[s].PointSize =
          static_cast<std::int32_t>(ReadUInt32(table, sizes + 4 * std::uint64_t{s})) / 65536.0;
      entries[s].Value = ReadInt16(table, values + 2 * std::uint64_t{s});
    }
    return std::shared_ptr<const OfficeOpenTypeTracking>(new OfficeOpenTypeTracking(std::move(entries)));
  }
  return nullptr;
}

// Sizes outside the entries take the nearest end's value. With 12 points at 0 and 24 points at
// -20, a size of 18 lies halfway and gives -10.
double OfficeOpenTypeTracking::ValueAt(double pointSize) const noexcept {
  if (pointSize <= entries_.front().PointSize) return entries_.front().Value;
  for (std::size_t k = 0; k + 1 < entries_.size(); ++k) {
    const Entry& low = entries_[k];
    const Entry& high = entries_[k + 1];
    if (pointSize >= high.PointSize) continue;
    if (!(high.PointSize > low.PointSize)) return low.Value;
    return low.Value +
           (pointSize - low.PointSize) / (high.PointSize - low.PointSize) * (high.Value - low.Value);
  }
  return entries_.back().Value;
}

std::vector<bool> OfficeOpenTypeTracking::GetBoundaries(const std::vector<PdfGlyphInfo>& glyphs) {
  // The last glyph has no successor to test, so it stays a boundary.
  std::vector<bool> boundaries(glyphs.size(), true);
  for (std::size_t i = 0; i + 1 < glyphs.size(); ++i) {
    // Glyphs of one cluster stand for the same characters, so no boundary falls between them.
    if (glyphs[i].Cluster == glyphs[i + 1].Cluster) {
      boundaries[i] = false;
      continue;
    }
    // In a run put into visual order the letter read next stands before.
    const PdfGlyphInfo& next = glyphs[i + 1].TextIndex >= glyphs[i].TextIndex ? glyphs[i + 1] : glyphs[i];
    boundaries[i] = !ContinuesLetter(next);
  }
  return boundaries;
}

}  // namespace marlune::core::fonts
