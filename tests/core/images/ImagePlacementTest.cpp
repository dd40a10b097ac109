/*
 * Checks the arithmetic that places an image in a box: fit modes, source crops, and the mirroring,
 * rotation centre and scaling of a frame. Inputs are chosen so that the expected coordinates can
 * be compared exactly.
 */
#include <gtest/gtest.h>

#include "core/Errors.h"
#include "core/images/OfficeImageProjection.h"
#include "core/images/OfficeImageRenderPlan.h"

namespace marlune::core::images {
namespace {

TEST(ImagePlacement, FitModes) {
  struct Case {
    OfficeImageFit Fit;
    OfficeImageRectangle Expected;
  };
  // A 200 by 100 image goes into a 100 by 100 box. Contain scales by 0.5 and centres the spare
  // height, (100 - 50) / 2 = 25; Cover scales by 1 and lets 50 hang over on either side.
  for (const Case& c :
       {Case{OfficeImageFit::Contain, {0, 25, 100, 50}}, Case{OfficeImageFit::Cover, {-50, 0, 200, 100}},
        Case{OfficeImageFit::Stretch, {0, 0, 100, 100}}}) {
    const OfficeImageRectangle r = OfficeImagePlacement::Fit(200, 100, 0, 0, 100, 100, c.Fit);
    EXPECT_EQ(r.X, c.Expected.X);
    EXPECT_EQ(r.Y, c.Expected.Y);
    EXPECT_EQ(r.Width, c.Expected.Width);
    EXPECT_EQ(r.Height, c.Expected.Height);
  }
  try {
    OfficeImagePlacement::Fit(0, 0, 0, 0, 100, 100, static_cast<OfficeImageFit>(3));
    ADD_FAILURE() << "no error";
  } catch (const ArgumentOutOfRangeError& error) {
    EXPECT_STREQ(error.what(), "Unsupported image fit mode.");
    EXPECT_EQ(error.ParamName(), "fit");
  }
  EXPECT_NO_THROW(OfficeImagePlacement::Fit(0, 0, 0, 0, 100, 100, OfficeImageFit::Stretch));
}

TEST(ImagePlacement, CropsAndPlans) {
  struct Case {
    double Left, Top, Right, Bottom;
    const char* Param;
    const char* Message;
  };
  // Opposite fractions that add up to 1 are reported under the first of the pair. The last case
  // also leaves no width, but its message shows that the range check comes first.
  for (const Case& c :
       {Case{0.6, 0, 0.4, 0, "left",
             "Image source crop left and right fractions must leave a visible source width."},
        Case{0, 0.5, 0, 0.5, "top",
             "Image source crop top and bottom fractions must leave a visible source height."},
        Case{1.0, 0, 0, 0, "left",
             "Image source crop fractions must be finite values from 0 to less than 1."}}) {
    try {
      OfficeImageSourceCrop::FromStrictFractions(c.Left, c.Top, c.Right, c.Bottom);
      ADD_FAILURE() << c.Param;
    } catch (const ArgumentOutOfRangeError& error) {
      EXPECT_EQ(error.ParamName(), c.Param);
      EXPECT_STREQ(error.what(), c.Message);
    }
  }
  // A crop built directly skips the strict checks, so the visible width has a floor of 0.001
  // instead of reaching zero.
  EXPECT_EQ((OfficeImageSourceCrop{0.5, 0, 0.5, 0}).VisibleWidth(), 0.001);

  // Cropping a quarter on each side leaves half, so 100 visible units need an image 200 wide,
  // shifted left by 0.25 * 200 = 50.
  const OfficeImageRenderPlan plan =
      OfficeImageRenderPlan::Create(400, 100, 0, 0, 100, 100, OfficeImageFit::Stretch, {0.25, 0, 0.25, 0}, 0);
  EXPECT_EQ(plan.VisibleBounds.Width, 100);
  EXPECT_EQ(plan.ImageBounds.Width, 200);
  EXPECT_EQ(plan.ImageBounds.X, -50);
}

TEST(ImagePlacement, ProjectionsAndFrames) {
  // An angle this close to zero must give the exact identity, not a nearly equal matrix.
  const OfficeImageFrameTransform almost(0.0000005, 5, 5, false, false);
  EXPECT_EQ(almost.CreateDestinationTransform(), OfficeTransform::Identity());
  const OfficePoint mirrored =
      OfficeImageFrameTransform(0, 5, 5, true, false).CreateDestinationTransform().TransformPoint({0, 0});
  EXPECT_EQ(mirrored.X, 10);
  EXPECT_EQ(mirrored.Y, 0);

  const OfficeImageProjection projection({0, 0, 100, 50}, {}, 0, std::nullopt, std::nullopt, false, false);
  EXPECT_EQ(projection.RotationCenterX(), 50);
  EXPECT_EQ(projection.RotationCenterY(), 25);
  const OfficeImageProjection scaled = projection.Scale(2);
  EXPECT_EQ(scaled.RotationCenterX(), 100);
  EXPECT_EQ(scaled.RotationCenterY(), 50);
  EXPECT_THROW(projection.Scale(0), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace marlune::core::images
