/*
 * Turns a drawn tab leader into filled polygons. Create settles colour, thickness, row position
 * and mark limit, then has a LeaderPainter paint one row, or two for a double line. A solid row
 * becomes one rectangle, a patterned row a walk over a table of lengths, and a wave a stroked
 * polyline. Shapes are admitted and their points counted in AddPolygon alone, with one count for
 * both rows, and the points used come off the caller's budget even when the leader is cut short.
 */
#include "core/text/layout/tabs/OfficeTextTabLineLeaderLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "core/drawing/geometry/OfficeCurveFlattening.h"
#include "core/drawing/geometry/OfficeDeterministicTrig.h"
#include "core/drawing/geometry/OfficeRasterStroker.h"

namespace marlune::core::text {

namespace {

using Polygon = OfficeTextTabLineLeaderPaint::Polygon;

bool IsFinitePositive(double value) noexcept {
  return value > 0 && std::isfinite(value);
}

// On and off lengths in multiples of the thickness; empty for Solid and Wave.
std::span<const double> DashPattern(OfficeTextTabLineLeaderStyle style) noexcept {
  // PaintPattern draws an on length of exactly 1 as a dot and others as dashes. Every pattern has
  // an even number of entries, so even indices stay "on" after wrapping.
  static constexpr std::array<double, 2> kDotted{1, 3};
  static constexpr std::array<double, 2> kDash{4, 3};
  static constexpr std::array<double, 2> kLongDash{8, 3};
  static constexpr std::array<double, 4> kDotDash{1, 3, 4, 3};
  static constexpr std::array<double, 6> kDotDotDash{1, 3, 1, 3, 4, 3};
  switch (style) {
    case OfficeTextTabLineLeaderStyle::Dotted:
      return kDotted;
    case OfficeTextTabLineLeaderStyle::Dash:
      return kDash;
    case OfficeTextTabLineLeaderStyle::LongDash:
      return kLongDash;
    case OfficeTextTabLineLeaderStyle::DotDash:
      return kDotDash;
    case OfficeTextTabLineLeaderStyle::DotDotDash:
      return kDotDotDash;
    default:
      return {};
  }
}

// The polygons of one leader, drawn from a shared mark limit.
class LeaderPainter {
 public:
  LeaderPainter(OfficeTextTabLineLeaderStyle style, double thickness, double amplitude, double advance,
                double fontSize, int limit, const CancellationToken* cancellation)
      : style_(style),
        thickness_(thickness),
        amplitude_(amplitude),
        advance_(advance),
        fontSize_(fontSize),
        limit_(limit),
        cancellation_(cancellation) {}

  void PaintRow(double y) {
    if (style_ == OfficeTextTabLineLeaderStyle::Solid)
      AddRectangle(0, advance_, y);
    else if (style_ == OfficeTextTabLineLeaderStyle::Wave)
      PaintWave(y);
    else
      PaintPattern(DashPattern(style_), y);
  }

  bool Cut() const noexcept { return cut_; }
  int Used() const noexcept { return used_; }
  // Moves the shapes out, so call it once, after the last row.
  std::vector<Polygon> TakeShapes() { return std::move(shapes_); }

 private:
  void CheckCancellation() const {
    if (cancellation_) cancellation_->ThrowIfCancellationRequested();
  }

  void PaintPattern(std::span<const double> pattern, double y) {
    double b = 0;
    std::size_t i = 0;
    while (b < advance_ && !cut_) {
      CheckCancellation();
      // DotDash at thickness 2 puts a dot at 0–2, a dash at 8–16 and the next dot at 22.
      const double length = pattern[i] * thickness_;
      if (i % 2 == 0) {
        if (pattern[i] == 1) {
          // A dot that does not fit whole is left out without counting as cut: Dotted at thickness
          // 2 in a gap of 17 would start a dot at 16, where only 1 is left.
          if (length <= advance_ - b) {
            const double radius = thickness_ / 2;
            AddPolygon(drawing::OfficeCurveFlattening::Ellipse(b + radius, y, radius, radius, 1));
          }
        } else {
          AddRectangle(b, std::min(length, advance_ - b), y);
        }
      }
      const double next = b + length;
      // A step too small to change b in floating point would loop forever, so the row ends as cut.
      if (!(next > b)) {
        cut_ = true;
        return;
      }
      b = next;
      i = (i + 1) % pattern.size();
    }
  }

