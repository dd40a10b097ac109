/*
 * Checks the blurred silhouette behind shape shadows, from the region it needs to the bytes it
 * renders and the cache that keeps them. CreateShadow gives an effect only when there is something
 * to blur, ChoosePixelsPerUnit fits its region into a pixel budget, and RenderCoverage produces
 * one byte per pixel, which Render then colours. Rendered coverage goes into a static cache shared
 * by the tests, so the fixture empties it around each of them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <vector>

#include "core/drawing/effects/OfficeBlurredShapeEffect.h"
#include "core/images/codecs/PngCodec.h"

namespace {

using namespace marlune::core;
using namespace marlune::core::drawing;
using Effect = OfficeBlurredShapeEffect;

// Takes the shape by value, so the caller's object is untouched. The shadow has full opacity and a
// fixed offset of (3, 4), which the transform check below relies on.
OfficeShape Shadowed(OfficeShape shape, double blur, OfficeColor color = OfficeColor(0, 0, 0)) {
  shape.FillColor = OfficeColor(200, 200, 255);
  shape.Shadow = OfficeShadow(color, 1, 3, 4, blur);
  return shape;
}

// The cache outlives a single test. The absolute counts checked below would depend on test order
// without a clear beforehand.
class OfficeBlurredShapeEffectTest : public ::testing::Test {
 protected:
  void SetUp() override { OfficeCoverageCache::Clear(); }
  void TearDown() override { OfficeCoverageCache::Clear(); }
};

TEST_F(OfficeBlurredShapeEffectTest, RegionAroundTheSilhouette) {
  auto effect = Effect::CreateShadow(Shadowed(OfficeShape::Rectangle(100, 50), 8));
  ASSERT_TRUE(effect.has_value());
  EXPECT_EQ(effect->BlurSigma(), 4);
  // Sigma is half the blur radius, 4, and the padding of 13 is a little over three sigmas. It is
  // added on both sides, so the region is 100 + 26 = 126 wide and 50 + 26 = 76 high.
  EXPECT_EQ(effect->Padding(), 13);
  EXPECT_EQ(effect->CoverageLeft(), -13);
  EXPECT_EQ(effect->CoverageTop(), -13);
  EXPECT_EQ(effect->CoverageWidth(), 126);
  EXPECT_EQ(effect->CoverageHeight(), 76);
  EXPECT_EQ(effect->ChoosePixelsPerUnit(0x400000, 3), 0.5);
  // Too small a budget still leaves one pixel each way.
  const double tiny = effect->ChoosePixelsPerUnit(1, 3);
  EXPECT_EQ(effect->GetPixelCount(tiny), 1);
  // No effect exists for a blur of 0, for a glow the shape does not have, or for a clip that hides
  // everything.
  EXPECT_FALSE(Effect::CreateShadow(Shadowed(OfficeShape::Rectangle(100, 50), 0)).has_value());
  EXPECT_FALSE(Effect::CreateGlow(Shadowed(OfficeShape::Rectangle(100, 50), 8)).has_value());
  auto emptyClip = Shadowed(OfficeShape::Rectangle(100, 50), 8);
  emptyClip.ClipPath = OfficeClipPath::Empty();
  EXPECT_FALSE(Effect::CreateShadow(emptyClip).has_value());
  // The region's corner at (-13, -13) moves by the placement (10, 20) plus the shadow offset (3,
  // 4), giving (0, 11).
  EXPECT_EQ(effect->CreateImageTransform(10, 20, 0.5).TransformPoint({0, 0}),
            (OfficePoint{-13 + 13, -13 + 24}));
}

TEST_F(OfficeBlurredShapeEffectTest, BlurredCoverageIsSymmetricAndKeepsItsMass) {
  auto effect = Effect::CreateShadow(Shadowed(OfficeShape::Rectangle(100, 50), 8));
  const double ppu = effect->ChoosePixelsPerUnit(0x400000, 3);
  auto coverage = effect->RenderCoverage(std::nullopt, std::nullopt, nullptr, ppu);
  // The 126 by 76 region at 0.5 pixels per unit gives 63 by 38 pixels. The loops below index with
  // these sizes, so a mismatch has to stop the test here.
  ASSERT_EQ(coverage.Width, 63);
  ASSERT_EQ(coverage.Height, 38);
  const std::vector<std::uint8_t>& bytes = *coverage.Coverage;
  for (int y = 0; y < 38; ++y) {
    for (int x = 0; x < 63; ++x) {
      ASSERT_EQ(bytes[y * 63 + x], bytes[y * 63 + (62 - x)]) << x << "," << y;
      ASSERT_EQ(bytes[y * 63 + x], bytes[(37 - y) * 63 + x]) << x << "," << y;
    }
  }
  const double sum = std::accumulate(bytes.begin(), bytes.end(), 0.0);
  // Blurring spreads coverage without adding or losing any. The rectangle covers 5000 square
  // units, each a quarter pixel at this scale, so the sum is near 255 * 1250 = 318750. The 1%
  // margin allows for rounding to bytes.
  EXPECT_NEAR(sum, 255 * 0.25 * 5000, 255 * 0.25 * 5000 * 0.01);
  EXPECT_EQ(bytes[0], 0);
  EXPECT_GT(bytes[19 * 63 + 31], 240);
  auto image = effect->Render(nullptr, ppu);
  // The shadow is black at full opacity, so the coverage byte becomes the alpha unchanged.
  EXPECT_EQ(image.GetPixel(31, 19), OfficeColor(0, 0, 0, bytes[19 * 63 + 31]));
  // For looking at: MARLUNE_DRAWING_PNG=path writes the shadow image.
  if (const char* path = std::getenv("MARLUNE_DRAWING_PNG")) {
    const auto png = images::PngCodec::Encode(effect->Render(nullptr, 2), std::nullopt, CancellationToken());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
}

TEST_F(OfficeBlurredShapeEffectTest, CoverageCacheSharesAndBounds) {
  auto red =
      Effect::CreateShadow(Shadowed(OfficeShape::RoundedRectangle(40, 20, 5), 6, OfficeColor(255, 0, 0)));
  auto blue =
      Effect::CreateShadow(Shadowed(OfficeShape::RoundedRectangle(40, 20, 5), 6, OfficeColor(0, 0, 255)));
  auto first = red->RenderCoverage(std::nullopt, std::nullopt, nullptr, 1);
  auto second = blue->RenderCoverage(std::nullopt, std::nullopt, nullptr, 1);
  // Only the colour differs between the two effects. Coverage holds no colour, so both get the
  // same buffer.
  EXPECT_EQ(first.Coverage.get(), second.Coverage.get());  // rendered once
  EXPECT_EQ(OfficeCoverageCache::Count(), 1u);
  auto path = Effect::CreateShadow(Shadowed(
      OfficeShape::Path(std::vector{OfficePathCommand::MoveTo({0, 0}), OfficePathCommand::LineTo({10, 0}),
                                    OfficePathCommand::LineTo({0, 10}), OfficePathCommand::Close()}),
      4));
  path->RenderCoverage(std::nullopt, std::nullopt, nullptr, 1);
  // Coverage of a path shape is not added to the cache, so the count stays at one.
  EXPECT_EQ(OfficeCoverageCache::Count(), 1u);

  auto plane = [](std::size_t bytes) {
    return OfficeCoverageCache::Entry{std::make_shared<const std::vector<std::uint8_t>>(bytes, 7), 1,
                                      static_cast<std::int32_t>(bytes)};
  };
  // One byte more than 4 MiB (4,194,304), the largest plane the cache takes. Add drops it silently
  // and the lookup then misses.
  OfficeCoverageCache::Add("too large", plane(4'194'305));
  OfficeCoverageCache::Entry found;
  EXPECT_FALSE(OfficeCoverageCache::TryGet("too large", found));
  // Four planes make 16,000,000 bytes, still under 16 MiB (16,777,216), so they fit beside the
  // rounded rectangle's entry. The next million would pass the limit.
  for (int i = 0; i < 4; ++i) OfficeCoverageCache::Add("big " + std::to_string(i), plane(4'000'000));
  EXPECT_EQ(OfficeCoverageCache::Count(), 5u);
  OfficeCoverageCache::Entry held;
  ASSERT_TRUE(OfficeCoverageCache::TryGet("big 0", held));
  OfficeCoverageCache::Add("one more", plane(1'000'000));  // would pass 16 MiB: the cache empties first
  EXPECT_EQ(OfficeCoverageCache::Count(), 1u);
  EXPECT_FALSE(OfficeCoverageCache::TryGet("big 0", found));
  // The entry shares ownership of its bytes, so emptying the cache does not free a buffer that a
  // caller still holds.
  EXPECT_EQ(held.Coverage->at(3'999'999), 7);  // still valid for its holder
}

}  // namespace
