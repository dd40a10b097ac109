#pragma once

#include <optional>
#include <string_view>

#include "core/drawing/OfficeShape.h"
#include "core/drawing/gradients/OfficeLinearGradient.h"
#include "core/drawing/gradients/OfficeRadialGradient.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {

// Where a shape's visible ink lies on the page: x and y of its bottom-left
// corner, in page points.
struct ShapePaintBounds {
  double X = 0;
  double Y = 0;
  double Width = 0;
  double Height = 0;
};

// Whether the paint leaves any ink: not at an opacity of 0 or less; a
// radial gradient with a visible stop or outside colour, a linear one with
// a visible stop, else a colour of alpha above 0.
bool HasVisibleBoundsPaint(const core::drawing::OfficeLinearGradient* linear,
                           const core::drawing::OfficeRadialGradient* radial, std::optional<double> opacity,
                           const std::optional<core::OfficeColor>& color);

// The extent of the shape's visible fill and stroke with its box's
// bottom-left corner at (boxX, boxY), within its clip and where its
// gradients are not transparent. None when nothing is visible. Geometry past
// 65,536 points raises "Shape paint bounds exceed the geometry projection
// point limit."; what cannot be assessed is reported to the options (when
// given) as a region-and-item warning and, with includeUnmeasuredGeometry,
// counts with its whole extent.
std::optional<ShapePaintBounds> TryMeasureShapePaintBounds(
    const core::drawing::OfficeShape& shape, PdfCreateOptions* options, bool includeUnmeasuredGeometry,
    std::string_view itemLabel, std::string_view regionLabel, double boxY, double boxX);

// The measurement, or when the shape is too large or its paint cannot be
// read, the unmeasured warning and, with includeUnmeasuredGeometry, the box
// of its outline grown by its stroke under its transform.
std::optional<ShapePaintBounds> TryGetShapePaintBounds(
    const core::drawing::OfficeShape& shape, PdfCreateOptions* options, bool includeUnmeasuredGeometry,
    std::string_view itemLabel, std::string_view regionLabel, double boxY, double boxX);

}  // namespace marlune::pdf
