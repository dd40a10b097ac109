#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/CancellationToken.h"
#include "core/drawing/OfficeStrokeStyle.h"
#include "core/drawing/geometry/OfficeStrokePointBudget.h"
#include "core/office/OfficePoint.h"

namespace marlune::core::drawing {

// A small polygon of a stroke outline: at least three points, counter-
// clockwise in y-down terms (positive signed area). The union of a stroke's
// pieces, filled with the non-zero rule, is the stroked area.
using OfficeStrokePiece = std::vector<OfficePoint>;

// One polyline into the pieces of its stroke: a quadrilateral per segment, a
// wedge per interior vertex and a cap per open end. Round parts use the
// deterministic sine and cosine, so outlines are bit-identical everywhere.
class OfficeRasterStroker {
 public:
  enum class CapKind { None = 0, Round = 1, Square = 2, Triangle = 3 };

  struct Options {
    OfficeStrokePointBudget* Budget = nullptr;
    CapKind StartCap = CapKind::None;
    CapKind EndCap = CapKind::None;
    const CancellationToken* Cancellation = nullptr;
  };

  // Round and Square map to their caps, anything else (Flat included) to none.
  static CapKind MapCap(OfficeStrokeLineCap cap) noexcept;

  // width is the full stroke width in the points' units; density converts
  // them to device units for the round parts. Bad geometry never raises:
  // non-finite points are skipped, degenerate pieces dropped.
  static void AppendOutline(std::span<const OfficePoint> points, OfficeStrokeLineCap cap, double width,
                            OfficeStrokeLineJoin join, double miterLimit, double density,
                            std::vector<OfficeStrokePiece>& pieces, OfficeStrokePointBudget* budget,
                            const CancellationToken* cancellation);
  static void AppendOutline(std::span<const OfficePoint> points, OfficeStrokeLineJoin join, double width,
                            double miterLimit, double density, std::vector<OfficeStrokePiece>& pieces,
                            const Options& options);
};

}  // namespace marlune::core::drawing
