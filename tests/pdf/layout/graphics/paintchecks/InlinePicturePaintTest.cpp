// The ink of an inline picture: its box when opaque, else the runs of its
// soft mask's visible samples.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../../images/ImageTestSupport.h"
#include "core/Errors.h"
#include "pdf/layout/graphics/paintchecks/InlinePicturePaint.h"
#include "pdf/model/images/PdfImagePreparation.h"
#include "pdf/model/images/PdfInlineImage.h"
#include "pdf/writer/images/PngImageData.h"

namespace marlune::pdf {
namespace {

using namespace imagetest;

// A grey-and-alpha PNG of two samples per row, two rows, at the depth.
PdfInlineImage Picture(int depth, const fx::Bytes& samples,
                       PdfImageStylePtr style = std::make_shared<PdfImageStyle>()) {
  fx::PngSpec spec;
  spec.Width = 2;
  spec.Height = 2;
  spec.BitDepth = depth;
  spec.ColourType = 4;
  spec.Samples = samples;
  return PdfInlineImage(Shared(fx::Png(spec)), Points(20), Points(10), style, Points(0), std::nullopt);
}

// Row 0: alpha 0, 255; row 1: 255, 255.
const fx::Bytes kTopLeftClear{9, 0, 9, 255, 9, 255, 9, 255};

std::vector<DiagnosticContours> Paint(const PdfInlineImage& picture, PdfFileVersion version) {
  LayoutContextInputs inputs;
  inputs.Options = std::make_shared<PdfCreateOptions>();
  inputs.Options->FileVersion = version;
  LayoutContext context(inputs);
  std::vector<DiagnosticContours> items;
  DiagnosticInlineImagePaint(context, picture, PlaceInlinePicture(picture, 100, 50),
                             [&](DiagnosticContours contours) {
                               items.push_back(std::move(contours));
                               return true;
                             });
  return items;
}

TEST(InlinePicturePaint, VisibleAlphaRunsBecomeRectangles) {
  // Row 0: alpha 0, 255; row 1: 255, 255.
  const auto items = Paint(Picture(8, kTopLeftClear), PdfFileVersion::Pdf14);
  ASSERT_EQ(items.size(), 2u);
  // The top row's right half, then the whole bottom row.
  EXPECT_EQ(MeasureDiagnosticPaintBounds(items[0], {}).Left, 110);
  EXPECT_EQ(MeasureDiagnosticPaintBounds(items[0], {}).Bottom, 55);
  EXPECT_EQ(MeasureDiagnosticPaintBounds(items[1], {}).Left, 100);
  EXPECT_EQ(MeasureDiagnosticPaintBounds(items[1], {}).Top, 55);

  EXPECT_TRUE(Paint(Picture(8, {9, 0, 9, 0, 9, 0, 9, 0}), PdfFileVersion::Pdf17).empty())
      << "wholly transparent: no ink";
}

TEST(InlinePicturePaint, SixteenBitAlphaOf128RoundsAwayOnlyAtTheBaseVersion) {
  // Every sample: grey 0x0909, alpha 0x0080.
  fx::Bytes samples;
  for (int i = 0; i < 4; ++i) samples.insert(samples.end(), {9, 9, 0, 128});
  const PdfInlineImage picture = Picture(16, samples);
  EXPECT_TRUE(Paint(picture, PdfFileVersion::Pdf14).empty());
  EXPECT_EQ(Paint(picture, PdfFileVersion::Pdf15).size(), 2u);
}

// A soft mask is decoded once per pass; one that cannot be read names what
// stopped it.
TEST(InlinePicturePaint, SoftMasksAreDecodedOnceAndRefusedByWhatStopsThem) {
  LayoutContextInputs inputs;
  inputs.Options = std::make_shared<PdfCreateOptions>();
  LayoutContext context(inputs);
  const auto mask = [](fx::Bytes data) {
    auto stream = std::make_shared<PdfWriter::PdfImageStream>();
    stream->Width = 2;
    stream->Height = 2;
    stream->BitsPerComponent = 8;
    stream->DictionarySuffix = PdfWriter::BuildPngPredictorDictionarySuffix("/DeviceGray", 1, 8, 2);
    stream->Data = Shared(data);
    return std::shared_ptr<const PdfWriter::PdfImageStream>(std::move(stream));
  };
  // Rows of a filter byte and two samples; the second row's "Sub" filter
  // adds the sample before.
  const auto good = mask(fx::Deflate({0, 0, 255, 1, 7, 248}));
  const auto samples = DiagnosticImageAlpha(context, good);
  EXPECT_EQ(samples->Samples, (std::vector<std::uint8_t>{0, 255, 7, 255}));
  EXPECT_EQ(DiagnosticImageAlpha(context, good), samples) << "decoded once";

  const struct {
    const char* Name;
    fx::Bytes Data;
    const char* Message;
  } cases[] = {
      {"not zlib",
       {1, 2, 3, 4, 5, 6},
       "The inline image alpha filter could not be inspected within its budget."},
      {"bad predictor", fx::Deflate({0, 1, 2, 9, 1, 2}),
       "The inline image alpha predictor could not be inspected."},
      {"short", fx::Deflate({0, 1, 2}), "The prepared inline image alpha has incomplete samples."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      DiagnosticImageAlpha(context, mask(c.Data));
      ADD_FAILURE() << "decoded";
    } catch (const core::NotSupportedError& error) {
      EXPECT_STREQ(error.what(), c.Message);
    }
  }
}

// An SVG picture is read through its raster: the ink of a shape over the
// left half of a transparent scene lies in the left half of the box.
TEST(InlinePicturePaint, InlineSvgPicturesAreMeasuredThroughTheirRaster) {
  const std::string svg =
      "<svg width=\"20\" height=\"10\" xmlns=\"http://www.w3.org/2000/svg\">"
      "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#0000FF\"/></svg>";
  const std::optional<PreparedImage> vectors =
      PdfImagePreparation::TryPrepareSvgScene(Shared(fx::Bytes(svg.begin(), svg.end())), {});
  ASSERT_TRUE(vectors && vectors->Drawing) << "kept as vectors";
  const PdfInlineImage picture(*vectors, Points(20), Points(10), std::make_shared<PdfImageStyle>(), Points(0),
                               std::nullopt);
  const auto items = Paint(picture, PdfFileVersion::Pdf17);
  ASSERT_FALSE(items.empty());
  for (const DiagnosticContours& item : items) {
    const auto bounds = MeasureDiagnosticPaintBounds(item, {});
    EXPECT_GE(bounds.Left, 100);
    EXPECT_LT(bounds.Right, 112) << "the right half stays clear, but for an edge pixel";
  }
}

// The paint lies where the painter puts it: a quarter-turned picture turns
// on its exchanged box, a flipped one mirrors its pixels, and its crop
// window and clip path come with every item.
TEST(InlinePicturePaint, PicturesAreTracedAsTheyArePainted) {
  struct Case {
    const char* Name;
    std::function<void(PdfImageStyle&)> Style;
    std::int32_t Turn;
    DiagnosticPaintBounds Box;      // all it may paint
    DiagnosticPaintBounds Visible;  // the visible top-right pixel
    std::vector<DiagnosticPaintBounds> Clips;
  };
  const std::vector<Case> cases = {
      {"straight", [](PdfImageStyle&) {}, 0, {100, 50, 120, 60}, {110, 55, 120, 60}, {}},
      {"mirrored",
       [](PdfImageStyle& s) { s.SetFlipHorizontal(true); },
       0,
       {100, 50, 120, 60},
       {100, 55, 110, 60},
       {}},
      // Turned on its exchanged box of 10 x 20, the right of the top row goes
      // down the right of the box.
      {"a quarter turn", [](PdfImageStyle&) {}, 90, {100, 50, 110, 70}, {105, 50, 110, 60}, {}},
      // Half the picture shows, stretched over the box: the whole picture
      // reaches out to its left, and the crop window cuts it back.
      {"cropped",
       [](PdfImageStyle& s) { s.SetSourceCrop(PdfImageSourceCrop(0.5, 0, 0, 0)); },
       0,
       {80, 50, 120, 60},
       {100, 55, 120, 60},
       {{100, 50, 120, 60}}},
      {"clipped",
       [](PdfImageStyle& s) { s.SetClipPath(core::drawing::OfficeClipPath::Rectangle(10, 10)); },
       0,
       {100, 50, 120, 60},
       {110, 55, 120, 60},
       {{100, 50, 110, 60}}},
  };
  LayoutContextInputs inputs;
  inputs.Options = std::make_shared<PdfCreateOptions>();
  LayoutContext context(inputs);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto style = std::make_shared<PdfImageStyle>();
    c.Style(*style);
    const PdfInlineImage straight = Picture(8, kTopLeftClear, style);
    const PdfInlineImage picture = c.Turn == 0 ? straight : PdfInlineImage(straight, c.Turn);
    const PlacedInlinePicture placed = PlaceInlinePicture(picture, 100, 50);
    const auto near = [](const DiagnosticPaintBounds& a, const DiagnosticPaintBounds& b) {
      return std::abs(a.Left - b.Left) < 1e-9 && std::abs(a.Bottom - b.Bottom) < 1e-9 &&
             std::abs(a.Right - b.Right) < 1e-9 && std::abs(a.Top - b.Top) < 1e-9;
    };
    EXPECT_TRUE(near(placed.Bounds, c.Box)) << placed.Bounds.ToString();
    std::vector<DiagnosticContours> items;
    DiagnosticInlineImagePaint(context, picture, placed, [&](DiagnosticContours contours) {
      items.push_back(std::move(contours));
      return true;
    });
    ASSERT_EQ(items.size(), 2u);
    const DiagnosticPaintBounds first = MeasureDiagnosticPaintBounds(items[0], {});
    EXPECT_TRUE(near(first, c.Visible)) << first.ToString();
    const std::vector<DiagnosticClip> clips = InlinePictureClips(placed, {});
    ASSERT_EQ(clips.size(), c.Clips.size());
    for (std::size_t i = 0; i < clips.size(); ++i) {
      const DiagnosticPaintBounds clip = MeasureDiagnosticPaintBounds(clips[i].Contours, {});
      EXPECT_TRUE(near(clip, c.Clips[i])) << clip.ToString();
    }
  }
}

}  // namespace
}  // namespace marlune::pdf
