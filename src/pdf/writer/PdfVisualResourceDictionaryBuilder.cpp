/*
 * Builds the text of a PDF graphics-state dictionary from two opacities and a blend mode, checking
 * all three before any text is made. Half fill, full stroke and Multiply give /ca 0.5 /CA 1 /BM
 * /Multiply.
 */
#include "pdf/writer/PdfVisualResourceDictionaryBuilder.h"

#include <array>
#include <cmath>
#include <string_view>

#include "core/Errors.h"
#include "pdf/writer/PdfNumberFormatter.h"

namespace marlune::pdf::PdfVisualResourceDictionaryBuilder {
namespace {

// Indexed by the numeric value of OfficeBlendMode, so the order must follow that enum, with Normal
// at 0.
constexpr std::array<std::string_view, 16> kBlendModeNames = {
    "Normal",    "Multiply",  "Screen",     "Overlay",   "Darken", "Lighten",    "ColorDodge", "ColorBurn",
    "HardLight", "SoftLight", "Difference", "Exclusion", "Hue",    "Saturation", "Color",      "Luminosity"};

void ValidateOpacity(const char* name, double value) {
  // NaN fails both comparisons of the range check below, so it has to be caught here.
  if (!std::isfinite(value))
    throw core::ArgumentOutOfRangeError(name, "PDF visual resource numbers must be finite.");
  if (value < 0 || value > 1)
    throw core::ArgumentOutOfRangeError(name, "PDF graphics-state opacity must be between 0 and 1.");
}

}  // namespace

std::string BuildExtGStateObject(core::drawing::OfficeBlendMode blendMode, double strokeOpacity,
                                 double fillOpacity) {
  ValidateOpacity("fillOpacity", fillOpacity);
  ValidateOpacity("strokeOpacity", strokeOpacity);
  // A negative enum value turns into a huge index, so the single upper bound rejects it too.
  const auto mode = static_cast<std::size_t>(blendMode);
  if (mode >= kBlendModeNames.size())
    throw core::ArgumentOutOfRangeError("blendMode", "Unsupported PDF blend mode.");
  std::string text = "<< /Type /ExtGState /ca ";
  PdfNumberFormatter::AppendFixedDecimals(text, 3, fillOpacity);
  text += " /CA ";
  PdfNumberFormatter::AppendFixedDecimals(text, 3, strokeOpacity);
  if (mode != 0) text.append(" /BM /").append(kBlendModeNames[mode]);
  text += " >>\n";
  return text;
}

}  // namespace marlune::pdf::PdfVisualResourceDictionaryBuilder
