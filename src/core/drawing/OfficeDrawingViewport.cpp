/*
 * Grows a scene's canvas until it covers a visible rectangle, and measures the surfaces nested
 * scenes need. The expansion works on a clone: it maps the rectangle back through each nested
 * transform, expands the nested scene recursively, and corrects the transform or offset around it
 * so that the content stays in place. The clone is finally added to a new, larger drawing, shifted
 * by the new origin.
 */
#include <algorithm>
#include <cmath>

#include "core/drawing/OfficeDrawing.h"

namespace marlune::core::drawing {
namespace {

constexpr int kMaximumDepth = 128;

// The result is an axis-aligned box, so under a rotation it covers more than the mapped rectangle
// itself.
OfficeTransform::Bounds MappedRectangle(const OfficeTransform& transform,
                                        const OfficeTransform::Bounds& box) {
  return transform.TransformRectangleBounds(box.minX, box.minY, box.maxX - box.minX, box.maxY - box.minY);
}

}  // namespace

// The origin is the new top-left corner in the old coordinates and is never positive. On false,
// expanded is empty although the origin has been written; this drawing itself is not changed.
bool OfficeDrawing::TryExpandViewportCanvas(double visibleMinX, double visibleMinY, double visibleMaxX,
                                            double visibleMaxY, double maximumDimension, double maximumArea,
                                            std::unique_ptr<OfficeDrawing>& expanded, double& originX,
                                            double& originY, int depth) const {
  expanded.reset();
  // The canvas only grows: with width 100, a visible range of -20 to 150 gives origin -20 and
  // width 170, while 10 to 50 keeps origin 0 and width 100.
  originX = std::min(0.0, visibleMinX);
  originY = std::min(0.0, visibleMinY);
  const double newWidth = std::max(visibleMaxX, width_) - originX;
  const double newHeight = std::max(visibleMaxY, height_) - originY;
  // NaN needs its own test because both comparisons are false for it.
  auto badSize = [maximumDimension](double size) {
    return std::isnan(size) || size <= 0 || size > maximumDimension;
  };
  if (depth > kMaximumDepth || badSize(newWidth) || badSize(newHeight) ||
      newWidth * newHeight > maximumArea) {
    return false;
  }
  // The whole new canvas rather than the requested rectangle, so nested scenes also cover the part
  // that was there before.
  const OfficeTransform::Bounds visible{originX, originY, originX + newWidth, originY + newHeight};
  std::unique_ptr<OfficeDrawing> work = Clone();
  for (std::shared_ptr<OfficeDrawingElement>& element : work->elements_) {
    if (element->Kind() == OfficeDrawingElementKind::EffectGroup) {
      const auto& group = static_cast<const OfficeDrawingEffectGroup&>(*element);
      OfficeTransform inverse;
      // Such a group stays as cloned; this does not count as a failure.
      if (group.KeepsViewport() || !group.Transform().TryInvert(inverse)) continue;
      const OfficeTransform::Bounds region = MappedRectangle(inverse, visible);
      std::unique_ptr<OfficeDrawing> scene;
      double gx = 0, gy = 0;
      // A failure inside an effect group or its mask fails the whole expansion, unlike one inside
      // a plain group further down.
      if (!group.Drawing().TryExpandViewportCanvas(region.minX, region.minY, region.maxX, region.maxY,
                                                   maximumDimension, maximumArea, scene, gx, gy, depth + 1)) {
        return false;
      }
      std::shared_ptr<const OfficeDrawingSoftMask> mask = group.SoftMask();
      OfficeTransform maskInverse;
      if (mask && mask->Transform().TryInvert(maskInverse)) {
        // The mask's transform leads from mask to group scene coordinates, so its inverse takes
        // the scene region into the mask.
        const OfficeTransform::Bounds maskRegion = MappedRectangle(maskInverse, region);
        std::unique_ptr<OfficeDrawing> maskScene;
        double mx = 0, my = 0;
        if (!mask->Drawing().TryExpandViewportCanvas(maskRegion.minX, maskRegion.minY, maskRegion.maxX,
                                                     maskRegion.maxY, maximumDimension, maximumArea,
                                                     maskScene, mx, my, depth + 1)) {
          return false;
        }
        // Read in order: from the grown mask back to old mask coordinates, through the old
        // transform, then into the grown group scene.
        const OfficeTransform maskTransform = OfficeTransform::Translate(mx, my)
                                                  .Then(mask->Transform())
                                                  .Then(OfficeTransform::Translate(-gx, -gy));
        auto rebuilt = std::make_shared<const OfficeDrawingSoftMask>(
            *maskScene, mask->Mode(), maskTransform, mask->Backdrop(), mask->LuminosityStandard());
        mask = OfficeDrawingSoftMask::WithTransferTable(rebuilt, mask->Table());
      }
      // The leading translation undoes the shift of the grown scene: with gx = -20, content once
      // at x = 5 now lies at 25 and is moved back to 5 before the group's transform applies.
      auto replaced = std::make_shared<OfficeDrawingEffectGroup>(
          std::move(scene), group.Opacity(), std::move(mask), group.BlendMode(),
          OfficeTransform::Translate(gx, gy).Then(group.Transform()));
      group.CopySvgSettingsTo(*replaced);
      if (const auto& bounds = group.EffectBounds()) {
        // Effect bounds are in scene coordinates and so move with the content, by the opposite of
        // the origin.
        replaced->SetEffectBounds(OfficeTransform::Bounds{bounds->minX - gx, bounds->minY - gy,
                                                          bounds->maxX - gx, bounds->maxY - gy});
      }
      replaced->SetRetainedSourceElementIds(element->SharedRetainedSourceElementIds());
      element = std::move(replaced);
    } else if (element->Kind() == OfficeDrawingElementKind::Group) {
      const auto& group = static_cast<const OfficeDrawingGroup&>(*element);
      const OfficeTransform destination =
          group.FrameTransform() ? group.FrameTransform()->CreateDestinationTransform() : OfficeTransform();
      OfficeTransform inverse;
      if (!destination.TryInvert(inverse)) continue;
      OfficeTransform::Bounds region = MappedRectangle(inverse, visible);
      // Limits the region to the box of the clip path, since content beyond it cannot show and
      // need not enlarge the scene.
      region.minX = std::max(region.minX, group.X());
      region.minY = std::max(region.minY, group.Y());
      region.maxX = std::min(region.maxX, group.X() + group.ClipPath().Width());
      region.maxY = std::min(region.maxY, group.Y() + group.ClipPath().Height());
      // Written as a negation so that NaN bounds are skipped along with empty ones.
      if (!(region.minX < region.maxX && region.minY < region.maxY)) continue;
      const double contentX = group.X() + group.ContentOffsetX();
      const double contentY = group.Y() + group.ContentOffsetY();
      std::unique_ptr<OfficeDrawing> scene;
      double gx = 0, gy = 0;
      if (!group.Drawing().TryExpandViewportCanvas(region.minX - contentX, region.minY - contentY,
                                                   region.maxX - contentX, region.maxY - contentY,
                                                   maximumDimension, maximumArea, scene, gx, gy, depth + 1)) {
        // The group keeps its unexpanded content and the other elements are still processed.
        continue;
      }
      // The offset absorbs the shift: offset 10 with gx = -20 becomes -10, and content moved from
      // 5 to 25 still lands at 15.
      auto replaced = std::make_shared<OfficeDrawingGroup>(
          std::move(scene), group.X(), group.Y(), group.ClipPath(), group.ContentOffsetX() + gx,
          group.ContentOffsetY() + gy, group.FrameTransform(), group.ActualText(), group.ActualTextAnchorX(),
          group.ActualTextAnchorY());
      replaced->SetRetainedSourceElementIds(element->SharedRetainedSourceElementIds());
      element = std::move(replaced);
    }
  }
  expanded = std::make_unique<OfficeDrawing>(newWidth, newHeight);
  if (const std::shared_ptr<fonts::OfficeFontFaceCollection> fonts = fonts_.load()) {
    expanded->fonts_.store(std::shared_ptr<fonts::OfficeFontFaceCollection>(fonts->Clone()));
  }
  // Moves the old point (originX, originY) to (0, 0) of the new canvas.
  expanded->AddDrawingCore(*work, -originX, -originY, std::nullopt, true);
  return true;
}

// Counts canvas areas in scene units. Effect groups and masks add their own canvas, plain groups
// only what is nested in them.
double OfficeDrawing::MeasureRetainedViewportSurfacePixels(bool includeSelf) const {
  double pixels = includeSelf ? width_ * height_ : 0;
  for (const std::shared_ptr<OfficeDrawingElement>& element : elements_) {
    if (element->Kind() == OfficeDrawingElementKind::EffectGroup) {
      const auto& group = static_cast<const OfficeDrawingEffectGroup&>(*element);
      pixels += group.Drawing().MeasureRetainedViewportSurfacePixels(true);
      if (group.SoftMask()) {
        // For a 100 by 50 group with an equally large mask and nothing nested, this adds 10000 +
        // 5000 to the group's own 5000.
        pixels += 2 * group.Drawing().Width() * group.Drawing().Height() +
                  group.SoftMask()->Drawing().MeasureRetainedViewportSurfacePixels(true);
      }
    } else if (element->Kind() == OfficeDrawingElementKind::Group) {
      pixels +=
          static_cast<const OfficeDrawingGroup&>(*element).Drawing().MeasureRetainedViewportSurfacePixels(
              false);
    }
  }
  return pixels;
}

}  // namespace marlune::core::drawing
