#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "core/drawing/gradients/OfficeGradientStop.h"
#include "core/office/colors/OfficeGradientColorInterpolation.h"

namespace marlune::pdf::PdfVisualResourceDictionaryBuilder {

// How a gradient's colours run between its stops: in sRGB or linear light,
// weighted by alpha unless straight (SVG gradients interpolate colour and
// opacity apart); in alpha mode the function describes the stops' alpha
// instead of their colour (for soft masks).
struct GradientColorMode {
  bool Straight = false;
  core::OfficeGradientColorInterpolation Interpolation = core::OfficeGradientColorInterpolation::Srgb;
  bool AlphaMode = false;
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
// alpha weighting makes the colour non-linear in the stops.
std::string BuildGradientFunction(Stops stops, const GradientColorMode& mode);

// The colour space the function's components are in: "/DeviceGray" in alpha
// mode, linear light's CalRGB space, else "/DeviceRGB".
std::string_view GradientColorSpace(const GradientColorMode& mode);

// One point of a sampled gradient: its offset and RGB components.
struct GradientSample {
  double Offset = 0;
  std::array<double, 3> Values{};
};

// The gradient's colour sampled adaptively into straight pieces, each
// within 2^-10 of the curve at its middle (at most 4,096 samples).
std::vector<GradientSample> CreateTransformedGradientSamples(Stops stops, const GradientColorMode& mode);

// The RGB components at t between two stop colours.
std::array<double, 3> GradientComponents(const GradientColorMode& mode, double t, const core::OfficeColor& a,
                                         const core::OfficeColor& b);

}  // namespace marlune::pdf::PdfVisualResourceDictionaryBuilder
