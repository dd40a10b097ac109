/*
 * Rasterises a scene's shape elements into an alpha-only cairo surface and returns the bytes
 * without row padding. RenderCoverage creates the surface and its context, then hands the shapes
 * in scene order to PaintShape, which flattens an outline once and uses the same contours for the
 * fill and then for the stroke on top. Geometry is computed in the shape's own units and
 * AddPolygon maps it to pixels, so an uneven transform distorts the pen together with the outline.
 * The shapes share one context, and cairo_fill empties its path, which is what lets the next paint
 * start adding polygons at once.
 */
#include "core/drawing/raster/OfficeDrawingRasterRenderer.h"

#include <cairo.h>

#include <cstring>
#include <memory>

#include "core/Errors.h"
#include "core/drawing/geometry/OfficeStrokeGeometry.h"

namespace marlune::core::drawing {
namespace {

// Handed to FlattenShape for one shape at a time, so it bounds a shape and not the whole scene.
constexpr std::int64_t kShapePointLimit = 1'000'000;

// Frees the surface on early exits too, such as a cancellation thrown between two shapes.
struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const noexcept { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* context) const noexcept { cairo_destroy(context); }
};

// Cairo built without its Windows surface sets its internal locks up on first
// use, which is not safe when two conversions rasterise their first shape at
// the same time. One small drawing, made once under the thread-safe
// initialisation of a local static, sets them up before any real use.
void EnsureCairoInitialised() noexcept {
  static const bool initialised = [] {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* context = cairo_create(surface);
    cairo_rectangle(context, 0, 0, 1, 1);
    cairo_fill(context);
    cairo_destroy(context);
    cairo_surface_destroy(surface);
    return true;
  }();
  (void)initialised;
}

// Adds one closed subpath and leaves the filling to the caller, so that contours collected in one
// path interact under the fill rule and inner ones can form holes.
void AddPolygon(cairo_t* context, const std::vector<OfficePoint>& points, const OfficeTransform& toDevice) {
  bool first = true;
  for (const OfficePoint& point : points) {
    const OfficePoint p = toDevice.TransformPoint(point);
    if (first) {
      cairo_move_to(context, p.X, p.Y);
      first = false;
    } else {
      cairo_line_to(context, p.X, p.Y);
    }
  }
  cairo_close_path(context);
}

// A missing opacity counts as 1. Alpha 128 with opacity 0.5 gives 128 / 255 * 0.5, about 0.25.
double PaintAlpha(const OfficeColor& color, const std::optional<double>& opacity) {
  return color.A() / 255.0 * opacity.value_or(1);
}

void PaintShape(cairo_t* context, const OfficeDrawingShape& element, double pixelsPerUnit,
                const CancellationToken* cancellation) {
  const OfficeShape& shape = element.Shape();
  // The order matters: the element's offset is in scene units, so it must come before the scale.
  // At 2 pixels per unit an offset of 10 lands on pixel 20; scaling first would leave it at 10.
  const OfficeTransform toDevice = shape.Transform.value_or(OfficeTransform())
                                       .Then(OfficeTransform::Translate(element.X(), element.Y()))
                                       .Then(OfficeTransform::Scale(pixelsPerUnit, pixelsPerUnit));
  // Curves are flattened before the transform is applied, so the density has to reflect how far
  // toDevice enlarges them.
  const double density = OfficeStrokeGeometry::LocalFlatteningDensity(1, toDevice);
  const auto contours = OfficeStrokeGeometry::FlattenShape(shape, kShapePointLimit, false, density);
  // A line encloses no area, so its fill colour is ignored.
  if (shape.FillColor && shape.Kind() != OfficeShapeKind::Line) {
    for (const OfficeFlattenedPathContour& contour : contours) AddPolygon(context, contour.Points, toDevice);
    cairo_set_fill_rule(context, shape.FillRule == OfficeFillRule::NonZero ? CAIRO_FILL_RULE_WINDING
                                                                           : CAIRO_FILL_RULE_EVEN_ODD);
    // The A8 surface stores alpha alone, so the black is irrelevant. Overlapping paint
    // accumulates: 0.5 over 0.5 leaves 0.75.
    cairo_set_source_rgba(context, 0, 0, 0, PaintAlpha(*shape.FillColor, shape.FillOpacity));
    cairo_fill(context);
  }
  if (shape.StrokeColor && shape.StrokeWidth > 0) {
    // An explicit dash array wins over the named dash style, whose pattern is derived from the
    // stroke width.
    const std::vector<double> dashes =
        shape.StrokeDashArray().empty()
            ? OfficeStrokeDashStyleExtensions::GetDashPattern(shape.StrokeDashStyle, shape.StrokeWidth)
            : shape.StrokeDashArray();
    const auto pieces = OfficeStrokeGeometry::Create(
        contours, shape.StrokeLineCap.value_or(OfficeStrokeLineCap::Flat), shape.StrokeWidth,
        shape.StrokeLineJoin.value_or(OfficeStrokeLineJoin::Miter), shape.StrokeMiterLimit(), dashes,
        shape.StrokeDashOffset(), density, {}, nullptr, cancellation, false);
    for (const OfficeStrokePiece& piece : pieces) AddPolygon(context, piece, toDevice);
    // Stroke pieces may overlap. Filling them in one go under the winding rule merges them, where
    // even-odd would cut holes and separate fills would darken a translucent stroke at the
    // overlaps.
    cairo_set_fill_rule(context, CAIRO_FILL_RULE_WINDING);
    cairo_set_source_rgba(context, 0, 0, 0, PaintAlpha(*shape.StrokeColor, shape.StrokeOpacity));
    cairo_fill(context);
  }
}

}  // namespace

std::vector<std::uint8_t> OfficeDrawingRasterRenderer::RenderCoverage(const OfficeDrawing& scene,
                                                                      double pixelsPerUnit,
                                                                      std::int32_t pixelWidth,
                                                                      std::int32_t pixelHeight,
                                                                      const CancellationToken* cancellation) {
  EnsureCairoInitialised();
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      cairo_image_surface_create(CAIRO_FORMAT_A8, pixelWidth, pixelHeight));
  // Cairo reports failure through the status of the returned surface, not through a null pointer.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    throw InvalidOperationError("The coverage raster could not be created.");
  }
  std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
  for (const std::shared_ptr<OfficeDrawingShape>& element : scene.ShapeElements()) {
    if (cancellation != nullptr) cancellation->ThrowIfCancellationRequested();
    PaintShape(context.get(), *element, pixelsPerUnit, cancellation);
  }
  // Cairo requires a flush before the pixel memory is read directly.
  cairo_surface_flush(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(pixelWidth) *
                                     static_cast<std::size_t>(pixelHeight));
  // Cairo pads rows to a multiple of four bytes, so rows are copied one by one: a width of 5 has a
  // stride of 8, and 3 bytes per row are dropped.
  for (std::int32_t y = 0; y < pixelHeight; ++y) {
    std::memcpy(coverage.data() + static_cast<std::size_t>(y) * pixelWidth,
                data + static_cast<std::ptrdiff_t>(y) * stride, static_cast<std::size_t>(pixelWidth));
  }
  return coverage;
}

}  // namespace marlune::core::drawing
