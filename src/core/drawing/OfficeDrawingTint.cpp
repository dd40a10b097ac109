/*
 * Recolours a scene in place to one tint while each colour keeps its own alpha. Shapes are edited
 * directly. Groups, effect groups and tiling patterns are rebuilt around a clone of their scene
 * that has been tinted by the same method, and the new element takes the old one's slot, so the
 * painting order stays. Images, links and text keep their colours.
 */
#include "core/drawing/OfficeDrawing.h"

namespace marlune::core::drawing {
namespace {

// The tint's own alpha is ignored: a colour with alpha 128 under an opaque red tint becomes red
// with alpha 128.
OfficeColor Tinted(const OfficeColor& color, const OfficeColor& tint) {
  const std::uint8_t alpha = color.A();
  return OfficeColor(tint.R(), tint.G(), tint.B(), alpha);
}

// An absent colour stays absent, so a shape without fill or stroke does not gain one.
void TintUnlessTransparent(std::optional<OfficeColor>& color, const OfficeColor& tint) {
  if (color && color->A() != 0) color = Tinted(*color, tint);
}

}  // namespace

void OfficeDrawing::ApplyColorTint(const OfficeColor& tint) {
  for (std::shared_ptr<OfficeDrawingElement>& element : elements_) {
    switch (element->Kind()) {
      case OfficeDrawingElementKind::Shape: {
        // Changed through the shared element, so any other holder of this element sees the new
        // colours too.
        OfficeShape& shape = static_cast<OfficeDrawingShape&>(*element).Shape();
        TintUnlessTransparent(shape.FillColor, tint);
        TintUnlessTransparent(shape.StrokeColor, tint);
        break;
      }
      case OfficeDrawingElementKind::Group: {
        const auto& group = static_cast<const OfficeDrawingGroup&>(*element);
        std::unique_ptr<OfficeDrawing> scene = group.Drawing().Clone();
        scene->ApplyColorTint(tint);
        // The anchors are read only when there is actual text; otherwise zeros are passed.
        const bool hasText = group.ActualText().has_value();
        auto tinted = std::make_shared<OfficeDrawingGroup>(
            std::move(scene), group.X(), group.Y(), group.ClipPath(), group.ContentOffsetX(),
            group.ContentOffsetY(), group.FrameTransform(), group.ActualText(),
            hasText ? group.ActualTextAnchorX() : 0, hasText ? group.ActualTextAnchorY() : 0);
        // The ids are no constructor argument and must be carried over before the slot is
        // reassigned, which may destroy the old element that group refers to.
        tinted->SetRetainedSourceElementIds(element->SharedRetainedSourceElementIds());
        element = std::move(tinted);
        break;
      }
      case OfficeDrawingElementKind::EffectGroup: {
        const auto& group = static_cast<const OfficeDrawingEffectGroup&>(*element);
        std::unique_ptr<OfficeDrawing> scene = group.Drawing().Clone();
        scene->ApplyColorTint(tint);
        // The soft mask is handed on as it is, so its scene is not tinted.
        auto tinted = std::make_shared<OfficeDrawingEffectGroup>(
            std::move(scene), group.Opacity(), group.SoftMask(), group.BlendMode(), group.Transform());
        group.CopySvgSettingsTo(*tinted);
        tinted->SetRetainedSourceElementIds(element->SharedRetainedSourceElementIds());
        element = std::move(tinted);
        break;
      }
      case OfficeDrawingElementKind::TilingPattern: {
        const auto& pattern = static_cast<const OfficeDrawingTilingPattern&>(*element);
        std::unique_ptr<OfficeDrawing> tile = pattern.Tile().Clone();
        tile->ApplyColorTint(tint);
        // Steps, origin and tile limit are repeated unchanged; only the tile's colours differ.
        auto tinted = std::make_shared<OfficeDrawingTilingPattern>(
            *tile, pattern.Area(), pattern.HorizontalStep(), pattern.VerticalStep(),
            pattern.RepeatHorizontally(), pattern.RepeatVertically(), pattern.Transform(), pattern.OriginX(),
            pattern.OriginY(), pattern.MaximumTileCount(), pattern.Opacity());
        tinted->SetRetainedSourceElementIds(element->SharedRetainedSourceElementIds());
        element = std::move(tinted);
        break;
      }
      case OfficeDrawingElementKind::Image:
      case OfficeDrawingElementKind::Link:
      case OfficeDrawingElementKind::Text:
      case OfficeDrawingElementKind::RichText:
        break;
    }
  }
}

}  // namespace marlune::core::drawing
