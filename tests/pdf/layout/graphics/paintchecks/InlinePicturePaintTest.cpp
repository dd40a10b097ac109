// The ink of an inline picture: its box when opaque, else the runs of its
// soft mask's visible samples.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../../../images/ImageTestSupport.h"
#include "pdf/layout/graphics/paintchecks/InlinePicturePaint.h"
#include "pdf/model/images/PdfInlineImage.h"

namespace marlune::pdf {
namespace {

using namespace imagetest;

// A grey-and-alpha PNG of two samples per row, two rows, at the depth.
PdfInlineImage Picture(int depth, const fx::Bytes& samples) {
  fx::PngSpec spec;
  spec.Width = 2;
  spec.Height = 2;
  spec.BitDepth = depth;
  spec.ColourType = 4;
  spec.Samples = samples;
  return PdfInlineImage(Shared(fx::Png(spec)), Points(20), Points(10), std::make_shared<PdfImageStyle>(),
                        Points(0), std::nullopt);
}

std::vector<DiagnosticContours> Paint(const PdfInlineImage& picture, PdfFileVersion version) {
  std::vector<DiagnosticContours> items;
  VisitInlinePicturePaint(picture, 100, 50, 20, 10, version, {}, [&](DiagnosticContours contours) {
    items.push_back(std::move(contours));
    return true;
  });
  return items;
}

TEST(InlinePicturePaint, VisibleAlphaRunsBecomeRectangles) {
  // Row 0: alpha 0, 255; row 1: 255, 255.
  const auto items = Paint(Picture(8, {9, 0, 9, 255, 9, 255, 9, 255}), PdfFileVersion::Pdf14);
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

}  // namespace
}  // namespace marlune::pdf
