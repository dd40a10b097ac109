/*
 * Finds the page rectangle that a shape's visible ink covers. Fill and stroke are flattened to
 * contours, moved to page space, cut by the clip path and by the gradient's visible regions, and
 * their extents are joined into one box. The clip, the gradient regions and the paint contours
 * draw on one point budget, and exceeding it throws. TryMeasureShapePaintBounds lets that
 * exception out, while TryGetShapePaintBounds turns it into a warning and, if asked, a coarse box
 * from GeometricBounds.
 */
#include "pdf/layout/graphics/shapes/ShapePaintBounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/drawing/geometry/OfficeClipPathGeometry.h"
#include "core/drawing/geometry/OfficePathGeometry.h"
#include "core/drawing/geometry/OfficeStrokeGeometry.h"
#include "pdf/layout/graphics/shapes/GradientAlphaContours.h"
#include "pdf/layout/graphics/shapes/GradientStrokes.h"
#include "pdf/layout/graphics/shapes/ShapeStrokeStyle.h"
#include "pdf/layout/graphics/shapes/StrokeDash.h"

namespace marlune::pdf {

namespace {

using core::OfficePoint;
using core::OfficeTransform;
using core::drawing::OfficeFillRule;
using core::drawing::OfficeShape;
using core::drawing::OfficeShapeKind;
using core::text::InkContours;

constexpr std::int64_t kPointBudget = 65'536;
constexpr double kFlatteningDensity = 1;
constexpr const char* kWarningCode = "header-footer-paint-bounds-unmeasured";
constexpr const char* kGeometryLimitTail =
    " paint bounds exceed the geometry inspection limit; physical page clipping is unassessed.";
constexpr const char* kContourLimitTail =
    " paint bounds exceed the contour inspection limit; physical page clipping is unassessed.";
constexpr const char* kGradientAlphaTail =
    " gradient alpha bounds are unassessed; physical page clipping is unassessed.";

void Warn(PdfCreateOptions* options, std::string_view regionLabel, std::string_view itemLabel,
          const char* tail) {
  if (!options) return;
  // The tails begin with a space because they follow the item label directly: region "Header" and
  // item "shape" give "Header shape paint bounds exceed...".
  options->AddUnassessedLayoutWarning(kWarningCode, std::string(regionLabel),
                                      std::string(regionLabel).append(" ").append(itemLabel).append(tail));
}

InkContours ToInkContours(const std::vector<core::drawing::OfficeFlattenedPathContour>& contours) {
  InkContours result;
  result.reserve(contours.size());
  for (const auto& contour : contours) result.push_back(contour.Points);
  return result;
}

// One shape's measurement: its box's corner on the page, the point budget
// and the ink found so far, in page space (y up).
class ShapeMeasurement {
 public:
  ShapeMeasurement(const OfficeShape& shape, PdfCreateOptions* options, bool includeUnmeasured,
                   std::string_view itemLabel, std::string_view regionLabel, double boxX, double boxY)
      : shape_(shape),
        options_(options),
        includeUnmeasured_(includeUnmeasured),
        itemLabel_(itemLabel),
        regionLabel_(regionLabel),
        originX_(boxX),
        originY_(boxY) {}

  // Meant for one call per object, since neither the budget nor the box found so far is reset. The
  // clip is prepared first because Measure applies it to fill and stroke alike.
  std::optional<ShapePaintBounds> Run() {
    if (shape_.ClipPath) {
      if (shape_.ClipPath->Kind() == core::drawing::OfficeClipPathKind::Empty) return std::nullopt;
      // The clip goes through the shape's own transform, so it moves with the shape. The callback
      // maps without charging because the finished contours are charged just below; charging in
      // both places would count them twice.
      clips_ = core::drawing::OfficeClipPathGeometry::CreateContours(
          *shape_.ClipPath,
          [this](std::vector<OfficePoint> points) { return MapUncharged(shape_, std::move(points)); },
          budget_);
      for (const auto& contour : clips_) ChargePoints(static_cast<std::int64_t>(contour.size()));
      clipRule_ = shape_.ClipPath->FillRule();
    }
    if (shape_.Kind() != OfficeShapeKind::Line &&
        HasVisibleBoundsPaint(Ptr(shape_.FillGradient), Ptr(shape_.FillRadialGradient), shape_.FillOpacity,
                              shape_.FillColor))
      AddFill(shape_);
    if (shape_.StrokeWidth > 0 &&
        HasVisibleBoundsPaint(Ptr(shape_.StrokeGradient), Ptr(shape_.StrokeRadialGradient),
                              shape_.StrokeOpacity, shape_.StrokeColor))
      AddStroke();
    // Also reached when a visible part could not be measured and unmeasured geometry is not
    // wanted, so an empty result does not prove that the shape is invisible.
    if (!found_) return std::nullopt;
    return ShapePaintBounds{left_, bottom_, right_ - left_, top_ - bottom_};
  }

