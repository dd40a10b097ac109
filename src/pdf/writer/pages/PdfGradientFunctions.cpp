/*
 * Builds the PDF function text that describes a gradient's colour or alpha. Stops are first given
 * strictly increasing offsets where they repeat; then each interval either becomes one linear type
 * 2 function or is sampled into several. Sampling is used where the colour is not linear between
 * stops, because of alpha weighting or a print transform. A stitching function joins the pieces,
 * and GradientColorSpace names the space that matches the components written.
 */
#include "pdf/writer/pages/PdfGradientFunctions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "core/Errors.h"
#include "core/office/colors/OfficeColorSpaceConverter.h"
#include "pdf/writer/content/ContentStreamBuilder.h"
#include "pdf/writer/content/PdfNumberFormatter.h"

namespace marlune::pdf::PdfVisualResourceDictionaryBuilder {

namespace {

using core::OfficeColor;
using core::drawing::OfficeGradientStop;

constexpr std::size_t kMinimumStops = 2;
constexpr std::size_t kMaximumStops = 1024;
// The limit covers the whole gradient, not one interval. With 1,024 stops and a print transform,
// the forced splits alone give 1,023 * 4 + 1 = 4,093 samples, so little room is left for further
// ones.
constexpr std::size_t kMaximumSamples = 4096;
// Halving eight times allows at most 256 pieces for each interval sampled.
constexpr int kMaximumSamplingDepth = 8;
constexpr double kMinimumSampledInterval = 1.0 / 65536;  // 2^-16
constexpr double kMidpointErrorThreshold = 1.0 / 1024;   // 2^-10
constexpr double kDuplicateOffsetSplit = 1e-7;
constexpr double kFirstVisibleSample = 1e-7;

constexpr std::string_view kLinearLightSpace =
    "[/CalRGB << /WhitePoint [0.95047 1 1.08883] /Gamma [1 1 1] /Matrix [0.4124564 0.2126729 0.0193339 "
    "0.3575761 0.7151522 0.119192 0.1804375 0.072175 0.9503041] >>]";

using Components = std::vector<double>;
constexpr int kMinimumTransformedDepth = 2;

using Sample = GradientSample;

// Linear light is decoded here, before any mixing, so interpolation and error measurement both
// happen in the space the function is written in.
double Channel(std::uint8_t value, core::OfficeGradientColorInterpolation interpolation) {
  const double encoded = value / 255.0;
  return interpolation == core::OfficeGradientColorInterpolation::LinearRgb
             ? core::OfficeColorSpaceConverter::FromSrgb(encoded)
             : encoded;
}

Components ChannelsOf(const OfficeColor& color, core::OfficeGradientColorInterpolation interpolation) {
  return {Channel(color.R(), interpolation), Channel(color.G(), interpolation),
          Channel(color.B(), interpolation)};
}

// "<< /FunctionType 2 /Domain [0 1] /C0 [..] /C1 [..] /N 1 >>".
void AppendInterpolationFunction(std::string& out, std::span<const double> c0, std::span<const double> c1) {
  out.append("<< /FunctionType 2 /Domain [0 1] /C0 [");
  out.append(FormatComponents(c0));
  out.append("] /C1 [");
  out.append(FormatComponents(c1));
  out.append("] /N 1 >>");
}

std::vector<double> ToCmyk(const PdfWriter::PdfPrintColorTransform& transform, std::uint8_t r, std::uint8_t g,
                           std::uint8_t b) {
  const std::array<double, 4> cmyk = transform.ToCmyk(r / 255.0, g / 255.0, b / 255.0);
  return {cmyk.begin(), cmyk.end()};
}

// The stitching function over the pieces, with the inner offsets as bounds.
template <typename Piece>
std::string Stitch(std::size_t pieces, const std::vector<double>& innerBounds, Piece&& appendPiece) {
  // A stitching function needs one bound fewer than pieces and one Encode pair for each piece.
  // Stops at 0, 0.25 and 1 give two functions, Bounds [0.25] and Encode [0 1 0 1].
  std::string text = "<< /FunctionType 3 /Domain [0 1] /Functions [";
  for (std::size_t i = 0; i < pieces; ++i) {
    if (i > 0) text.push_back(' ');
    appendPiece(text, i);
  }
  text.append("] /Bounds [");
  for (std::size_t i = 0; i < innerBounds.size(); ++i) {
    if (i > 0) text.push_back(' ');
    // Bounds need more digits than colours do: the two sides of a sharp step lie only about 2e-7
    // apart and would merge at three decimals.
    PdfNumberFormatter::AppendPrecise(text, innerBounds[i]);
  }
  text.append("] /Encode [");
  for (std::size_t i = 0; i < pieces; ++i) text.append(i > 0 ? " 0 1" : "0 1");
  text.append("] >>");
  return text;
}

// The end comes before the start in the arguments. Returning both ends exactly, without
// arithmetic, makes neighbouring intervals meet at the very same offset.
double InterpolateOffset(double t, double end, double start) noexcept {
  if (t <= 0) return start;
  if (t >= 1) return end;
  return start + t * (end - start);
}

// The largest deviation of a single component counts. With left 0, right 1 and middle 0.6 the
// error is 0.1, far above the threshold of 1/1024.
double MaximumMidpointError(const Components& left, const Components& middle, const Components& right) {
  double error = 0;
  for (std::size_t i = 0; i < left.size(); ++i) {
    error = std::max(error, std::fabs(middle[i] - (left[i] + right[i]) / 2));
  }
  return error;
}

void AddTransformedGradientSample(std::vector<Sample>& samples, const Components& values, double offset) {
  if (samples.size() >= kMaximumSamples)
    throw core::InvalidOperationError("PDF gradient color conversion exceeded the bounded sample count.");
  // Written as a negated comparison so that a NaN offset is refused along with equal and falling
  // ones.
  if (!samples.empty() && !(offset > samples.back().Offset))
    throw core::InvalidOperationError("PDF gradient samples require strictly increasing offsets.");
  samples.push_back({offset, values});
}

// The colour of one stop interval, sampled until straight pieces are within
// the midpoint error of the curve.
struct IntervalSampler {
  const GradientColorMode& Mode;
  const OfficeGradientStop& A;
  const OfficeGradientStop& B;
  std::vector<Sample>& Samples;

