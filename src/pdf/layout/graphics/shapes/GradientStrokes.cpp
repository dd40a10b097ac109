/*
 * Replaces a gradient stroke by a fillable outline. The shape is flattened, the stroke geometry
 * widens the lines into closed pieces, and the pieces are joined into one path that takes the
 * stroke's paint as its fill. Flattening and stroking use the same density, which already accounts
 * for the shape's transform.
 */
#include "pdf/layout/graphics/shapes/GradientStrokes.h"

#include <algorithm>
#include <vector>

#include "core/drawing/geometry/OfficeStrokeGeometry.h"

namespace marlune::pdf {

namespace {

using core::OfficePathCommand;
using core::drawing::OfficeShape;
using core::drawing::OfficeStrokeGeometry;

constexpr double kStrokeDensityClass = 4;
constexpr double kMinimumCanvasSide = 0.0001;
constexpr std::size_t kMinimumContourPoints = 3;

}  // namespace

std::optional<OfficeShape> CreateGradientStrokeShape(const OfficeShape& shape, std::int64_t pointLimit,
                                                     core::drawing::OfficeStrokePointBudget* budget) {
  const double density = OfficeStrokeGeometry::LocalFlatteningDensity(kStrokeDensityClass, shape.Transform);
  const auto contours = OfficeStrokeGeometry::FlattenShape(shape, pointLimit, true, density);
  // An explicit dash array wins; the dash style, scaled by the stroke width, is used only when the
  // array is empty.
  const std::vector<double> dashes = shape.StrokeDashArray().empty()
                                         ? core::drawing::OfficeStrokeDashStyleExtensions::GetDashPattern(
                                               shape.StrokeDashStyle, shape.StrokeWidth)
                                         : shape.StrokeDashArray();
  const auto pieces = OfficeStrokeGeometry::Create(
      contours, shape.StrokeLineCap.value_or(core::drawing::OfficeStrokeLineCap::Round), shape.StrokeWidth,
      shape.StrokeLineJoin.value_or(core::drawing::OfficeStrokeLineJoin::Round), shape.StrokeMiterLimit(),
      dashes, shape.StrokeDashOffset(), density, {}, budget, nullptr, false);
  std::vector<OfficePathCommand> commands;
  for (const auto& piece : pieces) {
    if (piece.size() < kMinimumContourPoints) continue;
    // The charge comes before the commands are added. A piece of 4 points costs 5: one move, three
    // lines and one close.
    if (budget) budget->Charge(static_cast<std::int64_t>(piece.size()) + 1);
    commands.push_back(OfficePathCommand::MoveTo(piece.front()));
    for (std::size_t i = 1; i < piece.size(); ++i) commands.push_back(OfficePathCommand::LineTo(piece[i]));
    commands.push_back(OfficePathCommand::Close());
  }
  if (commands.empty()) return std::nullopt;
  const double width = std::max(shape.Width(), kMinimumCanvasSide);
  const double height = std::max(shape.Height(), kMinimumCanvasSide);
  OfficeShape outline = OfficeShape::Path(commands, width, height);
  outline.FillGradient = shape.StrokeGradient;
  outline.FillRadialGradient = shape.StrokeRadialGradient;
  outline.FillOpacity = shape.StrokeOpacity;
  // The outline already has the stroke's full width, so stroking it again would widen it.
  outline.StrokeWidth = 0;
  // Pieces that overlap while turning the same way stay filled under this rule; even-odd would
  // leave holes there.
  outline.FillRule = core::drawing::OfficeFillRule::NonZero;
  if (shape.ClipPath) outline.ClipPath = shape.ClipPath->Clone();
  const core::OfficeTransform transform = shape.Transform.value_or(core::OfficeTransform::Identity());
  // Lowers the content by whatever the minimum side added to the height, normally 0, to match the
  // taller canvas.
  outline.Transform =
      core::OfficeTransform(transform.m11(), transform.m12(), transform.m21(), transform.m22(),
                            transform.offsetX(), transform.offsetY() + height - shape.Height());
  return outline;
}

}  // namespace marlune::pdf
