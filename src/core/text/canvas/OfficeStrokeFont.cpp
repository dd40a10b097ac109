#include "core/text/canvas/OfficeStrokeFont.h"

#include <algorithm>

namespace marlune::core::text {

namespace {

constexpr double kRows = 7;
constexpr double kGlyphCells = 5;
constexpr double kSpaceCells = 3;
constexpr double kGapCells = 0.9;

bool IsLowSurrogate(char16_t unit) noexcept {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

double OfficeStrokeFont::CellSize(double size) noexcept {
  return std::max(1.0, size / kRows);
}

double OfficeStrokeFont::MeasureStrokeText(std::u16string_view text, double size) noexcept {
  if (text.empty()) return 0;
  double cells = 0;
  int characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A surrogate pair is one character.
    if (i > 0 && IsLowSurrogate(text[i]) && text[i - 1] >= 0xD800 && text[i - 1] <= 0xDBFF) continue;
    cells += text[i] == u' ' ? kSpaceCells : kGlyphCells;
    ++characters;
  }
  cells += kGapCells * (characters - 1);
  return cells * CellSize(size);
}

}  // namespace marlune::core::text