 private:
  template <typename T>
  static const T* Ptr(const std::optional<T>& value) {
    return value ? &*value : nullptr;
  }

  void ChargePoints(std::int64_t count) {
    // Tested before subtracting, so the budget never goes below 0: after 60,000 points 5,536 are
    // left, and a contour of 6,000 throws.
    if (count < 0 || count > budget_)
      throw core::InvalidOperationError("Shape paint bounds exceed the geometry projection point limit.");
    budget_ -= count;
  }

  std::vector<OfficePoint> MapUncharged(const OfficeShape& shape, std::vector<OfficePoint> points) const {
    const OfficeTransform transform = shape.Transform.value_or(OfficeTransform::Identity());
    for (OfficePoint& point : points) {
      const OfficePoint t = transform.TransformPoint(point);
      // The transform works in the shape's frame with y downwards, so the flip comes after it.
      // With the corner at (100, 200), a height of 50 and no transform, the point (10, 5) lands at
      // (110, 245).
      point = {originX_ + t.X, originY_ + shape.Height() - t.Y};
    }
    return points;
  }

  std::vector<OfficePoint> Map(const OfficeShape& shape, const std::vector<OfficePoint>& contour) {
    // Charged before the copy, so a contour over the budget is refused before it is mapped.
    ChargePoints(static_cast<std::int64_t>(contour.size()));
    return MapUncharged(shape, contour);
  }

  // Takes the shape as a parameter because a gradient stroke also comes here, as an outline shape
  // with its own fill and fill rule. Flattening is only limited by the budget; the points are
  // charged when Measure maps them.
  void AddFill(const OfficeShape& shape) {
    const double density =
        core::drawing::OfficeStrokeGeometry::LocalFlatteningDensity(kFlatteningDensity, shape.Transform);
    const InkContours contours =
        ToInkContours(core::drawing::OfficeStrokeGeometry::FlattenShape(shape, budget_, false, density));
    Measure(contours, false, shape, shape.FillRule);
  }

  void AddStroke() {
    if (shape_.StrokeGradient || shape_.StrokeRadialGradient) {
      // The outline carries the stroke as its fill, in line with how DrawShapeGeometryAt paints
      // it. Without an outline the stroke adds nothing.
      const auto outline = CreateGradientStrokeShape(shape_, budget_);
      if (outline) AddFill(*outline);
      return;
    }
    const double density =
        core::drawing::OfficeStrokeGeometry::LocalFlatteningDensity(kFlatteningDensity, shape_.Transform);
    const auto flattened = core::drawing::OfficeStrokeGeometry::FlattenShape(shape_, budget_, true, density);
    const bool explicitDash = !shape_.StrokeDashArray().empty();
    // Kept in a named local because the span below may refer to it until the stroke pieces are
    // built.
    const PdfDashPattern preset = PdfPresetDashPattern(shape_.StrokeDashStyle, shape_.StrokeWidth);
    const std::span<const double> dashes =
        explicitDash ? std::span<const double>(shape_.StrokeDashArray()) : preset.Span();
    using core::drawing::OfficeStrokeLineCap;
    // The shape's own cap wins. The preset's round cap applies only while the preset supplies the
    // dashes, so an explicit dash array without a cap gets flat ends.
    const OfficeStrokeLineCap cap = shape_.StrokeLineCap.value_or(
        !explicitDash && PdfPresetLineCap(shape_.StrokeDashStyle) ? OfficeStrokeLineCap::Round
                                                                  : OfficeStrokeLineCap::Flat);
    core::drawing::OfficeStrokePointBudget strokeBudget(budget_);
    const InkContours pieces = core::drawing::OfficeStrokeGeometry::Create(
        flattened, cap, shape_.StrokeWidth,
        shape_.StrokeLineJoin.value_or(core::drawing::OfficeStrokeLineJoin::Miter),
        PdfPaintMiterLimit(shape_), dashes, explicitDash ? shape_.StrokeDashOffset() : 0, density, {},
        &strokeBudget, nullptr, false);
    // Non-zero, because stroke pieces can overlap at joins and even-odd would turn doubly covered
    // areas into holes.
    Measure(pieces, true, shape_, OfficeFillRule::NonZero);
  }

