#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/drawing/gradients/OfficeGradientStop.h"
#include "core/office/colors/OfficeGradientColorInterpolation.h"
#include "pdf/writer/images/PdfPrintColorTransform.h"

namespace marlune::pdf::PdfVisualResourceDictionaryBuilder {

// How a gradient's colours run between its stops: in sRGB or linear light,
// weighted by alpha unless straight (SVG gradients interpolate colour and
// opacity apart); in alpha mode the function describes the stops' alpha
// instead of their colour (for soft masks). With a print colour transform
// the colours are written as its CMYK components, sampled so that the
// converted colour runs as the gradient does; none in ordinary output.
struct GradientColorMode {
  bool Straight = false;
  core::OfficeGradientColorInterpolation Interpolation = core::OfficeGradientColorInterpolation::Srgb;
  bool AlphaMode = false;
  const PdfWriter::PdfPrintColorTransform* PrintTransform = nullptr;
};

using Stops = std::span<const core::drawing::OfficeGradientStop>;

// At least 2 and at most 1,024 stops, from exactly 0 to exactly 1, with
// finite non-decreasing offsets; else an ArgumentError on "stops".
void ValidateStops(Stops stops);
bool HasDuplicateOffsets(Stops stops) noexcept;
bool HasVaryingGradientAlpha(Stops stops);
// Whether any stop is not opaque, so that the gradient needs a soft mask.
bool HasGradientAlpha(Stops stops);
// Stops with strictly increasing offsets: a run of equal offsets inside the
// range becomes a sharp step 1e-7 (at most a quarter of the neighbouring
// intervals) either side; at 0 or 1 it keeps the colour that shows.
std::vector<core::drawing::OfficeGradientStop> NormalizeGradientStops(Stops stops);

// The function of a gradient's colour (or alpha): one exponential function
// for two stops, else a stitching function; sampled into linear pieces when
// alpha weighting makes the colour non-linear in the stops, or a print
// transform converts it.
std::string BuildGradientFunction(Stops stops, const GradientColorMode& mode);

// The colour space the function's components are in: "/DeviceGray" in alpha
// mode, "/DeviceCMYK" with a print transform, linear light's CalRGB space,
// else "/DeviceRGB".
std::string_view GradientColorSpace(const GradientColorMode& mode);

// One point of a sampled gradient: its offset and its components (RGB, or
// CMYK with a print transform).
struct GradientSample {
  double Offset = 0;
  std::vector<double> Values;
};

// The gradient's colour sampled adaptively into straight pieces, each
// within 2^-10 of the curve at its middle (at most 4,096 samples; with a
// print transform every interval is split at least twice).
std::vector<GradientSample> CreateTransformedGradientSamples(Stops stops, const GradientColorMode& mode);

// The sampled function over those samples: one type 2 function for two
// samples, else a stitching of type 2 functions between neighbours.
std::string BuildTransformedGradientFunction(Stops stops, const GradientColorMode& mode);

// The type 2 function between two stop colours: their alpha in alpha mode,
// the print transform's CMYK, else RGB (in linear light when asked).
std::string BuildInterpolationFunction(const GradientColorMode& mode, const core::OfficeColor& a,
                                       const core::OfficeColor& b);

// Components in "0.###" joined by single spaces; a colour byte over 255.
std::string FormatComponents(std::span<const double> values);
std::string FormatColorComponent(std::uint8_t value);

// The components at t between two stop colours: RGB, or with a print
// transform the CMYK of that colour (made of bytes, back in sRGB).
std::vector<double> GradientComponents(const GradientColorMode& mode, double t, const core::OfficeColor& a,
                                       const core::OfficeColor& b);

// The type 2 function from one component array to the other (three or four
// components).
std::string BuildCmykInterpolationFunction(std::span<const double> c0, std::span<const double> c1);

// A 0..1 value as a byte: clamped, times 255, halves away from zero; NaN
// is 0.
std::uint8_t ToByte(double value) noexcept;

}  // namespace marlune::pdf::PdfVisualResourceDictionaryBuilder
