#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/drawing/presets/OfficeShapePresetConstructions.h"
#include "core/drawing/presets/OfficeShapePresetGeometry.h"

namespace marlune::core::drawing {

enum class OfficeShapePresetGeometry : std::uint8_t {
  Rectangle,
  RoundedRectangle,
  Ellipse,
  Line,
  Polygon,
  Path,
  RegularPolygon,
  Star,
  Construction,
};

// One accepted preset name and how its outline is made. Number is the corner
// radius as a fraction of the smaller side, the side count or the tip count.
// The inversions flip a mirror flag before a construction is built, which
// turns a left-hand or upward construction into its opposite.
struct OfficeShapePresetRow {
  std::string_view Name;
  OfficeShapePresetGeometry Geometry;
  double Number = 0;
  double StartDegrees = 0;
  std::span<const OfficePoint> Points = {};
  std::span<const OfficeShapePresetCommand> Commands = {};
  OfficeShapePresetConstruction Construction{};
  bool InvertHorizontal = false;
  bool InvertVertical = false;
};

// Every accepted name, sorted by name (ordinal), each in its normal form.
std::span<const OfficeShapePresetRow> OfficeShapePresetRows() noexcept;

}  // namespace marlune::core::drawing
