/*
 * Turns path text into absolute move, line, cubic and close commands by pairing a parse loop with
 * a builder. The loop takes a command letter, or reuses the last one when more numbers follow,
 * gathers its arguments, adds the current point for relative commands and calls the builder, which
 * tracks the current point, the subpath's start and the remaining budget. Bad syntax ends the loop
 * with true and keeps what was built; only a spent budget gives false. Arcs go through a
 * conversion that can also be called alone and then counts against no budget.
 */
#include "core/drawing/svg/SvgPathData.h"

#include <cmath>
#include <numbers>

#include "core/drawing/svg/SvgValues.h"

namespace marlune::core::drawing::svg {
namespace {

using Kind = OfficePathCommandKind;

bool IsCommandLetter(char c) {
  switch (c) {
    case 'M':
    case 'm':
    case 'L':
    case 'l':
    case 'H':
    case 'h':
    case 'V':
    case 'v':
    case 'C':
    case 'c':
    case 'S':
    case 's':
    case 'Q':
    case 'q':
    case 'T':
    case 't':
    case 'A':
    case 'a':
    case 'Z':
    case 'z':
      return true;
    default:
      return false;
  }
}

// An arc flag: a single "0" or "1", which SVG allows without separators.
bool ReadFlag(SvgNumberReader& reader, bool& flag) {
  reader.SkipSeparators();
  const char c = reader.Peek();
  if (c != '0' && c != '1') return false;
  flag = c == '1';
  reader.Advance();
  return true;
}

class PathBuilder {
 public:
  PathBuilder(std::vector<OfficePathCommand>& commands, std::size_t& budget)
      : commands_(commands), budget_(budget) {}

  // Charges the budget for one written command. The callers may have moved the current point
  // before this fails, so the builder is not to be used further after a false.
  bool Emit(const OfficePathCommand& command) {
    if (budget_ == 0) return false;
    --budget_;
    commands_.push_back(command);
    return true;
  }
  bool MoveTo(double x, double y) {
    startX_ = curX_ = x;
    startY_ = curY_ = y;
    open_ = true;
    return Emit(OfficePathCommand::MoveTo({x, y}));
  }
  bool EnsureOpen() {
    // A drawing command right after a close starts at the subpath's start.
    if (open_) return true;
    // "M0 0 L5 0 Z L5 5" therefore yields move, line, close, move to (0, 0), line. The added move
    // costs budget like any other command.
    return MoveTo(startX_, startY_);
  }
  bool LineTo(double x, double y) {
    // Has to come before the current point is changed, because the move it may emit resets that
    // point to the subpath's start.
    if (!EnsureOpen()) return false;
    curX_ = x;
    curY_ = y;
    return Emit(OfficePathCommand::LineTo({x, y}));
  }
  bool CubicTo(double x1, double y1, double x2, double y2, double x, double y) {
    if (!EnsureOpen()) return false;
    curX_ = x;
    curY_ = y;
    return Emit(OfficePathCommand::CubicBezierTo(x1, y1, x2, y2, x, y));
  }
  bool QuadTo(double qx, double qy, double x, double y) {
    // An exact conversion: each cubic control point lies two thirds of the way from an end point
    // to the quadratic control point. From (0, 0) by way of (3, 3) to (6, 0), the controls are (2,
    // 2) and (4, 2).
    return CubicTo(curX_ + 2.0 / 3.0 * (qx - curX_), curY_ + 2.0 / 3.0 * (qy - curY_),
                   x + 2.0 / 3.0 * (qx - x), y + 2.0 / 3.0 * (qy - y), x, y);
  }
  bool Close() {
    // With no subpath open there is nothing to close, so "ZZ" writes a single close.
    if (!open_) return true;
    open_ = false;
    curX_ = startX_;
    curY_ = startY_;
    return Emit(OfficePathCommand::Close());
  }
  bool ArcTo(double rx, double ry, double angle, bool large, bool sweep, double x, double y) {
    if (!EnsureOpen()) return false;
    // The curves are collected apart first, so that each one passes through Emit and is charged to
    // the budget; a three-quarter turn costs three commands.
    std::vector<OfficePathCommand> arc;
    AppendSvgArc(arc, curX_, curY_, rx, ry, angle, large, sweep, x, y);
    for (const OfficePathCommand& command : arc) {
      if (!Emit(command)) return false;
    }
    curX_ = x;
    curY_ = y;
    return true;
  }

  double curX_ = 0, curY_ = 0;

