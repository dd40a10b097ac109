/*
 * Checks how a blurred shadow is built up from stacked translucent layers. Shapes that pass
 * CanExpand get grown and shrunk filled copies, while other shapes get widened strokes with a
 * plain fill after them. The tests read the returned list by index, so the order of the layers,
 * widest first, is part of what they hold.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/drawing/effects/OfficeShadowLayerPlanner.h"

namespace {

using namespace marlune::core;
using namespace marlune::core::drawing;
using Planner = OfficeShadowLayerPlanner;

TEST(OfficeShadowLayerPlanner, HardShadowIsOneLayer) {
  auto layers = Planner::Create(true, false, 0.5, 0, 2, true, 50);
  ASSERT_EQ(layers.size(), 1u);
  EXPECT_EQ(layers[0].StrokeWidth, 2);
  EXPECT_EQ(layers[0].Expansion, 0);
  EXPECT_EQ(layers[0].Opacity, 0.5);
  EXPECT_TRUE(layers[0].Fill);
  EXPECT_FALSE(layers[0].Stroke);
}

TEST(OfficeShadowLayerPlanner, ExpandableFillsGetRingsThenCoreLayers) {
  auto rectangle = OfficeShape::Rectangle(100, 50);
  ASSERT_TRUE(Planner::CanExpand(&rectangle));
  // Blur 4 gives six rings whose expansion falls in steps of 4/6, from 4 down to 4/6, then two
  // core layers at 0 and -4.
  auto layers = Planner::Create(true, false, 1.5, 4, 0, true, 50);  // opacity above 1 counts as 1
  ASSERT_EQ(layers.size(), 8u);
  const double rings[] = {4, 4.0 * 5 / 6, 4.0 * 4 / 6, 2, 4.0 * 2 / 6, 4.0 / 6};
  double remaining = 1;
  for (int i = 0; i < 6; ++i) {
    EXPECT_DOUBLE_EQ(layers[i].Expansion, rings[i]) << i;
    EXPECT_TRUE(layers[i].Fill && !layers[i].Stroke);
    // Stacked layers multiply what still shows through, so opacities can't be summed. Six equal
    // rings reaching 0.5 would each need 1 - 0.5^(1/6), about 0.109.
    remaining *= 1 - layers[i].Opacity;
  }
  EXPECT_NEAR(1 - remaining, 0.5, 1e-12);  // the rings together reach half the opacity
  EXPECT_EQ(layers[6].Expansion, 0);
  EXPECT_DOUBLE_EQ(layers[6].Opacity, 0.75);
  EXPECT_EQ(layers[7].Expansion, -4);
  EXPECT_DOUBLE_EQ(layers[7].Opacity, 1);
  EXPECT_EQ(Planner::Create(true, false, 1, 40, 0, true, 50).size(), 16u + 6u);  // 16 rings, not 20
}

TEST(OfficeShadowLayerPlanner, OtherShapesGetStrokeHalos) {
  auto clipped = OfficeShape::Rectangle(100, 50);
  clipped.ClipPath = OfficeClipPath::Rectangle(10, 10);
  auto turned = OfficeShape::Rectangle(100, 50);
  turned.Transform = OfficeTransform::RotateDegrees(10);
  EXPECT_FALSE(Planner::CanExpand(&clipped));
  EXPECT_FALSE(Planner::CanExpand(&turned));
  EXPECT_FALSE(Planner::CanExpand(nullptr));
  auto filled = Planner::Create(true, false, 0.75, 4, 0, false, 50);
  ASSERT_EQ(filled.size(), 7u);
  // A halo spreads to both sides of the outline, so the blur counts twice: 0 + 2 * 4 = 8 here, and
  // 1 + 2 * 4 = 9 for the line below.
  EXPECT_EQ(filled[0].StrokeWidth, 8);
  EXPECT_DOUBLE_EQ(filled[5].StrokeWidth, 8.0 / 6);
  EXPECT_TRUE(filled[0].Stroke && !filled[0].Fill);
  EXPECT_TRUE(filled[6].Fill && filled[6].Opacity == 0.75);
  // A line: the halos reach the opacity itself, and nothing is filled.
  auto line = Planner::Create(false, true, 0.75, 4, 1, false, 0);
  ASSERT_EQ(line.size(), 6u);
  double remaining = 1;
  for (const auto& layer : line) remaining *= 1 - layer.Opacity;
  EXPECT_NEAR(1 - remaining, 0.75, 1e-12);
  EXPECT_EQ(line[0].StrokeWidth, 9);
}

TEST(OfficeShadowLayerPlanner, ExpandedRoundedRectangles) {
  auto rounded = OfficeShape::RoundedRectangle(20, 10, 4);
  auto grown = Planner::CreateExpandedShape(rounded, 3);
  EXPECT_EQ(grown.Width(), 26);
  EXPECT_EQ(grown.Height(), 16);
  EXPECT_EQ(grown.CornerRadius(), 7);
  // Each side moves in by 4, which takes 8 off both dimensions and 4 off the radius.
  auto shrunk = Planner::CreateExpandedShape(rounded, -4);
  EXPECT_EQ(shrunk.Width(), 12);
  EXPECT_EQ(shrunk.Height(), 2);
  EXPECT_EQ(shrunk.CornerRadius(), 0);
  EXPECT_EQ(rounded.Width(), 20);
}

}  // namespace
