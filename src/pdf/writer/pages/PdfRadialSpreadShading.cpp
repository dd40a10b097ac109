/*
 * Writes a function-based shading that paints a repeated or reflected two-circle radial gradient.
 * The stops first become a table of samples, and a PostScript calculator function is then
 * generated as text. For each point, that function solves for the gradient parameter t, folds it
 * into 0 to 1 and searches the table for the colour. The Append methods share one stack contract:
 * they consume the t on top of the stack and leave one component value in its place.
 */
#include "pdf/writer/pages/PdfRadialSpreadShading.h"

#include <algorithm>
#include <array>

#include "core/Errors.h"
#include "core/office/colors/OfficeColorSpaceConverter.h"
#include "pdf/writer/content/PdfNumberFormatter.h"
#include "pdf/writer/objects/PdfWriterObjects.h"

namespace marlune::pdf::PdfWriter {

namespace {

namespace visual = PdfVisualResourceDictionaryBuilder;
using core::OfficeColor;

constexpr std::size_t kSearchRange = 1024;
// Seven halvings cut a range of 1,024 segments to chains of at most 8, and keep the search from
// nesting deeper than seven levels.
constexpr int kSearchDepth = 7;
constexpr std::size_t kSplitSampleCount = 32;
constexpr std::size_t kTransformedSplitSampleCount = 256;

// Gives one component for alpha, four for a print transform and three for RGB, each scaled from
// 0..255 to 0..1, so a channel of 51 becomes 0.2 before any conversion to linear light.
std::vector<double> ComponentsOf(const OfficeColor& color, const visual::GradientColorMode& mode) {
  if (mode.AlphaMode) return {color.A() / 255.0};
  if (mode.PrintTransform) {
    const std::array<double, 4> cmyk =
        mode.PrintTransform->ToCmyk(color.R() / 255.0, color.G() / 255.0, color.B() / 255.0);
    return {cmyk.begin(), cmyk.end()};
  }
  const auto channel = [&](std::uint8_t value) {
    const double encoded = value / 255.0;
    return mode.Interpolation == core::OfficeGradientColorInterpolation::LinearRgb
               ? core::OfficeColorSpaceConverter::FromSrgb(encoded)
               : encoded;
  };
  return {channel(color.R()), channel(color.G()), channel(color.B())};
}

// Appends the function text piece by piece, with every number precise.
class FunctionText {
 public:
  explicit FunctionText(std::string& text) : text_(text) {}
  FunctionText& operator<<(const char* text) {
    text_.append(text);
    return *this;
  }
  FunctionText& operator<<(const std::string& text) {
    text_.append(text);
    return *this;
  }
  FunctionText& operator<<(double value) {
    PdfNumberFormatter::AppendPrecise(text_, value);
    return *this;
  }
  // The index and roll operators need integer operands, so counts bypass the formatter for real
  // numbers.
  FunctionText& Integer(std::size_t value) {
    text_.append(std::to_string(value));
    return *this;
  }

