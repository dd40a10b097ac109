#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/CancellationToken.h"
#include "core/drawing/OfficeShape.h"
#include "core/drawing/effects/OfficeCoverageCache.h"
#include "core/images/raster/OfficeRasterImage.h"

namespace marlune::core::drawing {

// A soft drop shadow painted as a blurred raster: the shape's one-colour
// silhouette rendered into a coverage plane, blurred with a Gaussian, and
// placed under the shape. Coverage of rectangles, ellipses and rounded
// rectangles is cached process-wide.
class OfficeBlurredShapeEffect {
 public:
  // None for a shadow that paints nothing, a hard shadow or an empty clip.
  static std::optional<OfficeBlurredShapeEffect> CreateShadow(const OfficeShape& shape);
  // Shapes carry no glow: always none.
  static std::optional<OfficeBlurredShapeEffect> CreateGlow(const OfficeShape& shape);
  static double GetAxisScale(const std::optional<OfficeTransform>& transform) noexcept;

  const OfficeShape& Silhouette() const noexcept { return silhouette_; }
  const std::optional<OfficeClipPath>& ClipPath() const noexcept { return clipPath_; }
  double Opacity() const noexcept { return opacity_; }
  double BlurSigma() const noexcept { return blurSigma_; }
  double OffsetX() const noexcept { return offsetX_; }
  double OffsetY() const noexcept { return offsetY_; }
  double Padding() const noexcept { return padding_; }
  double CoverageLeft() const noexcept { return coverageLeft_; }
  double CoverageTop() const noexcept { return coverageTop_; }
  double CoverageWidth() const noexcept { return coverageWidth_; }
  double CoverageHeight() const noexcept { return coverageHeight_; }
  const OfficeColor& Color() const noexcept { return color_; }
  const std::optional<OfficeTransform>& ShapeTransform() const noexcept { return shapeTransform_; }

  // The resolution to render at: at most the request, at most two pixels per
  // sigma, and within maximumPixels (always at least one pixel each way).
  double ChoosePixelsPerUnit(std::int64_t maximumPixels, double requestedPixelsPerUnit) const;
  std::int64_t GetPixelCount(double pixelsPerUnit) const noexcept;
  // Defaults fill in the cap and join a stroked silhouette lacks.
  OfficeCoverageCache::Entry RenderCoverage(std::optional<OfficeStrokeLineJoin> defaultJoin,
                                            std::optional<OfficeStrokeLineCap> defaultCap,
                                            const CancellationToken* cancellation,
                                            double pixelsPerUnit) const;
  images::OfficeRasterImage Render(const CancellationToken* cancellation, double pixelsPerUnit) const;
  // Raster pixels to drawing coordinates for the shape placed at (x, y).
  OfficeTransform CreateImageTransform(double x, double y, double pixelsPerUnit) const;

 private:
  OfficeBlurredShapeEffect(OfficeShape silhouette, double opacity, double blurSigma, double offsetX,
                           double offsetY, const OfficeColor& color,
                           std::optional<OfficeTransform> shapeTransform);

  OfficeShape silhouette_;
  std::optional<OfficeClipPath> clipPath_;
  double opacity_ = 0;
  double blurSigma_ = 0;
  double offsetX_ = 0;
  double offsetY_ = 0;
  double padding_ = 0;
  double coverageLeft_ = 0;
  double coverageTop_ = 0;
  double coverageWidth_ = 0;
  double coverageHeight_ = 0;
  OfficeColor color_;
  std::optional<OfficeTransform> shapeTransform_;
};

}  // namespace marlune::core::drawing
