#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "../../images/ImageTestSupport.h"
#include "pdf/layout/images/ImportedPictures.h"
#include "pdf/model/images/PdfInlineImage.h"
#include "pdf/model/text/PdfLineSpacing.h"

namespace marlune::pdf {
namespace imported_pictures_test {
namespace {

using namespace imagetest;

core::images::ImageBytes Picture() {
  static const core::images::ImageBytes picture = [] {
    fx::PngSpec spec;
    spec.Width = 2;
    spec.Samples = {1, 2, 3, 4, 5, 6};
    return Shared(fx::Png(spec));
  }();
  return picture;
}

// A picture 30 pt wide and 40 pt tall standing on its baseline.
PdfInlineImage Inline(PdfInlineImage::Switches switches, double baselineOffset = 0) {
  return PdfInlineImage(Picture(), Points(30), Points(40), std::make_shared<PdfImageStyle>(),
                        Points(baselineOffset), std::nullopt, switches);
}

// A picture on the baseline at y 700 of a line whose top is at y 712: only
// an exact line cuts it, and only a body picture or one that asks for it.
TEST(ImportedPictures, OnlyAnExactLineCutsAPictureAtItsTop) {
  const PdfLineSpacing exact = PdfLineSpacing::Exact(Points(12));
  const PdfLineSpacing multiple = PdfLineSpacing::Multiple(1);
  const PdfInlineImage overflowing = Inline({.AllowFrameOverflow = true});
  const PdfInlineImage lineClipped = Inline({.ClipsToExactLineHeight = true});
  const PdfInlineImage plain = Inline({});

  for (const PdfInlineImage* picture : {&overflowing, &lineClipped}) {
    const std::optional<RichParagraphClip> clip = GetImportedPictureClip(*picture, &exact, 468, 712, 700, 50);
    ASSERT_TRUE(clip);
    EXPECT_DOUBLE_EQ(clip->X, 50);
    EXPECT_DOUBLE_EQ(clip->Y, 700);
    EXPECT_DOUBLE_EQ(clip->Width, 30);
    EXPECT_DOUBLE_EQ(clip->Height, 12);
  }
  EXPECT_FALSE(GetImportedPictureClip(overflowing, &multiple, 468, 712, 700, 50));
  EXPECT_FALSE(GetImportedPictureClip(overflowing, nullptr, 468, 712, 700, 50));
  EXPECT_FALSE(GetImportedPictureClip(plain, &exact, 468, 712, 700, 50));
}

TEST(ImportedPictures, TheClipKeepsToTheFrameSidesAndFollowsTheBaselineOffset) {
  const PdfLineSpacing exact = PdfLineSpacing::Exact(Points(12));
  // Standing out on the left and on the right of a 100 pt frame.
  const std::optional<RichParagraphClip> left =
      GetImportedPictureClip(Inline({.AllowFrameOverflow = true}), &exact, 100, 712, 700, -10);
  ASSERT_TRUE(left);
  EXPECT_DOUBLE_EQ(left->X, 0);
  EXPECT_DOUBLE_EQ(left->Width, 20);
  const std::optional<RichParagraphClip> right =
      GetImportedPictureClip(Inline({.AllowFrameOverflow = true}), &exact, 100, 712, 700, 90);
  ASSERT_TRUE(right);
  EXPECT_DOUBLE_EQ(right->X, 90);
  EXPECT_DOUBLE_EQ(right->Width, 10);
  // A picture lowered 3 pt is cut from its own bottom.
  const std::optional<RichParagraphClip> lowered =
      GetImportedPictureClip(Inline({.AllowFrameOverflow = true}, -3), &exact, 468, 712, 700, 50);
  ASSERT_TRUE(lowered);
  EXPECT_DOUBLE_EQ(lowered->Y, 697);
  EXPECT_DOUBLE_EQ(lowered->Height, 15);
}

}  // namespace
}  // namespace imported_pictures_test
}  // namespace marlune::pdf