 private:
  std::vector<OfficePathCommand>& commands_;
  std::size_t& budget_;
  double startX_ = 0, startY_ = 0;
  bool open_ = false;
};

}  // namespace

void AppendSvgArc(std::vector<OfficePathCommand>& commands, double x1, double y1, double rx, double ry,
                  double rotationDegrees, bool largeArc, bool sweep, double x2, double y2) {
  // Coinciding end points draw nothing, even with large radii, since they do not determine an
  // ellipse.
  if (x1 == x2 && y1 == y2) return;
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  if (rx == 0 || ry == 0) {
    commands.push_back(OfficePathCommand::LineTo({x2, y2}));
    return;
  }
  // The centre parameterisation of the SVG implementation notes.
  const double phi = rotationDegrees * std::numbers::pi / 180.0;
  const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
  const double dx = (x1 - x2) / 2, dy = (y1 - y2) / 2;
  const double x1p = cosPhi * dx + sinPhi * dy;
  const double y1p = -sinPhi * dx + cosPhi * dy;
  const double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
  // Radii too small to span the end points are enlarged evenly until they just do. From (0, 0) to
  // (10, 0) with both radii 2, lambda is 25 / 4 = 6.25 and its root 2.5, so both radii become 5
  // and the centre falls at (5, 0).
  if (lambda > 1) {
    const double root = std::sqrt(lambda);
    rx *= root;
    ry *= root;
  }
  const double numerator = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
  const double denominator = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
  // After such scaling the numerator should be zero but can round to slightly below it; the clamp
  // keeps the square root from giving NaN.
  double factor = denominator == 0 ? 0 : std::sqrt(std::max(0.0, numerator / denominator));
  // Two ellipses of these radii pass through both points, with centres on opposite sides of the
  // chord; the sign picks the one that fits the two flags.
  if (largeArc == sweep) factor = -factor;
  const double cxp = factor * rx * y1p / ry;
  const double cyp = -factor * ry * x1p / rx;
  const double cx = cosPhi * cxp - sinPhi * cyp + (x1 + x2) / 2;
  const double cy = sinPhi * cxp + cosPhi * cyp + (y1 + y2) / 2;
  auto angleOf = [](double ux, double uy, double vx, double vy) {
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
  };
  const double theta1 = angleOf(1, 0, (x1p - cxp) / rx, (y1p - cyp) / ry);
  double delta = angleOf((x1p - cxp) / rx, (y1p - cyp) / ry, (-x1p - cxp) / rx, (-y1p - cyp) / ry);
  // atan2 gives the short way round, within half a turn. Adding or taking off a full turn makes
  // the direction obey the sweep flag: with sweep set, -90 degrees becomes 270.
  if (!sweep && delta > 0) delta -= 2 * std::numbers::pi;
  if (sweep && delta < 0) delta += 2 * std::numbers::pi;
  // At most a quarter turn per cubic keeps the error far below a point.
  const int segments =
      std::max(1, static_cast<int>(std::ceil(std::fabs(delta) / (std::numbers::pi / 2) - 1e-9)));
  // The small amount subtracted before rounding up keeps an exact quarter turn from being split in
  // two by a rounding error. A turn of 270 degrees gives three steps of 90, and a negative delta
  // gives negative steps.
  const double step = delta / segments;
  // The length of the control arms on a unit circle, about 0.5523 for a quarter turn. It takes the
  // sign of the step, so the same formulas serve both directions.
  const double k = 4.0 / 3.0 * std::tan(step / 4);
  auto point = [&](double ux, double uy) {
    return OfficePoint{cosPhi * rx * ux - sinPhi * ry * uy + cx, sinPhi * rx * ux + cosPhi * ry * uy + cy};
  };
  double theta = theta1;
  for (int i = 0; i < segments; ++i) {
    const double c0 = std::cos(theta), s0 = std::sin(theta);
    const double c1 = std::cos(theta + step), s1 = std::sin(theta + step);
    const OfficePoint p1 = point(c0 - k * s0, s0 + k * c0);
    const OfficePoint p2 = point(c1 + k * s1, s1 - k * c1);
    // The last curve ends on the given point itself, so accumulated rounding leaves no gap before
    // the next segment.
    const OfficePoint end = i + 1 == segments ? OfficePoint{x2, y2} : point(c1, s1);
    commands.push_back(OfficePathCommand::CubicBezierTo(p1.X, p1.Y, p2.X, p2.Y, end.X, end.Y));
    theta += step;
  }
}

bool ParseSvgPathData(std::string_view data, std::vector<OfficePathCommand>& commands, std::size_t& budget) {
  PathBuilder path(commands, budget);
  SvgNumberReader reader(data);
  char command = 0;
  double lastControlX = 0, lastControlY = 0;
  char previous = 0;
  while (true) {
    reader.SkipSeparators();
    if (reader.AtEnd()) return true;
    if (IsCommandLetter(reader.Peek())) {
      // Path data must start with a move.
      if (command == 0 && reader.Peek() != 'M' && reader.Peek() != 'm') return true;
      command = reader.Peek();
      reader.Advance();
    } else if (command == 0 || command == 'Z' || command == 'z') {
      return true;  // numbers without a command: an error, stop here
    }
    // Lower-case letters follow the upper-case ones in ASCII. The offset is fixed here, before the
    // command runs, so all the pairs of one curve are relative to the point where that curve
    // starts.
    const bool relative = command >= 'a';
    const double ox = relative ? path.curX_ : 0, oy = relative ? path.curY_ : 0;
    double n[7];
    auto read = [&](int count) {
      for (int i = 0; i < count; ++i) {
        // A segment short of a number is dropped whole: "M0 0 L5 5 L7" ends after the line to (5,
        // 5).
        if (!reader.ReadNumber(n[i])) return false;
      }
      return true;
    };
    bool ok = true;
    switch (command) {
      case 'M':
      case 'm':
        if (!read(2)) return true;
        ok = path.MoveTo(ox + n[0], oy + n[1]);
        command = relative ? 'l' : 'L';  // further pairs are line-tos
        break;
      case 'L':
      case 'l':
        if (!read(2)) return true;
        ok = path.LineTo(ox + n[0], oy + n[1]);
        break;
      case 'H':
      case 'h':
        if (!read(1)) return true;
        ok = path.LineTo(ox + n[0], path.curY_);
        break;
      case 'V':
      case 'v':
        if (!read(1)) return true;
        ok = path.LineTo(path.curX_, oy + n[0]);
        break;
      case 'C':
      case 'c':
        if (!read(6)) return true;
        lastControlX = ox + n[2];
        lastControlY = oy + n[3];
        ok = path.CubicTo(ox + n[0], oy + n[1], lastControlX, lastControlY, ox + n[4], oy + n[5]);
        break;
      case 'S':
      case 's': {
        if (!read(4)) return true;
        // The first control point mirrors the last one through the current point only after
        // another cubic: at (10, 10) with the last control at (8, 6) it is (12, 14). Otherwise it
        // is the current point.
        const bool smooth = previous == 'C' || previous == 'c' || previous == 'S' || previous == 's';
        const double x1 = smooth ? 2 * path.curX_ - lastControlX : path.curX_;
        const double y1 = smooth ? 2 * path.curY_ - lastControlY : path.curY_;
        lastControlX = ox + n[0];
        lastControlY = oy + n[1];
        ok = path.CubicTo(x1, y1, lastControlX, lastControlY, ox + n[2], oy + n[3]);
        break;
      }
      case 'Q':
      case 'q':
        if (!read(4)) return true;
        lastControlX = ox + n[0];
        lastControlY = oy + n[1];
        ok = path.QuadTo(lastControlX, lastControlY, ox + n[2], oy + n[3]);
        break;
      case 'T':
      case 't': {
        if (!read(2)) return true;
        const bool smooth = previous == 'Q' || previous == 'q' || previous == 'T' || previous == 't';
        // The mirrored point is stored, so a run of T commands keeps reflecting from one to the
        // next; after anything but a quadratic it starts at the current point.
        lastControlX = smooth ? 2 * path.curX_ - lastControlX : path.curX_;
        lastControlY = smooth ? 2 * path.curY_ - lastControlY : path.curY_;
        ok = path.QuadTo(lastControlX, lastControlY, ox + n[0], oy + n[1]);
        break;
      }
      case 'A':
      case 'a': {
        bool large = false, sweep = false;
        // The flags need their own reader because they may be run together with what follows: in
        // "0110 10" they are 0 and 1, and the end point is (10, 10). Slots 3 and 4 of n stay
        // unset.
        if (!read(3) || !ReadFlag(reader, large) || !ReadFlag(reader, sweep) || !reader.ReadNumber(n[5]) ||
            !reader.ReadNumber(n[6]))
          return true;
        ok = path.ArcTo(n[0], n[1], n[2], large, sweep, ox + n[5], oy + n[6]);
        break;
      }
      case 'Z':
      case 'z':
        ok = path.Close();
        break;
      default:
        return true;
    }
    if (!ok) return false;
    // After a move this holds the line command that replaced it, which the smooth curves treat
    // like any other command that is not a curve.
    previous = command;
  }
}

}  // namespace marlune::core::drawing::svg
