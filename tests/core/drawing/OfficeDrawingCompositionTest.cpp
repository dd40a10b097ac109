// A scene's post-composition colour transform: its source scene, how a
// scene that has one nests, and the rasteriser applying it to the pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Errors.h"
#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/raster/OfficeDrawingRasterRenderer.h"

namespace marlune::core::drawing {
namespace {

// The rectangle covers the whole canvas, so every pixel of the scene shows the given colour.
std::unique_ptr<OfficeDrawing> FilledScene(double width, double height, const OfficeColor& color) {
  auto scene = std::make_unique<OfficeDrawing>(width, height);
  OfficeShape shape = OfficeShape::Rectangle(width, height);
  shape.FillColor = color;
  scene->AppendShape(std::make_shared<OfficeDrawingShape>(std::move(shape), 0, 0));
  return scene;
}

// Every pixel becomes opaque blue.
std::shared_ptr<const OfficeColorTransform> ToBlue() {
  return std::make_shared<OfficeColorTransform>(
      OfficeColorTransform{[](std::span<std::uint8_t> rgba, std::int32_t, std::int32_t) {
        // The buffer holds four bytes per pixel and is changed in place; the two integer arguments
        // are not needed because each pixel is treated alike.
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
          rgba[i] = 0;
          rgba[i + 1] = 0;
          rgba[i + 2] = 255;
          rgba[i + 3] = 255;
        }
      }});
}

TEST(OfficeDrawingComposition, TheSourceSharesElementsAndFontsWithoutTheTransform) {
  const auto scene = FilledScene(40, 20, OfficeColor(255, 0, 0, 255));
  EXPECT_EQ(scene->PostCompositionColorTransform(), nullptr);
  // Without a transform there is nothing to leave out, so the scene itself comes back, as the
  // equal addresses show.
  EXPECT_EQ(scene->CreateCompositionSource().get(), scene.get());
  try {
    // The refusal must also leave the scene usable, since the same scene gets a real transform
    // next.
    scene->SetPostCompositionColorTransform(nullptr);
    ADD_FAILURE() << "a null transform was stored";
  } catch (const ArgumentNullError& error) {
    EXPECT_EQ(error.ParamName(), "transform");
  }

  const auto transform = ToBlue();
  scene->SetPostCompositionColorTransform(transform);
  const std::shared_ptr<const OfficeDrawing> source = scene->CreateCompositionSource();
  ASSERT_NE(source.get(), scene.get());
  EXPECT_EQ(source->Width(), 40);
  EXPECT_EQ(source->Height(), 20);
  EXPECT_EQ(source->PostCompositionColorTransform(), nullptr);
  // The elements are the same objects, not copies, and the fonts are compared by address for the
  // same reason.
  EXPECT_EQ(source->Elements(), scene->Elements());
  EXPECT_EQ(source->ShapeElements(), scene->ShapeElements());
  EXPECT_EQ(&source->Fonts(), &scene->Fonts());
  // Unlike the composition source, a clone keeps the transform, and shares the very same one.
  EXPECT_EQ(scene->Clone()->PostCompositionColorTransform(), transform);
}

// Flattening would let the transform act on the outer scene's pixels or
// lose it: the scene goes in whole, clipped to its size, with the frame.
TEST(OfficeDrawingComposition, AScopedTransformKeepsTheNestedSceneWhole) {
  const auto inner = FilledScene(30, 30, OfficeColor(255, 0, 0, 255));
  inner->SetPostCompositionColorTransform(ToBlue());
  // The flag must make no difference here: both ways of adding the scene have to give the same
  // group.
  for (const bool forRendering : {false, true}) {
    SCOPED_TRACE(forRendering);
    OfficeDrawing outer(100, 100);
    const images::OfficeImageFrameTransform frame(30, 15, 15, false, false);
    outer.AddDrawingCore(*inner, 10, 20, frame, forRendering);
    ASSERT_EQ(outer.Elements().size(), 1u);
    // The kind has to be settled by a fatal check, because the static_cast below does not test it
    // at run time.
    ASSERT_EQ(outer.Elements()[0]->Kind(), OfficeDrawingElementKind::Group);
    const auto& group = static_cast<const OfficeDrawingGroup&>(*outer.Elements()[0]);
    EXPECT_EQ(group.X(), 10);
    EXPECT_EQ(group.Y(), 20);
    // The clip takes the inner scene's 30 × 30, not the 100 × 100 of the outer one.
    EXPECT_EQ(group.ClipPath().Width(), 30);
    EXPECT_EQ(group.ClipPath().Height(), 30);
    EXPECT_EQ(group.ContentOffsetX(), 0);
    ASSERT_TRUE(group.FrameTransform().has_value());
    EXPECT_EQ(group.FrameTransform()->RotationDegrees(), 30);
    EXPECT_FALSE(group.ActualText().has_value());
    EXPECT_NE(group.Drawing().PostCompositionColorTransform(), nullptr);
  }
  // The fit check of a nested scene still comes first.
  OfficeDrawing small(20, 20);
  // A 30 × 30 scene does not fit into 20 × 20. The call must throw before it adds anything, so the
  // target stays empty.
  EXPECT_THROW(small.AddDrawingCore(*inner, 0, 0, std::nullopt, false), ArgumentOutOfRangeError);
  EXPECT_TRUE(small.Elements().empty());
}

TEST(OfficeDrawingComposition, TheRasterAppliesTheTransformToTheComposedPixels) {
  const auto red = FilledScene(8, 4, OfficeColor(255, 0, 0, 255));
  const auto blue = FilledScene(8, 4, OfficeColor(0, 0, 255, 255));
  // Rendered before the transform is set, because the same scene object is used again below.
  const auto plainRed = OfficeDrawingRasterRenderer::ToPng(*red, 1, 1'000, {});
  red->SetPostCompositionColorTransform(ToBlue());
  const auto transformed = OfficeDrawingRasterRenderer::ToPng(*red, 1, 1'000, {});
  // Differing from plain red shows that the transform ran; equalling the blue scene byte for byte
  // shows that it acted on the finished pixels and on nothing else.
  EXPECT_NE(transformed, plainRed);
  EXPECT_EQ(transformed, OfficeDrawingRasterRenderer::ToPng(*blue, 1, 1'000, {}));
}

}  // namespace
}  // namespace marlune::core::drawing
