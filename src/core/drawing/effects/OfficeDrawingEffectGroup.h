#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/drawing/OfficeDrawingElement.h"
#include "core/drawing/effects/OfficeDrawingSoftMask.h"
#include "core/office/OfficeTransform.h"

namespace marlune::core::drawing {

class OfficeDrawing;

// The PDF blend modes, 0 normal; painters map them to PDF names.
enum class OfficeBlendMode : std::int32_t {
  Normal = 0,
  Multiply,
  Screen,
  Overlay,
  Darken,
  Lighten,
  ColorDodge,
  ColorBurn,
  HardLight,
  SoftLight,
  Difference,
  Exclusion,
  Hue,
  Saturation,
  Color,
  Luminosity,
};

// A nested scene composited as one transparency group, mapped into the
// parent by its transform.
class OfficeDrawingEffectGroup : public OfficeDrawingElement {
 public:
  // Keeps its own copies of the scene and the mask.
  OfficeDrawingEffectGroup(const OfficeDrawing& drawing, double opacity,
                           std::shared_ptr<const OfficeDrawingSoftMask> softMask, OfficeBlendMode blendMode,
                           const OfficeTransform& transform);
  // Takes a scene built for the group over instead of copying it.
  OfficeDrawingEffectGroup(std::unique_ptr<OfficeDrawing> drawing, double opacity,
                           std::shared_ptr<const OfficeDrawingSoftMask> softMask, OfficeBlendMode blendMode,
                           const OfficeTransform& transform);
  ~OfficeDrawingEffectGroup() override;

  const OfficeDrawing& Drawing() const noexcept { return *drawing_; }
  OfficeDrawing& Drawing() noexcept { return *drawing_; }
  double Opacity() const noexcept { return opacity_; }
  const std::shared_ptr<const OfficeDrawingSoftMask>& SoftMask() const noexcept { return softMask_; }
  OfficeBlendMode BlendMode() const noexcept { return blendMode_; }
  const OfficeTransform& Transform() const noexcept { return transform_; }
  // In the nested scene's coordinates; set by SVG import only.
  const std::optional<OfficeTransform::Bounds>& EffectBounds() const noexcept { return effectBounds_; }
  void SetEffectBounds(std::optional<OfficeTransform::Bounds> bounds) noexcept { effectBounds_ = bounds; }
  // Two settings of SVG import that every copy carries; the viewport
  // expansion leaves a group with the second one set as it is.
  bool SvgFilterFlag() const noexcept { return svgFilterFlag_; }
  bool KeepsViewport() const noexcept { return keepsViewport_; }
  void SetSvgFlags(bool svgFilterFlag, bool keepsViewport) noexcept {
    svgFilterFlag_ = svgFilterFlag;
    keepsViewport_ = keepsViewport;
  }
  // Effect bounds and both flags onto another group.
  void CopySvgSettingsTo(OfficeDrawingEffectGroup& other) const noexcept {
    other.effectBounds_ = effectBounds_;
    other.svgFilterFlag_ = svgFilterFlag_;
    other.keepsViewport_ = keepsViewport_;
  }

  std::shared_ptr<OfficeDrawingElement> CloneElement() const override;

 private:
  std::unique_ptr<OfficeDrawing> drawing_;
  double opacity_;
  std::shared_ptr<const OfficeDrawingSoftMask> softMask_;
  OfficeBlendMode blendMode_;
  OfficeTransform transform_;
  std::optional<OfficeTransform::Bounds> effectBounds_;
  bool svgFilterFlag_ = false;
  bool keepsViewport_ = false;
};

}  // namespace marlune::core::drawing