  void PaintWave(double y) {
    // The wave is inset by half a thickness at both ends, which leaves no length in so narrow a
    // gap.
    if (advance_ <= thickness_) return;
    const double half = thickness_ / 2;
    const double end = advance_ - half;
    const double wavelength = std::max(8 * thickness_, 0.4 * fontSize_);
    // Sixteen steps make one wave. At thickness 1 and font size 12 the wavelength is 8 and the
    // step 0.5, so a gap of 11 takes 20 steps from 0.5 to 10.5.
    const double step = wavelength * 0.0625;
    const double steps = std::ceil((end - half) / step);
    const int room = std::max(0, (limit_ - used_) / 8);
    // Compared as doubles before the cast, since a long gap with a thin line can need more steps
    // than an int holds.
    const int drawn = steps > room ? room : static_cast<int>(std::max(0.0, steps));
    // The shortened wave is still painted, but a double line then gets no second row.
    if (steps > drawn) cut_ = true;
    if (drawn < 1) return;
    std::vector<OfficePoint> line;
    line.reserve(static_cast<std::size_t>(drawn) + 1);
    line.push_back({half, y});
    for (int k = 1; k <= drawn; ++k) {
      CheckCancellation();
      // The last point is held at end, so the final step may be shorter than the others.
      const double px = std::min(end, k * step + half);
      line.push_back(
          {px, y + drawing::OfficeDeterministicTrig::Sin((px - half) / wavelength * 2 * std::numbers::pi) *
                       amplitude_});
    }
    std::vector<drawing::OfficeStrokePiece> pieces;
    drawing::OfficeRasterStroker::AppendOutline(line, drawing::OfficeStrokeLineCap::Flat, thickness_,
                                                drawing::OfficeStrokeLineJoin::Bevel, 4, 8, pieces, nullptr,
                                                cancellation_);
    for (drawing::OfficeStrokePiece& piece : pieces)
      if (!AddPolygon(std::move(piece))) return;
  }

  void AddRectangle(double x0, double length, double y) {
    const double half = thickness_ / 2;
    AddPolygon({{x0, y - half}, {x0 + length, y - half}, {x0 + length, y + half}, {x0, y + half}});
  }

  // Takes a polygon whole or not at all. A refusal sets cut_, which stops the pattern loop, the
  // remaining wave pieces and the second row, while shapes already taken stay.
  bool AddPolygon(Polygon polygon) {
    CheckCancellation();
    double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
    bool finite = true;
    for (const OfficePoint& point : polygon) {
      // std::min and std::max keep the old bound when the new value is NaN, so the extent alone
      // would not reveal such a point.
      finite = finite && std::isfinite(point.X) && std::isfinite(point.Y);
      left = std::min(left, point.X);
      right = std::max(right, point.X);
      top = std::min(top, point.Y);
      bottom = std::max(bottom, point.Y);
    }
    const auto points = static_cast<std::int64_t>(polygon.size());
    // An empty polygon is refused too, as its bounds are still the inverted infinities.
    if (limit_ - used_ < points || !(right > left) || !(bottom > top) || !finite) {
      cut_ = true;
      return false;
    }
    used_ += static_cast<int>(points);
    shapes_.push_back(std::move(polygon));
    return true;
  }

  OfficeTextTabLineLeaderStyle style_;
  double thickness_;
  double amplitude_;
  double advance_;
  double fontSize_;
  int limit_;
  const CancellationToken* cancellation_;
  int used_ = 0;
  bool cut_ = false;
  std::vector<Polygon> shapes_;
};

}  // namespace

std::optional<OfficeTextTabLineLeaderPaint> OfficeTextTabLineLeaderLayout::Create(
    const OfficeTextTabLineLeader* lineLeader, OfficeTextTabLeaderBudget& budget, double advance,
    double fontSize, const OfficeColor& color, const CancellationToken* cancellation, bool& cut) {
  cut = false;
  if (cancellation) cancellation->ThrowIfCancellationRequested();
  if (!lineLeader || lineLeader->Style() == OfficeTextTabLineLeaderStyle::None || !(advance > 0))
    return std::nullopt;
  const OfficeColor paint = lineLeader->Color().value_or(color);
  if (paint.A() == 0) return std::nullopt;
  const double thickness =
      lineLeader->DrawingWidthPoints().value_or(fontSize * lineLeader->WidthFontFraction());
  if (!IsFinitePositive(thickness) || !IsFinitePositive(advance) || !IsFinitePositive(fontSize)) {
    cut = true;
    return std::nullopt;
  }
  // An overdrawn budget counts as 0 marks.
  const int limit = std::max(0, std::min(budget.RemainingLineLeaderMarks, kMaxMarks));
  const bool wave = lineLeader->Style() == OfficeTextTabLineLeaderStyle::Wave;
  const double amplitude = wave ? std::max(thickness, fontSize / 12) : 0;
  const double row = fontSize * 0.1;
  // At font size 12 and thickness 1, straight double rows are centred at 0.2 and 2.2, leaving a
  // clear space of 1. Waves move further apart by their amplitude.
  const double offset = lineLeader->DoubleLine() ? thickness + amplitude : 0;
  // A finite thickness can still overflow once multiplied for dash lengths or the wavelength, so
  // such sizes are dropped before painting.
  if (!IsFinitePositive(thickness * 20) || !IsFinitePositive(thickness + amplitude)) {
    cut = true;
    return std::nullopt;
  }
  LeaderPainter painter(lineLeader->Style(), thickness, amplitude, advance, fontSize, limit, cancellation);
  painter.PaintRow(row - offset);
  if (lineLeader->DoubleLine() && !painter.Cut()) painter.PaintRow(row + offset);
  // Used stays within limit, so this cannot take a nonnegative budget below zero.
  budget.RemainingLineLeaderMarks -= painter.Used();
  cut = painter.Cut();
  std::vector<Polygon> shapes = painter.TakeShapes();
  if (shapes.empty()) return std::nullopt;
  return OfficeTextTabLineLeaderPaint(std::move(shapes), paint);
}

}  // namespace marlune::core::text
