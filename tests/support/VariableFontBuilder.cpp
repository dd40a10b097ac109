/*
 * Builds the bytes of fvar and gvar tables as strings, with numbers in big-endian order. The fvar
 * builder works from the axes alone. The gvar builder also reads maxp, head, loca and glyf of the
 * font, since its deltas must match the glyph's point count and its offsets the font's glyph
 * count.
 */
#include "VariableFontBuilder.h"

#include <algorithm>

#include "core/fonts/truetype/BigEndian.h"
#include "core/fonts/truetype/SfntTables.h"

namespace marlune::test {

using core::fonts::AppendUInt16;
using core::fonts::AppendUInt32;
using core::fonts::ReadUInt16;
using core::fonts::ReadUInt32;

namespace {

// A font without the table gives an empty view here, not an error.
std::string_view Table(std::string_view font, std::string_view tag) {
  return core::fonts::FindSfntTable(font, 0, tag).value_or(std::string_view());
}

// 16.16 fixed point: 1.5 becomes 0x00018000 and -1 becomes 0xFFFF0000. The value must fit a signed
// 16-bit whole part.
std::uint32_t Fixed(double value) {
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(value * 65536));
}

// The outline points of a simple glyph (the four phantom points aside).
std::size_t PointCount(std::string_view font, std::uint16_t glyph) {
  const bool longOffsets = ReadUInt16(Table(font, "head"), 50) != 0;
  const std::string_view loca = Table(font, "loca");
  // Short offsets are stored halved: a stored 100 means byte 200 of glyf.
  const std::size_t at = longOffsets ? ReadUInt32(loca, 4u * glyph) : 2u * ReadUInt16(loca, 2u * glyph);
  const std::string_view glyf = Table(font, "glyf").substr(at);
  const std::uint16_t contours = ReadUInt16(glyf, 0);
  // The last contour's end point is the highest point index. With 2 contours it stands at byte 12,
  // and a 7 there means 8 points.
  return contours == 0 ? 0 : ReadUInt16(glyf, 10 + 2u * (contours - 1)) + 1u;
}

// Packed deltas: runs of at most 64 words, or of zeros.
void AppendDeltas(std::string& out, std::size_t count, std::int16_t value) {
  // The low six bits hold the run length less one: 100 words become runs of 64 and 36, with
  // control bytes 0x7F and 0x63.
  while (count > 0) {
    const std::size_t run = std::min<std::size_t>(count, 64);
    if (value == 0) {
      out.push_back(static_cast<char>(0x80 | (run - 1)));
    } else {
      out.push_back(static_cast<char>(0x40 | (run - 1)));
      for (std::size_t i = 0; i < run; ++i) AppendUInt16(out, static_cast<std::uint16_t>(value));
    }
    count -= run;
  }
}

}  // namespace

std::string BuildFvarTable(const std::vector<FvarAxis>& axes) {
  std::string table;
  AppendUInt16(table, 1);
  AppendUInt16(table, 0);
  AppendUInt16(table, 16);  // the axes follow the header
  AppendUInt16(table, 2);
  AppendUInt16(table, static_cast<std::uint32_t>(axes.size()));
  AppendUInt16(table, 20);
  AppendUInt16(table, 0);  // no named instances
  AppendUInt16(table, 4 + 4 * static_cast<std::uint32_t>(axes.size()));
  for (const FvarAxis& axis : axes) {
    // The tag must have four characters, or the record misses the 20 bytes declared above.
    table += axis.Tag;
    AppendUInt32(table, Fixed(axis.Minimum));
    AppendUInt32(table, Fixed(axis.Default));
    AppendUInt32(table, Fixed(axis.Maximum));
    AppendUInt16(table, 0);
    AppendUInt16(table, 256);
  }
  return table;
}

std::string BuildGvarTable(std::string_view font, std::uint16_t axisCount, std::uint16_t glyph,
                           std::int16_t dx) {
  const std::uint16_t glyphs = ReadUInt16(Table(font, "maxp"), 4);
  const std::size_t points = PointCount(font, glyph) + 4;
  std::string serialized(1, '\0');  // every point
  // All x deltas come before all y deltas. The phantom points get zeros, which keeps the advance.
  AppendDeltas(serialized, points - 4, dx);
  AppendDeltas(serialized, 4, 0);
  AppendDeltas(serialized, points, 0);
  std::string data;
  AppendUInt16(data, 1);                                                  // one tuple
  AppendUInt16(data, 4 + 4 + 2 * static_cast<std::uint32_t>(axisCount));  // to the serialized data
  AppendUInt16(data, static_cast<std::uint32_t>(serialized.size()));
  AppendUInt16(data, 0x8000 | 0x2000);  // embedded peak, private points
  for (std::uint16_t axis = 0; axis < axisCount; ++axis) AppendUInt16(data, axis == 0 ? 0x4000 : 0);
  data += serialized;
  if (data.size() % 2 != 0) data.push_back('\0');

  const std::uint32_t offsetsSize = 4 * (static_cast<std::uint32_t>(glyphs) + 1);
  std::string table;
  AppendUInt16(table, 1);
  AppendUInt16(table, 0);
  AppendUInt16(table, axisCount);
  AppendUInt16(table, 0);  // no shared tuples
  AppendUInt32(table, 20 + offsetsSize);
  AppendUInt16(table, glyphs);
  AppendUInt16(table, 1);  // long offsets
  AppendUInt32(table, 20 + offsetsSize);
  // Equal neighbouring offsets mean no data. For glyph 3, offsets 0 to 3 are 0 and the later ones
  // the data size, so glyph 3 alone varies.
  for (std::uint32_t g = 0; g <= glyphs; ++g)
    AppendUInt32(table, g <= glyph ? 0 : static_cast<std::uint32_t>(data.size()));
  return table + data;
}

}  // namespace marlune::test
