/*
 * Looks up widths, bounds and kerning of the standard faces in the generated metric tables. A
 * lookup turns the face into a table number and the character into its position in kCodePoints,
 * with -1 for either meaning that there is no answer. Kerning skips the position and searches by
 * the character pair itself. Output values are set to 0 first, so they are defined on failure too.
 */
#include "pdf/writer/fonts/PdfStandardFontWidths.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "pdf/writer/fonts/PdfStandardFontMetricsData.h"

namespace marlune::pdf {

namespace {

namespace data = PdfStandardFontMetricsData;

// Callers apply this before IndexOf or before building a kerning key, as neither step does it for
// them.
char16_t Normalize(char16_t ch) {
  if (ch == 0x00A0) return 0x0020;
  if (ch == 0x00AD) return 0x002D;
  return ch;
}

// Built once, on the first call, as a direct index for characters below 256; -1 marks those
// without metrics.
const std::array<std::int16_t, 256>& Latin1Index() {
  static const auto table = [] {
    std::array<std::int16_t, 256> index;
    index.fill(-1);
    for (std::size_t i = 0; i < std::size(data::kCodePoints); ++i)
      if (data::kCodePoints[i] < 256) index[data::kCodePoints[i]] = static_cast<std::int16_t>(i);
    return index;
  }();
  return table;
}

int IndexOf(char16_t ch) {
  if (ch < 256) return Latin1Index()[ch];
  const auto* end = std::end(data::kCodePoints);
  // The binary search relies on kCodePoints being in ascending order.
  const auto* it = std::lower_bound(std::begin(data::kCodePoints), end, ch);
  return it != end && *it == ch ? static_cast<int>(it - std::begin(data::kCodePoints)) : -1;
}

int FaceIndex(PdfStandardFont font) {
  return IsDefined(font) ? static_cast<int>(font) : -1;
}

// Oblique faces share the tables of their upright face where they have none.
int WithUprightFallback(int face, const data::Table16* tables) {
  if (face < 0) return -1;
  if (tables[face].values) return face;
  // Clearing bit 0 removes the italic style but keeps bold, so face 3 falls back to 2 and face 1
  // to 0.
  const int upright = face & ~1;
  return tables[upright].values ? upright : -1;
}

bool ReadPair(const data::Table16* tables, int face, char16_t ch, std::int32_t& a, std::int32_t& b) {
  a = b = 0;
  face = WithUprightFallback(face, tables);
  const char16_t c = Normalize(ch);
  const int index = IndexOf(c);
  if (face < 0 || index < 0) return false;
  // The two values of a character lie side by side, so position 5 reads values 10 and 11.
  a = tables[face].values[2 * index];
  b = tables[face].values[2 * index + 1];
  // A space counts as found even with an empty box; for other characters two zeros mean that there
  // are no bounds.
  if (c == u' ' || a != 0 || b != 0) return true;
  return false;
}

}  // namespace

bool PdfStandardFontWidths::TryGetWidth1000(PdfStandardFont font, char16_t ch, std::int32_t& width) {
  width = 0;
  const int face = WithUprightFallback(FaceIndex(font), data::kWidthTables);
  const int index = IndexOf(Normalize(ch));
  if (face < 0 || index < 0) return false;
  // Unlike an empty box in ReadPair, a width of 0 still counts as found.
  width = data::kWidthTables[face].values[index];
  return true;
}

bool PdfStandardFontWidths::TryGetHorizontalBounds1000(PdfStandardFont font, char16_t ch, std::int32_t& left,
                                                       std::int32_t& right) {
  return ReadPair(data::kHorizontalTables, FaceIndex(font), ch, left, right);
}

bool PdfStandardFontWidths::TryGetVerticalBounds1000(PdfStandardFont font, char16_t ch, std::int32_t& bottom,
                                                     std::int32_t& top) {
  return ReadPair(data::kVerticalTables, FaceIndex(font), ch, bottom, top);
}

std::int32_t PdfStandardFontWidths::GetKerning1000(PdfStandardFont font, char16_t first, char16_t second) {
  int face = FaceIndex(font);
  if (face < 0) return 0;
  if (!data::kKerningTables[face].keys) face &= ~1;
  const auto& table = data::kKerningTables[face];
  if (!table.keys) return 0;
  // The first character fills the high half, as in the table's keys: A followed by V gives
  // 0x00410056.
  const std::uint32_t key = (static_cast<std::uint32_t>(Normalize(first)) << 16) | Normalize(second);
  const auto* end = table.keys + table.size;
  const auto* it = std::lower_bound(table.keys, end, key);
  return it != end && *it == key ? table.values[it - table.keys] : 0;
}

}  // namespace marlune::pdf
