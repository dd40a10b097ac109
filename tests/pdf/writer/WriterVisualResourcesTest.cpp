/*
 * Covers the text of graphics states, shadings and gradient functions, together with the sharing
 * of states on a page. The builders return PDF syntax as strings, so expectations are exact text
 * or distinctive fragments. Gradient stops are the common input: they are validated, normalized
 * and then turned into one interpolation function or several stitched together. Invalid input is
 * checked through the message of the thrown error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "pdf/writer/pages/PageGraphicsStates.h"
#include "pdf/writer/pages/PdfGradientFunctions.h"
#include "pdf/writer/pages/PdfVisualResourceDictionaryBuilder.h"

namespace marlune::pdf {
namespace {

namespace visual = PdfVisualResourceDictionaryBuilder;
using core::OfficeColor;
using core::drawing::OfficeBlendMode;
using core::drawing::OfficeGradientStop;

const OfficeColor kRed(255, 0, 0);
const OfficeColor kBlue(0, 0, 255);
const OfficeColor kGreen(0, 255, 0);

// Runs the call and returns the message of the expected error type. A call that does not throw
// gives "(accepted)", which matches none of the expected messages; an error of another type is not
// caught here.
template <typename Error, typename Call>
std::string Failure(Call&& call) {
  try {
    call();
  } catch (const Error& error) {
    return error.what();
  }
  return "(accepted)";
}

TEST(WriterVisualResources, GraphicsStatesShareEqualOpacities) {
  PdfWriter::PageGraphicsStates states;
  EXPECT_FALSE(states.Ensure(OfficeBlendMode::Normal, 1, 1)) << "opaque and normal needs no state";
  // A state is looked up by its values before a new one is named, so repeating a request gives the
  // same name back.
  EXPECT_EQ(states.Ensure(OfficeBlendMode::Normal, 128 / 255.0, 1), "GS1");
  EXPECT_EQ(states.Ensure(OfficeBlendMode::Normal, 128 / 255.0, 1), "GS1");
  EXPECT_EQ(states.Ensure(OfficeBlendMode::Multiply, 1, 1), "GS2");
  EXPECT_EQ(states.Ensure(OfficeBlendMode::Normal, NAN, 0.5), "GS3");
  EXPECT_EQ(states.Ensure(OfficeBlendMode::Normal, NAN, 0.5), "GS3") << "two NaNs are equal";
  // Zero and negative zero must share a state, just as the two NaN requests above do.
  EXPECT_EQ(states.Ensure(OfficeBlendMode::Normal, 0.0, 0.5), "GS4");
  EXPECT_EQ(states.Ensure(OfficeBlendMode::Normal, -0.0, 0.5), "GS4");
  // Eight requests leave four entries: one needed no state and three repeated an earlier one.
  // Entries are kept in naming order, so index 1 is GS2.
  ASSERT_EQ(states.Entries().size(), 4u);
  EXPECT_EQ(states.Entries()[1].BlendMode, OfficeBlendMode::Multiply);
}

TEST(WriterVisualResources, ExtGStateObjects) {
  // The second argument becomes /CA, the stroke opacity, and the third /ca, the fill opacity,
  // although the output lists /ca first. 128/255 is written as 0.502.
  EXPECT_EQ(visual::BuildExtGStateObject(OfficeBlendMode::Normal, 1, 128 / 255.0),
            "<< /Type /ExtGState /ca 0.502 /CA 1 >>\n");
  EXPECT_EQ(visual::BuildExtGStateObject(OfficeBlendMode::Multiply, 0.5, 1),
            "<< /Type /ExtGState /ca 1 /CA 0.5 /BM /Multiply >>\n");
  // The cast makes a value that the builder has no PDF name for.
  EXPECT_EQ(Failure<core::ArgumentOutOfRangeError>(
                [] { visual::BuildExtGStateObject(static_cast<OfficeBlendMode>(16), 1, 1); }),
            "Unsupported PDF blend mode.");
  EXPECT_EQ(Failure<core::ArgumentOutOfRangeError>(
                [] { visual::BuildExtGStateObject(OfficeBlendMode::Normal, 1, 1.5); }),
            "PDF graphics-state opacity must be between 0 and 1.");
  // NaN gets the finite-number message, not the range message of the case above.
  EXPECT_EQ(Failure<core::ArgumentOutOfRangeError>(
                [] { visual::BuildExtGStateObject(OfficeBlendMode::Normal, NAN, 1); }),
            "PDF visual resource numbers must be finite.");
}

TEST(WriterVisualResources, AxialShadingsAndTheirFunctions) {
  // Two stops need no stitching, so a single exponential function with N 1, a straight line
  // between the colours, is written inside the shading.
  const std::vector<OfficeGradientStop> two{{0, kRed}, {1, kBlue}};
  EXPECT_EQ(visual::BuildAxialShadingObject(two, {}, {}, 82, 675, 182, 675),
            "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [82 675 182 675] /Function << /FunctionType 2 "
            "/Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> /Extend [true true] >>\n");
  // The wrapper receives the function's text and returns what is placed after /Function. Here it
  // stands for storing the function as an object and referring to it.
  const visual::FunctionWrapper stored = [](std::string) { return std::string("7 0 R"); };
  EXPECT_NE(visual::BuildAxialShadingObject(two, stored, {}, 0, 0, 1, 0).find("/Function 7 0 R /Extend"),
            std::string::npos);

  // Each neighbouring pair of stops becomes one piece of a stitching function. Three stops give
  // two pieces, one inner bound at 0.5 and one 0 1 pair in /Encode per piece.
  const std::vector<OfficeGradientStop> three{{0, kRed}, {0.5, kGreen}, {1, kBlue}};
  EXPECT_EQ(
      visual::BuildGradientFunction(three, {}),
      "<< /FunctionType 3 /Domain [0 1] /Functions [<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 1 "
      "0] /N 1 >> << /FunctionType 2 /Domain [0 1] /C0 [0 1 0] /C1 [0 0 1] /N 1 >>] /Bounds [0.5] /Encode "
      "[0 1 0 1] >>");

  // Two stops at the same offset mean a hard edge, but stitching bounds have to increase. The edge
  // is spread by 0.0000001 to either side, which gives a very narrow middle piece and three pieces
  // in all.
  const std::vector<OfficeGradientStop> step{{0, kRed}, {0.5, kRed}, {0.5, kBlue}, {1, kBlue}};
  const std::string sharp = visual::BuildGradientFunction(step, {});
  EXPECT_NE(sharp.find("/Bounds [0.4999999 0.5000001] /Encode [0 1 0 1 0 1]"), std::string::npos) << sharp;

  // Linear interpolation moves the endpoints out of sRGB and declares a calibrated space with
  // gamma 1. A grey of 128 is 0.502 in sRGB and about 0.216 in linear light.
  visual::GradientColorMode linear;
  linear.Interpolation = core::OfficeGradientColorInterpolation::LinearRgb;
  const std::vector<OfficeGradientStop> grey{{0, OfficeColor(128, 128, 128)},
                                             {1, OfficeColor(255, 255, 255)}};
  const std::string calibrated = visual::BuildAxialShadingObject(grey, {}, linear, 0, 0, 1, 0);
  EXPECT_NE(calibrated.find("/ColorSpace [/CalRGB << /WhitePoint [0.95047 1 1.08883] /Gamma [1 1 1]"),
            std::string::npos);
  EXPECT_NE(calibrated.find("/C0 [0.216 0.216 0.216]"), std::string::npos) << calibrated;
}

TEST(WriterVisualResources, TransparentStopsKeepTheVisibleColour) {
  const std::vector<OfficeGradientStop> fading{{0, OfficeColor(255, 0, 0, 255)},
                                               {1, OfficeColor(0, 0, 255, 0)}};
  // The blue stop is fully transparent, so its colour is never seen. Fading towards it would tint
  // the visible part, so the red of the visible stop is used at both ends.
  EXPECT_EQ(visual::BuildGradientFunction(fading, {}),
            "<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [1 0 0] /N 1 >>");
  visual::GradientColorMode straight;
  // Straight mode keeps the stop colours as given, with no regard to alpha.
  straight.Straight = true;
  EXPECT_EQ(visual::BuildGradientFunction(fading, straight),
            "<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >>");
  visual::GradientColorMode alpha;
  // Alpha mode writes one component per stop, the opacity itself: 255 gives 1 and 0 gives 0.
  alpha.AlphaMode = true;
  EXPECT_EQ(visual::BuildGradientFunction(fading, alpha),
            "<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>");

  // Half-transparent to opaque: alpha weighting bends the colour, so it is
  // sampled into pieces, each within the midpoint error.
  const std::vector<OfficeGradientStop> weighted{{0, OfficeColor(255, 0, 0, 64)},
                                                 {1, OfficeColor(0, 0, 255, 255)}};
  // Halfway between these stops the weights are 64 for red and 255 for blue, so the colour is
  // about 0.2 red and 0.8 blue instead of half of each. One linear piece cannot follow that curve.
  const std::string sampled = visual::BuildGradientFunction(weighted, {});
  EXPECT_TRUE(sampled.starts_with("<< /FunctionType 3 ")) << sampled;
  // Counts the linear pieces inside the stitching function by their type key.
  std::size_t pieces = 0;
  for (std::size_t at = sampled.find("/FunctionType 2"); at != std::string::npos;
       at = sampled.find("/FunctionType 2", at + 1))
    ++pieces;
  EXPECT_GT(pieces, 2u) << sampled;
  // For valid stops the transformed builder must give exactly the same text; the next check shows
  // that it refuses stops that do not begin at zero.
  EXPECT_EQ(visual::BuildTransformedGradientFunction(weighted, {}), sampled);
  EXPECT_THROW(
      visual::BuildTransformedGradientFunction(
          std::vector<OfficeGradientStop>{{0.2, OfficeColor(255, 0, 0)}, {1, OfficeColor(0, 0, 255)}}, {}),
      core::ArgumentError)
      << "the samples come from validated stops";
}

TEST(WriterVisualResources, InterpolationFunctionPieces) {
  // The second colour has alpha 0 but keeps its blue: at this level the colours are taken as they
  // are, without the replacement made for whole gradients.
  EXPECT_EQ(visual::BuildInterpolationFunction({}, OfficeColor(255, 128, 0), OfficeColor(0, 0, 255, 0)),
            "<< /FunctionType 2 /Domain [0 1] /C0 [1 0.502 0] /C1 [0 0 1] /N 1 >>");
  visual::GradientColorMode alpha;
  alpha.AlphaMode = true;
  // In alpha mode the colours play no part; 51/255 gives 0.2.
  EXPECT_EQ(visual::BuildInterpolationFunction(alpha, OfficeColor(255, 128, 0, 51), OfficeColor(0, 0, 255)),
            "<< /FunctionType 2 /Domain [0 1] /C0 [0.2] /C1 [1] /N 1 >>");
  const std::vector<double> components{0.25, 1.0 / 3, 0};
  // Numbers are rounded to three decimals and trailing zeros are dropped.
  EXPECT_EQ(visual::FormatComponents(components), "0.25 0.333 0");
  EXPECT_EQ(visual::FormatColorComponent(128), "0.502");
  EXPECT_EQ(visual::FormatColorComponent(255), "1");
}

TEST(WriterVisualResources, StopChecks) {
  using visual::ValidateStops;
  const std::vector<OfficeGradientStop> one{{0, kRed}};
  const std::vector<OfficeGradientStop> late{{0.1, kRed}, {1, kBlue}};
  std::vector<OfficeGradientStop> many;
  // The inclusive limit makes 1025 stops running exactly from 0 to 1, so the end check is
  // satisfied and the count is the only thing wrong.
  for (int i = 0; i <= 1024; ++i) many.emplace_back(i / 1024.0, kRed);
  EXPECT_EQ(Failure<core::ArgumentError>([&] { ValidateStops(one); }),
            "A PDF shading needs at least two stops.");
  EXPECT_EQ(Failure<core::ArgumentError>([&] { ValidateStops(late); }),
            "PDF shading stops must start at zero and end at one.");
  EXPECT_EQ(Failure<core::ArgumentError>([&] { ValidateStops(many); }),
            "A PDF shading exceeds the bounded stop count.");
  const std::vector<OfficeGradientStop> two{{0, kRed}, {1, kBlue}};
  // Each circle is given as centre x, centre y and radius; both are 0, 0, 1 here, which leaves no
  // area between them to shade.
  EXPECT_EQ(
      Failure<core::ArgumentError>([&] { visual::BuildRadialShadingObject(two, {}, {}, 0, 0, 1, 0, 0, 1); }),
      "Radial PDF shading circles must be different.");
  EXPECT_EQ(Failure<core::ArgumentOutOfRangeError>(
                [&] { visual::BuildRadialShadingObject(two, {}, {}, 0, 0, -1, 0, 0, 1); }),
            "PDF radial shading radii must be non-negative.");

  // Both ends carry a duplicate offset. Normalizing keeps one stop for each: at 0 the later green
  // wins over red, and at 1 the earlier blue wins over green, since those are the colours that
  // border the interior.
  const std::vector<OfficeGradientStop> ends{{0, kRed}, {0, kGreen}, {1, kBlue}, {1, kGreen}};
  const auto normalized = visual::NormalizeGradientStops(ends);
  ASSERT_EQ(normalized.size(), 2u);
  EXPECT_EQ(normalized[0].Color(), kGreen) << "at 0 the last stop shows";
  EXPECT_EQ(normalized[1].Color(), kBlue) << "at 1 the first stop shows";
}

}  // namespace
}  // namespace marlune::pdf