  // Has three outcomes for a set of contours: nothing visible, a measured box, or a warning with
  // the full extent added on request. Stroke pieces arrive here without a gradient, since
  // AddStroke sends gradient strokes through AddFill.
  void Measure(const InkContours& contours, bool stroke, const OfficeShape& shape, OfficeFillRule rule) {
    std::vector<core::text::FilledInkClip> clips;
    if (!clips_.empty()) clips.push_back({clips_, clipRule_});
    const auto* linear = Ptr(stroke ? shape.StrokeGradient : shape.FillGradient);
    const auto* radial = Ptr(stroke ? shape.StrokeRadialGradient : shape.FillRadialGradient);
    std::optional<InkContours> mapped;
    // Maps on first use and keeps the result, because each mapping charges the budget. The
    // measurement and the fallback then share one charge, and a fully transparent gradient costs
    // none for this copy.
    auto mappedPaint = [&]() -> const InkContours& {
      if (!mapped) {
        mapped.emplace();
        mapped->reserve(contours.size());
        for (const auto& contour : contours) mapped->push_back(Map(shape, contour));
      }
      return *mapped;
    };
    const auto restriction = TryCreateGradientAlphaContours(
        shape, contours, [&](const std::vector<OfficePoint>& contour) { return Map(shape, contour); },
        [this](std::int64_t count) { ChargePoints(count); }, linear, radial);
    // No restriction object means the gradient could not be assessed, which warns. That differs
    // from a restriction with no contours, which means nothing shows through and ends quietly.
    if (!restriction) {
      Warn(options_, regionLabel_, itemLabel_, kGradientAlphaTail);
    } else {
      if (restriction->Restricts) {
        if (restriction->Contours.empty()) return;
        clips.push_back({restriction->Contours, OfficeFillRule::EvenOdd});
      }
      const core::text::FilledInkBounds ink =
          core::text::MeasureNominalFilledContourBoundsCore(mappedPaint(), rule, clips, 0, nullptr);
      if (ink.Measured) {
        // Top is passed as the smaller y, since Include expects the lower value first although y
        // grows upwards on the page. A successful measurement without ink also ends here and does
        // not reach the fallback.
        if (ink.HasInk) Include(ink.Left, ink.Top, ink.Right, ink.Bottom);
        return;
      }
      Warn(options_, regionLabel_, itemLabel_, kContourLimitTail);
    }
    // This extent ignores the clip and the gradient's transparency, so it can be larger than the
    // visible ink.
    if (includeUnmeasured_) IncludeUnmeasuredGeometry(mappedPaint());
  }

  void IncludeUnmeasuredGeometry(const InkContours& contours) {
    // The limits start inverted, so without points the differences below are negative infinity and
    // nothing is added. Geometry without width or height is dropped as well.
    double minX = std::numeric_limits<double>::infinity(), minY = minX;
    double maxX = -minX, maxY = -minX;
    for (const auto& contour : contours) {
      for (const OfficePoint& p : contour) {
        minX = std::min(minX, p.X);
        minY = std::min(minY, p.Y);
        maxX = std::max(maxX, p.X);
        maxY = std::max(maxY, p.Y);
      }
    }
    if (maxX - minX > 0 && maxY - minY > 0) Include(minX, minY, maxX, maxY);
  }

  // In page space: y grows upward, so the larger y is the top.
  void Include(double x1, double y1, double x2, double y2) {
    // The first box replaces the initial zeros; joining with them would stretch every result to
    // the page origin. Later boxes widen it: 50 to 80 joined with 70 to 120 gives 50 to 120.
    left_ = found_ ? std::min(left_, x1) : x1;
    right_ = found_ ? std::max(right_, x2) : x2;
    bottom_ = found_ ? std::min(bottom_, y1) : y1;
    top_ = found_ ? std::max(top_, y2) : y2;
    found_ = true;
  }

