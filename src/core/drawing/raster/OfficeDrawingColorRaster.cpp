/*
 * Renders a drawing scene in colour to PNG bytes with cairo. The scale is first reduced to fit the
 * pixel budget, then a painter walks the scene's elements and recurses into groups, drawing fills
 * and strokes as filled polygons on a premultiplied ARGB surface. The finished pixels are
 * converted to straight RGBA, passed through the scene's optional colour transform and encoded.
 * The walk shares one cairo context, so every change of clip or matrix sits between a save and a
 * restore.
 */
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

#include "core/Errors.h"
#include "core/drawing/geometry/OfficeStrokeGeometry.h"
#include "core/drawing/raster/OfficeDrawingRasterRenderer.h"
#include "core/drawing/raster/OfficeDrawingRichTextRaster.h"
#include "core/drawing/raster/OfficeDrawingTextRaster.h"
#include "core/images/encoding/OfficeRasterImageEncoder.h"
#include "core/images/raster/OfficeRasterImage.h"

namespace marlune::core::drawing {
namespace {

constexpr std::int64_t kShapePointLimit = 1'000'000;
// 256 MiB, handed to the encoder as its limit.
constexpr std::int64_t kPngByteBudget = 268'435'456;
// Scenes are built with bounded nesting; deeper content is not painted.
constexpr int kMaximumNesting = 256;
// The longest side an image surface can have; a scene far wider than high
// could otherwise keep a side beyond it (and beyond int) within the budget.
constexpr double kMaximumRasterSide = 32'767;

// Cairo objects are reference counted and these deleters give up one reference. A pattern set as a
// source therefore stays alive in the context after its local owner is gone.
struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const noexcept { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* context) const noexcept { cairo_destroy(context); }
};
struct PatternDeleter {
  void operator()(cairo_pattern_t* pattern) const noexcept { cairo_pattern_destroy(pattern); }
};
using PatternPtr = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

// Cairo takes the coefficients in the order xx, yx, xy, yy, so x' = m11 * x + m21 * y + offsetX.
// Exchanging m12 and m21 would turn rotations the other way.
cairo_matrix_t ToCairo(const OfficeTransform& t) {
  cairo_matrix_t m;
  cairo_matrix_init(&m, t.m11(), t.m12(), t.m21(), t.m22(), t.offsetX(), t.offsetY());
  return m;
}

// Adds one closed subpath without drawing it, so several contours can be gathered into one path
// before a fill. The points are transformed here, and the context's own matrix applies on top.
void AddContours(cairo_t* cr, const std::vector<OfficePoint>& points, const OfficeTransform& toScene) {
  bool first = true;
  for (const OfficePoint& point : points) {
    const OfficePoint p = toScene.TransformPoint(point);
    if (first)
      cairo_move_to(cr, p.X, p.Y);
    else
      cairo_line_to(cr, p.X, p.Y);
    first = false;
  }
  cairo_close_path(cr);
}

void AddPath(cairo_t* cr, const std::vector<OfficePathCommand>& commands, double x, double y) {
  for (const OfficePathCommand& c : commands) {
    switch (c.Kind()) {
      case OfficePathCommandKind::MoveTo:
        cairo_move_to(cr, x + c.Point().X, y + c.Point().Y);
        break;
      case OfficePathCommandKind::LineTo:
        cairo_line_to(cr, x + c.Point().X, y + c.Point().Y);
        break;
      case OfficePathCommandKind::CubicBezierTo:
        cairo_curve_to(cr, x + c.Control1().X, y + c.Control1().Y, x + c.Control2().X, y + c.Control2().Y,
                       x + c.Point().X, y + c.Point().Y);
        break;
      // Cairo has no quadratic curves, so the curve is raised to a cubic whose controls lie two
      // thirds of the way from each end to the quadratic control. From (0, 0) over (3, 6) to (6,
      // 0) they become (2, 4) and (4, 4).
      case OfficePathCommandKind::QuadraticBezierTo: {
        double cx = 0, cy = 0;
        // The current point already includes the offset (x, y), so it is not added again.
        cairo_get_current_point(cr, &cx, &cy);
        const double qx = x + c.Control1().X, qy = y + c.Control1().Y, ex = x + c.Point().X,
                     ey = y + c.Point().Y;
        cairo_curve_to(cr, cx + 2.0 / 3 * (qx - cx), cy + 2.0 / 3 * (qy - cy), ex + 2.0 / 3 * (qx - ex),
                       ey + 2.0 / 3 * (qy - ey), ex, ey);
        break;
      }
      case OfficePathCommandKind::Close:
        cairo_close_path(cr);
        break;
      default:
        break;
    }
  }
}

// Narrows the clip already in force and can't widen it, so callers save the context first and
// restore it to undo this. Clipping also uses up the current path, which leaves an empty one for
// the drawing that follows.
void ClipTo(cairo_t* cr, const OfficeClipPath& clip, double x, double y) {
  switch (clip.Kind()) {
    case OfficeClipPathKind::Empty:
      // A clip without area hides everything drawn under it; adding no clip at all would show
      // everything.
      cairo_rectangle(cr, x, y, 0, 0);
      break;
    case OfficeClipPathKind::Rectangle:
      cairo_rectangle(cr, x, y, clip.Width(), clip.Height());
      break;
    case OfficeClipPathKind::RoundedRectangle: {
      // Limits the radius to half the shorter side so that the arcs do not overlap: a radius of 30
      // in a 100 by 40 box becomes 20.
      const double r = std::min(clip.CornerRadius(), std::min(clip.Width(), clip.Height()) / 2);
      const double w = clip.Width(), h = clip.Height();
      // Starts a fresh subpath, as the first arc would otherwise be joined by a line to any
      // current point. The four arcs then go clockwise from the top right corner, and cairo adds
      // the straight sides between them.
      cairo_new_sub_path(cr);
      cairo_arc(cr, x + w - r, y + r, r, -std::numbers::pi / 2, 0);
      cairo_arc(cr, x + w - r, y + h - r, r, 0, std::numbers::pi / 2);
      cairo_arc(cr, x + r, y + h - r, r, std::numbers::pi / 2, std::numbers::pi);
      cairo_arc(cr, x + r, y + r, r, std::numbers::pi, 3 * std::numbers::pi / 2);
      cairo_close_path(cr);
      break;
    }
    case OfficeClipPathKind::Path:
      AddPath(cr, clip.Commands(), x, y);
      break;
  }
  cairo_set_fill_rule(
      cr, clip.FillRule() == OfficeFillRule::NonZero ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
}

void AddStops(cairo_pattern_t* pattern, const std::vector<OfficeGradientStop>& stops, double opacity) {
  for (const OfficeGradientStop& stop : stops) {
    const OfficeColor& c = stop.Color();
    // Opacity is multiplied into the alpha of each stop, so a stop with alpha 128 at opacity 0.5
    // ends up at about a quarter.
    cairo_pattern_add_color_stop_rgba(pattern, stop.Offset(), c.R() / 255.0, c.G() / 255.0, c.B() / 255.0,
                                      c.A() / 255.0 * opacity);
  }
}

// The paint of a fill or stroke; gradients span the shape's box, which
// starts at (x, y).
PatternPtr CreatePaint(const std::optional<OfficeColor>& color,
                       const std::optional<OfficeLinearGradient>& linear,
                       const std::optional<OfficeRadialGradient>& radial, double opacity,
                       const OfficeShape& shape, double x, double y) {
  // Takes the unit square to the shape's box: for a 200 by 100 shape at (10, 20), the point (0.5,
  // 0.5) goes to (110, 70).
  const OfficeTransform box(shape.Width(), 0, 0, shape.Height(), x, y);
  // A linear gradient takes precedence over a radial one, and either over the plain colour.
  if (linear) {
    const OfficePoint a = box.TransformPoint({linear->StartX(), linear->StartY()});
    const OfficePoint b = box.TransformPoint({linear->EndX(), linear->EndY()});
    PatternPtr pattern(cairo_pattern_create_linear(a.X, a.Y, b.X, b.Y));
    AddStops(pattern.get(), linear->Stops(), opacity);
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    return pattern;
  }
  if (radial) {
    // Built in gradient space, where the circles are round; the pattern matrix set below stretches
    // them to the box.
    PatternPtr pattern(cairo_pattern_create_radial(radial->StartX(), radial->StartY(), radial->StartRadiusX(),
                                                   radial->EndX(), radial->EndY(), radial->EndRadiusX()));
    AddStops(pattern.get(), radial->Stops(), opacity);
    const cairo_extend_t extend =
        radial->SpreadMode() == OfficeGradientSpreadMode::Repeat    ? CAIRO_EXTEND_REPEAT
        : radial->SpreadMode() == OfficeGradientSpreadMode::Reflect ? CAIRO_EXTEND_REFLECT
                                                                    : CAIRO_EXTEND_PAD;
    cairo_pattern_set_extend(pattern.get(), extend);
    OfficeTransform inverse;
    // A cairo pattern matrix leads from user space to pattern space, so the inverse of the
    // gradient's placement is needed. If it has none, as with a box of zero width, the matrix
    // stays the identity.
    if (radial->Transform().Then(box).TryInvert(inverse)) {
      const cairo_matrix_t m = ToCairo(inverse);
      cairo_pattern_set_matrix(pattern.get(), &m);
    }
    return pattern;
  }
  // A null result tells the caller to skip the fill or stroke altogether.
  if (!color) return nullptr;
  return PatternPtr(cairo_pattern_create_rgba(color->R() / 255.0, color->G() / 255.0, color->B() / 255.0,
                                              color->A() / 255.0 * opacity));
}

// The painted area (the surface within the current clip) in the frame of
// contours that toUser takes to user space: stroke segments outside it are
// passed over in one step, so a dashed stroke far off the picture costs
// nothing instead of exhausting the dash-piece limit. No bound when the
// frame cannot be inverted.
OfficeStrokeGeometry::ClipRectangle VisibleArea(cairo_t* cr, const OfficeTransform& toUser) {
  OfficeTransform inverse;
  if (!toUser.TryInvert(inverse)) return {};
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // The extents come in current user space and reflect the clip in force, so this has to run after
  // the shape's own clip is set and before the context is restored.
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  const OfficeTransform::Bounds area = inverse.TransformRectangleBounds(x1, y1, x2 - x1, y2 - y1);
  return {area.minX, area.minY, area.maxX, area.maxY};
}

// Paints one scene with everything nested in it. The context and the cancellation token are
// borrowed and must outlive the painter.
class ColorPainter {
 public:
  ColorPainter(cairo_t* cr, double scale, const CancellationToken& cancellation)
      : cr_(cr), scale_(scale), cancellation_(cancellation) {}

  void Paint(const OfficeDrawing& scene, int depth) {
    if (depth > kMaximumNesting) return;
    for (const auto& element : scene.Elements()) {
      // Checked once per element. The exception leaves saved states and open groups on the
      // context, so the context should be discarded after a cancellation.
      cancellation_.ThrowIfCancellationRequested();
      switch (element->Kind()) {
        case OfficeDrawingElementKind::Shape:
          PaintShape(static_cast<const OfficeDrawingShape&>(*element));
          break;
        case OfficeDrawingElementKind::Group: {
          const auto& group = static_cast<const OfficeDrawingGroup&>(*element);
          cairo_save(cr_);
          // The clip is placed at the group's own position before the translation, so the content
          // offset shifts the content beneath the clip and not the clip itself.
          ClipTo(cr_, group.ClipPath(), group.X(), group.Y());
          cairo_translate(cr_, group.X() + group.ContentOffsetX(), group.Y() + group.ContentOffsetY());
          Paint(group.Drawing(), depth + 1);
          cairo_restore(cr_);
          break;
        }
        case OfficeDrawingElementKind::EffectGroup:
          PaintEffectGroup(static_cast<const OfficeDrawingEffectGroup&>(*element), depth);
          break;
        case OfficeDrawingElementKind::Text:
          PaintRasterText(Text(), static_cast<const OfficeDrawingText&>(*element));
          break;
        case OfficeDrawingElementKind::RichText:
          PaintRasterRichText(Text(), static_cast<const OfficeDrawingRichText&>(*element));
          break;
        default:
          break;  // pictures, links and patterns are not painted here
      }
    }
  }

 private:
  // The canvas that measures and outlines text, and the surface that draws
  // it; made for the first text of the scene.
  struct TextPainting {
    // The canvas gets an image of a single pixel because it serves for measuring and outlines; the
    // visible text goes to the cairo context.
    TextPainting(cairo_t* cr, const CancellationToken& cancellation)
        : canvas(std::make_shared<images::OfficeRasterImage>(1, 1), nullptr, nullptr, nullptr, std::nullopt,
                 nullptr, std::nullopt, cancellation),
          surface(cr, canvas, cancellation) {}
    // Declared before the surface because the surface is constructed from it, and members are
    // initialised in order of declaration.
    text::OfficeRasterCanvas canvas;
    OfficeRasterTextSurface surface;
  };
  // Text of nested groups uses the same instance, since the whole scene is painted by one painter.
  OfficeRasterTextSurface& Text() {
    if (!text_) text_ = std::make_unique<TextPainting>(cr_, cancellation_);
    return text_->surface;
  }

  void PaintEffectGroup(const OfficeDrawingEffectGroup& group, int depth) {
    cairo_save(cr_);
    const cairo_matrix_t m = ToCairo(group.Transform());
    cairo_transform(cr_, &m);
    // The content is gathered on a layer of its own so that opacity and mask act on the finished
    // picture. At opacity 0.5, two overlapping shapes would otherwise show through each other.
    cairo_push_group(cr_);
    Paint(group.Drawing(), depth + 1);
    PatternPtr content(cairo_pop_group(cr_));
    if (const auto& mask = group.SoftMask()) {
      // The mask drawing is painted under the group's transform as well, which keeps it aligned
      // with the content.
      cairo_push_group_with_content(cr_, CAIRO_CONTENT_COLOR_ALPHA);
      Paint(mask->Drawing(), depth + 1);
      PatternPtr maskPattern(cairo_pop_group(cr_));
      // In the other case the mask layer's alpha is used as it is, since cairo_mask looks at
      // nothing but alpha.
      if (mask->Mode() == OfficeSoftMaskMode::Luminosity) maskPattern = Luminance(maskPattern.get());
      cairo_set_source(cr_, content.get());
      cairo_push_group(cr_);
      cairo_set_source(cr_, content.get());
      // Multiplies the content by the mask's alpha. The result goes to another layer, so the
      // group's opacity can be applied to it in one final paint, the same way as without a mask.
      cairo_mask(cr_, maskPattern.get());
      PatternPtr masked(cairo_pop_group(cr_));
      cairo_set_source(cr_, masked.get());
    } else {
      cairo_set_source(cr_, content.get());
    }
    cairo_paint_with_alpha(cr_, std::clamp(group.Opacity(), 0.0, 1.0));
    cairo_restore(cr_);
  }

  // The mask's luminance over a black backdrop as alpha.
  PatternPtr Luminance(cairo_pattern_t* pattern) {
    // cairo_get_target gives the surface the context was created for, even while a group is open,
    // so the buffers here have the size of the full picture. It must be an image surface for the
    // width and height to be known.
    cairo_surface_t* target = cairo_get_target(cr_);
    const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> rgb(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    {
      std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(rgb.get()));
      // The opaque backdrop makes unpainted parts of the mask count as black, which hides the
      // content there. It also makes every alpha 255, so the colour bytes read below need no
      // division by alpha.
      cairo_set_source_rgb(cr.get(), 0, 0, 0);
      cairo_paint(cr.get());
      cairo_matrix_t device;
      // With the same matrix the mask layer lands on the pixels it was drawn for.
      cairo_get_matrix(cr_, &device);
      cairo_set_matrix(cr.get(), &device);
      cairo_set_source(cr.get(), pattern);
      cairo_paint(cr.get());
    }
    cairo_surface_flush(rgb.get());
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> alpha(cairo_image_surface_create(CAIRO_FORMAT_A8, w, h));
    cairo_surface_flush(alpha.get());
    const unsigned char* in = cairo_image_surface_get_data(rgb.get());
    unsigned char* out = cairo_image_surface_get_data(alpha.get());
    // The two formats pad their rows differently, so each buffer needs its own stride.
    const int inStride = cairo_image_surface_get_stride(rgb.get()),
              outStride = cairo_image_surface_get_stride(alpha.get());
    for (int y = 0; y < h; ++y) {
      const auto* row =
          reinterpret_cast<const std::uint32_t*>(in + static_cast<std::ptrdiff_t>(y) * inStride);
      for (int x = 0; x < w; ++x) {
        const std::uint32_t p = row[x];
        // The factors add up to 1, so white gives 255; pure green gives 0.7152 * 255, rounded to
        // 182.
        const double l = 0.2126 * ((p >> 16) & 0xFF) + 0.7152 * ((p >> 8) & 0xFF) + 0.0722 * (p & 0xFF);
        out[static_cast<std::ptrdiff_t>(y) * outStride + x] = static_cast<unsigned char>(std::lround(l));
      }
    }
    // Cairo must be told that the pixels were written directly, or it may go on using cached
    // contents.
    cairo_surface_mark_dirty(alpha.get());
    // The pattern holds its own reference to the surface, so the local owner can let go of it on
    // return.
    PatternPtr result(cairo_pattern_create_for_surface(alpha.get()));
    cairo_matrix_t device;
    cairo_get_matrix(cr_, &device);
    // Pattern space here is device pixels, so the current user-to-device matrix lines each mask
    // pixel up with its pixel in the picture.
    cairo_pattern_set_matrix(result.get(), &device);
    return result;
  }

  // Fills first and strokes second, so the stroke covers the edge of the fill. Both work from the
  // same flattened contours.
  void PaintShape(const OfficeDrawingShape& element) {
    const OfficeShape& shape = element.Shape();
    // The shape's own transform acts first, about its local origin, and the move to the element's
    // position comes second.
    const OfficeTransform toScene = shape.Transform.value_or(OfficeTransform())
                                        .Then(OfficeTransform::Translate(element.X(), element.Y()));
    // The raster scale is included so that curves are divided according to their size in pixels,
    // and enlarged output does not show corners.
    const double density =
        OfficeStrokeGeometry::LocalFlatteningDensity(1, toScene.Then(OfficeTransform::Scale(scale_, scale_)));
    const auto contours = OfficeStrokeGeometry::FlattenShape(shape, kShapePointLimit, false, density);
    cairo_save(cr_);
    if (shape.ClipPath) ClipTo(cr_, *shape.ClipPath, element.X(), element.Y());
    if (shape.Kind() != OfficeShapeKind::Line) {
      if (PatternPtr fill = CreatePaint(shape.FillColor, shape.FillGradient, shape.FillRadialGradient,
                                        shape.FillOpacity.value_or(1), shape, element.X(), element.Y())) {
        // All contours go into one path before the single fill, because the fill rule can only cut
        // holes when it sees inner and outer contours together.
        for (const OfficeFlattenedPathContour& contour : contours) AddContours(cr_, contour.Points, toScene);
        cairo_set_fill_rule(cr_, shape.FillRule == OfficeFillRule::NonZero ? CAIRO_FILL_RULE_WINDING
                                                                           : CAIRO_FILL_RULE_EVEN_ODD);
        cairo_set_source(cr_, fill.get());
        cairo_fill(cr_);
      }
    }
    if (shape.StrokeWidth > 0) {
      if (PatternPtr stroke = CreatePaint(shape.StrokeColor, shape.StrokeGradient, shape.StrokeRadialGradient,
                                          shape.StrokeOpacity.value_or(1), shape, element.X(), element.Y())) {
        // An explicit dash array takes precedence over the named style, whose pattern is derived
        // from the stroke width.
        const std::vector<double> dashes =
            shape.StrokeDashArray().empty()
                ? OfficeStrokeDashStyleExtensions::GetDashPattern(shape.StrokeDashStyle, shape.StrokeWidth)
                : shape.StrokeDashArray();
        // The stroke is computed as polygons in the shape's own frame and transformed afterwards,
        // so an uneven scale widens the line unevenly too.
        const auto pieces = OfficeStrokeGeometry::Create(
            contours, shape.StrokeLineCap.value_or(OfficeStrokeLineCap::Flat), shape.StrokeWidth,
            shape.StrokeLineJoin.value_or(OfficeStrokeLineJoin::Miter), shape.StrokeMiterLimit(), dashes,
            shape.StrokeDashOffset(), density, VisibleArea(cr_, toScene), nullptr, &cancellation_, false);
        for (const OfficeStrokePiece& piece : pieces) AddContours(cr_, piece, toScene);
        // The pieces may overlap at joins, and even-odd filling would leave gaps there. One fill
        // for all of them also keeps a translucent stroke from darkening where they overlap.
        cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
        cairo_set_source(cr_, stroke.get());
        cairo_fill(cr_);
      }
    }
    cairo_restore(cr_);
  }

  cairo_t* cr_;
  double scale_;
  const CancellationToken& cancellation_;
  // Empty until the first text element is met, so a scene without text does not create a canvas.
  std::unique_ptr<TextPainting> text_;
};

}  // namespace

std::vector<std::uint8_t> OfficeDrawingRasterRenderer::ToPng(const OfficeDrawing& scene, double scale,
                                                             std::int64_t pixelBudget,
                                                             const CancellationToken& cancellation) {
  // The negated test also catches NaN, which compares false with everything.
  if (!(scale > 0) || !std::isfinite(scale))
    throw ArgumentOutOfRangeError("scale", "Raster scale must be positive.");
  // Both sides shrink by the same factor, hence the square root. A 1000 by 500 scene at scale 2
  // needs 2,000,000 pixels; with a budget of 500,000 the scale is multiplied by 0.5 and becomes 1.
  const double area = scene.Width() * scene.Height() * scale * scale;
  if (area > static_cast<double>(pixelBudget)) scale *= std::sqrt(static_cast<double>(pixelBudget) / area);
  // With the short side rounded up to one pixel the long one alone must
  // keep the budget too.
  const double sideLimit = std::min(kMaximumRasterSide, static_cast<double>(pixelBudget));
  // A 100,000 by 10 scene at scale 1 has a million pixels and may pass the area test, yet its
  // width is too long for a surface, so the scale falls to about 0.33.
  const double longestSide = std::max(scene.Width(), scene.Height()) * scale;
  if (longestSide > sideLimit) scale *= sideLimit / longestSide;
  // Rounding down keeps the area within the budget, and the minimum of one pixel keeps very thin
  // scenes drawable.
  const auto width = static_cast<std::int32_t>(std::max(1.0, std::floor(scene.Width() * scale)));
  const auto height = static_cast<std::int32_t>(std::max(1.0, std::floor(scene.Height() * scale)));
  // Cairo's locks are set up by the coverage renderer's first, guarded use.
  RenderCoverage(OfficeDrawing(1, 1), 1, 1, 1, nullptr);
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    throw InvalidOperationError("The scene raster could not be created.");
  {
    // The inner scope destroys the context before the pixels are read.
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
    // Uses the rounded pixel size instead of the scale, so the scene fills the surface exactly: a
    // width of 100.5 at scale 1 gives 100 pixels and a factor of 100 / 100.5.
    cairo_scale(cr.get(), width / scene.Width(), height / scene.Height());
    ColorPainter(cr.get(), scale, cancellation).Paint(*scene.CreateCompositionSource(), 0);
  }
  cairo_surface_flush(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  // The factors are widened before multiplying, so the byte count is not computed in 32 bits.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (std::int32_t y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (std::int32_t x = 0; x < width; ++x) {
      // Each pixel is one 32-bit word in native byte order with alpha in the top byte, so shifts
      // find the channels on any machine.
      const std::uint32_t p = row[x];
      const std::uint32_t a = p >> 24;
      std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      // Cairo keeps premultiplied colour; PNG wants it straight.
      auto straight = [a](std::uint32_t c) {
        // Divides by alpha with rounding: a stored 64 at alpha 128 gives (64 * 255 + 64) / 128 =
        // 128. Alpha 0 is handled apart to avoid dividing by zero, and the minimum keeps the
        // result within a byte.
        return static_cast<std::uint8_t>(a == 0 ? 0 : std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
      };
      out[0] = straight((p >> 16) & 0xFF);
      out[1] = straight((p >> 8) & 0xFF);
      out[2] = straight(p & 0xFF);
      out[3] = static_cast<std::uint8_t>(a);
    }
  }
  // Runs on the straight RGBA of the whole composed picture, after blending and before encoding. A
  // transform without a function is passed over.
  if (const auto& transform = scene.PostCompositionColorTransform(); transform && transform->Apply) {
    transform->Apply(rgba, width, height);
  }
  // Takes over the pixel buffer without copying it, so rgba must not be used after this.
  const images::OfficeRasterImage image =
      images::OfficeRasterImage::AdoptRgba32(width, height, std::move(rgba));
  return images::OfficeRasterImageEncoder::Encode(image, images::OfficeImageExportFormat::Png, 0,
                                                  cancellation, kPngByteBudget);
}

}  // namespace marlune::core::drawing
