/*
 * Paints shapes straight into a layout context and compares the exact PDF operators, then writes a
 * page of shapes through the save pipeline and checks how it renders. Painter holds a context with
 * an open page and returns just the text that one call added, while graphics states, pictures and
 * their names build up on that page from call to call. State numbers in the expected strings
 * therefore depend on the order of the Paint calls within a test. The last test pins a digest of
 * the painted content, so a change in number formatting, names or shadow pixels shows up there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/crypto/Sha256.h"
#include "core/drawing/effects/OfficeShadow.h"
#include "pdf/layout/graphics/canvas/CanvasClipping.h"
#include "pdf/layout/graphics/shapes/GradientStrokes.h"
#include "pdf/layout/graphics/shapes/ShapeGeometry.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/writer/PageRaster.h"
#include "pdf/writer/WriterTestPages.h"

namespace marlune::pdf {
namespace shape_paint_file_test {
namespace {

using core::OfficeColor;
using core::drawing::OfficeGradientStop;
using core::drawing::OfficeLinearGradient;
using core::drawing::OfficeRadialGradient;
using core::drawing::OfficeShape;

const OfficeColor kRed(255, 0, 0);
const OfficeColor kBlue(0, 0, 255);
const OfficeColor kBlack(0, 0, 0);

// Members are initialised in the order of their declaration, so options has to stay before
// context, which is built from it. The constructor opens a page because the shapes need one for
// their resources.
struct Painter {
  Painter() : options(std::make_shared<PdfCreateOptions>()), context(Inputs(options)) {
    StartPage(context, options);
  }
  static LayoutContextInputs Inputs(const PdfCreateOptionsPtr& options) {
    LayoutContextInputs inputs;
    inputs.Options = options;
    return inputs;
  }
  // The point (x, y) is the lower-left corner of the shape on the page. Shape coordinates run down
  // from the top left, so a 50 pt high shape painted at y = 650 has its origin at y = 700.
  std::string Paint(const OfficeShape& shape, double x = 82, double y = 650) {
    const std::size_t start = context.content.size();
    DrawShapeGeometryAt(context, shape, x, y);
    return context.content.substr(start);
  }
  PdfCreateOptionsPtr options;
  LayoutContext context;
};

// A colour left out means that this part is not painted at all, which differs from a colour with
// zero alpha, as the first test shows.
OfficeShape Rectangle(std::optional<OfficeColor> fill, std::optional<OfficeColor> stroke) {
  OfficeShape shape = OfficeShape::Rectangle(100, 50);
  shape.FillColor = fill;
  shape.StrokeColor = stroke;
  return shape;
}

TEST(ShapePaint, KindsOpacitiesAndRoads) {
  Painter painter;
  EXPECT_EQ(painter.Paint(Rectangle(kRed, kBlack)), "q\n1 0 0 rg\n0 0 0 RG\n1 w\n82 650 100 50 re B\nQ\n");

  // An alpha of 128 becomes an opacity of 128 / 255, about 0.502. The state gets its own q and Q
  // around the shape's, so it cannot leak into what is painted next.
  const std::string half = painter.Paint(Rectangle(OfficeColor(255, 0, 0, 128), std::nullopt));
  EXPECT_EQ(half, "q\n/GS1 gs\nq\n1 0 0 rg\n82 650 100 50 re f\nQ\nQ\n");
  // Blue at the same alpha reuses GS1, because states are told apart by their opacities and not by
  // the colour.
  EXPECT_EQ(painter.Paint(Rectangle(OfficeColor(0, 0, 255, 128), std::nullopt)).substr(0, 10),
            "q\n/GS1 gs\n");
  OfficeShape third = Rectangle(kRed, std::nullopt);
  third.FillOpacity = 0.25;
  EXPECT_EQ(painter.Paint(third).substr(0, 10), "q\n/GS2 gs\n");
  const auto& states = painter.context.currentPage->GraphicsStates.Entries();
  // Three translucent shapes have left two entries: the equal alphas share one and 0.25 has the
  // other.
  ASSERT_EQ(states.size(), 2u);
  EXPECT_NEAR(states[0].FillOpacity, 128 / 255.0, 1e-12);
  EXPECT_EQ(states[0].StrokeOpacity, 1);

  // A transparent paint is not painted; its zero opacity still selects a state.
  EXPECT_EQ(painter.Paint(Rectangle(OfficeColor(255, 0, 0, 0), kBlack)),
            "q\n/GS3 gs\nq\n0 0 0 RG\n1 w\n82 650 100 50 re S\nQ\nQ\n");
  // Here the stroke is the transparent part. Its pair of opacities differs from the one before,
  // hence GS4 instead of GS3 again.
  EXPECT_EQ(painter.Paint(Rectangle(kRed, OfficeColor(0, 0, 0, 0))),
            "q\n/GS4 gs\nq\n1 0 0 rg\n82 650 100 50 re f\nQ\nQ\n");

  OfficeShape dashed = Rectangle(std::nullopt, kBlack);
  const std::vector<double> dashes{5, 2.5};
  // The second argument is the phase, which appears after the array in the d operator.
  dashed.SetStrokeDashArray(&dashes, 1);
  // A custom dash takes another road: the path stays in shape coordinates under a flipping matrix
  // whose origin is the top edge, 650 + 50 = 700.
  EXPECT_EQ(painter.Paint(dashed),
            "q\n1 0 0 -1 82 700 cm\n0 0 0 RG\n1 w\n4 M\n[5 2.5] 1 d\n0 0 100 50 re S\nQ\n");

  OfficeShape clipped = Rectangle(kRed, std::nullopt);
  clipped.ClipPath = core::drawing::OfficeClipPath::Empty();
  clipped.Shadow = core::drawing::OfficeShadow(kBlack, 0.5, 4, 4, 0);
  EXPECT_EQ(painter.Paint(clipped), "") << "an empty clip paints nothing, not even the shadow";
  // The clip is measured from the shape's top left, so on the page it starts at y = 700 - 20 =
  // 680.
  clipped.ClipPath = core::drawing::OfficeClipPath::Rectangle(40, 20);
  const std::string shown = painter.Paint(clipped);
  // The shadow is painted before the clip is set and keeps its full 100 x 50, moved 4 right and 4
  // down to (86, 646). Only the body is cut to 40 x 20.
  EXPECT_TRUE(shown.starts_with("q\n/GS5 gs\nq\n0 0 0 rg\n86 646 100 50 re f\nQ\nQ\n")) << shown;
  EXPECT_TRUE(shown.ends_with("q\n82 680 40 20 re W n\nq\n1 0 0 rg\n82 650 100 50 re f\nQ\nQ\n")) << shown;
}

TEST(ShapePaint, LayeredShadowsGoBehindTheBody) {
  Painter painter;
  OfficeShape shape = Rectangle(kRed, std::nullopt);
  shape.Shadow = core::drawing::OfficeShadow(kBlack, 0.5, 4, 4, 0);
  EXPECT_EQ(painter.Paint(shape),
            "q\n/GS1 gs\nq\n0 0 0 rg\n86 646 100 50 re f\nQ\nQ\nq\n1 0 0 rg\n82 650 100 50 re f\nQ\n");
  // The shadow's state sets the stroke opacity as well, even though this silhouette is only
  // filled.
  EXPECT_EQ(painter.context.currentPage->GraphicsStates.Entries()[0].StrokeOpacity, 0.5);

  OfficeShape outline = Rectangle(std::nullopt, kBlue);
  // Full opacity needs no graphics state, and a shape without a fill casts the shadow of its
  // outline only.
  outline.Shadow = core::drawing::OfficeShadow(kBlack, 1, 4, 4, 0);
  const std::string stroked = painter.Paint(outline);
  EXPECT_TRUE(stroked.starts_with("q\nq\n0 0 0 RG\n1 w\n86 646 100 50 re S\nQ\nQ\n")) << stroked;
}

TEST(ShapePaint, BlurredShadowsArePicturesSharedByEqualSilhouettes) {
  Painter painter;
  OfficeShape shape = Rectangle(kRed, std::nullopt);
  shape.Shadow = core::drawing::OfficeShadow(kBlack, 0.5, 4, 4, 8);
  const std::string first = painter.Paint(shape);
  // The first matrix moves to the shadow's top left, (82 + 4, 700 - 4). The second places the
  // raster with 13 pt to spare on each side: 100 + 26 = 126 wide and 50 + 26 = 76 high, starting
  // at -13.
  EXPECT_TRUE(first.starts_with("q\n1 0 0 -1 86 696 cm\n126 0 0 -76 -13 63 cm\n\n%VTLX_INLINE_IMAGE_"))
      << first;
  EXPECT_NE(first.find("Q\nq\n1 0 0 rg\n82 650 100 50 re f\nQ\n"), std::string::npos)
      << "the body comes after";
  painter.Paint(shape, 300, 650);
  // This refers to the page's own list and not to a copy, so the picture painted further down
  // appears as images[2].
  const auto& images = painter.context.currentPage->Images;
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].PreparedStream, images[1].PreparedStream) << "one picture for equal shadows";
  // The picture data is shared, but each drawing keeps its own token, since the token marks its
  // place in the content.
  EXPECT_NE(images[0].InlineDrawToken, images[1].InlineDrawToken);
  EXPECT_EQ(images[0].GraphicsStateName, "GS1");
  EXPECT_TRUE(images[0].IsArtifact);
  // The raster has one pixel for every 2 pt: 126 / 2 = 63 and 76 / 2 = 38.
  EXPECT_EQ(images[0].Info.Width(), 63);
  EXPECT_EQ(images[0].Info.Height(), 38);
  // Its painted bounds are the raster's box on the page, so a canvas clip
  // around the shape keeps the shadow drawn at its token.
  ASSERT_TRUE(images[0].PlacedBounds.has_value());
  // From the origin (86, 696): 86 - 13 = 73, 73 + 126 = 199, 696 + 13 = 709 and 709 - 76 = 633.
  EXPECT_DOUBLE_EQ(images[0].PlacedBounds->minX, 73);
  EXPECT_DOUBLE_EQ(images[0].PlacedBounds->minY, 633);
  EXPECT_DOUBLE_EQ(images[0].PlacedBounds->maxX, 199);
  EXPECT_DOUBLE_EQ(images[0].PlacedBounds->maxY, 709);
  std::vector<PdfWriter::PageImage> clipped = {images[0]};
  std::string content = first;
  // The region encloses those bounds on every side, so clipping must leave both the list and the
  // text as they were. It works on copies, which keeps the page itself intact for the check that
  // follows.
  CanvasClipRegion(core::drawing::OfficeClipPath::Rectangle(150, 100), {60, 620, 210, 720})
      .ClipCanvasPageImages(clipped, 0, content, painter.context.canvasTransform);
  EXPECT_EQ(clipped.size(), 1u);
  EXPECT_EQ(content, first);

  // Another colour is another picture.
  shape.Shadow = core::drawing::OfficeShadow(kBlue, 0.5, 4, 4, 8);
  painter.Paint(shape);
  EXPECT_NE(images[2].PreparedStream, images[0].PreparedStream);
}

TEST(ShapePaint, LineMarkers) {
  using core::drawing::OfficeLineMarker;
  using core::drawing::OfficeLineMarkerKind;
  Painter painter;
  OfficeShape line = OfficeShape::Line(0, 0, 100, 0);
  line.StrokeColor = kBlack;
  // The marker is 6 wide and 7 long. With its tip on the line's end at 182, the base lies at 175
  // and reaches 3 to either side of 680.
  line.EndMarker = OfficeLineMarker(OfficeLineMarkerKind::Triangle, 6, 7);
  const std::string triangle = painter.Paint(line, 82, 680);
  EXPECT_TRUE(triangle.starts_with("q\n0 0 0 RG\n1 w\n82 680 m 182 680 l S\nQ\n")) << triangle;
  EXPECT_NE(triangle.find("q\n0 0 0 rg\n182 680 m 175 677 l 175 683 l h f*\nQ\n"), std::string::npos)
      << triangle;

  line.EndMarker = OfficeLineMarker(OfficeLineMarkerKind::Oval, 6, 6);
  line.StartMarker = OfficeLineMarker(OfficeLineMarkerKind::Arrow, 6, 6);
  const std::string both = painter.Paint(line, 82, 680);
  // The oval is the only filled marker here, because the arrow is stroked, so the last black fill
  // is where it begins.
  const std::size_t oval = both.rfind("q\n0 0 0 rg\n");
  ASSERT_NE(oval, std::string::npos) << both;
  const std::string ovalPath = both.substr(oval);
  // A polygon of 24 points has one m and 23 l operators; the h closes it without another line.
  EXPECT_EQ(std::count(ovalPath.begin(), ovalPath.end(), 'l'), 23) << "24 points: " << ovalPath;
  EXPECT_NE(ovalPath.find(" h f*\n"), std::string::npos);
  const std::string arrow = both.substr(0, oval);
  EXPECT_NE(arrow.find(" l S\nQ\n"), std::string::npos) << "the arrow is an open stroked chevron: " << arrow;
  EXPECT_EQ(arrow.find(" h "), std::string::npos) << arrow;

  OfficeShape hidden = line;
  hidden.ClipPath = core::drawing::OfficeClipPath::Empty();
  EXPECT_EQ(painter.Paint(hidden), "") << "no markers under an empty clip";
}

TEST(ShapePaint, GradientStrokesAreFilledOutlines) {
  Painter painter;
  OfficeShape ellipse = OfficeShape::Ellipse(100, 50);
  ellipse.FillColor = kRed;
  ellipse.StrokeGradient = OfficeLinearGradient::Horizontal(kRed, kBlue);
  ellipse.StrokeWidth = 2;
  const std::string painted = painter.Paint(ellipse);
  // Counting the letter f finds the body's fill alone, as the gradient stroke is painted with a
  // clip and sh.
  EXPECT_EQ(std::count(painted.begin(), painted.end(), 'f'), 1) << "the fill once";
  const std::size_t clip = painted.find(" W n\n/SH1 sh\n");
  ASSERT_NE(clip, std::string::npos) << painted;
  const std::string outline = painted.substr(0, clip);
  // Each closed piece of the outline ends in h, so counting these gives the number of pieces in
  // the clip path.
  std::size_t subpaths = 0;
  for (std::size_t at = outline.find(" h"); at != std::string::npos; at = outline.find(" h", at + 1))
    ++subpaths;
  EXPECT_EQ(subpaths, 282u) << "141 segments and 141 joins";

  OfficeShape dashed = OfficeShape::Rectangle(100, 50);
  dashed.StrokeGradient = OfficeLinearGradient::Horizontal(kRed, kBlue);
  dashed.StrokeWidth = 2;
  dashed.StrokeDashStyle = core::OfficeStrokeDashStyle::Dash;
  const std::string dashes = painter.Paint(dashed);
  // The counter is used again and must start from zero.
  subpaths = 0;
  for (std::size_t at = dashes.find(" h"); at != std::string::npos; at = dashes.find(" h", at + 1))
    ++subpaths;
  EXPECT_EQ(subpaths, 79u) << "the dashes of the drawing dash pattern, not the PDF preset";

  // A budget pays for the stroking and for every command of the outline.
  core::drawing::OfficeStrokePointBudget budget(1'000'000);
  const auto strokeOutline = CreateGradientStrokeShape(dashed, 1'000'000, &budget);
  ASSERT_TRUE(strokeOutline.has_value());
  // The cost is at least one point for each path command; what the stroking itself uses comes on
  // top.
  EXPECT_GE(1'000'000 - budget.Remaining(), static_cast<std::int64_t>(strokeOutline->PathCommands().size()));
  // Passing a budget only limits the work and must not alter the outline.
  EXPECT_EQ(CreateGradientStrokeShape(dashed, 1'000'000)->PathCommands().size(),
            strokeOutline->PathCommands().size());
  // One point less than the number of commands cannot be enough, so the call has to throw and not
  // return a shortened outline.
  core::drawing::OfficeStrokePointBudget tight(strokeOutline->PathCommands().size() - 1);
  EXPECT_THROW(CreateGradientStrokeShape(dashed, 1'000'000, &tight), core::NotSupportedError);

  OfficeShape line = OfficeShape::Line(0, 0, 100, 0);
  line.StrokeGradient = OfficeLinearGradient::Horizontal(kRed, kBlue);
  // Both a gradient and a plain colour are set: the gradient paints the line, so no S operator may
  // appear.
  line.StrokeColor = kBlack;
  line.EndMarker = core::drawing::OfficeLineMarker(core::drawing::OfficeLineMarkerKind::Triangle, 6, 7);
  const std::string marked = painter.Paint(line, 82, 680);
  EXPECT_EQ(marked.find(" S\n"), std::string::npos) << "a gradient line is filled, never stroked";
  std::size_t markers = 0;
  // The triangle has the same points as for a plain line and must be drawn once, not a second time
  // with the gradient outline.
  for (std::size_t at = marked.find("182 680 m 175 677 l 175 683 l h f*"); at != std::string::npos;
       at = marked.find("182 680 m 175 677 l 175 683 l h f*", at + 1))
    ++markers;
  EXPECT_EQ(markers, 1u) << marked;
}

// A double outline of 6 pt is two 2 pt lines whose outer edges lie where a
// single 6 pt stroke's would: 2 pt outside and 2 pt inside the rectangle's
// edge, the fill painted once without a stroke of its own.
TEST(ShapePaint, ADoubleStrokeIsTwoLinesOfAThirdOfItsWidth) {
  Painter painter;
  OfficeShape rectangle = Rectangle(kRed, kBlack);
  rectangle.StrokeWidth = 6;
  rectangle.StrokeCompound = core::drawing::OfficeStrokeCompound::Double;
  const std::string painted = painter.Paint(rectangle);
  EXPECT_NE(painted.find("82 650 100 50 re f\n"), std::string::npos) << painted;
  // The full width must not be stroked as well, or it would fill the gap between the two lines.
  EXPECT_EQ(painted.find("6 w"), std::string::npos) << painted;
  const std::size_t lines = painted.find("2 w\n");
  ASSERT_NE(lines, std::string::npos) << painted;
  const std::string outline = painted.substr(lines);
  // These are centre lines in shape coordinates. At 2 pt wide, the one at -2 covers -3 to -1 and
  // the one at 2 covers 1 to 3, so the pair spans the same 6 pt as a single stroke with a 2 pt
  // gap.
  EXPECT_NE(outline.find("-2 -2 m 102 -2 l 102 52 l -2 52 l h"), std::string::npos) << outline;
  EXPECT_NE(outline.find("2 2 m 98 2 l 98 48 l 2 48 l h"), std::string::npos) << outline;
  // Both rectangles belong to one path and are stroked together.
  EXPECT_EQ(std::count(outline.begin(), outline.end(), 'S'), 1) << outline;

  rectangle.StrokeCompound = core::drawing::OfficeStrokeCompound::Single;
  EXPECT_EQ(painter.Paint(rectangle), "q\n1 0 0 rg\n0 0 0 RG\n6 w\n82 650 100 50 re B\nQ\n");
}

// The page of shapes the file tests look at, written through the save
// pipeline; content receives the page's content text as painted and the
// bytes of its pictures.
std::string WriteShapeFixture(std::string* content = nullptr) {
  // The document has no blocks of its own; the layout step passed to WriteCore supplies the page
  // in place of the usual layout.
  PdfDocument document(std::make_shared<PdfCreateOptions>());
  const PdfWriter::LayoutStep layout = [content](PdfDocument&, const PdfCreateOptions&,
                                                 const core::CancellationToken&) {
    Painter painter;
    painter.Paint(Rectangle(kRed, kBlack), 72, 650);
    OfficeShape gradient = OfficeShape::Rectangle(150, 50);
    gradient.FillGradient = OfficeLinearGradient::Horizontal(kRed, kBlue);
    painter.Paint(gradient, 222, 650);
    // Both stops are the same blue and only alpha changes, which makes this the gradient that
    // needs transparency.
    const std::vector<OfficeGradientStop> fading{{0, OfficeColor(0, 0, 255, 255)},
                                                 {1, OfficeColor(0, 0, 255, 0)}};
    OfficeShape faded = OfficeShape::Rectangle(150, 50);
    faded.FillGradient = OfficeLinearGradient(fading, 0, 0.5, 1, 0.5);
    painter.Paint(faded, 72, 550);
    OfficeShape ellipse = OfficeShape::Ellipse(100, 60);
    const std::vector<OfficeGradientStop> radial{{0, kRed}, {1, kBlue}};
    ellipse.FillRadialGradient = OfficeRadialGradient(radial, 0.5, 0.5, 0, 0.5, 0.5, 0.5);
    painter.Paint(ellipse, 272, 540);
    OfficeShape translucent = Rectangle(OfficeColor(255, 0, 0, 128), std::nullopt);
    translucent.Shadow = core::drawing::OfficeShadow(kBlack, 0.5, 4, 4, 0);
    painter.Paint(translucent, 72, 420);
    OfficeShape ring = OfficeShape::Ellipse(100, 50);
    ring.StrokeGradient = OfficeLinearGradient::Horizontal(kRed, kBlue);
    ring.StrokeWidth = 4;
    painter.Paint(ring, 272, 420);
    OfficeShape soft = Rectangle(kRed, std::nullopt);
    soft.Shadow = core::drawing::OfficeShadow(kBlack, 0.5, 4, 4, 8);
    painter.Paint(soft, 72, 300);
    // The text is copied while the page is still open, before FlushPage closes it. The picture
    // bytes are added because the text holds only a token for the blurred shadow, and its pixels
    // would otherwise go unchecked.
    if (content) {
      *content = painter.context.content;
      for (const auto& image : painter.context.currentPage->Images)
        content->append(image.Data->begin(), image.Data->end());
    }
    FlushPage(painter.context, true);
    PdfWriter::LayoutResult result;
    // The painter ends with this lambda, so the result takes over the content store and the pages
    // before it returns.
    result.ContentStore = painter.context.contentStore;
    result.Pages = std::move(painter.context.pages);
    painter.context.resultTaken = true;
    return result;
  };
  core::MemoryStream stream;
  // The layout step runs inside this call, so the caller's content string is filled by the time it
  // returns.
  PdfWriter::WriteCore(stream, document, layout, {});
  const std::string file(stream.Bytes().begin(), stream.Bytes().end());
  return file;
}

TEST(ShapePaint, AFileOfShapesLooksRight) {
  const std::string file = WriteShapeFixture();
  ASSERT_TRUE(file.starts_with("%PDF-"));
  EXPECT_NE(file.find("/ExtGState << /GS1 "), std::string::npos);
  EXPECT_NE(file.find("/Shading << /SH1 "), std::string::npos);
  EXPECT_NE(file.find("/GA_SH"), std::string::npos);
  if (!writertest::ToolAvailable("qpdf") || !writertest::ToolAvailable("pdftoppm"))
    GTEST_SKIP() << "qpdf or pdftoppm is not installed; the file was not checked";
  writertest::Raster page;
  ASSERT_NO_FATAL_FAILURE(writertest::RenderCheckedPage(file, "marlune-shapes.pdf", page));
  EXPECT_TRUE(page.IsRed(100, 675));
  // Both samples are 4 pt inside the ends of the rectangle, which runs from 222 to 372, where the
  // colour is still close to its first or last stop.
  EXPECT_TRUE(page.IsRed(226, 675)) << "the gradient starts red";
  EXPECT_TRUE(page.IsBlue(368, 675)) << "and ends blue";
  EXPECT_TRUE(page.IsBlue(76, 575)) << "the fading gradient is opaque on the left";
  EXPECT_TRUE(page.IsWhite(218, 575)) << "and gone on the right";
  // The ellipse's box starts at (272, 540), so its centre is (272 + 50, 540 + 30).
  EXPECT_TRUE(page.IsRed(322, 570)) << "the radial gradient is red in the centre";
  EXPECT_TRUE(page.IsWhite(274, 542)) << "nothing outside the ellipse";
  // This point lies in the 4 pt strip at the top left that the shadow, covering x 76 to 176 and y
  // 416 to 466, does not reach. Only the red at 128 / 255 over white counts, for a green of about
  // 127.
  const unsigned char* pink = page.At(74, 468);
  EXPECT_GT(pink[0], 235);
  EXPECT_GT(pink[1], 100) << "half-transparent red over white is pink";
  EXPECT_LT(pink[1], 160);
  // A 4 pt stroke on the box from 272 to 372 covers 270 to 274 on the left and 370 to 374 on the
  // right at mid-height.
  EXPECT_TRUE(page.IsRed(273, 445)) << "the gradient stroke is red on the left";
  EXPECT_TRUE(page.IsBlue(371, 445)) << "and blue on the right";
  EXPECT_TRUE(page.IsWhite(322, 445)) << "with nothing inside";
  // x = 174 is past the shape's edge at 172 and before the shadow's at 176; black at half opacity
  // over white gives about 128.
  const unsigned char* shadow = page.At(174, 424);
  EXPECT_LT(shadow[0], 160) << "the shadow shows beside the shape";
  EXPECT_GT(shadow[0], 100);
  const unsigned char* blurred = page.At(174, 304);
  EXPECT_LT(blurred[0], 235) << "the blurred shadow shows beside its shape";
  EXPECT_GT(blurred[0], 100);
  EXPECT_EQ(blurred[0], blurred[2]) << "in grey";
  // The blurred raster ends at 176 + 13 = 189, well short of 200.
  EXPECT_TRUE(page.IsWhite(200, 320)) << "and gone well beyond it";
}

// The same shapes give the same file on every save, and the page content
// the same digest on every build and platform: numbers, names and the
// blurred shadow's coverage must not depend on the machine.
TEST(ShapePaint, TheFileIsTheSameOnEverySave) {
  std::string content;
  const std::string first = WriteShapeFixture(&content);
  // This save records no content, so equal bytes also show that recording does not influence the
  // file.
  EXPECT_EQ(WriteShapeFixture(), first);
  // The digest covers the painted text and picture bytes, not the whole file. An intended change
  // to the painting of these shapes, their order or their names needs a new value here.
  EXPECT_EQ(core::crypto::Sha256::ToLowerHex(core::crypto::Sha256::Hash(content)),
            "bf1e4c8e922fcd82e3b309e8fdd0d386c317e0e6efd4140311641db11115e748");
}

}  // namespace
}  // namespace shape_paint_file_test
}  // namespace marlune::pdf