  Components At(double t) const { return GradientComponents(Mode, t, A.Color(), B.Color()); }

  // Adds only the right end of each final piece, so the sample at t0 must already be in the list.
  // Visiting the left half before the right keeps the offsets ascending.
  void AppendAdaptiveGradientSamples(double t0, double t1, const Components& left, const Components& right,
                                     int depth) {
    const double m = (t0 + t1) / 2;
    const Components middle = At(m);
    const double j = InterpolateOffset(t0, B.Offset(), A.Offset());
    const double k = InterpolateOffset(m, B.Offset(), A.Offset());
    const double l = InterpolateOffset(t1, B.Offset(), A.Offset());
    // The first two levels split whatever the error is, since a converted curve can meet the
    // straight line at its middle and still stray elsewhere. An interval from 0 to 1 gets at least
    // 0.25, 0.5, 0.75 and 1.
    const bool converted = Mode.PrintTransform && depth < kMinimumTransformedDepth;
    // Once halving no longer yields a distinct offset in double precision, the piece is kept as it
    // is; splitting on would add equal offsets and throw.
    if (j < k && k < l &&
        (converted || (depth < kMaximumSamplingDepth && l - j > kMinimumSampledInterval &&
                       MaximumMidpointError(left, middle, right) > kMidpointErrorThreshold))) {
      AppendAdaptiveGradientSamples(t0, m, left, middle, depth + 1);
      AppendAdaptiveGradientSamples(m, t1, middle, right, depth + 1);
      return;
    }
    AddTransformedGradientSample(Samples, right, l);
  }
};

// Expects strictly increasing offsets, as NormalizeGradientStops gives them. All intervals append
// to one list, and each takes the last sample of the one before as its left end.
std::vector<Sample> SampleStops(const std::vector<OfficeGradientStop>& stops, const GradientColorMode& mode) {
  std::vector<Sample> samples;
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
    IntervalSampler sampler{mode, stops[i], stops[i + 1], samples};
    const Components left = sampler.At(0);
    const Components right = sampler.At(1);
    if (i == 0) {
      AddTransformedGradientSample(samples, left, stops[i].Offset());
      sampler.AppendAdaptiveGradientSamples(0, 1, left, right, 0);
      continue;
    }
    const double first =
        stops[i].Offset() + (stops[i + 1].Offset() - stops[i].Offset()) * kFirstVisibleSample;
    // A fully transparent stop takes its neighbour's colour on either side, so the colour can jump
    // there. From opaque red through transparent to opaque green, the last sample is red but this
    // interval starts green. An extra green sample just after the stop keeps red from blending
    // into the interval; for stops at 0.5 and 1 it lies at 0.50000005.
    if (!mode.Straight && stops[i].Color().A() == 0 && samples.back().Values != left &&
        first > stops[i].Offset() && first < stops[i + 1].Offset()) {
      const Components visible = sampler.At(kFirstVisibleSample);
      AddTransformedGradientSample(samples, visible, first);
      sampler.AppendAdaptiveGradientSamples(kFirstVisibleSample, 1, visible, right, 0);
    } else {
      sampler.AppendAdaptiveGradientSamples(0, 1, left, right, 0);
    }
  }
  return samples;
}

std::string BuildSampledFunction(const std::vector<Sample>& samples) {
  if (samples.size() == 2) {
    std::string text;
    AppendInterpolationFunction(text, samples[0].Values, samples[1].Values);
    return text;
  }
  std::vector<double> bounds;
  // Only inner samples become bounds; the first and last are the ends of the domain.
  for (std::size_t i = 1; i + 1 < samples.size(); ++i) bounds.push_back(samples[i].Offset);
  return Stitch(samples.size() - 1, bounds, [&](std::string& out, std::size_t i) {
    out.append(BuildCmykInterpolationFunction(samples[i].Values, samples[i + 1].Values));
  });
}

}  // namespace

