/*
 * Checks two operations on a finished scene: tinting it with one colour, and widening its canvas
 * to take in a viewport. Both have to reach into nested scenes while leaving certain parts alone,
 * such as masks, pictures, fully transparent paint and groups whose transform cannot be inverted.
 * Most cases build on one small scene whose only shape has a half-transparent blue fill and an
 * invisible blue stroke.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Errors.h"
#include "core/drawing/OfficeDrawing.h"

namespace {

using namespace marlune::core;
using namespace marlune::core::drawing;

const OfficeColor kRed(255, 0, 0);

std::unique_ptr<OfficeDrawing> BlueScene() {
  auto scene = std::make_unique<OfficeDrawing>(50, 50);
  auto shape = OfficeShape::Rectangle(10, 10);
  shape.FillColor = OfficeColor(0, 0, 255, 128);
  shape.StrokeColor = OfficeColor(0, 0, 255, 0);
  scene->AppendShape(std::make_shared<OfficeDrawingShape>(std::move(shape), 0, 0));
  return scene;
}

// Works only for a scene whose first element is a shape, since the cast is not checked.
const OfficeShape& FirstShape(const OfficeDrawing& scene) {
  return static_cast<const OfficeDrawingShape&>(*scene.Elements()[0]).Shape();
}

TEST(OfficeDrawingRecolor, TintKeepsAlphaAndLeavesTransparentPaint) {
  auto scene = BlueScene();
  auto clone = scene->Clone();
  clone->ApplyColorTint(kRed);
  // Red, green and blue come from the tint and the alpha of 128 stays. The stroke has alpha 0 and
  // keeps even its blue.
  EXPECT_EQ(FirstShape(*clone).FillColor, OfficeColor(255, 0, 0, 128));
  EXPECT_EQ(FirstShape(*clone).StrokeColor, OfficeColor(0, 0, 255, 0));
  EXPECT_EQ(FirstShape(*scene).FillColor, OfficeColor(0, 0, 255, 128));  // the source is untouched
  OfficeDrawing themed(10, 10);
  auto accent = OfficeShape::Rectangle(10, 10);
  // A role colour has no components until a theme resolves it, so there is no alpha for the tint
  // to keep and the call throws.
  accent.FillColor = OfficeColor(OfficeColorRole::Accent1);
  themed.AppendShape(std::make_shared<OfficeDrawingShape>(std::move(accent), 0, 0));
  try {
    themed.ApplyColorTint(kRed);
    ADD_FAILURE();
  } catch (const InvalidOperationError& e) {
    EXPECT_STREQ(
        e.what(),
        "Resolve the color against an OfficeTheme before reading RGBA components or formatting a literal.");
  }
}

TEST(OfficeDrawingRecolor, NestedScenesAreRecolouredMasksAndPicturesAreNot) {
  auto inner = BlueScene();
  OfficeDrawing scene(100, 100);
  scene.AddClippedDrawingCore(*inner, OfficeClipPath::RoundedRectangle(40, 40, 5), 10, 10, 2, 3,
                              images::OfficeImageFrameTransform(30, 20, 20, true, false));
  // The mask is built from the same blue scene as the group's content, so the checks below can
  // tell that one was recoloured and the other was not.
  auto mask = std::make_shared<const OfficeDrawingSoftMask>(*inner, OfficeSoftMaskMode::Alpha);
  scene.AddEffectDrawing(*inner, 0.5, mask, OfficeBlendMode::Multiply, OfficeTransform::Translate(5, 5));
  // These three bytes are no real picture; the test only needs to see that the same buffer is
  // still held after the tint.
  const auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3});
  scene.AddImageCore(
      bytes, "image/png",
      images::OfficeImageProjection({0, 0, 10, 10}, {}, 0, std::nullopt, std::nullopt, false, false),
      std::nullopt, 1, true, false);
  scene.ApplyColorTint(kRed);
  const auto& group = static_cast<const OfficeDrawingGroup&>(*scene.Elements()[0]);
  EXPECT_EQ(group.ClipPath().Kind(), OfficeClipPathKind::RoundedRectangle);
  EXPECT_EQ(group.FrameTransform()->RotationDegrees(), 30);
  EXPECT_EQ(group.ContentOffsetY(), 3);
  EXPECT_EQ(FirstShape(group.Drawing()).FillColor, OfficeColor(255, 0, 0, 128));
  const auto& effect = static_cast<const OfficeDrawingEffectGroup&>(*scene.Elements()[1]);
  EXPECT_EQ(FirstShape(effect.Drawing()).FillColor, OfficeColor(255, 0, 0, 128));
  EXPECT_EQ(FirstShape(effect.SoftMask()->Drawing()).FillColor, OfficeColor(0, 0, 255, 128));
  EXPECT_EQ(effect.BlendMode(), OfficeBlendMode::Multiply);
  EXPECT_EQ(scene.ImageElements()[0]->SharedBytes(), bytes);
  // The scene was nested in two groups and used in the mask, and the tint must not write through
  // to it.
  EXPECT_EQ(FirstShape(*inner).FillColor, OfficeColor(0, 0, 255, 128));
}

TEST(OfficeDrawingViewport, ExpansionAndRetainedSurfaces) {
  auto scene = BlueScene();
  std::unique_ptr<OfficeDrawing> expanded;
  // Starting at 1 shows that the call really writes the offsets, since 0 is expected. The viewport
  // 5..45 already lies inside the canvas, so the size stays 50.
  double ox = 1, oy = 1;
  ASSERT_TRUE(scene->TryExpandViewportCanvas(5, 5, 40, 40, 1e6, 1e12, expanded, ox, oy, 0));
  EXPECT_EQ(expanded->Width(), 50);
  EXPECT_EQ(ox, 0);
  EXPECT_EQ(oy, 0);
  // The viewport starts at -10, so the canvas covers -10..50 and is 60 wide. Its new origin is
  // -10, and the shape moves from 0 to 10 to keep its place.
  ASSERT_TRUE(scene->TryExpandViewportCanvas(-10, 0, 40, 40, 1e6, 1e12, expanded, ox, oy, 0));
  EXPECT_EQ(expanded->Width(), 60);
  EXPECT_EQ(ox, -10);
  EXPECT_EQ(static_cast<const OfficeDrawingShape&>(*expanded->Elements()[0]).X(), 10);
  EXPECT_FALSE(scene->TryExpandViewportCanvas(-10, 0, 40, 40, 1e6, 1e12, expanded, ox, oy, 129));
  // The pointer still held the canvas of the call before, so a refusal has to clear it.
  EXPECT_EQ(expanded, nullptr);
  // The widened canvas would be 60 × 50 = 3,000 in area and 60 wide; the limits 2,999 and 59 are
  // each one too small.
  EXPECT_FALSE(scene->TryExpandViewportCanvas(-10, 0, 40, 40, 1e6, 2999, expanded, ox, oy, 0));
  EXPECT_FALSE(scene->TryExpandViewportCanvas(-10, 0, 40, 40, 59, 1e12, expanded, ox, oy, 0));
  // An effect group scaled by 0 cannot be inverted and stays as it was.
  OfficeDrawing flat(50, 50);
  flat.AddEffectDrawing(*scene, 1, OfficeTransform(0, 0, 0, 0, 0, 0));
  ASSERT_TRUE(flat.TryExpandViewportCanvas(-10, -10, 60, 60, 1e6, 1e12, expanded, ox, oy, 0));
  EXPECT_EQ(static_cast<const OfficeDrawingEffectGroup&>(*expanded->Elements()[0]).Drawing().Width(), 50);
  // An effect group that sees the widened region grows with it.
  OfficeDrawing seen(50, 50);
  seen.AddEffectDrawing(*scene, 1, OfficeTransform());
  ASSERT_TRUE(seen.TryExpandViewportCanvas(-10, -10, 50, 50, 1e6, 1e12, expanded, ox, oy, 0));
  const auto& grown = static_cast<const OfficeDrawingEffectGroup&>(*expanded->Elements()[0]);
  // The viewport reaches 10 past the left edge, which the identity transform carries unchanged
  // into the nested scene: 50 + 10 = 60.
  EXPECT_EQ(grown.Drawing().Width(), 60);
  // The nested origin moved by (10, 10) inside the group and the group by (10, 10) with the scene: a nested
  // point lands where its original did, moved with the scene.
  EXPECT_EQ(grown.Transform(), OfficeTransform());

  OfficeDrawing big(100, 100);
  OfficeDrawing content(50, 50);
  OfficeDrawing maskScene(10, 10);
  big.AddEffectDrawing(content, 1,
                       std::make_shared<const OfficeDrawingSoftMask>(maskScene, OfficeSoftMaskMode::Alpha),
                       OfficeBlendMode::Normal, OfficeTransform());
  // The three scenes alone have 10,000 + 2,500 + 100 = 12,600 pixels; the higher total shows that
  // an effect group with a mask is charged for more than one surface per scene.
  EXPECT_EQ(big.MeasureRetainedViewportSurfacePixels(true), 17'600);
}

}  // namespace
