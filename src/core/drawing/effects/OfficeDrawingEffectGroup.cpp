/*
 * Builds and copies groups that own a nested scene along with its opacity, mask, blend mode and
 * transform. Both constructors end in the one that takes ownership, so its checks cover each of
 * them.
 */
#include "core/drawing/effects/OfficeDrawingEffectGroup.h"

#include <cmath>

#include "core/Errors.h"
#include "core/drawing/OfficeDrawing.h"

namespace marlune::core::drawing {

// The scene and any mask are cloned before delegation; a null mask stays null and means no mask.
OfficeDrawingEffectGroup::OfficeDrawingEffectGroup(const OfficeDrawing& drawing, double opacity,
                                                   std::shared_ptr<const OfficeDrawingSoftMask> softMask,
                                                   OfficeBlendMode blendMode,
                                                   const OfficeTransform& transform)
    : OfficeDrawingEffectGroup(drawing.Clone(), opacity, softMask ? softMask->Clone() : nullptr, blendMode,
                               transform) {}

// The mask pointer is stored as given here, so it stays shared with the caller.
OfficeDrawingEffectGroup::OfficeDrawingEffectGroup(std::unique_ptr<OfficeDrawing> drawing, double opacity,
                                                   std::shared_ptr<const OfficeDrawingSoftMask> softMask,
                                                   OfficeBlendMode blendMode,
                                                   const OfficeTransform& transform)
    : OfficeDrawingElement(OfficeDrawingElementKind::EffectGroup),
      drawing_(std::move(drawing)),
      opacity_(opacity),
      softMask_(std::move(softMask)),
      blendMode_(blendMode),
      transform_(transform) {
  if (drawing_ == nullptr) throw ArgumentNullError("drawing");
  if (!std::isfinite(opacity) || opacity < 0 || opacity > 1) {
    throw ArgumentOutOfRangeError("opacity", "Group opacity must be between zero and one.");
  }
}

// Defined here because destroying the unique_ptr needs the full OfficeDrawing type, which the
// header only declares.
OfficeDrawingEffectGroup::~OfficeDrawingEffectGroup() = default;

std::shared_ptr<OfficeDrawingElement> OfficeDrawingEffectGroup::CloneElement() const {
  // Dereferencing drawing_ picks the copying constructor, so the new group shares no scene with
  // this one. The SVG settings are not constructor arguments and have to follow separately.
  auto copy =
      std::make_shared<OfficeDrawingEffectGroup>(*drawing_, opacity_, softMask_, blendMode_, transform_);
  CopySvgSettingsTo(*copy);
  return copy;
}

}  // namespace marlune::core::drawing
