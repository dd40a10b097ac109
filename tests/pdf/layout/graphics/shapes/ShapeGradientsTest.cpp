/*
 * Follows a gradient fill from its registration on a page to the objects written for it.
 * EnsureShapeFillGradient enters the geometry in the page's shadings and returns a resource name,
 * the drawing functions clip to the shape and paint by that name, and AddShadingResources turns
 * the entries into stored objects and resource lists. The calls have to keep that order, because
 * the content refers to the name and the objects are made from the entries. Fills with alpha or a
 * spread mode take a further step through a soft mask, and the later tests also examine the
 * calculator text behind spread radial fills.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Errors.h"
#include "pdf/layout/graphics/shapes/ShapeGradients.h"
#include "pdf/layout/graphics/shapes/ShapePrimitives.h"
#include "pdf/writer/objects/PdfObjectStore.h"
#include "pdf/writer/pages/PdfRadialSpreadShading.h"
#include "pdf/writer/pages/PdfShadingResources.h"

namespace marlune::pdf {
namespace {

using core::OfficeColor;
using core::drawing::OfficeGradientStop;
using core::drawing::OfficeLinearGradient;
using core::drawing::OfficeRadialGradient;
using core::drawing::OfficeShape;

const OfficeColor kRed(255, 0, 0);
const OfficeColor kBlue(0, 0, 255);

OfficeShape Filled(double width, double height, const OfficeLinearGradient& gradient) {
  OfficeShape shape = OfficeShape::Rectangle(width, height);
  shape.FillGradient = gradient;
  return shape;
}

// Every object the store holds, in order, as one text.
std::string AllObjects(PdfObjectStore& store) {
  // One joined text lets a test look for a fragment without knowing which object holds it.
  std::string text;
  for (std::int32_t i = 0; i < store.Count(); ++i) text += store.Get(i);
  return text;
}

TEST(ShapeGradients, LinearFillsRegisterOneShadingPerGeometry) {
  PdfWriter::PageShadings shadings;
  const OfficeShape shape = Filled(100, 50, OfficeLinearGradient::Horizontal(kRed, kBlue));
  // A horizontal axis runs along the middle of the box: from x 82 to 82 + 100 = 182, at y 650 + 25
  // = 675.
  const auto name = EnsureShapeFillGradient(shadings, shape, false, false, 82, 650);
  ASSERT_EQ(name, "SH1");
  const PdfWriter::PageShading& entry = shadings.Entries()[0];
  EXPECT_EQ(entry.X0, 82);
  EXPECT_EQ(entry.Y0, 675);
  EXPECT_EQ(entry.X1, 182);
  EXPECT_EQ(entry.Y1, 675);
  EXPECT_FALSE(entry.HasBounds) << "an opaque gradient needs no mask";
  // The same fill at the same place gets its old name back. A width of 60 moves the end of the
  // axis, so it needs an entry of its own, and a line without a gradient gets no name.
  EXPECT_EQ(EnsureShapeFillGradient(shadings, shape, false, false, 82, 650), "SH1");
  EXPECT_EQ(EnsureShapeFillGradient(shadings, Filled(60, 50, OfficeLinearGradient::Horizontal(kRed, kBlue)),
                                    false, false, 82, 650),
            "SH2");
  EXPECT_EQ(EnsureShapeFillGradient(shadings, OfficeShape::Line(0, 0, 10, 0), false, false, 0, 0),
            std::nullopt);

  std::string content;
  // The shape's outline becomes the clip, since sh paints the whole clip region and knows nothing
  // of the shape. The q and Q pair keeps that clip from reaching later content.
  DrawGradientShape(content, shape, 82, 650, *name);
  EXPECT_EQ(content, "q\n82 650 100 50 re W n\n/SH1 sh\nQ\n");

  PdfObjectStore store(1 << 20);
  PdfWriter::ShadingResourceLists lists;
  PdfWriter::AddShadingResources(store, shadings, lists);
  ASSERT_EQ(lists.Shadings.size(), 2u);
  EXPECT_EQ(lists.Shadings[0].Name, "SH1");
  const std::string objects = AllObjects(store);
  // The reference 1 0 R expects the function of the first entry to be the first object in the
  // store.
  EXPECT_NE(objects.find("<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [82 675 182 675] /Function 1 0 R"),
            std::string::npos)
      << objects;
  EXPECT_NE(objects.find("<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >>"),
            std::string::npos);
}

TEST(ShapeGradients, TransparentStopsPaintThroughASoftMask) {
  const std::vector<OfficeGradientStop> stops{{0, OfficeColor(255, 0, 0, 255)},
                                              {1, OfficeColor(0, 0, 255, 0)}};
  const OfficeShape shape = Filled(100, 50, OfficeLinearGradient(stops, 0, 0.5, 1, 0.5));
  PdfWriter::PageShadings shadings;
  const auto name = EnsureShapeFillGradient(shadings, shape, false, false, 82, 650);
  const PdfWriter::PageShading& entry = shadings.Entries()[0];
  ASSERT_TRUE(entry.HasBounds);
  // The mask's box is the shape's box grown by 1 on each side: 82 - 1 = 81, 650 - 1 = 649, 182 + 1
  // = 183 and 700 + 1 = 701.
  EXPECT_EQ(entry.MinX, 81);
  EXPECT_EQ(entry.MinY, 649);
  EXPECT_EQ(entry.MaxX, 183);
  EXPECT_EQ(entry.MaxY, 701);

  std::string content;
  DrawGradientShape(content, shape, 82, 650, *name);
  // The gs operator has to stand before sh, as a graphics state affects only what is painted after
  // it. Q then drops the mask together with the clip.
  EXPECT_EQ(content, "q\n82 650 100 50 re W n\n/GA_SH1 gs\n/SH1 sh\nQ\n");

  PdfObjectStore store(1 << 20);
  PdfWriter::ShadingResourceLists lists;
  PdfWriter::AddShadingResources(store, shadings, lists);
  ASSERT_EQ(lists.ExtGStates.size(), 1u);
  EXPECT_EQ(lists.ExtGStates[0].Name, "GA_SH1");
  const std::string objects = AllObjects(store);
  // The clear blue stop takes the red of its neighbour, so both ends of the colour function are
  // equal and the mask alone carries the fade. Otherwise blue would show in the half transparent
  // middle.
  EXPECT_NE(objects.find("/C0 [1 0 0] /C1 [1 0 0]"), std::string::npos)
      << "the colour stays red: " << objects;
  // The form's box starts at zero and is moved into place by its matrix: 183 - 81 = 102 wide and
  // 701 - 649 = 52 high, shifted by (81, 649). The group is grey because a luminosity mask reads
  // brightness as opacity, and the black backdrop /BC [0] makes what the group leaves unpainted
  // fully transparent.
  EXPECT_NE(
      objects.find("/BBox [0 0 102 52] /Matrix [1 0 0 1 81 649] /Group << /S /Transparency /CS /DeviceGray "
                   "/I true >>"),
      std::string::npos)
      << objects;
  EXPECT_NE(objects.find("/SMask << /S /Luminosity /G "), std::string::npos);
  EXPECT_NE(objects.find(" /BC [0] >> >>"), std::string::npos);
}

TEST(ShapeGradients, RadialFillsWorkInTheirShadingSpace) {
  const std::vector<OfficeGradientStop> stops{{0, kRed}, {1, kBlue}};
  OfficeShape shape = OfficeShape::Ellipse(100, 50);
  // The end radii are fractions of the box, 0.5 of 100 and 0.25 of 50, which gives 50 and 12.5.
  shape.FillRadialGradient = OfficeRadialGradient(stops, 0.5, 0.5, 0, 0, 0.5, 0.5, 0.5, 0.25);
  PdfWriter::PageShadings shadings;
  const auto name = EnsureShapeFillGradient(shadings, shape, false, false, 82, 650);
  const PdfWriter::PageShading& entry = shadings.Entries()[0];
  EXPECT_TRUE(entry.Radial);
  EXPECT_EQ(entry.R1, 1) << "an elliptical end is the unit circle of its own matrix";
  std::string content;
  DrawGradientShape(content, shape, 82, 650, *name);
  // A PDF radial shading knows circles only, so the matrix stretches a unit circle to 50 by 12.5
  // around the centre, 82 + 50 = 132 and 650 + 25 = 675. It has to act directly before sh for the
  // shading to be painted in that space.
  EXPECT_NE(content.find("\n50 0 0 12.5 132 675 cm\n/SH1 sh\n"), std::string::npos) << content;

  // DrawTransformedShape writes nothing for a shape without a transform, so even the identity has
  // to be set. Red is passed as the solid fill to show that the gradient's name wins over it.
  shape.Transform = core::OfficeTransform::Identity();
  content.clear();
  DrawTransformedShape(content, shape, 82, 650, name, std::nullopt, kRed);
  EXPECT_EQ(content.find("1 0 0 rg"), std::string::npos) << "the gradient replaces the solid fill";
  EXPECT_NE(content.find("\n/SH1 sh\nQ\n"), std::string::npos) << content;
}

}  // namespace
}  // namespace marlune::pdf

namespace marlune::pdf {
namespace {

// Each search resumes one character after the last hit, so overlapping hits count too: "aa" is
// found twice in "aaa".
std::size_t Occurrences(const std::string& text, const std::string& word) {
  std::size_t count = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++count;
  return count;
}

TEST(ShapeGradients, SpreadRadialFillsAreCalculatorShadings) {
  const std::vector<core::drawing::OfficeGradientStop> stops{{0, core::OfficeColor(255, 0, 0)},
                                                             {1, core::OfficeColor(0, 0, 255)}};
  core::drawing::OfficeShape shape = core::drawing::OfficeShape::Ellipse(100, 50);
  shape.FillRadialGradient = core::drawing::OfficeRadialGradient(stops, 0.5, 0.5, 0, 0.5, 0.5, 0.25)
                                 .WithSpreadMode(core::drawing::OfficeGradientSpreadMode::Repeat);
  PdfWriter::PageShadings shadings;
  const auto name = EnsureShapeFillGradient(shadings, shape, false, false, 82, 650);
  // Both stops are opaque here, so it is the spread mode and not alpha that asks for the bounds
  // and the mask.
  ASSERT_TRUE(shadings.Entries()[0].HasBounds) << "a spread gradient is masked";
  std::string content;
  DrawGradientShape(content, shape, 82, 650, *name);
  EXPECT_NE(content.find("/GA_SH1 gs\n/SH1 sh\n"), std::string::npos) << content;

  PdfObjectStore store(1 << 20);
  PdfWriter::ShadingResourceLists lists;
  PdfWriter::AddShadingResources(store, shadings, lists);
  ASSERT_EQ(lists.ExtGStates.size(), 1u);
  std::string objects;
  for (std::int32_t i = 0; i < store.Count(); ++i) objects += store.Get(i);
  // PDF's own radial shading can extend its end colours but not repeat them. The fill therefore
  // becomes a function-based shading (type 1) whose colour at each point is computed by a
  // calculator function (type 4).
  EXPECT_NE(objects.find("<< /ShadingType 1 /ColorSpace /DeviceRGB /Domain ["), std::string::npos) << objects;
  EXPECT_NE(objects.find("/FunctionType 4 /Domain ["), std::string::npos);

  const auto colors = PdfWriter::PdfRadialSpreadColors::Create(stops, {}, std::nullopt);
  const std::string repeat = PdfWriter::PdfRadialSpreadFunction::Build(
      colors, core::drawing::OfficeGradientSpreadMode::Repeat, -1, false, 0, 0, 0, 0, 0, 1);
  EXPECT_TRUE(repeat.starts_with("{ ")) << repeat;
  EXPECT_TRUE(repeat.ends_with("}")) << repeat;
  // Subtracting the floor keeps the fraction, which starts the gradient again at each whole
  // number: 2.3 becomes 0.3, and -0.25 becomes 0.75.
  EXPECT_NE(repeat.find(" dup floor sub "), std::string::npos) << repeat;
  EXPECT_EQ(Occurrences(repeat, "{"), Occurrences(repeat, "}"));
  const std::string reflect = PdfWriter::PdfRadialSpreadFunction::Build(
      colors, core::drawing::OfficeGradientSpreadMode::Reflect, -1, false, 0, 0, 0, 0, 0, 1);
  // Reflect folds over a period of 2 and mirrors the upper half: 3.3 - 2 = 1.3 is above 1 and
  // becomes 2 - 1.3 = 0.7, while 2.3 becomes 0.3 and stays.
  EXPECT_NE(reflect.find("dup 2 div floor 2 mul sub dup 1 gt { 2 exch sub } if "), std::string::npos);
  // Build refuses the closing numbers 0 0 0 1 0 0 with an exception, although it accepts 0 0 0 0 0
  // 1 above.
  EXPECT_THROW(PdfWriter::PdfRadialSpreadFunction::Build(
                   colors, core::drawing::OfficeGradientSpreadMode::Repeat, -1, false, 0, 0, 0, 1, 0, 0),
               core::NotSupportedError);

  PdfWriter::PdfRadialSpreadColors many;
  // 2,000 samples are too many for one range of 1,024 and fit into two. Each sample has a single
  // component, and so have the fallback and focal colours set below.
  for (int i = 0; i < 2000; ++i) many.Samples.push_back({i / 1999.0, {i / 1999.0}});
  many.Fallback = many.Focal = {0};
  const std::string lookup = PdfWriter::PdfRadialSpreadFunction::Build(
      many, core::drawing::OfficeGradientSpreadMode::Repeat, -1, false, 0, 0, 0, 0, 0, 1);
  EXPECT_EQ(Occurrences(lookup, " ge 2 index "), 2u) << "two ranges of 1,024 samples";
  EXPECT_EQ(Occurrences(lookup, "{"), Occurrences(lookup, "}"));
}

TEST(RadialSpreadFunction, InterpolatesSamplesAndBuildsTablesWhenAbsent) {
  PdfWriter::PdfRadialSpreadColors colors;
  colors.Samples = {{0, {0.25}}, {0.5, {0.75}}, {0.5, {0.9}}};
  colors.Fallback = colors.Focal = {0};
  std::string segment;
  // The indices name the upper sample, then the lower. From 0.25 at offset 0 to 0.75 at offset
  // 0.5, a position of 0.25 gives 0.25 / 0.5 * 0.5 + 0.25 = 0.5.
  PdfWriter::PdfRadialSpreadFunction::AppendSegment(segment, colors, 0, 1, 0);
  EXPECT_EQ(segment, "0 sub 0.5 div 0.5 mul 0.25 add ");
  segment.clear();
  // Samples 1 and 2 share the offset 0.5, so interpolating would divide by zero. The position is
  // popped instead and the upper value pushed as a constant.
  PdfWriter::PdfRadialSpreadFunction::AppendSegment(segment, colors, 0, 2, 1);
  EXPECT_EQ(segment, "pop 0.9 ") << "equal offsets take the upper value";

  PdfWriter::PdfRadialSpreadColors chain;
  for (int i = 0; i < 300; ++i) chain.Samples.push_back({i / 299.0, {i / 299.0}});
  std::string search;
  PdfWriter::PdfRadialSpreadFunction::AppendColor(search, chain, 0);
  // Each level of halving doubles the number of tests: 1 + 2 + 4 + 8 + 16 + 32 + 64 = 127. That
  // leaves only two or three of the 300 samples for each of the 128 branches.
  EXPECT_EQ(Occurrences(search, " ifelse "), 127u) << "seven levels of halving";
  EXPECT_GT(Occurrences(search, " lt { pop dup "), 0u) << "the rest is a chain of tests";

  const std::vector<core::drawing::OfficeGradientStop> stops{{0, core::OfficeColor(255, 0, 0, 128)},
                                                             {1, core::OfficeColor(0, 0, 255, 255)}};
  const auto reflect = core::drawing::OfficeGradientSpreadMode::Reflect;
  PdfVisualResourceDictionaryBuilder::GradientColorMode alpha;
  alpha.Straight = true;
  alpha.AlphaMode = true;
  const auto tables = PdfWriter::PdfRadialSpreadColors::Create(stops, alpha, std::nullopt);
  // The form that takes the stops gets a null pointer in place of ready tables and has to build
  // them itself. Its text must equal that from tables made beforehand, here for an alpha that runs
  // from 128 to 255.
  EXPECT_EQ(PdfWriter::PdfRadialSpreadFunction::Build(stops, reflect, nullptr, -1, true, false, std::nullopt,
                                                      0, 0, 0, 0, 0, 1),
            PdfWriter::PdfRadialSpreadFunction::Build(tables, reflect, -1, false, 0, 0, 0, 0, 0, 1));
}

}  // namespace
}  // namespace marlune::pdf