  // The shape and both labels are held without a copy, so they must outlive the measurement.
  const OfficeShape& shape_;
  PdfCreateOptions* options_;
  bool includeUnmeasured_;
  std::string_view itemLabel_;
  std::string_view regionLabel_;
  double originX_;
  double originY_;
  std::int64_t budget_ = kPointBudget;
  InkContours clips_;
  OfficeFillRule clipRule_ = OfficeFillRule::NonZero;
  bool found_ = false;
  double left_ = 0, bottom_ = 0, right_ = 0, top_ = 0;
};

std::optional<ShapePaintBounds> GeometricBounds(const OfficeShape& shape, double boxY, double boxX) {
  // A path is measured by its commands because they may leave the shape's box; other kinds use the
  // box itself. The clip and the fill's visibility play no part in this estimate.
  OfficeTransform::Bounds box = shape.Kind() == OfficeShapeKind::Path
                                    ? core::drawing::OfficePathGeometry::Bounds(shape.PathCommands())
                                    : OfficeTransform::Bounds{0, 0, shape.Width(), shape.Height()};
  if (shape.StrokeWidth > 0 &&
      HasVisibleBoundsPaint(shape.StrokeGradient ? &*shape.StrokeGradient : nullptr,
                            shape.StrokeRadialGradient ? &*shape.StrokeRadialGradient : nullptr,
                            shape.StrokeOpacity, shape.StrokeColor)) {
    // A miter tip can reach half the stroke width times the miter limit: a width of 4 and a limit
    // of 10 grow each side by 20. A limit below 1 counts as 1, which keeps the plain half width.
    const double grow = shape.StrokeWidth * 0.5 * std::max(1.0, PdfPaintMiterLimit(shape));
    box = {box.minX - grow, box.minY - grow, box.maxX + grow, box.maxY + grow};
  }
  // The stroke is added before the transform, so it is scaled and turned along with the shape.
  box = shape.Transform.value_or(OfficeTransform::Identity())
            .TransformRectangleBounds(box.minX, box.minY, box.maxX - box.minX, box.maxY - box.minY);
  // After the flip the largest local y gives the bottom edge: with boxY at 200, a height of 50 and
  // a box from -20 to 70, Y is 180 and the height 90.
  const ShapePaintBounds bounds{boxX + box.minX, boxY + shape.Height() - box.maxY, box.maxX - box.minX,
                                box.maxY - box.minY};
  // Written as a negation so that NaN sizes are rejected together with zero and negative ones.
  if (!(bounds.Width > 0 && bounds.Height > 0)) return std::nullopt;
  return bounds;
}

}  // namespace

bool HasVisibleBoundsPaint(const core::drawing::OfficeLinearGradient* linear,
                           const core::drawing::OfficeRadialGradient* radial, std::optional<double> opacity,
                           const std::optional<core::OfficeColor>& color) {
  // A missing opacity does not hide the paint, while NaN does, because the comparison is negated.
  if (opacity && !(*opacity > 0)) return false;
  auto anyVisible = [](const std::vector<core::drawing::OfficeGradientStop>& stops) {
    return std::any_of(stops.begin(), stops.end(), [](const auto& stop) { return stop.Color().A() > 0; });
  };
  // Radial goes before linear and linear before the colour. A gradient that is set decides alone,
  // so a fully transparent one is not rescued by a visible colour behind it.
  if (radial) {
    const auto outside = radial->OutsideColor();
    return (outside && outside->A() > 0) || anyVisible(radial->Stops());
  }
  if (linear) return anyVisible(linear->Stops());
  return color && color->A() > 0;
}

std::optional<ShapePaintBounds> TryMeasureShapePaintBounds(
    const OfficeShape& shape, PdfCreateOptions* options, bool includeUnmeasuredGeometry,
    std::string_view itemLabel, std::string_view regionLabel, double boxY, double boxX) {
  // The public functions take boxY before boxX and the constructor the reverse; all are doubles,
  // so a mix-up would compile. Each call builds a new object and so starts with the full budget.
  return ShapeMeasurement(shape, options, includeUnmeasuredGeometry, itemLabel, regionLabel, boxX, boxY)
      .Run();
}

std::optional<ShapePaintBounds> TryGetShapePaintBounds(const OfficeShape& shape, PdfCreateOptions* options,
                                                       bool includeUnmeasuredGeometry,
                                                       std::string_view itemLabel,
                                                       std::string_view regionLabel, double boxY,
                                                       double boxX) {
  // Only these two exception types lead to the fallback; others pass to the caller. Ink found
  // before the throw is lost, so the estimate below covers the whole shape again.
  try {
    return TryMeasureShapePaintBounds(shape, options, includeUnmeasuredGeometry, itemLabel, regionLabel, boxY,
                                      boxX);
  } catch (const core::InvalidOperationError&) {
  } catch (const core::NotSupportedError&) {
  }
  Warn(options, regionLabel, itemLabel, kGeometryLimitTail);
  if (!includeUnmeasuredGeometry) return std::nullopt;
  return GeometricBounds(shape, boxY, boxX);
}

}  // namespace marlune::pdf
