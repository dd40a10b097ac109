/*
 * Checks how SVG pictures reach a PDF: as vector forms where possible, otherwise as pixels. The
 * registry lets placements with equal content share one form and limits how many forms exist; the
 * predicates decide whether a scene can be drawn as vectors and whether its content can stand in a
 * form. Whole documents are saved uncompressed and searched for operators, while the lower tests
 * call the registry, the predicates and the rasteriser directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ImageTestSupport.h"
#include "core/drawing/effects/OfficeDrawingSoftMask.h"
#include "core/drawing/raster/OfficeDrawingRasterRenderer.h"
#include "core/images/OfficeImageReader.h"
#include "core/images/codecs/PngCodec.h"
#include "pdf/layout/svg/SvgPageImages.h"
#include "pdf/writer/images/SvgFormRegistry.h"
#include "support/PdfContentStreams.h"

namespace marlune::pdf {
namespace svg_picture_pdf_test {
namespace {

using namespace imagetest;
using core::drawing::OfficeDrawing;

// 304 by 290 pixels are 228 by 217.5 points at three quarters of a point per pixel, which is where
// the sizes in the first test come from.
const std::string kStar =
    R"X(<svg width="304" height="290" xmlns="http://www.w3.org/2000/svg" overflow="hidden">)X"
    R"X(<path d="M2 111 302 111 59.3 287.3 152 2 244.7 287.3Z" stroke="#BB0000" stroke-width="4" )X"
    R"X(stroke-linejoin="round" fill="#FFBB22"/></svg>)X";

// Copies the text into a new buffer at each call, so equal pictures do not share a pointer and
// reuse has to be found by content.
core::images::ImageBytes Text(const std::string& text) {
  return Shared(Bytes(text.begin(), text.end()));
}

TEST(SvgPicturePdf, OneFormServesEveryPlacementOfTheSameContent) {
  const auto document = PlainDocument();
  // Two buffers with the same content, placed at two sizes.
  document->AddImageCore(Text(kStar), 228, 217.5, {});
  // Half the size of the first. The form keeps the first one's box, so this placement can reuse it
  // with a scale of one half.
  document->AddImageCore(Text(kStar), 114, 108.75, {});
  const std::string file = Save(*document);
  EXPECT_EQ(Count(file, "/Subtype /Form /FormType 1 /BBox [0 0 228 217.5]"), 1u);
  // Two uses of one form, and no second form, show that the sharing works across buffers and
  // sizes.
  EXPECT_EQ(Count(file, "/Sv1 Do"), 2u);
  EXPECT_EQ(Count(file, "/Sv2"), 0u);
  EXPECT_EQ(Count(file, "/Subtype /Image"), 0u) << "drawn as vectors, not as a picture";
  EXPECT_EQ(Count(file, "228 0 0 217.5 "), 1u) << "the first placed at its own size";
}

TEST(SvgPicturePdf, FormContentMustStandAlone) {
  const struct {
    const char* Content;
    bool SelfContained;
  } cases[] = {
      {"0 0 10 10 re f", true},
      {"q 1 0 0 1 5 5 cm /GS1 gs 0 0 1 1 re f Q", true},
      {"BT /F1 12 Tf ET", false},
      {"0 0 m (text) Tj", false},
      {"/Im1 Do", false},
      {"/Span <</ActualText (a)>> BDC EMC", false},
      {"0 0 1 1 re f\n%VTLX_INLINE_IMAGE_000001\n", false},
      {"0 0 1 1 re\vBT f", true},  // a vertical tab is no separator: "re\vBT" is one token
  };
  // Paths and graphics states may go into a form. Text, other objects, marked content and inline
  // image placeholders may not. The check works on whole tokens, as the last case shows, where BT
  // is part of a longer token and does not count as text.
  for (const auto& c : cases)
    EXPECT_EQ(PdfWriter::IsSelfContainedSvgFormContent(c.Content), c.SelfContained) << c.Content;
}

TEST(SvgPicturePdf, EqualContentSharesAFormAndBoundsStopNewOnes) {
  PdfWriter::SvgFormRegistry registry;
  auto a = std::make_shared<const OfficeDrawing>(10, 10);
  auto b = std::make_shared<const OfficeDrawing>(10, 10);
  const PdfWriter::SvgFormPtr first = registry.Register(a, {}, {}, std::string("0 0 1 1 re f"), 10, 10);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->ResourceName, "Sv1");
  // The drawings a and b are separate objects with equal content, so the same form comes back
  // rather than a new one.
  EXPECT_EQ(registry.Register(b, {}, {}, std::string("0 0 1 1 re f"), 10, 10), first);
  // Registering b also recorded it, so a later lookup by that drawing succeeds without comparing
  // content again.
  EXPECT_EQ(*registry.Find(b), first);
  EXPECT_EQ(registry
                .Register(std::make_shared<const OfficeDrawing>(10, 10), {}, {}, std::string("0 0 1 1 re f"),
                          10, 11)
                ->ResourceName,
            "Sv2")
      << "the size is part of the key";
  // Sv1 and Sv2 exist already, so this brings the number of forms to 1,024. The differing text
  // keeps them from being shared.
  for (int i = 3; i <= 1'024; ++i)
    registry.Register(std::make_shared<const OfficeDrawing>(10, 10), {}, {}, std::to_string(i), 10, 10);
  // At the limit a new content gets a null form, so a caller has to be ready to draw the picture
  // another way.
  EXPECT_FALSE(
      registry.Register(std::make_shared<const OfficeDrawing>(10, 10), {}, {}, std::string("new"), 10, 10));

  // Rasters are kept per placed size.
  int made = 0;
  auto factory = [&] {
    ++made;
    return PreparedImage();
  };
  registry.GetOrAddRaster(factory, 20, 20, a);
  // So close to 20 that it counts as the same size and the factory is not called; 40 is a new
  // size, which makes two calls for three requests.
  registry.GetOrAddRaster(factory, 20.001, 20, a);
  registry.GetOrAddRaster(factory, 40, 20, a);
  EXPECT_EQ(made, 2);
  EXPECT_EQ(registry.RasterCount(), 2u);
}

TEST(SvgPicturePdf, ALuminosityMaskSendsTheSceneToTheRasteriser) {
  OfficeDrawing content(20, 10);
  core::drawing::OfficeShape rect = core::drawing::OfficeShape::Rectangle(20, 10);
  rect.FillColor = core::OfficeColor(255, 0, 0);
  rect.StrokeWidth = 0;
  content.AppendShape(std::make_shared<core::drawing::OfficeDrawingShape>(rect, 0, 0));
  OfficeDrawing mask(20, 10);
  // White over the left half of the mask. The right half is left unpainted and counts as black, so
  // it hides the content there.
  core::drawing::OfficeShape half = core::drawing::OfficeShape::Rectangle(10, 10);
  half.FillColor = core::OfficeColor(255, 255, 255);
  half.StrokeWidth = 0;
  mask.AppendShape(std::make_shared<core::drawing::OfficeDrawingShape>(half, 0, 0));
  OfficeDrawing scene(20, 10);
  scene.AddEffectDrawing(content, 1,
                         std::make_shared<const core::drawing::OfficeDrawingSoftMask>(
                             mask, core::drawing::OfficeSoftMaskMode::Luminosity),
                         core::drawing::OfficeBlendMode::Normal, core::OfficeTransform());
  EXPECT_FALSE(CanDrawSvgSceneAsVector(scene));
  // The same rectangle without the mask can be drawn as vectors, so the mask is what decides.
  EXPECT_TRUE(CanDrawSvgSceneAsVector(content));
  EXPECT_FALSE(IsSvgFormCandidate(scene));

  // The raster: red where the mask is white, transparent where it is black.
  const std::vector<std::uint8_t> png =
      core::drawing::OfficeDrawingRasterRenderer::ToPng(scene, 1, 16'000'000, {});
  const auto decoded = core::images::PngCodec::Decode(png, 1'000'000, 0, {});
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->Width(), 20);
  ASSERT_EQ(decoded->Height(), 10);
  // x = 2 lies in the left half and x = 17 in the right, both well away from the edge at 10, where
  // smoothing could blur the result.
  EXPECT_EQ(decoded->GetPixel(2, 5), core::OfficeColor(255, 0, 0));
  EXPECT_EQ(decoded->GetPixel(17, 5).A(), 0);
}

// Pictures whose sizes or coordinates lie far outside any page: each is
// placed (or drawn from a bounded raster) without failing the document,
// and no number in any content stream, forms included, lies outside what
// a reader takes. Coordinates large but within that range stay vectors.
TEST(SvgPicturePdf, ExtremeSizesAndCoordinatesStayWithinPdfNumbers) {
  const std::string svg = R"X(<svg xmlns="http://www.w3.org/2000/svg" )X";
  const std::string dashedCircle =
      R"X(<circle cx="250" cy="345" r="100" fill="none" stroke="#000" stroke-width="3" )X"
      R"X(stroke-dasharray="6 6"/>)X";
  // Vector tells the expected route. The huge viewBox stays a vector because its scale brings 1e40
  // units back to about 100, while the line's ends at 100,000,000 are within the allowed range as
  // they are.
  const struct {
    const char* Name;
    std::string Svg;
    bool Vector;
  } cases[] = {
      {"a side far beyond any page",
       svg + R"X(width="304" height="2.9e102"><rect width="10" height="10"/></svg>)X", false},
      {"an 18-digit width",
       svg + R"X(width="300000000000000000" height="290"><rect width="10" height="10"/></svg>)X", false},
      {"a dashed circle in a group translated by -2e31",
       svg + R"X(width="304" height="290"><g transform="translate(0 -20000000000000000000000000000000)">)X" +
           dashedCircle + "</g></svg>",
       false},
      {"a dashed circle translated by 2e31 in both axes",
       svg + R"X(width="304" height="290"><g transform="translate(2e31 2e31)">)X" + dashedCircle +
           "</g></svg>",
       false},
      {"a dashed circle whose huge radius crosses the picture",
       svg + R"X(width="304" height="290"><circle cx="150" cy="1e15" r="1e15" fill="none" stroke="#000" )X"
             R"X(stroke-width="3" stroke-dasharray="6 6"/></svg>)X",
       false},
      {"a huge viewBox",
       svg + R"X(width="304" height="290" viewBox="0 0 3e40 2.9e40"><rect width="1e40" height="1e40" )X"
             R"X(fill="red"/></svg>)X",
       true},
      {"a line far outside the picture within the range",
       svg + R"X(width="304" height="290"><line x1="-100000000" y1="0" x2="100000000" y2="290" )X"
             R"X(stroke="#000" stroke-width="3" stroke-dasharray="6 6"/></svg>)X",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto document = PlainDocument();
    // The box is 200 by 100 points whatever size the SVG claims, so an extreme size can do harm
    // only through the scale and the coordinates.
    document->AddImageCore(Text(c.Svg), 200, 100, {});
    std::string file;
    ASSERT_NO_THROW(file = Save(*document));
    const std::vector<std::string> streams = testsupport::InflatedContentStreams(file);
    // Without this the loop below would pass on a file in which no stream was found.
    ASSERT_FALSE(streams.empty());
    for (const std::string& content : streams) {
      EXPECT_EQ(testsupport::NumbersOutsidePdfRange(content), std::vector<std::string>()) << content;
    }
    // Checked both ways: a vector case must have no image object, and a raster case must have at
    // least one.
    EXPECT_EQ(Count(file, "/Subtype /Image") == 0, c.Vector);
  }
}

// Preparing bytes directly gives pixels even for an SVG that could be drawn as vectors. The record
// remembers the source format but holds a PNG and no drawing, with one pixel per SVG unit: 304 by
// 290.
TEST(SvgPicturePdf, APictureThatMustBePixelsIsRenderedAtItsPixelSize) {
  PdfDocument document;
  const PreparedImage prepared = document.PrepareImageBytes(Text(kStar), {});
  EXPECT_EQ(prepared.SourceFormat, core::images::OfficeImageFormat::Svg);
  EXPECT_TRUE(prepared.Normalized);
  EXPECT_FALSE(prepared.Drawing);
  EXPECT_EQ(prepared.Info.Format(), core::images::OfficeImageFormat::Png);
  EXPECT_EQ(prepared.Info.Width(), 304);
  EXPECT_EQ(prepared.Info.Height(), 290);
}

}  // namespace
}  // namespace svg_picture_pdf_test
}  // namespace marlune::pdf
