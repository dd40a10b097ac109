/*
 * Reads the variation axes declared in a font's fvar table and finds single axes by tag. Reading
 * is all or nothing: the header is checked first, then the room for the records, then each
 * record's range, and one failure gives an empty list. The finders scan such a list in order and
 * return a copy of the first match.
 */
#include "core/fonts/variations/OfficeFontVariationAxes.h"

#include <cstdint>

#include "core/fonts/truetype/BigEndian.h"
#include "core/fonts/truetype/SfntTables.h"

namespace marlune::core::fonts {
namespace {

constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kAxisRecordSize = 20;

// A 16.16 signed fixed-point number.
double ReadFixed(std::string_view data, std::size_t at) {
  // The cast to a signed type makes negative values work: 0xFFFF0000 becomes -65536, so -1.0.
  return static_cast<std::int32_t>(ReadUInt32(data, at)) / 65536.0;
}

}  // namespace

std::vector<OfficeFontVariationAxis> ReadFontVariationAxes(std::string_view font) {
  const std::optional<std::string_view> table = FindSfntTable(font, 0, "fvar");
  // The size test has to precede the header reads, which reach up to byte 11.
  if (!table || table->size() < kHeaderSize || ReadUInt16(*table, 0) != 1) return {};
  const std::size_t axesAt = ReadUInt16(*table, 4);
  const std::size_t count = ReadUInt16(*table, 8);
  const std::size_t recordSize = ReadUInt16(*table, 10);
  // Dividing the room avoids multiplying untested numbers, and the first test keeps the divisor
  // above 0. With 56 bytes, records at 16 and a size of 20, (56 - 16) / 20 = 2 axes fit, so a
  // count of 3 is refused.
  if (recordSize < kAxisRecordSize || axesAt > table->size() || count > (table->size() - axesAt) / recordSize)
    return {};
  std::vector<OfficeFontVariationAxis> axes;
  axes.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    // The stride is the declared record size, so longer records are stepped over whole.
    const std::size_t at = axesAt + i * recordSize;
    OfficeFontVariationAxis axis{std::string(table->substr(at, 4)), ReadFixed(*table, at + 4),
                                 ReadFixed(*table, at + 8), ReadFixed(*table, at + 12)};
    // The table's own rule: minimum <= default <= maximum.
    if (!(axis.Minimum <= axis.Default && axis.Default <= axis.Maximum)) return {};
    axes.push_back(std::move(axis));
  }
  return axes;
}

std::optional<OfficeFontVariationAxis> FindVariationAxis(const std::vector<OfficeFontVariationAxis>& axes,
                                                         std::string_view tag) {
  for (const OfficeFontVariationAxis& axis : axes)
    if (axis.Tag == tag) return axis;
  return std::nullopt;
}

std::optional<OfficeFontVariationAxis> FindOpticalSizeAxis(const std::vector<OfficeFontVariationAxis>& axes) {
  return FindVariationAxis(axes, "opsz");
}

}  // namespace marlune::core::fonts
