#pragma once

#include <cstdint>
#include <optional>

#include "core/drawing/OfficeShape.h"
#include "core/drawing/presets/OfficeShapePresetGeometry.h"

namespace marlune::core::drawing {

// The preset outlines that are built rather than listed as one polygon or
// path: computed vertices, outlines drawn around ellipses, several contours.
enum class OfficeShapePresetConstruction : std::uint8_t {
  Donut,
  Can,
  MagneticTape,
  MagneticDrum,
  MultiDocument,
  PunchedTape,
  PredefinedProcess,
  InternalStorage,
  EllipseWithCross,
  EllipseWithPlus,
  Sort,
  Display,
  RoundedRectangleCallout,
  EllipseCallout,
  CloudCallout,
  Bracket,
  BracketPair,
  Brace,
  BracePair,
  LeftUpArrow,
  LeftRightUpArrow,
  BentUpArrow,
  UTurnArrow,
  RightArrowCallout,
  UpArrowCallout,
};

// Vertices on a circle from startDegrees on, stretched to the square; none
// below three sides or without area.
std::optional<OfficeShape> PresetRegularPolygon(int sides, double startDegrees,
                                                const OfficeShapePresetFrame& frame);
// Tips alternating with inner corners, the first tip at the top, stretched to
// the square; none below three points or without area.
std::optional<OfficeShape> PresetStar(int points, const OfficeShapePresetFrame& frame);
std::optional<OfficeShape> PresetConstruction(OfficeShapePresetConstruction construction,
                                              const OfficeShapePresetFrame& frame);

}  // namespace marlune::core::drawing
