#pragma once

#include <array>
#include <string_view>

#include "pdf/model/fonts/PdfStandardFont.h"

namespace marlune::pdf {

// The ink of text in one of the twelve standard fonts without an embedded
// program, from their published metrics. Lengths in points; y grows down
// from the baseline (a top above it is negative).

// The font's bounding box in 1/1000 em: left, bottom, right, top.
// ArgumentOutOfRangeError ("font") outside the twelve.
std::array<double, 4> GetStandardFontBoundingBox(PdfStandardFont font);

// From the highest ink (negative) to the lowest: each character but the
// space and the no-break space counts its glyph's box when it has a WinAnsi
// byte the metrics know, else the font's box; (0, 0) when none counts.
std::array<double, 2> GetStandardFontPaintBounds(std::u16string_view text, double size, PdfStandardFont font);

// The left and right ink of a run advance wide: the font box's overhangs
// beyond its start and its end.
std::array<double, 2> GetStandardFontHorizontalPaintBounds(PdfStandardFont font, double advance, double size);

}  // namespace marlune::pdf
