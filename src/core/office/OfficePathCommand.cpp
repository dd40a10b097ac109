/*
 * Shifts, scales and hashes one path command. Translate and Scale differ only in the function they
 * hand to MapUsedPoints, which rebuilds the command from the points its kind uses. Both return a
 * new command and leave the original as it was.
 */
#include "core/office/OfficePathCommand.h"

namespace marlune::core {

namespace {

// Applies map to the points that the kind uses and zeroes the others; a
// close command and unknown kinds are copied unchanged.
template <typename Map>
OfficePathCommand MapUsedPoints(const OfficePathCommand& command, Map map) {
  switch (command.Kind()) {
    case OfficePathCommandKind::MoveTo:
    case OfficePathCommandKind::LineTo:
      // The control points left out take the constructor's zero default, so stray values in them
      // are dropped.
      return {command.Kind(), map(command.Point())};
    case OfficePathCommandKind::QuadraticBezierTo:
      return {command.Kind(), map(command.Point()), map(command.Control1())};
    case OfficePathCommandKind::CubicBezierTo:
      return {command.Kind(), map(command.Point()), map(command.Control1()), map(command.Control2())};
    default:
      return command;
  }
}

}  // namespace

OfficePathCommand OfficePathCommand::Translate(double x, double y) const noexcept {
  // With the origin (2, 3), a point at (5, 7) becomes (3, 4).
  return MapUsedPoints(*this, [x, y](const OfficePoint& p) { return OfficePoint{p.X - x, p.Y - y}; });
}

OfficePathCommand OfficePathCommand::Scale(double scaleX, double scaleY) const noexcept {
  return MapUsedPoints(*this, [scaleX, scaleY](const OfficePoint& p) {
    return OfficePoint{p.X * scaleX, p.Y * scaleY};
  });
}

std::int32_t OfficePathCommand::GetHashCode() const noexcept {
  // Covers all three points whatever the kind, as equality does.
  std::int32_t hash = CombineHash(static_cast<std::int32_t>(kind_), point_.GetHashCode());
  hash = CombineHash(hash, control1_.GetHashCode());
  return CombineHash(hash, control2_.GetHashCode());
}

}  // namespace marlune::core
