#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/drawing/OfficeDrawingElement.h"
#include "core/drawing/effects/OfficeClipPath.h"
#include "core/images/OfficeImageProjection.h"

namespace marlune::core::drawing {

class OfficeDrawing;

// A nested scene seen through a clip: its point (u, v) lands at
// (X + ContentOffsetX + u, Y + ContentOffsetY + v), clipped by the clip placed
// at (X, Y), then moved by the frame transform's destination transform.
class OfficeDrawingGroup : public OfficeDrawingElement {
 public:
  // Keeps its own copies of the scene and the clip.
  OfficeDrawingGroup(const OfficeDrawing& drawing, double x, double y, const OfficeClipPath& clipPath,
                     double contentOffsetX, double contentOffsetY,
                     std::optional<images::OfficeImageFrameTransform> frameTransform,
                     std::optional<std::u16string> actualText, double actualTextAnchorX,
                     double actualTextAnchorY);
  // Takes a scene built for the group over instead of copying it.
  OfficeDrawingGroup(std::unique_ptr<OfficeDrawing> drawing, double x, double y,
                     const OfficeClipPath& clipPath, double contentOffsetX, double contentOffsetY,
                     std::optional<images::OfficeImageFrameTransform> frameTransform,
                     std::optional<std::u16string> actualText, double actualTextAnchorX,
                     double actualTextAnchorY);
  ~OfficeDrawingGroup() override;

  const OfficeDrawing& Drawing() const noexcept { return *drawing_; }
  OfficeDrawing& Drawing() noexcept { return *drawing_; }
  double X() const noexcept { return x_; }
  double Y() const noexcept { return y_; }
  const OfficeClipPath& ClipPath() const noexcept { return clipPath_; }
  double ContentOffsetX() const noexcept { return contentOffsetX_; }
  double ContentOffsetY() const noexcept { return contentOffsetY_; }
  const std::optional<images::OfficeImageFrameTransform>& FrameTransform() const noexcept {
    return frameTransform_;
  }
  // Logical text standing for the painted content; never empty when present.
  const std::optional<std::u16string>& ActualText() const noexcept { return actualText_; }
  double ActualTextAnchorX() const noexcept { return actualTextAnchorX_; }
  double ActualTextAnchorY() const noexcept { return actualTextAnchorY_; }
  // The region an SVG filter result occupies; set by SVG import only.
  const std::optional<OfficeTransform::Bounds>& EffectBounds() const noexcept { return effectBounds_; }
  void SetEffectBounds(std::optional<OfficeTransform::Bounds> bounds) noexcept { effectBounds_ = bounds; }

  std::shared_ptr<OfficeDrawingElement> CloneElement() const override;

 private:
  std::unique_ptr<OfficeDrawing> drawing_;
  double x_, y_;
  OfficeClipPath clipPath_;
  double contentOffsetX_, contentOffsetY_;
  std::optional<images::OfficeImageFrameTransform> frameTransform_;
  std::optional<std::u16string> actualText_;
  double actualTextAnchorX_, actualTextAnchorY_;
  std::optional<OfficeTransform::Bounds> effectBounds_;
};

}  // namespace marlune::core::drawing