std::string BuildCmykInterpolationFunction(std::span<const double> c0, std::span<const double> c1) {
  std::string text;
  AppendInterpolationFunction(text, c0, c1);
  return text;
}

std::uint8_t ToByte(double value) noexcept {
  // NaN would pass through the clamp unchanged, and converting it to an integer is undefined.
  if (std::isnan(value)) return 0;
  // For 0.5 this gives 127.5, which the next line rounds to 128.
  const double scaled = std::clamp(value, 0.0, 1.0) * 255;
  return static_cast<std::uint8_t>(std::floor(scaled + 0.5));
}

void ValidateStops(Stops stops) {
  if (stops.size() < kMinimumStops)
    throw core::ArgumentError("A PDF shading needs at least two stops.", "stops");
  if (stops.size() > kMaximumStops)
    throw core::ArgumentError("A PDF shading exceeds the bounded stop count.", "stops");
  if (stops.front().Offset() != 0 || stops.back().Offset() != 1)
    throw core::ArgumentError("PDF shading stops must start at zero and end at one.", "stops");
  for (std::size_t i = 0; i < stops.size(); ++i) {
    // The finite test is needed besides the order test, because comparisons with NaN are false and
    // would let it through.
    if (!std::isfinite(stops[i].Offset()) || (i > 0 && stops[i].Offset() < stops[i - 1].Offset()))
      throw core::ArgumentError("PDF shading stops must use non-decreasing finite offsets.", "stops");
  }
}

