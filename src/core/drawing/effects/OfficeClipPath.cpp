/*
 * Builds immutable clip regions and rescales them. Each factory checks its input before filling a
 * private object, and both Path overloads meet in BuildPath, which walks the commands once to
 * validate them and gather their bounds. Scale goes back through the factories, so a scaled clip
 * meets the same rules as a new one. The command list is shared between copies and is set by every
 * factory, because Commands() dereferences it without a check.
 */
#include "core/drawing/effects/OfficeClipPath.h"

#include <algorithm>
#include <cmath>

#include "core/Errors.h"

namespace marlune::core::drawing {
namespace {

// One shared empty list serves all clips without commands, so they need no allocation of their own
// and still hold a non-null pointer.
const std::shared_ptr<const std::vector<OfficePathCommand>>& NoCommands() {
  static const auto empty = std::make_shared<const std::vector<OfficePathCommand>>();
  return empty;
}

// The finiteness test is needed beside the sign test: NaN compares false with <= 0 and would slip
// through.
void RequireDimension(double value, const char* name) {
  if (!std::isfinite(value) || value <= 0) {
    throw ArgumentOutOfRangeError(name, "Clip path dimensions must be finite positive numbers.");
  }
}

struct Box {
  bool empty = true;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;

  // Grows the box by one point and rejects NaN or infinity, which would spoil every later min and
  // max.
  void Include(const OfficePoint& p) {
    if (!std::isfinite(p.X) || !std::isfinite(p.Y)) {
      throw ArgumentOutOfRangeError("commands", "Clip path points must be finite numbers.");
    }
    // The first point sets all four edges. Starting from the zero defaults instead would pull the
    // origin into the bounds of a path that lies far from it.
    if (empty) {
      minX = maxX = p.X;
      minY = maxY = p.Y;
      empty = false;
      return;
    }
    minX = std::min(minX, p.X);
    minY = std::min(minY, p.Y);
    maxX = std::max(maxX, p.X);
    maxY = std::max(maxY, p.Y);
  }
};

}  // namespace

OfficeClipPath OfficeClipPath::Empty() {
  OfficeClipPath clip;
  clip.commands_ = NoCommands();
  return clip;
}

OfficeClipPath OfficeClipPath::Rectangle(double width, double height) {
  RequireDimension(width, "width");
  RequireDimension(height, "height");
  OfficeClipPath clip;
  clip.kind_ = OfficeClipPathKind::Rectangle;
  clip.width_ = width;
  clip.height_ = height;
  clip.commands_ = NoCommands();
  return clip;
}

OfficeClipPath OfficeClipPath::RoundedRectangle(double width, double height, double cornerRadius) {
  RequireDimension(width, "width");
  RequireDimension(height, "height");
  if (!std::isfinite(cornerRadius) || cornerRadius < 0) {
    throw ArgumentOutOfRangeError("cornerRadius",
                                  "Clip path corner radius must be a finite non-negative number.");
  }
  // Beyond half the shorter side two corner arcs would overlap: for 100 by 40 the largest radius
  // is 20, and exactly 20 is allowed.
  if (cornerRadius > std::min(width, height) * 0.5) {
    throw ArgumentOutOfRangeError("cornerRadius",
                                  "Clip path corner radius cannot exceed half of the width or height.");
  }
  OfficeClipPath clip = Rectangle(width, height);
  clip.kind_ = OfficeClipPathKind::RoundedRectangle;
  clip.cornerRadius_ = cornerRadius;
  return clip;
}

OfficeClipPath OfficeClipPath::Path(std::span<const OfficePathCommand> commands, OfficeFillRule fillRule) {
  return BuildPath(commands, fillRule, nullptr, nullptr);
}

OfficeClipPath OfficeClipPath::Path(std::span<const OfficePathCommand> commands, OfficeFillRule fillRule,
                                    double width, double height) {
  if (!std::isfinite(width) || width <= 0) {
    throw ArgumentOutOfRangeError("width", "Path canvas width must be finite and positive.");
  }
  if (!std::isfinite(height) || height <= 0) {
    throw ArgumentOutOfRangeError("height", "Path canvas height must be finite and positive.");
  }
  return BuildPath(commands, fillRule, &width, &height);
}

// Null canvas pointers mean that the size comes from the commands; otherwise both must be set, as
// only the width pointer is tested.
OfficeClipPath OfficeClipPath::BuildPath(std::span<const OfficePathCommand> commands, OfficeFillRule fillRule,
                                         const double* canvasWidth, const double* canvasHeight) {
  Box box;
  bool drawn = false;
  auto accepted = std::make_shared<std::vector<OfficePathCommand>>();
  accepted->reserve(commands.size());
  for (const OfficePathCommand& command : commands) {
    // The accepted list is empty only at the first command, so this tests just the start of the
    // path; later subpaths may follow a Close without a MoveTo.
    if (accepted->empty() && command.Kind() != OfficePathCommandKind::MoveTo) {
      throw ArgumentError("Clip paths must start with a MoveTo command.", "commands");
    }
    // Include runs for canvas paths too, although their box is not used afterwards, because it is
    // the check that refuses non-finite points.
    switch (command.Kind()) {
      case OfficePathCommandKind::MoveTo:
        box.Include(command.Point());
        break;
      case OfficePathCommandKind::LineTo:
        box.Include(command.Point());
        drawn = true;
        break;
      case OfficePathCommandKind::QuadraticBezierTo:
        // Control points count towards the bounds, so the box may be larger than the curve. From
        // (0,0) through control (5,10) to (10,0) the height is 10, though the curve rises only to
        // 5.
        box.Include(command.Control1());
        box.Include(command.Point());
        drawn = true;
        break;
      case OfficePathCommandKind::CubicBezierTo:
        box.Include(command.Control1());
        box.Include(command.Control2());
        box.Include(command.Point());
        drawn = true;
        break;
      case OfficePathCommandKind::Close:
        break;
      default:
        throw ArgumentOutOfRangeError("commands", "Unsupported clip path command kind.");
    }
    accepted->push_back(command);
  }
  // An empty list is refused either way. A path of MoveTo and Close alone passes only with a
  // canvas, which gives it a size that its points cannot.
  if (accepted->empty() || (!drawn && canvasWidth == nullptr)) {
    throw ArgumentError("Clip paths require at least one drawing command.", "commands");
  }
  OfficeClipPath clip;
  clip.kind_ = OfficeClipPathKind::Path;
  clip.fillRule_ = fillRule;
  if (canvasWidth != nullptr) {
    clip.width_ = *canvasWidth;
    clip.height_ = *canvasHeight;
  } else {
    clip.width_ = box.maxX - box.minX;
    clip.height_ = box.maxY - box.minY;
    // A straight horizontal line from (0,5) to (10,5) has height 0 and ends here, as it encloses
    // nothing to clip to.
    if (clip.width_ <= 0 || clip.height_ <= 0) {
      throw ArgumentError("Clip path commands must describe a non-empty two-dimensional area.", "commands");
    }
    for (OfficePathCommand& command : *accepted) command = command.Translate(box.minX, box.minY);
  }
  clip.commands_ = std::move(accepted);
  return clip;
}

// Unlike a plain copy, this gives the result a command list of its own.
OfficeClipPath OfficeClipPath::Clone() const {
  OfficeClipPath copy = *this;
  copy.commands_ = std::make_shared<const std::vector<OfficePathCommand>>(*commands_);
  return copy;
}

OfficeClipPath OfficeClipPath::Scale(double scaleX, double scaleY) const {
  RequireDimension(scaleX, "scaleX");
  RequireDimension(scaleY, "scaleY");
  // The factors are checked before this shortcut, so a bad factor throws for an empty clip as
  // well.
  if (std::fabs(scaleX - 1) <= 1e-6 && std::fabs(scaleY - 1) <= 1e-6) return Clone();
  switch (kind_) {
    case OfficeClipPathKind::Rectangle:
      return Rectangle(width_ * scaleX, height_ * scaleY);
    case OfficeClipPathKind::RoundedRectangle:
      // The smaller factor keeps the corners circular and the radius within its limit: 100 by 50
      // with radius 10, scaled by 2 and 0.5, becomes 200 by 25 with radius 5, under the limit of
      // 12.5.
      return RoundedRectangle(width_ * scaleX, height_ * scaleY, cornerRadius_ * std::min(scaleX, scaleY));
    case OfficeClipPathKind::Path: {
      std::vector<OfficePathCommand> scaled;
      scaled.reserve(commands_->size());
      for (const OfficePathCommand& command : *commands_) scaled.push_back(command.Scale(scaleX, scaleY));
      // Passing the scaled size as a canvas keeps the commands where they are; the overload
      // without one would measure and move them again.
      return Path(scaled, fillRule_, width_ * scaleX, height_ * scaleY);
    }
    default:
      return Empty();
  }
}

}  // namespace marlune::core::drawing
