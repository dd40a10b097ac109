/*
 * Measures text with a built-in dot font: MeasureStrokeText gives the advance width,
 * MeasureStrokeTextBounds the box around the dots as drawn. Both walk the text through
 * ForEachCharacter and space it by AdvanceCells, kGapCells and CellSize, so the unscaled width and
 * the ink stay in step. The bounds also fetch the dots from GlyphRows, which searches kGlyphs, and
 * place them with GlyphPoint. The tables are constant and nothing is kept between calls, so their
 * order does not matter.
 */
#include "core/text/canvas/OfficeStrokeFont.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace marlune::core::text {

namespace {

constexpr double kRows = 7;
constexpr double kGlyphCells = 5;
constexpr double kSpaceCells = 3;
constexpr double kGapCells = 0.9;
constexpr double kItalicShear = 0.22;

struct StrokeGlyph {
  // Sort key of the table: entries must stay in ascending order, since GlyphRows finds them by
  // binary search. The array length is written out, and one that is too large would leave zero
  // entries at the end and break that order.
  char32_t Character;
  OfficeStrokeFont::Rows Rows;
};

// Dots of each row, top to bottom; "1" marks a dot.
constexpr std::array<StrokeGlyph, 68> kGlyphs = {{
    {0x0020, {"000", "000", "000", "000", "000", "000", "000"}},
    {0x0021, {"00100", "00100", "00100", "00100", "00100", "00000", "00100"}},
    {0x0022, {"01010", "01010", "01010", "00000", "00000", "00000", "00000"}},
    {0x0023, {"01010", "01010", "11111", "01010", "11111", "01010", "01010"}},
    {0x0025, {"11001", "11010", "00010", "00100", "01000", "01011", "10011"}},
    {0x0026, {"01100", "10010", "10100", "01000", "10101", "10010", "01101"}},
    {0x0027, {"01100", "00100", "01000", "00000", "00000", "00000", "00000"}},
    {0x0028, {"00010", "00100", "01000", "01000", "01000", "00100", "00010"}},
    {0x0029, {"01000", "00100", "00010", "00010", "00010", "00100", "01000"}},
    {0x002B, {"00000", "00100", "00100", "11111", "00100", "00100", "00000"}},
    {0x002C, {"00000", "00000", "00000", "00000", "00000", "01100", "01000"}},
    {0x002D, {"00000", "00000", "00000", "11111", "00000", "00000", "00000"}},
    {0x002E, {"00000", "00000", "00000", "00000", "00000", "01100", "01100"}},
    {0x002F, {"00001", "00001", "00010", "00100", "01000", "10000", "10000"}},
    {0x0030, {"01110", "10001", "10011", "10101", "11001", "10001", "01110"}},
    {0x0031, {"00100", "01100", "00100", "00100", "00100", "00100", "01110"}},
    {0x0032, {"01110", "10001", "00001", "00010", "00100", "01000", "11111"}},
    {0x0033, {"11110", "00001", "00001", "01110", "00001", "00001", "11110"}},
    {0x0034, {"00010", "00110", "01010", "10010", "11111", "00010", "00010"}},
    {0x0035, {"11111", "10000", "10000", "11110", "00001", "00001", "11110"}},
    {0x0036, {"01110", "10000", "10000", "11110", "10001", "10001", "01110"}},
    {0x0037, {"11111", "00001", "00010", "00100", "01000", "01000", "01000"}},
    {0x0038, {"01110", "10001", "10001", "01110", "10001", "10001", "01110"}},
    {0x0039, {"01110", "10001", "10001", "01111", "00001", "00001", "01110"}},
    {0x003A, {"00000", "01100", "01100", "00000", "01100", "01100", "00000"}},
    {0x003B, {"00000", "01100", "01100", "00000", "01100", "01000", "10000"}},
    {0x003C, {"00010", "00100", "01000", "10000", "01000", "00100", "00010"}},
    {0x003D, {"00000", "00000", "11111", "00000", "11111", "00000", "00000"}},
    {0x003E, {"01000", "00100", "00010", "00001", "00010", "00100", "01000"}},
    {0x003F, {"01110", "10001", "00001", "00010", "00100", "00000", "00100"}},
    {0x0041, {"01110", "10001", "10001", "11111", "10001", "10001", "10001"}},
    {0x0042, {"11110", "10001", "10001", "11110", "10001", "10001", "11110"}},
    {0x0043, {"01111", "10000", "10000", "10000", "10000", "10000", "01111"}},
    {0x0044, {"11110", "10001", "10001", "10001", "10001", "10001", "11110"}},
    {0x0045, {"11111", "10000", "10000", "11110", "10000", "10000", "11111"}},
    {0x0046, {"11111", "10000", "10000", "11110", "10000", "10000", "10000"}},
    {0x0047, {"01111", "10000", "10000", "10111", "10001", "10001", "01110"}},
    {0x0048, {"10001", "10001", "10001", "11111", "10001", "10001", "10001"}},
    {0x0049, {"11111", "00100", "00100", "00100", "00100", "00100", "11111"}},
    {0x004A, {"00111", "00010", "00010", "00010", "10010", "10010", "01100"}},
    {0x004B, {"10001", "10010", "10100", "11000", "10100", "10010", "10001"}},
    {0x004C, {"10000", "10000", "10000", "10000", "10000", "10000", "11111"}},
    {0x004D, {"10001", "11011", "10101", "10101", "10001", "10001", "10001"}},
    {0x004E, {"10001", "11001", "10101", "10011", "10001", "10001", "10001"}},
    {0x004F, {"01110", "10001", "10001", "10001", "10001", "10001", "01110"}},
    {0x0050, {"11110", "10001", "10001", "11110", "10000", "10000", "10000"}},
    {0x0051, {"01110", "10001", "10001", "10001", "10101", "10010", "01101"}},
    {0x0052, {"11110", "10001", "10001", "11110", "10100", "10010", "10001"}},
    {0x0053, {"01111", "10000", "10000", "01110", "00001", "00001", "11110"}},
    {0x0054, {"11111", "00100", "00100", "00100", "00100", "00100", "00100"}},
    {0x0055, {"10001", "10001", "10001", "10001", "10001", "10001", "01110"}},
    {0x0056, {"10001", "10001", "10001", "10001", "10001", "01010", "00100"}},
    {0x0057, {"10001", "10001", "10001", "10101", "10101", "10101", "01010"}},
    {0x0058, {"10001", "10001", "01010", "00100", "01010", "10001", "10001"}},
    {0x0059, {"10001", "10001", "01010", "00100", "00100", "00100", "00100"}},
    {0x005A, {"11111", "00001", "00010", "00100", "01000", "10000", "11111"}},
    {0x005B, {"01110", "01000", "01000", "01000", "01000", "01000", "01110"}},
    {0x005C, {"10000", "10000", "01000", "00100", "00010", "00001", "00001"}},
    {0x005D, {"01110", "00010", "00010", "00010", "00010", "00010", "01110"}},
    {0x005F, {"00000", "00000", "00000", "00000", "00000", "00000", "11111"}},
    {0x007C, {"00100", "00100", "00100", "00100", "00100", "00100", "00100"}},
    {0x2022, {"00000", "01110", "11111", "11111", "11111", "01110", "00000"}},
    {0x25A0, {"00000", "11111", "11111", "11111", "11111", "11111", "00000"}},
    {0x25A1, {"00000", "11111", "10001", "10001", "10001", "11111", "00000"}},
    {0x25C6, {"00000", "00100", "01110", "11111", "01110", "00100", "00000"}},
    {0x2714, {"00001", "00001", "00010", "00010", "10100", "01000", "00000"}},
    {0x2756, {"01010", "11111", "01010", "00000", "01010", "11111", "01010"}},
    {0x27A2, {"10000", "11100", "11110", "11111", "11110", "11100", "10000"}},
}};

constexpr OfficeStrokeFont::Rows kOtherRows = {"11111", "10001", "00001", "00010", "00100", "00000", "00100"};

bool IsLowSurrogate(char16_t unit) noexcept {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool IsHighSurrogate(char16_t unit) noexcept {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

// The characters of the text, a surrogate pair as one.
template <typename Visit>
void ForEachCharacter(std::u16string_view text, Visit visit) {
  // An unpaired surrogate is passed on as a character of its own, so malformed text still gets a
  // width.
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // Each half carries ten bits. For D83D DE00 the high half gives 0x3D << 10 = 0xF400, the low
      // half 0x200, and with 0x10000 the sum is 0x1F600. The increment of i skips the low half,
      // which would otherwise be visited again.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    visit(c);
  }
}

// Only U+0020 is narrow. A no-break space or a tab counts five cells and takes the shape of
// kOtherRows.
double AdvanceCells(char32_t character) noexcept {
  return character == U' ' ? kSpaceCells : kGlyphCells;
}

}  // namespace

// Size 14 gives cells of 2, size 5 gives 1. With 1.0 as the first argument, std::max also returns
// 1 for a NaN size.
double OfficeStrokeFont::CellSize(double size) noexcept {
  return std::max(1.0, size / kRows);
}

const OfficeStrokeFont::Rows& OfficeStrokeFont::GlyphRows(char32_t character) noexcept {
  if (character >= U'a' && character <= U'z') {
    character -= 32;
  } else if (character > 0x7F) {
    character = static_cast<char32_t>(u_toupper(static_cast<UChar32>(character)));
  }
  // The search stops at the first entry not below the character, so a different character there
  // means not found: 0x24 lands on 0x25 and gets kOtherRows.
  const auto found =
      std::lower_bound(kGlyphs.begin(), kGlyphs.end(), character,
                       [](const StrokeGlyph& glyph, char32_t c) { return glyph.Character < c; });
  return found != kGlyphs.end() && found->Character == character ? found->Rows : kOtherRows;
}

OfficeStrokeFont::Point OfficeStrokeFont::GlyphPoint(int column, int row, double cell, double top,
                                                     double left) noexcept {
  return {left + (column + 0.5) * cell, top + (row + 0.5) * cell};
}

double OfficeStrokeFont::MeasureStrokeText(std::u16string_view text, double size) noexcept {
  // Without this return the gap count would be -1 and the width negative.
  if (text.empty()) return 0;
  double cells = 0;
  int characters = 0;
  ForEachCharacter(text, [&](char32_t c) {
    cells += AdvanceCells(c);
    ++characters;
  });
  // One gap fewer than characters: "A B" at size 14 has 5 + 3 + 5 + 1.8 = 14.8 cells of 2, a width
  // of 29.6.
  cells += kGapCells * (characters - 1);
  return cells * CellSize(size);
}

OfficeTextInkBox OfficeStrokeFont::MeasureStrokeTextBounds(std::u16string_view text, double scaleX,
                                                           bool italic, bool bold, double size, double top,
                                                           double left) noexcept {
  const double cell = CellSize(size);
  // Scaling up thickens the stroke, scaling down does not thin it, and the minimum is 1. Size 70
  // has cells of 10: 2.6 regular, 3.8 bold, 5.2 regular at scaleX 2. At size 14 and scaleX 1 both
  // weights come out at 1.
  const double stroke = std::max(1.0, std::max(1.0, scaleX) * cell * (bold ? 0.38 : 0.26));
  const double half = stroke * 0.5;
  OfficeTextInkBox box;
  double pen = left;
  ForEachCharacter(text, [&](char32_t c) {
    const Rows& rows = GlyphRows(c);
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
      const std::string_view cells = rows[static_cast<std::size_t>(row)];
      for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
        if (cells[static_cast<std::size_t>(column)] != '1') continue;
        Point dot = GlyphPoint(column, row, cell, top, pen);
        // The line at top + size stays put and dots above it lean right: at size 14 and top 0, the
        // first row lies at Y = 1 and moves 13 × 0.22 = 2.86.
        if (italic) dot.X += (std::max(1.0, size) + top - dot.Y) * kItalicShear;
        // Runs after the shear so that the slant is stretched along with the letters; the pen
        // itself advances unscaled.
        dot.X = left + (dot.X - left) * scaleX;
        box.Include(dot.X - half, dot.Y - half);
        box.Include(dot.X + half, dot.Y + half);
      }
    }
    // The gap after the last character does no harm here, since the box grows from dots and not
    // from the pen. A space therefore moves what follows but adds no ink.
    pen += (AdvanceCells(c) + kGapCells) * cell;
  });
  return box;
}

}  // namespace marlune::core::text