bool HasDuplicateOffsets(Stops stops) noexcept {
  // Looks at neighbours only, which suffices once the offsets are in order.
  for (std::size_t i = 1; i < stops.size(); ++i) {
    if (stops[i].Offset() == stops[i - 1].Offset()) return true;
  }
  return false;
}

bool HasVaryingGradientAlpha(Stops stops) {
  for (std::size_t i = 1; i < stops.size(); ++i) {
    if (stops[i].Color().A() != stops[i - 1].Color().A()) return true;
  }
  return false;
}

bool HasGradientAlpha(Stops stops) {
  return std::any_of(stops.begin(), stops.end(),
                     [](const OfficeGradientStop& stop) { return stop.Color().A() != 255; });
}

// Of a run of equal offsets only the first and last colours can survive; any between them have no
// width and are dropped. Offsets 0, 0.5, 0.5, 1 become 0, 0.4999999, 0.5000001, 1.
std::vector<OfficeGradientStop> NormalizeGradientStops(Stops stops) {
  std::vector<OfficeGradientStop> normalized;
  normalized.reserve(stops.size() + 1);
  for (std::size_t start = 0; start < stops.size();) {
    const double offset = stops[start].Offset();
    std::size_t end = start + 1;
    while (end < stops.size() && stops[end].Offset() == offset) ++end;
    const OfficeGradientStop& first = stops[start];
    const OfficeGradientStop& last = stops[end - 1];
    if (end - start == 1) {
      normalized.push_back(first);
    } else if (offset <= 0) {
      // Nothing is drawn before 0, so the run's last colour is the one that continues into the
      // range; at 1 it is the first.
      normalized.emplace_back(0, last.Color());
    } else if (offset >= 1) {
      normalized.emplace_back(1, first.Color());
    } else {
      const double previous = start > 0 ? stops[start - 1].Offset() : 0;
      const double next = end < stops.size() ? stops[end].Offset() : 1;
      // A quarter of the smaller gap leaves at least half of it free even when the runs on both
      // sides split. With a gap of 2e-7 the split shrinks to 5e-8.
      const double split = std::min(kDuplicateOffsetSplit, std::min(offset - previous, next - offset) / 4);
      normalized.emplace_back(offset - split, first.Color());
      normalized.emplace_back(offset + split, last.Color());
    }
    start = end;
  }
  // In very narrow gaps the split can vanish in rounding, which would leave equal offsets; that is
  // reported here rather than written out.
  for (std::size_t i = 1; i < normalized.size(); ++i) {
    if (!(normalized[i].Offset() > normalized[i - 1].Offset()))
      throw core::InvalidOperationError(
          "PDF gradient stop intervals are too narrow to represent their distinct colors.");
  }
  return normalized;
}

Components GradientComponents(const GradientColorMode& mode, double t, const OfficeColor& a,
                              const OfficeColor& b) {
  const double alphaA = a.A() / 255.0;
  const double alphaB = b.A() / 255.0;
  const double alpha = alphaA + (alphaB - alphaA) * t;
  const Components ca = ChannelsOf(a, mode.Interpolation);
  const Components cb = ChannelsOf(b, mode.Interpolation);
  Components result(3);
  for (std::size_t i = 0; i < result.size(); ++i) {
    if (mode.Straight) {
      result[i] = ca[i] + (cb[i] - ca[i]) * t;
    } else if (alpha > 0) {
      // Each colour is weighted by its alpha, then divided by the mixed alpha. Halfway from an
      // opaque channel of 1 to a transparent 0, the alpha is 0.5 and the result (1 * 1 * 0.5 + 0)
      // / 0.5 = 1, so the hidden colour does not show.
      result[i] = (ca[i] * alphaA * (1 - t) + cb[i] * alphaB * t) / alpha;
    } else {
      // With no alpha there is nothing to divide by, so the colour of the end that has some alpha
      // is used, the value the curve tends to. Two transparent ends give 0.
      result[i] = alphaA > 0 ? ca[i] : alphaB > 0 ? cb[i] : 0;
    }
  }
  // Everything below runs only for print output, so the result has four components there and three
  // here.
  if (!mode.PrintTransform) return result;
  // The colour at t, in sRGB bytes, as the print condition's inks.
  const bool linear = mode.Interpolation == core::OfficeGradientColorInterpolation::LinearRgb;
  std::array<std::uint8_t, 3> bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = ToByte(linear ? core::OfficeColorSpaceConverter::ToSrgb(result[i]) : result[i]);
  return ToCmyk(*mode.PrintTransform, bytes[0], bytes[1], bytes[2]);
}

