#pragma once

#include <string>
#include <string_view>

#include "pdf/model/fonts/PdfStandardFont.h"

namespace marlune::pdf::PdfWriter {

// Widths and vertical extents of text set in a non-embedded standard face,
// in em or points. A face outside 0–11 is an ArgumentOutOfRangeError
// ("font").
double GlyphWidthEmFor(PdfStandardFont font);
// Courier is always 0.6; else the metric width, the width of the base letter
// of an accented letter outside the metric set, or the family's fallback.
double StandardGlyphWidthEmFor(PdfStandardFont font, char16_t ch);
double EstimateSimpleTextWidth(std::u16string_view text, PdfStandardFont font, double size);
// The sum of the standard kerning of each adjacent pair, in 1/1000 em.
double StandardKerning1000(std::u16string_view text, PdfStandardFont font);
double GetAscender(PdfStandardFont font, double size);
// A positive distance below the baseline.
double GetDescender(PdfStandardFont font, double size);
bool ContainsLineBreak(std::u16string_view text) noexcept;
// "F11" to "F22".
std::string GetIndependentStandardFontResourceName(PdfStandardFont font);
// The face a page resource name stands for; "F1" and unknown names give the
// default face.
PdfStandardFont ResolveFontFromResourceName(std::string_view resourceName, PdfStandardFont defaultFace);

}  // namespace marlune::pdf::PdfWriter