 private:
  std::string& text_;
};

double OffsetOf(const PdfRadialSpreadColors& colors, std::size_t i) {
  return colors.Samples[i].Offset;
}
double ValueOf(const PdfRadialSpreadColors& colors, std::size_t component, std::size_t i) {
  return colors.Samples[i].Values[component];
}

}  // namespace

PdfRadialSpreadColors PdfRadialSpreadColors::Create(visual::Stops stops,
                                                    const visual::GradientColorMode& mode,
                                                    const std::optional<OfficeColor>& outsideColor) {
  PdfRadialSpreadColors colors;
  // Straight stops need no extra samples, because the function itself interpolates linearly
  // between them. Other modes use the denser samples computed for the transformed colours.
  if (mode.AlphaMode || (mode.Straight && !mode.PrintTransform)) {
    for (const auto& stop : stops)
      colors.Samples.push_back({stop.Offset(), ComponentsOf(stop.Color(), mode)});
  } else {
    for (const visual::GradientSample& sample : visual::CreateTransformedGradientSamples(stops, mode)) {
      colors.Samples.push_back({sample.Offset, {sample.Values.begin(), sample.Values.end()}});
    }
  }
  // Without an outside colour this is transparent black, which is 0 in alpha mode. Its size also
  // defines ComponentCount, so it must be filled in every mode.
  colors.Fallback = ComponentsOf(outsideColor.value_or(OfficeColor(0, 0, 0, 0)), mode);
  // Without an outside colour the last stop is used, so stops must not be empty.
  colors.Focal = ComponentsOf(outsideColor ? *outsideColor : stops.back().Color(), mode);
  return colors;
}

void PdfRadialSpreadFunction::AppendSegment(std::string& text, const PdfRadialSpreadColors& colors,
                                            std::size_t component, std::size_t upper, std::size_t lower) {
  FunctionText out(text);
  const double upperOffset = OffsetOf(colors, upper);
  const double lowerOffset = OffsetOf(colors, lower);
  const double upperValue = ValueOf(colors, component, upper);
  const double lowerValue = ValueOf(colors, component, lower);
  // Two samples at one offset form a hard colour change; taking the upper value avoids a division
  // by zero.
  if (upperOffset == lowerOffset) {
    out << "pop " << upperValue << " ";
    return;
  }
  // For samples 0.2 at 0.25 and 0.8 at 0.75, t = 0.5 gives (0.5 - 0.25) / 0.5 * 0.6 + 0.2 = 0.5.
  out << lowerOffset << " sub " << (upperOffset - lowerOffset) << " div " << (upperValue - lowerValue)
      << " mul " << lowerValue << " add ";
}

void PdfRadialSpreadFunction::AppendStops(std::string& text, const PdfRadialSpreadColors& colors, int depth,
                                          std::size_t component, std::size_t upper, std::size_t lower) {
  if (upper - lower <= 1) {
    AppendSegment(text, colors, component, upper, lower);
    return;
  }
  FunctionText out(text);
  if (depth < kSearchDepth) {
    const std::size_t middle = (upper + lower) / 2;
    // With samples at 0, 0.25, 0.5, 0.75 and 1 the first test is t < 0.5. A t equal to the middle
    // offset takes the upper half, so at a hard change the later colour wins.
    out << "dup " << OffsetOf(colors, middle) << " lt { ";
    AppendStops(text, colors, depth + 1, component, middle, lower);
    out << "} { ";
    AppendStops(text, colors, depth + 1, component, upper, middle);
    out << "} ifelse ";
    return;
  }
  // The chain starts with the value of the topmost segment and keeps t beneath it. Each test going
  // down replaces that value while t lies below the segment's upper offset, so the last test that
  // passes decides. With offsets 0.5, 0.6, 0.7 and 0.8, t = 0.55 passes both tests and ends in the
  // segment from 0.5 to 0.6.
  out << "dup ";
  AppendSegment(text, colors, component, upper, upper - 1);
  for (std::size_t k = upper - 1; k-- > lower;) {
    out << "1 index " << OffsetOf(colors, k + 1) << " lt { pop dup ";
    AppendSegment(text, colors, component, k + 1, k);
    out << "} if ";
  }
  out << "exch pop ";
}

void PdfRadialSpreadFunction::AppendColor(std::string& text, const PdfRadialSpreadColors& colors,
                                          std::size_t component) {
  // Samples must not be empty, or this index wraps around. A single sample comes out as a
  // constant.
  const std::size_t last = colors.Samples.size() - 1;
  if (colors.Samples.size() <= kSearchRange) {
    AppendStops(text, colors, 0, component, last, 0);
    return;
  }
  FunctionText out(text);
  // The last value is the default, since the ranges below exclude their upper end and t at the
  // last offset matches none of them.
  out << ValueOf(colors, component, last) << " ";
  for (std::size_t start = 0; start < last; start += kSearchRange) {
    // Neighbouring ranges share a sample, so no segment is lost between them: 2,049 samples give
    // 0..1024 and 1024..2048.
    const std::size_t end = std::min(start + kSearchRange, last);
    out << "1 index " << OffsetOf(colors, start) << " ge 2 index " << OffsetOf(colors, end)
        << " lt and { pop dup ";
    AppendStops(text, colors, 0, component, end, start);
    out << "} if ";
  }
  out << "exch pop ";
}

std::string PdfRadialSpreadFunction::Build(visual::Stops stops,
                                           core::drawing::OfficeGradientSpreadMode spread,
                                           const PdfRadialSpreadColors* colors, int componentIndex,
                                           bool alphaMode, bool zeroFraction,
                                           const std::optional<OfficeColor>& outsideColor, double x0,
                                           double y0, double r0, double x1, double y1, double r1) {
  if (colors) return Build(*colors, spread, componentIndex, zeroFraction, x0, y0, r0, x1, y1, r1);
  visual::GradientColorMode mode;
  mode.Straight = true;
  mode.AlphaMode = alphaMode;
  return Build(PdfRadialSpreadColors::Create(stops, mode, outsideColor), spread, componentIndex, zeroFraction,
               x0, y0, r0, x1, y1, r1);
}

std::string PdfRadialSpreadFunction::Build(const PdfRadialSpreadColors& colors,
                                           core::drawing::OfficeGradientSpreadMode spread, int componentIndex,
                                           bool zeroFraction, double x0, double y0, double r0, double x1,
                                           double y1, double r1) {
  // All lengths are divided by the larger radius, so two zero radii are refused here.
  const double k = std::max(r0, r1);
  if (!(k > 0)) throw core::NotSupportedError("Periodic radial shading requires a positive circle radius.");
  // If the end circle is a point, the circles are swapped and the equation is solved for s = 1 -
  // t, which makes the base radius 0. Otherwise s is t itself.
  const bool endIsPoint = r1 == 0;
  const double px = endIsPoint ? x1 : x0;
  const double py = endIsPoint ? y1 : y0;
  const double dx = endIsPoint ? x0 - x1 : x1 - x0;
  const double dy = endIsPoint ? y0 - y1 : y1 - y0;
  const double dr = endIsPoint ? r0 : r1 - r0;
  const double baseRadius = endIsPoint ? 0 : r0;
  const double l = dx / k;
  const double m = dy / k;
  const double a = dr / k;
  const double d = baseRadius / k;
  // The leading coefficient of the equation in s. It is 0 when the centres lie as far apart as the
  // radii differ, which leaves a linear equation. If the start circle is also a point, that point
  // lies on the end circle and needs its own colour.
  const double quadratic = l * l + m * m - a * a;
  const bool focal = quadratic == 0 && d == 0 && !endIsPoint;

  std::string text;
  FunctionText out(text);
  out << "{ ";
  // Leaves a flag for the focal point at the bottom of the stack, where it waits until the colour
  // is known.
  if (focal) out << "2 copy " << py << " sub abs 0 le exch " << px << " sub abs 0 le and 3 1 roll ";
  // Turns x and y into offsets u and v from the base centre, then into B = -2(ul + vm + da) and C
  // = u² + v² - d², so that quadratic * s² + B * s + C = 0.
  out << py << " sub " << k << " div exch " << px << " sub " << k << " div exch ";
  out << "2 copy " << m << " mul exch " << l << " mul add " << (d * a)
      << " add -2 mul 3 1 roll dup mul exch dup mul add " << (d * d) << " sub ";
  // A root counts only if its circle has a radius of at least 0.
  std::string test;
  FunctionText(test) << a << " mul " << d << " add 0 ge ";
  if (quadratic != 0) {
    // Leaves s and a validity flag. The root of the discriminant is given the sign of B before
    // adding, which avoids cancellation, and the roots are then q / quadratic and C / q. The
    // larger valid t wins, which means the smaller s after a swap. For concentric circles of
    // radius 0 and 10 and a point 5 from the centre, B = 0, C = 0.25 and q = -0.5; the roots are
    // 0.5 and -0.5, and only 0.5 has a valid radius.
    out << "1 index dup mul 1 index " << (4 * quadratic) << " mul sub dup 0 lt "
        << "{ pop pop pop 0 0 1 ge } { sqrt 2 index 0 ge "
        << "{ 2 index add -0.5 mul } { 2 index exch sub -0.5 mul } ifelse "
        << "3 -1 roll pop dup abs 0 le { pop pop 0 0 } { dup " << quadratic << " div 3 1 roll div } ifelse "
        << "1 index " << test << "{ dup " << test << "{ 2 copy " << (endIsPoint ? "lt" : "gt")
        << " { pop } { exch pop } ifelse } { pop } ifelse 0 0 le } { dup " << test
        << "{ exch pop 0 0 le } { pop pop 0 0 1 ge } ifelse } ifelse } ifelse ";
  } else {
    // When B and C are both 0 every s solves the equation, so a fixed one is chosen: t = 1, or for
    // a shrinking radius the s where it reaches 0. Radii 10 and 5 give a = -0.5 and d = 1, hence
    // 2.
    const double v = endIsPoint ? 0 : a < 0 ? -d / a : 1;
    out << "1 index abs 0 le { exch pop dup abs 0 le { pop " << v << " 0 0 le } { pop 0 0 1 ge } ifelse } "
        << "{ neg exch div dup " << a << " mul " << d << " add 0 ge } ifelse ";
  }
  out << "exch ";
  if (endIsPoint) out << "1 exch sub ";
  if (spread == core::drawing::OfficeGradientSpreadMode::Repeat) {
    // Keeps the fraction, so 1.3 becomes 0.3. With zeroFraction a whole t maps to 1 instead of 0
    // and takes the last colour, not the first.
    out << "dup floor sub ";
    if (zeroFraction) out << "dup abs 0 le { pop 1 } if ";
  } else {
    // Folds with period 2 and mirrors the second half: 1.3 becomes 0.7, and -0.3 becomes 1.7 and
    // then 0.3.
    out << "dup 2 div floor 2 mul sub dup 1 gt { 2 exch sub } if ";
  }
  const std::size_t n = componentIndex < 0 ? colors.ComponentCount() : 1;
  for (std::size_t i = 0; i < n; ++i) {
    // The components already written lie above t, so t is i places down when component i needs its
    // copy.
    out.Integer(i) << " index ";
    AppendColor(text, colors, componentIndex < 0 ? i : static_cast<std::size_t>(componentIndex));
  }
  const auto appendComponents = [&](const std::vector<double>& values) {
    for (std::size_t i = 0; i < n; ++i) {
      out << values[componentIndex < 0 ? i : static_cast<std::size_t>(componentIndex)] << " ";
    }
  };
  // Removes t from under the n components, then brings up the validity flag, which swaps them for
  // the fallback colour when no circle passes through the point.
  out.Integer(n + 1) << " -1 roll pop ";
  out.Integer(n + 1) << " -1 roll { } { ";
  for (std::size_t i = 0; i < n; ++i) out << "pop ";
  appendComponents(colors.Fallback);
  out << "} ifelse ";
  // Runs last so that the focal colour overrides whatever the solver or the fallback produced.
  if (focal) {
    out.Integer(n + 1) << " -1 roll { ";
    for (std::size_t i = 0; i < n; ++i) out << "pop ";
    appendComponents(colors.Focal);
    out << "} if ";
  }
  out << "}";
  return text;
}

std::int32_t AddRadialSpreadShading(IPdfObjectStore& objects, const PageShading& entry, bool alphaMode,
                                    const PdfPrintColorTransform* printTransform) {
  visual::ValidateStops(entry.Stops);
  std::string domain;
  for (const double value : {entry.MinX, entry.MaxX, entry.MinY, entry.MaxY}) {
    if (!domain.empty()) domain.push_back(' ');
    PdfNumberFormatter::AppendPrecise(domain, value);
  }
  visual::GradientColorMode mode;
  // Alpha is interpolated straight between stops, without colour space conversion or print
  // transform.
  mode.Straight = alphaMode || entry.Straight;
  mode.Interpolation = alphaMode ? core::OfficeGradientColorInterpolation::Srgb : entry.Interpolation;
  mode.AlphaMode = alphaMode;
  mode.PrintTransform = alphaMode ? nullptr : printTransform;
  const PdfRadialSpreadColors colors = PdfRadialSpreadColors::Create(entry.Stops, mode, entry.OutsideColor);
  const std::size_t splitAbove = mode.PrintTransform ? kTransformedSplitSampleCount : kSplitSampleCount;
  // With 33 plain RGB samples there are three functions of one output each; with 32 there is one
  // function of three outputs. Alpha has a single component and is not split.
  const bool split = !alphaMode && colors.Samples.size() > splitAbove;
  const bool zeroFraction = entry.R1 == 0 && entry.OutsideColor.has_value();
  std::string range = "0 1";
  // The range needs one pair per output, so only the unsplit function gets more than one.
  if (!split) {
    for (std::size_t i = 1; i < colors.ComponentCount(); ++i) range.append(" 0 1");
  }
  const std::string extra = "/FunctionType 4 /Domain [" + domain + "] /Range [" + range + "]";
  std::vector<std::int32_t> functions;
  const int count = split ? static_cast<int>(colors.ComponentCount()) : 1;
  for (int i = 0; i < count; ++i) {
    const std::string text =
        PdfRadialSpreadFunction::Build(colors, entry.SpreadMode, split ? i : -1, zeroFraction, entry.X0,
                                       entry.Y0, entry.R0, entry.X1, entry.Y1, entry.R1);
    functions.push_back(AddFlateStreamObject(objects, text, extra));
  }
  // Split functions form an array in component order, which must match the colour space.
  std::string function = split ? "[" : "";
  for (std::size_t i = 0; i < functions.size(); ++i) {
    if (i > 0) function.push_back(' ');
    function.append(std::to_string(functions[i])).append(" 0 R");
  }
  if (split) function.push_back(']');
  return AddObject(objects, "<< /ShadingType 1 /ColorSpace " + std::string(visual::GradientColorSpace(mode)) +
                                " /Domain [" + domain + "] /Function " + function + " >>\n");
}

}  // namespace marlune::pdf::PdfWriter