std::vector<GradientSample> CreateTransformedGradientSamples(Stops stops, const GradientColorMode& mode) {
  ValidateStops(stops);
  return SampleStops(NormalizeGradientStops(stops), mode);
}

std::string BuildTransformedGradientFunction(Stops stops, const GradientColorMode& mode) {
  return BuildSampledFunction(CreateTransformedGradientSamples(stops, mode));
}

std::string BuildInterpolationFunction(const GradientColorMode& mode, const OfficeColor& a,
                                       const OfficeColor& b) {
  // Alpha is tested before the print transform, as in GradientColorSpace; both must choose alike,
  // or the number of components would not fit the space.
  if (mode.AlphaMode) {
    const double alphaA = a.A() / 255.0;
    const double alphaB = b.A() / 255.0;
    std::string text;
    AppendInterpolationFunction(text, {&alphaA, 1}, {&alphaB, 1});
    return text;
  }
  if (mode.PrintTransform) {
    return BuildCmykInterpolationFunction(ToCmyk(*mode.PrintTransform, a.R(), a.G(), a.B()),
                                          ToCmyk(*mode.PrintTransform, b.R(), b.G(), b.B()));
  }
  std::string text;
  AppendInterpolationFunction(text, ChannelsOf(a, mode.Interpolation), ChannelsOf(b, mode.Interpolation));
  return text;
}

std::string FormatComponents(std::span<const double> values) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text.push_back(' ');
    ContentStreamBuilder::AppendF(text, values[i]);
  }
  return text;
}

std::string FormatColorComponent(std::uint8_t value) {
  std::string text;
  ContentStreamBuilder::AppendF(text, value / 255.0);
  return text;
}

std::string_view GradientColorSpace(const GradientColorMode& mode) {
  if (mode.AlphaMode) return "/DeviceGray";
  if (mode.PrintTransform) return "/DeviceCMYK";
  if (mode.Interpolation == core::OfficeGradientColorInterpolation::LinearRgb) return kLinearLightSpace;
  return "/DeviceRGB";
}

// Expects stops that ValidateStops accepts, since it does not call it itself.
std::string BuildGradientFunction(Stops stops, const GradientColorMode& mode) {
  // Stops is only a view, so the normalized copy has to live here until the text is built.
  std::vector<OfficeGradientStop> own;
  if (HasDuplicateOffsets(stops)) {
    own = NormalizeGradientStops(stops);
    stops = own;
  }
  // With equal alpha at all stops the weights cancel and the colour is linear, so one function for
  // each interval is exact. Alpha itself is also linear and needs no samples.
  if (!mode.AlphaMode && (mode.PrintTransform || (!mode.Straight && HasVaryingGradientAlpha(stops)))) {
    if (own.empty()) own.assign(stops.begin(), stops.end());
    return BuildSampledFunction(SampleStops(own, mode));
  }
  if (stops.size() == 2) return BuildInterpolationFunction(mode, stops[0].Color(), stops[1].Color());
  std::vector<double> bounds;
  for (std::size_t i = 1; i + 1 < stops.size(); ++i) bounds.push_back(stops[i].Offset());
  return Stitch(stops.size() - 1, bounds, [&](std::string& out, std::size_t i) {
    out.append(BuildInterpolationFunction(mode, stops[i].Color(), stops[i + 1].Color()));
  });
}

}  // namespace marlune::pdf::PdfVisualResourceDictionaryBuilder
