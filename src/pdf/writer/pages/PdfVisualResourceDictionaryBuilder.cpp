/*
 * Writes the dictionary text of graphics states and of axial and radial shadings. The public
 * builders check their own numbers first and then, for both shading kinds, meet in ShadingObject,
 * which checks the stops, builds the colour function and lets the wrapper replace it with a
 * reference. Everything is returned as text; only a wrapper can store something along the way.
 */
#include "pdf/writer/pages/PdfVisualResourceDictionaryBuilder.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "core/Errors.h"
#include "pdf/writer/content/ContentStreamBuilder.h"
#include "pdf/writer/content/PdfNumberFormatter.h"

namespace marlune::pdf::PdfVisualResourceDictionaryBuilder {

namespace {

// Indexed by the numeric value of the blend mode, so the order is fixed: 1 is Multiply and 15 is
// Luminosity.
constexpr std::array<std::string_view, 16> kBlendModeNames{
    "Normal",    "Multiply",  "Screen",     "Overlay",   "Darken", "Lighten",    "ColorDodge", "ColorBurn",
    "HardLight", "SoftLight", "Difference", "Exclusion", "Hue",    "Saturation", "Color",      "Luminosity",
};

void ValidateFinite(const char* parameter, double value) {
  if (!std::isfinite(value))
    throw core::ArgumentOutOfRangeError(parameter, "PDF visual resource numbers must be finite.");
}

// Zero is accepted, so a circle may shrink to a point.
void ValidateRadius(const char* parameter, double value) {
  ValidateFinite(parameter, value);
  if (value < 0)
    throw core::ArgumentOutOfRangeError(parameter, "PDF radial shading radii must be non-negative.");
}

void AppendCoordinates(std::string& out, std::initializer_list<double> values) {
  bool first = true;
  for (const double value : values) {
    if (!first) out.push_back(' ');
    first = false;
    PdfNumberFormatter::AppendPrecise(out, value);
  }
}

// The coordinate count must fit the type, four numbers for type 2 and six for type 3; it is not
// checked here.
std::string ShadingObject(int type, Stops stops, const FunctionWrapper& wrapper,
                          const GradientColorMode& mode, std::initializer_list<double> coordinates) {
  // Runs before the function is built, and so before the wrapper can store an object for stops
  // that are refused.
  ValidateStops(stops);
  std::string function = BuildGradientFunction(stops, mode);
  // An empty wrapper tests false and leaves the function's own text after /Function.
  if (wrapper) function = wrapper(std::move(function));
  std::string text = "<< /ShadingType ";
  text.append(std::to_string(type))
      .append(" /ColorSpace ")
      .append(GradientColorSpace(mode))
      .append(" /Coords [");
  AppendCoordinates(text, coordinates);
  text.append("] /Function ").append(function).append(" /Extend [true true] >>\n");
  return text;
}

}  // namespace

std::string BuildAxialShadingObject(Stops stops, const FunctionWrapper& wrapper,
                                    const GradientColorMode& mode, double x0, double y0, double x1,
                                    double y1) {
  ValidateFinite("x0", x0);
  ValidateFinite("y0", y0);
  ValidateFinite("x1", x1);
  ValidateFinite("y1", y1);
  return ShadingObject(2, stops, wrapper, mode, {x0, y0, x1, y1});
}

std::string BuildRadialShadingObject(Stops stops, const FunctionWrapper& wrapper,
                                     const GradientColorMode& mode, double x0, double y0, double r0,
                                     double x1, double y1, double r1) {
  ValidateFinite("x0", x0);
  ValidateFinite("y0", y0);
  ValidateRadius("r0", r0);
  ValidateFinite("x1", x1);
  ValidateFinite("y1", y1);
  ValidateRadius("r1", r1);
  // The comparison is exact and covers centre and radius together: concentric circles of radius 0
  // and 50 pass, while two identical ones are refused because no gradient lies between them.
  if (x0 == x1 && y0 == y1 && r0 == r1)
    throw core::ArgumentError("Radial PDF shading circles must be different.", "r1");
  return ShadingObject(3, stops, wrapper, mode, {x0, y0, r0, x1, y1, r1});
}

// The finite check has to come first, since NaN would pass both range comparisons.
void ValidateOpacity(const char* parameter, double value) {
  ValidateFinite(parameter, value);
  if (value < 0 || value > 1)
    throw core::ArgumentOutOfRangeError(parameter, "PDF graphics-state opacity must be between 0 and 1.");
}

std::string_view BlendModeName(core::drawing::OfficeBlendMode blendMode) {
  // The signed cast lets the range test catch negative values as well as those past the table's
  // end.
  const auto value = static_cast<std::int32_t>(blendMode);
  if (value < 0 || value >= static_cast<std::int32_t>(kBlendModeNames.size()))
    throw core::ArgumentOutOfRangeError("blendMode", "Unsupported PDF blend mode.");
  return kBlendModeNames[static_cast<std::size_t>(value)];
}

// The stroke opacity is the first of the two numbers here, although the text writes the fill (/ca)
// first; swapped arguments would compile without notice.
std::string BuildExtGStateObject(core::drawing::OfficeBlendMode blendMode, double strokeOpacity,
                                 double fillOpacity) {
  ValidateOpacity("fillOpacity", fillOpacity);
  ValidateOpacity("strokeOpacity", strokeOpacity);
  // Looked up even for Normal, where the name goes unused, so an unsupported mode fails before any
  // text is built.
  const std::string_view modeName = BlendModeName(blendMode);
  std::string text = "<< /Type /ExtGState /ca ";
  ContentStreamBuilder::AppendF(text, fillOpacity);
  text.append(" /CA ");
  ContentStreamBuilder::AppendF(text, strokeOpacity);
  if (blendMode != core::drawing::OfficeBlendMode::Normal) text.append(" /BM /").append(modeName);
  text.append(" >>\n");
  return text;
}

}  // namespace marlune::pdf::PdfVisualResourceDictionaryBuilder
