/*
 * Cuts a command list into subpaths in one pass: a MoveTo or a Close ends the subpath being
 * gathered, and the end of the list ends the last one.
 */
#include "core/drawing/geometry/OfficePathContour.h"

#include <optional>

namespace marlune::core::drawing {

std::vector<OfficePathContour> OfficePathContour::Split(std::span<const OfficePathCommand> commands) {
  std::vector<OfficePathContour> contours;
  std::optional<std::vector<OfficePathCommand>> current;
  OfficePoint start{0, 0};
  auto finish = [&] {
    if (current) contours.emplace_back(std::move(*current));
    current.reset();
  };
  for (const OfficePathCommand& command : commands) {
    switch (command.Kind()) {
      case OfficePathCommandKind::MoveTo:
        finish();
        current.emplace().push_back(command);
        start = command.Point();
        break;
      case OfficePathCommandKind::Close:
        if (current) {
          current->push_back(command);
          finish();
        }
        break;
      default:
        // start outlives the Close, so MoveTo(1,1), LineTo(5,1), Close, LineTo(3,3) gives a second
        // contour that begins with MoveTo(1,1).
        if (!current) current.emplace().push_back(OfficePathCommand::MoveTo(start));
        current->push_back(command);
        break;
    }
  }
  finish();
  return contours;
}

}  // namespace marlune::core::drawing
