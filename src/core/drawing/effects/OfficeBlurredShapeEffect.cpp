/*
 * Paints soft shadows by drawing a shape's solid silhouette into a coverage plane and blurring it.
 * CreateShadow reduces the shape to that silhouette, and the constructor works out how far stroke
 * and blur can reach beyond it. A caller then picks a resolution with ChoosePixelsPerUnit and must
 * pass the same value to the rendering and to CreateImageTransform, or the raster lands at the
 * wrong size. Opacity, offset, clip and shape transform stay outside the coverage, so they do not
 * affect what is cached.
 */
#include "core/drawing/effects/OfficeBlurredShapeEffect.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/geometry/OfficeStrokeGeometry.h"
#include "core/drawing/raster/OfficeCoverageBlur.h"
#include "core/drawing/raster/OfficeDrawingRasterRenderer.h"
#include "core/math/SaturatingConversion.h"

namespace marlune::core::drawing {
namespace {

std::int32_t PixelExtent(double pixelsPerUnit, double size) {
  return std::max(1, math::SaturatingToInt32(std::ceil(pixelsPerUnit * size), 1));
}

bool Visible(const std::optional<OfficeColor>& color) {
  return color && color->A() > 0;
}

// Strips from a copy whatever would make the coverage uneven or be applied twice. The transform
// goes because CreateImageTransform applies it later, and opacity is 1 because the effect carries
// its own. Dashes and markers are dropped, so a dashed outline casts a solid shadow. The clip path
// stays on the copy for the constructor to take.
OfficeShape CreateSilhouette(const OfficeShape& shape, bool fill, bool stroke, double strokeWidth,
                             std::optional<OfficeStrokeLineCap> cap, std::optional<OfficeStrokeLineJoin> join,
                             const OfficeColor& color) {
  OfficeShape silhouette = shape.Clone();
  silhouette.Shadow.reset();
  silhouette.Transform.reset();
  silhouette.FillGradient.reset();
  silhouette.FillRadialGradient.reset();
  silhouette.StrokeGradient.reset();
  silhouette.StrokeRadialGradient.reset();
  silhouette.FillColor.reset();
  if (fill && shape.Kind() != OfficeShapeKind::Line) silhouette.FillColor = color;
  silhouette.FillOpacity = 1;
  silhouette.StrokeColor.reset();
  if (stroke && strokeWidth > 0) silhouette.StrokeColor = color;
  silhouette.StrokeOpacity = 1;
  silhouette.StrokeWidth = stroke ? strokeWidth : 0;
  silhouette.StrokeDashStyle = OfficeStrokeDashStyle::Solid;
  silhouette.SetStrokeDashArray(nullptr, 0);
  silhouette.StartMarker.reset();
  silhouette.EndMarker.reset();
  silhouette.StrokeLineCap = cap;
  silhouette.StrokeLineJoin = join;
  return silhouette;
}

// The shortest text that reads back as the same double, so different values give different keys
// whatever the locale. It needs at most 24 characters.
void AppendNumber(std::string& key, double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  key.append(buffer, result.ptr);
}

std::string CapName(const std::optional<OfficeStrokeLineCap>& cap) {
  if (!cap) return "-";
  switch (*cap) {
    case OfficeStrokeLineCap::Flat:
      return "Flat";
    case OfficeStrokeLineCap::Round:
      return "Round";
    case OfficeStrokeLineCap::Square:
      return "Square";
  }
  // A value outside the named ones still gets its own text, so it cannot share a cache key with
  // another.
  return std::to_string(static_cast<int>(*cap));
}

std::string JoinName(const std::optional<OfficeStrokeLineJoin>& join) {
  if (!join) return "-";
  switch (*join) {
    case OfficeStrokeLineJoin::Miter:
      return "Miter";
    case OfficeStrokeLineJoin::Round:
      return "Round";
    case OfficeStrokeLineJoin::Bevel:
      return "Bevel";
  }
  return std::to_string(static_cast<int>(*join));
}

}  // namespace

OfficeBlurredShapeEffect::OfficeBlurredShapeEffect(OfficeShape silhouette, double opacity, double blurSigma,
                                                   double offsetX, double offsetY, const OfficeColor& color,
                                                   std::optional<OfficeTransform> shapeTransform)
    : silhouette_(std::move(silhouette)),
      opacity_(opacity),
      blurSigma_(blurSigma),
      offsetX_(offsetX),
      offsetY_(offsetY),
      color_(color),
      shapeTransform_(shapeTransform) {
  clipPath_ = std::move(silhouette_.ClipPath);
  // Moving out of an optional leaves it engaged, so the reset is what really removes the clip from
  // the silhouette.
  silhouette_.ClipPath.reset();
  const double halfStroke = silhouette_.StrokeColor ? std::max(0.0, silhouette_.StrokeWidth) * 0.5 : 0;
  // A miter may reach the miter limit times half the stroke width. An absent join counts as a
  // miter, since RenderCoverage may still fill one in.
  double joinFactor =
      !silhouette_.StrokeLineJoin || *silhouette_.StrokeLineJoin == OfficeStrokeLineJoin::Miter
          ? std::max(1.0, silhouette_.StrokeMiterLimit())
          : 1;
  // The corner of a square cap lies the square root of two half-widths from the line's end.
  if (silhouette_.StrokeLineCap == OfficeStrokeLineCap::Square)
    joinFactor = std::max(joinFactor, 1.4142135623730951);
  // Three sigmas hold nearly all of a Gaussian. With sigma 2, stroke width 4 and miter limit 4
  // this is 6 + 2 * 4 + 1 = 15; with round joins and caps it is 9.
  padding_ = std::ceil(3 * blurSigma_ + halfStroke * joinFactor + 1);
  double minX = 0, minY = 0, maxX = silhouette_.Width(), maxY = silhouette_.Height();
  const OfficeShapeKind kind = silhouette_.Kind();
  // These kinds can have points outside their nominal box, as a path on an explicit canvas may, so
  // the bounds grow to the flattened outline.
  if (kind == OfficeShapeKind::Polygon || kind == OfficeShapeKind::Path || kind == OfficeShapeKind::Line) {
    for (const OfficeFlattenedPathContour& contour :
         OfficeStrokeGeometry::FlattenShape(silhouette_, INT64_MAX, false, 1)) {
      for (const OfficePoint& p : contour.Points) {
        minX = std::min(minX, p.X);
        minY = std::min(minY, p.Y);
        maxX = std::max(maxX, p.X);
        maxY = std::max(maxY, p.Y);
      }
    }
  }
  // Rounding outwards puts the edges on whole units. A box from 0 to 10.5 with padding 9 starts at
  // -9 and is 11 + 9 + 9 = 29 wide.
  coverageLeft_ = std::floor(minX) - padding_;
  coverageTop_ = std::floor(minY) - padding_;
  coverageWidth_ = std::ceil(maxX) + padding_ - coverageLeft_;
  coverageHeight_ = std::ceil(maxY) + padding_ - coverageTop_;
}

std::optional<OfficeBlurredShapeEffect> OfficeBlurredShapeEffect::CreateShadow(const OfficeShape& shape) {
  if (!shape.Shadow) return std::nullopt;
  const OfficeShadow& shadow = *shape.Shadow;
  // The negated comparison also turns away a NaN radius. Past this point sigma is positive, which
  // ChoosePixelsPerUnit needs for its division.
  if (shadow.Opacity() <= 0 || shadow.Color().A() == 0 || !(shadow.BlurRadius() > 0)) return std::nullopt;
  if (shape.ClipPath && shape.ClipPath->Kind() == OfficeClipPathKind::Empty) return std::nullopt;
  const bool line = shape.Kind() == OfficeShapeKind::Line;
  const bool strokeVisible =
      line || (shape.StrokeWidth > 0 &&
               (shape.StrokeGradient || shape.StrokeRadialGradient || Visible(shape.StrokeColor)));
  const bool fillVisible =
      !line && (shape.FillGradient || shape.FillRadialGradient || Visible(shape.FillColor));
  // The silhouette is opaque so that coverage spans the full range; the colour's alpha moves into
  // the opacity below. Alpha 128 with opacity 0.5 gives 128 * 0.5 / 255, about 0.25.
  const OfficeColor color(shadow.Color().R(), shadow.Color().G(), shadow.Color().B(), 255);
  OfficeShape silhouette =
      CreateSilhouette(shape, fillVisible || !strokeVisible, strokeVisible, std::max(0.0, shape.StrokeWidth),
                       shape.StrokeLineCap, shape.StrokeLineJoin, color);
  return OfficeBlurredShapeEffect(
      std::move(silhouette), shadow.Color().A() * std::min(1.0, shadow.Opacity()) / 255,
      shadow.BlurRadius() * 0.5, shadow.OffsetX(), shadow.OffsetY(), color, shape.Transform);
}

std::optional<OfficeBlurredShapeEffect> OfficeBlurredShapeEffect::CreateGlow(const OfficeShape&) {
  return std::nullopt;
}

// The larger length of the two transformed unit axes: a scale of 2 by 3 gives 3.
double OfficeBlurredShapeEffect::GetAxisScale(const std::optional<OfficeTransform>& transform) noexcept {
  if (!transform) return 1;
  return std::max(std::sqrt(transform->m11() * transform->m11() + transform->m12() * transform->m12()),
                  std::sqrt(transform->m21() * transform->m21() + transform->m22() * transform->m22()));
}

std::int64_t OfficeBlurredShapeEffect::GetPixelCount(double pixelsPerUnit) const noexcept {
  // Widened before multiplying, since two 32-bit extents can overflow a 32-bit product.
  return static_cast<std::int64_t>(PixelExtent(pixelsPerUnit, coverageWidth_)) *
         PixelExtent(pixelsPerUnit, coverageHeight_);
}

double OfficeBlurredShapeEffect::ChoosePixelsPerUnit(std::int64_t maximumPixels, double requested) const {
  // A blurred plane has no fine detail, so two pixels per sigma suffice: sigma 2 caps a request of
  // 4 at 1.
  double ppu = std::min(requested, 2 / blurSigma_);
  const double area = coverageWidth_ * coverageHeight_;
  const double maximum = static_cast<double>(maximumPixels);
  if (area > 0 && ppu * ppu * area > maximum) ppu = std::sqrt(maximum / area);
  ppu = std::max(ppu, 1e-6);
  // Rounding each side up can exceed the limit again. For 101 by 50 units and 1250 pixels the
  // estimate is about 0.4975, which gives 51 * 25 = 1275; one step lowers it to about 0.492 and 50
  // * 25 = 1250. The factor 0.999 keeps each step shrinking.
  for (int i = 0; i < 16; ++i) {
    const std::int64_t count = GetPixelCount(ppu);
    if (count <= maximumPixels) break;
    ppu = std::sqrt(maximum / static_cast<double>(count)) * 0.999 * ppu;
  }
  return ppu;
}

OfficeCoverageCache::Entry OfficeBlurredShapeEffect::RenderCoverage(
    std::optional<OfficeStrokeLineJoin> defaultJoin, std::optional<OfficeStrokeLineCap> defaultCap,
    const CancellationToken* cancellation, double pixelsPerUnit) const {
  OfficeShape silhouette = silhouette_.Clone();
  // Defaults are settled before the key is built, so painters with different defaults do not share
  // an entry.
  if (silhouette.StrokeColor) {
    if (!silhouette.StrokeLineCap && defaultCap) silhouette.StrokeLineCap = defaultCap;
    if (!silhouette.StrokeLineJoin && defaultJoin) silhouette.StrokeLineJoin = defaultJoin;
  }
  std::string key;
  const OfficeShapeKind kind = silhouette.Kind();
  // A few numbers describe these kinds completely. Others leave the key empty, which skips both
  // the lookup and the store.
  if (kind == OfficeShapeKind::Rectangle || kind == OfficeShapeKind::Ellipse ||
      kind == OfficeShapeKind::RoundedRectangle) {
    key = std::to_string(static_cast<int>(kind));
    for (double value : {silhouette.Width(), silhouette.Height(), silhouette.CornerRadius()}) {
      key += '|';
      AppendNumber(key, value);
    }
    key += silhouette.FillColor ? "|f" : "|-";
    key += silhouette.CrispEdges ? "|c|" : "|-|";
    if (silhouette.StrokeColor) {
      AppendNumber(key, silhouette.StrokeWidth);
    } else {
      key += '-';
    }
    key += '|' + CapName(silhouette.StrokeLineCap) + '|' + JoinName(silhouette.StrokeLineJoin);
    for (double value : {silhouette.StrokeMiterLimit(), blurSigma_, padding_, pixelsPerUnit}) {
      key += '|';
      AppendNumber(key, value);
    }
    OfficeCoverageCache::Entry cached;
    if (OfficeCoverageCache::TryGet(key, cached)) return cached;
  }
  const std::int32_t width = PixelExtent(pixelsPerUnit, coverageWidth_);
  const std::int32_t height = PixelExtent(pixelsPerUnit, coverageHeight_);
  // Sized from the whole pixel counts, so the scene fills the raster exactly; the negative offsets
  // below bring the coverage corner to its origin.
  OfficeDrawing scene(width / pixelsPerUnit, height / pixelsPerUnit);
  scene.AddShapeForClippedRendering(silhouette, -coverageLeft_, -coverageTop_);
  std::vector<std::uint8_t> coverage =
      OfficeDrawingRasterRenderer::RenderCoverage(scene, pixelsPerUnit, width, height, cancellation);
  const double sigma = pixelsPerUnit * blurSigma_;
  // Below a twentieth of a pixel the blur would change next to nothing.
  if (sigma >= 0.05) OfficeCoverageBlur::Blur(coverage, width, height, sigma, cancellation);
  OfficeCoverageCache::Entry entry{std::make_shared<const std::vector<std::uint8_t>>(std::move(coverage)),
                                   width, height};
  // Stored only once blurred, so a later hit needs no further work.
  if (!key.empty()) OfficeCoverageCache::Add(key, entry);
  return entry;
}

images::OfficeRasterImage OfficeBlurredShapeEffect::Render(const CancellationToken* cancellation,
                                                           double pixelsPerUnit) const {
  const OfficeCoverageCache::Entry coverage =
      RenderCoverage(std::nullopt, std::nullopt, cancellation, pixelsPerUnit);
  std::vector<std::uint8_t> pixels(coverage.Coverage->size() * 4);
  const std::uint8_t r = color_.R(), g = color_.G(), b = color_.B();
  for (std::size_t i = 0; i < coverage.Coverage->size(); ++i) {
    pixels[4 * i] = r;
    pixels[4 * i + 1] = g;
    pixels[4 * i + 2] = b;
    // Coverage goes into alpha and the colour is not premultiplied. The effect's opacity is not
    // included here.
    pixels[4 * i + 3] = (*coverage.Coverage)[i];
  }
  return images::OfficeRasterImage::AdoptRgba32(coverage.Width, coverage.Height, std::move(pixels));
}

OfficeTransform OfficeBlurredShapeEffect::CreateImageTransform(double x, double y,
                                                               double pixelsPerUnit) const {
  // The order matters: pixels become units, move into the shape's frame, take its transform, and
  // only then the position and shadow offset, so rotating a shape does not turn its shadow's
  // direction. At 0.5 pixels per unit, coverage left -9, no transform, x 100 and offset 3, pixel
  // 10 maps to 20, 11 and then 114.
  return OfficeTransform::Scale(1 / pixelsPerUnit, 1 / pixelsPerUnit)
      .Then(OfficeTransform::Translate(coverageLeft_, coverageTop_))
      .Then(shapeTransform_.value_or(OfficeTransform()))
      .Then(OfficeTransform::Translate(x + offsetX_, y + offsetY_));
}

}  // namespace marlune::core::drawing
