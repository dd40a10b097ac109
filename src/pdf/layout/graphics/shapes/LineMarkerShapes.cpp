/*
 * Makes the markers at the ends of a line as shapes of their own. The endpoints and their
 * directions are found once for the line, then each marker present is turned from a contour into a
 * path. The paint comes from the line's stroke, as a stroke for open markers and as a fill for
 * closed ones.
 */
#include "pdf/layout/graphics/shapes/LineMarkerShapes.h"

#include <algorithm>

#include "core/drawing/OfficeLineMarkerGeometry.h"

namespace marlune::pdf {

namespace {

using core::OfficePathCommand;
using core::OfficePoint;
using core::drawing::OfficeLineMarker;
using core::drawing::OfficeLineMarkerGeometry;
using core::drawing::OfficeLineMarkerKind;
using core::drawing::OfficeShape;

constexpr double kMinimumMarkerSide = 0.0001;
constexpr std::size_t kMinimumMarkerPoints = 3;

void AddMarker(std::vector<OfficeShape>& markers, const OfficeShape& line,
               const std::optional<OfficeLineMarker>& marker, OfficePoint tip, OfficePoint direction) {
  if (!marker) return;
  const std::vector<OfficePoint> contour = OfficeLineMarkerGeometry::CreateContour(&*marker, tip, direction);
  if (contour.size() < kMinimumMarkerPoints) return;
  // Only the arrow kind is left open and drawn with the line's stroke style; each other kind is
  // closed and filled in the stroke's colour and opacity.
  const bool open = marker->Kind() == OfficeLineMarkerKind::Arrow;
  std::vector<OfficePathCommand> commands;
  commands.reserve(contour.size() + 1);
  commands.push_back(OfficePathCommand::MoveTo(contour.front()));
  for (std::size_t i = 1; i < contour.size(); ++i) commands.push_back(OfficePathCommand::LineTo(contour[i]));
  if (!open) commands.push_back(OfficePathCommand::Close());
  // The canvas has the line's size, not the marker's, because the contour's points are in the
  // line's frame. A horizontal line has height 0, hence the minimum.
  OfficeShape shape = OfficeShape::Path(commands, std::max(line.Width(), kMinimumMarkerSide),
                                        std::max(line.Height(), kMinimumMarkerSide));
  if (open) {
    shape.StrokeColor = line.StrokeColor;
    shape.StrokeOpacity = line.StrokeOpacity;
    shape.StrokeWidth = line.StrokeWidth;
    shape.StrokeDashStyle = line.StrokeDashStyle;
    shape.SetStrokeDashArray(&line.StrokeDashArray(), line.StrokeDashOffset());
    shape.StrokeLineCap = line.StrokeLineCap;
    shape.StrokeLineJoin = line.StrokeLineJoin;
    shape.SetStrokeMiterLimit(line.StrokeMiterLimit());
  } else {
    shape.FillColor = line.StrokeColor;
    shape.FillOpacity = line.StrokeOpacity;
    // A filled marker gets no stroke, which would make it larger than its contour.
    shape.StrokeWidth = 0;
  }
  if (line.ClipPath) shape.ClipPath = line.ClipPath->Clone();
  markers.push_back(std::move(shape));
}

}  // namespace

std::vector<OfficeShape> CreateLineMarkerShapes(const OfficeShape& shape) {
  std::vector<OfficeShape> markers;
  if (shape.StrokeWidth <= 0 || !(shape.StrokeColor || shape.StrokeGradient || shape.StrokeRadialGradient) ||
      !(shape.StartMarker || shape.EndMarker)) {
    return markers;
  }
  OfficePoint start, startDirection, end, endDirection;
  if (!OfficeLineMarkerGeometry::TryEndpoints(shape, start, startDirection, end, endDirection))
    return markers;
  // The start marker comes before the end marker. With only one of them present the list holds a
  // single shape, so its index does not tell which end it belongs to.
  AddMarker(markers, shape, shape.StartMarker, start, startDirection);
  AddMarker(markers, shape, shape.EndMarker, end, endDirection);
  return markers;
}

}  // namespace marlune::pdf
