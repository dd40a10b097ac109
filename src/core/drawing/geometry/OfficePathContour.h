#pragma once

#include <memory>
#include <span>
#include <vector>

#include "core/office/OfficePathCommand.h"

namespace marlune::core::drawing {

// One subpath: its commands start with a MoveTo and, when closed, end with
// their Close.
class OfficePathContour {
 public:
  explicit OfficePathContour(std::vector<OfficePathCommand> commands) : commands_(std::move(commands)) {}

  // Drawing commands after a Close (or before any MoveTo) continue from the
  // previous subpath's start, through a synthesised MoveTo.
  static std::vector<OfficePathContour> Split(std::span<const OfficePathCommand> commands);

  const std::vector<OfficePathCommand>& Commands() const noexcept { return commands_; }
  bool IsClosed() const noexcept {
    return !commands_.empty() && commands_.back().Kind() == OfficePathCommandKind::Close;
  }

 private:
  std::vector<OfficePathCommand> commands_;
};

// A polyline of a flattened path; a closed one does not repeat its first point.
struct OfficeFlattenedPathContour {
  std::vector<OfficePoint> Points;
  bool IsClosed = false;
};

}  // namespace marlune::core::drawing
