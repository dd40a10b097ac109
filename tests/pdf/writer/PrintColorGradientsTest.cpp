// Gradients under a print colour transform: their colours are written as
// the transform's CMYK, sampled so the converted colour follows the
// gradient; what a mask reads stays as it was.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "pdf/layout/graphics/shapes/ShapeGradients.h"
#include "pdf/writer/objects/PdfObjectStore.h"
#include "pdf/writer/pages/PdfGradientFunctions.h"
#include "pdf/writer/pages/PdfRadialSpreadShading.h"
#include "pdf/writer/pages/PdfShadingResources.h"

namespace marlune::pdf {
namespace {

namespace visual = PdfVisualResourceDictionaryBuilder;
using core::OfficeColor;
using core::drawing::OfficeGradientStop;
using core::drawing::OfficeLinearGradient;
using core::drawing::OfficeShape;

const OfficeColor kRed(255, 0, 0);
const OfficeColor kBlue(0, 0, 255);

// Inks that are the complement of the light, no black.
class ComplementInks final : public PdfWriter::PdfPrintColorTransform {
 public:
  // Takes and returns fractions from 0 to 1. Red (1, 0, 0) becomes (0, 1, 1, 0) and blue (0, 0, 1)
  // becomes (1, 1, 0, 0), the values expected in the functions below.
  std::array<double, 4> ToCmyk(double red, double green, double blue) const override {
    return {1 - red, 1 - green, 1 - blue, 0};
  }
  std::int32_t RenderingIntent() const override { return 1; }
};

std::size_t Occurrences(const std::string& text, const std::string& word) {
  std::size_t count = 0;
  // The search resumes one character after each hit, so overlapping matches would be counted too.
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++count;
  return count;
}

TEST(PrintColorGradients, BytesRoundHalfAwayAndClamp) {
  // 0.5 * 255 = 127.5 rounds up to 128, while 127.4 goes down to 127. 1e12 must be limited before
  // it is converted, since turning a double outside the integer's range into an integer is
  // undefined; NaN compares false with everything, so it needs to end at 0 explicitly.
  const struct {
    double value;
    int byte;
  } cases[] = {{0, 0},  {1, 255}, {0.5, 128},  {127.4 / 255, 127},
               {-1, 0}, {2, 255}, {1e12, 255}, {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& c : cases) EXPECT_EQ(visual::ToByte(c.value), c.byte) << c.value;
}

TEST(PrintColorGradients, ConvertedFunctionsAreCmykPiecesSplitAtLeastTwice) {
  const ComplementInks inks;
  visual::GradientColorMode mode;
  mode.PrintTransform = &inks;
  EXPECT_EQ(visual::GradientColorSpace(mode), "/DeviceCMYK");
  // With both set, the alpha mode wins over the transform: a mask's values are gray levels, not
  // colours to convert.
  visual::GradientColorMode mask = mode;
  mask.AlphaMode = true;
  EXPECT_EQ(visual::GradientColorSpace(mask), "/DeviceGray");

  // Red to blue is straight in RGB, yet each interval is halved at least
  // twice (the bytes the inks are made of bend it further): pieces of four
  // components, the first bounds at a quarter.
  const std::vector<OfficeGradientStop> stops{{0, kRed}, {1, kBlue}};
  const std::string function = visual::BuildGradientFunction(stops, mode);
  EXPECT_TRUE(function.starts_with("<< /FunctionType 3 ")) << function;
  EXPECT_GE(Occurrences(function, "/FunctionType 2"), 4u) << function;
  // The searched ending matches a /C1 array whose last component is 0. One match for each piece
  // means that black is 0 at the end of every piece.
  EXPECT_EQ(Occurrences(function, "/FunctionType 2"), Occurrences(function, " 0] /N 1 >>")) << "no black ink";
  // Red's inks must appear before blue's, which fixes the direction of the gradient.
  EXPECT_TRUE(function.find("/C0 [0 1 1 0]") < function.find("/C1 [1 1 0 0]")) << function;
  EXPECT_NE(function.find("/Bounds [0.25 "), std::string::npos) << function;
  // A default mode has no transform, so the same stops give three RGB components and no stitching
  // function.
  visual::GradientColorMode plain;
  EXPECT_EQ(visual::BuildGradientFunction(stops, plain),
            "<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >>")
      << "without the transform one piece";
  const std::vector<double> middle = visual::GradientComponents(mode, 0.5, kRed, kBlue);
  // The midpoint is rounded to a byte first: 0.5 becomes 128, so cyan and yellow are 1 - 128 /
  // 255, about 0.498, rather than 0.5. Green is 0 at both ends, which makes magenta exactly 1.
  EXPECT_EQ(middle, (std::vector<double>{1 - 128 / 255.0, 1, 1 - 128 / 255.0, 0})) << "through sRGB bytes";
  // Both stops are opaque, so the mask function runs from 1 to 1 with a single component, and the
  // transform causes no splitting.
  EXPECT_EQ(visual::BuildGradientFunction(stops, mask),
            "<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [1] /N 1 >>");
  EXPECT_EQ(visual::BuildCmykInterpolationFunction(std::vector<double>{0, 0.5, 1, 0},
                                                   std::vector<double>{1, 0, 0, 1}),
            "<< /FunctionType 2 /Domain [0 1] /C0 [0 0.5 1 0] /C1 [1 0 0 1] /N 1 >>");
}

TEST(PrintColorGradients, ShadingsTurnCmykExceptThoseOfMasks) {
  const ComplementInks inks;
  OfficeShape shape = OfficeShape::Rectangle(100, 50);
  shape.FillGradient = OfficeLinearGradient::Horizontal(kRed, kBlue);
  PdfWriter::PageShadings shadings;
  EnsureShapeFillGradient(shadings, shape, false, false, 82, 650);
  OfficeShape masked = OfficeShape::Rectangle(60, 50);
  masked.FillGradient = OfficeLinearGradient::Horizontal(kRed, kBlue);
  // The third argument, true here and false above, marks the gradient as one read by a mask; the
  // colours are the same in both shapes.
  EnsureShapeFillGradient(shadings, masked, true, false, 82, 650);
  PdfObjectStore store(1 << 20);
  PdfWriter::ShadingResourceLists lists;
  PdfWriter::AddShadingResources(store, shadings, lists, &inks);
  std::string objects;
  // All objects are joined before searching, so the test does not depend on the order in which the
  // shadings are stored.
  for (std::int32_t i = 0; i < store.Count(); ++i) objects += store.Get(i);
  // Both shadings are written by the same call with the same inks, so a count of one for each
  // colour space shows that the choice is made per shading.
  EXPECT_EQ(Occurrences(objects, "/ShadingType 2 /ColorSpace /DeviceCMYK"), 1u) << objects;
  EXPECT_EQ(Occurrences(objects, "/ShadingType 2 /ColorSpace /DeviceRGB"), 1u) << "the mask's stays RGB";

  // A spread radial gradient's tables hold four components; with more than
  // 32 but at most 256 samples it stays one function.
  std::vector<OfficeGradientStop> many;
  // Five stops at 0, 0.25, 0.5, 0.75 and 1 alternate blue and red, giving four intervals that all
  // change colour.
  for (int i = 0; i <= 4; ++i) many.emplace_back(i / 4.0, i % 2 ? kRed : kBlue);
  visual::GradientColorMode mode;
  mode.PrintTransform = &inks;
  const auto colors = PdfWriter::PdfRadialSpreadColors::Create(many, mode, std::nullopt);
  EXPECT_EQ(colors.ComponentCount(), 4u);
  EXPECT_GT(colors.Samples.size(), 32u);
  EXPECT_LE(colors.Samples.size(), 256u);
  PdfWriter::PageShading spread;
  spread.Radial = true;
  spread.SpreadMode = core::drawing::OfficeGradientSpreadMode::Repeat;
  spread.Stops = many;
  spread.R1 = 1;
  // The area reaches well beyond the outer radius of 1, so the gradient has to repeat to fill it.
  spread.MaxX = spread.MaxY = 10;
  PdfObjectStore spreadStore(1 << 20);
  PdfWriter::AddRadialSpreadShading(spreadStore, spread, false, &inks);
  // The shading is the last object added, after the function it refers to, so it is read from the
  // end of the store.
  const std::string shading = spreadStore.Get(spreadStore.Count() - 1);
  EXPECT_NE(shading.find("/ColorSpace /DeviceCMYK"), std::string::npos) << shading;
  // An array after /Function would mean a separate function for each colour component; a single
  // function returns all four inks at once.
  EXPECT_EQ(shading.find("/Function ["), std::string::npos) << "one function, not one per ink: " << shading;
}

}  // namespace
}  // namespace marlune::pdf
