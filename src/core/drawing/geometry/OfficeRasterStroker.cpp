/*
 * Covers a polyline's stroke with small overlapping polygons. AppendOutline first filters the
 * points and detects a closed line, then emits a rectangle per segment while storing unit
 * directions, and last uses those directions for the joins and, on an open line, the two caps.
 * Polygons pass through AddPiece, which charges the budget, drops slivers and fixes the winding.
 * Pieces are appended to the caller's vector, so several runs can share it.
 */
#include "core/drawing/geometry/OfficeRasterStroker.h"

#include <algorithm>
#include <cmath>

#include "core/drawing/geometry/OfficeCurveFlattening.h"
#include "core/drawing/geometry/OfficeDeterministicTrig.h"

namespace marlune::core::drawing {
namespace {

constexpr double kPi = 3.141592653589793;
using Trig = OfficeDeterministicTrig;

struct Outline {
  double h;
  double density;
  OfficeStrokeLineJoin join;
  double miterLimit;
  std::vector<OfficeStrokePiece>& pieces;
  const OfficeRasterStroker::Options& options;

  // The charge comes before the area test, so a piece dropped as degenerate still counts. Opposite
  // windings would cancel where pieces overlap under the non-zero rule, which is why a negative
  // area is reversed.
  void AddPiece(OfficeStrokePiece piece) {
    if (piece.size() < 3) return;
    if (options.Budget != nullptr) options.Budget->Charge(static_cast<std::int64_t>(piece.size()));
    const OfficePoint origin = piece[0];
    double area = 0;
    for (std::size_t i = 0, j = piece.size() - 1; i < piece.size(); j = i++) {
      area += (piece[j].X - origin.X) * (piece[i].Y - origin.Y) -
              (piece[i].X - origin.X) * (piece[j].Y - origin.Y);
    }
    if (std::isnan(area) || std::fabs(area) <= 1e-18) return;
    if (area < 0) std::reverse(piece.begin(), piece.end());
    pieces.push_back(std::move(piece));
  }

  // d is a unit vector pointing out of the line, and m is d turned by a right angle and scaled to
  // h. A square cap with h = 2 at (0,0) and d = (1,0) has the corners (0,2), (2,2), (2,-2) and
  // (0,-2).
  void AddCap(OfficePoint p, OfficePoint d, OfficeRasterStroker::CapKind kind) {
    const OfficePoint m{-d.Y * h, d.X * h};
    switch (kind) {
      case OfficeRasterStroker::CapKind::Round: {
        const double theta0 = Trig::Atan2(m.Y, m.X);
        // Two steps are the least that give three points; with one, AddPiece would drop the cap.
        // The angle falls by half a turn from m, passing through d midway.
        const int k = std::max(2, OfficeCurveFlattening::ArcSegments(h * density, kPi));
        OfficeStrokePiece piece;
        piece.reserve(static_cast<std::size_t>(k) + 1);
        for (int i = 0; i <= k; ++i) {
          const double angle = theta0 - i * kPi / k;
          piece.push_back({p.X + h * Trig::Cos(angle), p.Y + h * Trig::Sin(angle)});
        }
        AddPiece(std::move(piece));
        break;
      }
      case OfficeRasterStroker::CapKind::Square:
        AddPiece({{p.X + m.X, p.Y + m.Y},
                  {p.X + m.X + h * d.X, p.Y + m.Y + h * d.Y},
                  {p.X - m.X + h * d.X, p.Y - m.Y + h * d.Y},
                  {p.X - m.X, p.Y - m.Y}});
        break;
      case OfficeRasterStroker::CapKind::Triangle:
        AddPiece({{p.X + m.X, p.Y + m.Y}, {p.X + h * d.X, p.Y + h * d.Y}, {p.X - m.X, p.Y - m.Y}});
        break;
      default:
        break;
    }
  }

  void AddJoin(OfficePoint v, OfficePoint a, OfficePoint b) {
    const double cross = a.X * b.Y - a.Y * b.X;
    const double dot = a.X * b.X + a.Y * b.Y;
    // A line going straight on needs no wedge. When it doubles back, a round join becomes a half
    // disc facing along a, and other joins add nothing.
    if (std::fabs(cross) <= 1e-9) {
      if (dot < 0 && join == OfficeStrokeLineJoin::Round) AddCap(v, a, OfficeRasterStroker::CapKind::Round);
      return;
    }
    // Picks the outer side of the turn, where the segment rectangles leave a gap. For a = (1,0)
    // and b = (0,1) the cross product is 1, s is -1, and oa and ob are v + (0,-h) and v + (h,0).
    const double s = cross > 0 ? -1 : 1;
    const OfficePoint oa{v.X + s * h * -a.Y, v.Y + s * h * a.X};
    const OfficePoint ob{v.X + s * h * -b.Y, v.Y + s * h * b.X};
    OfficeStrokePiece piece{v, oa};
    if (join == OfficeStrokeLineJoin::Round) {
      const double alpha = Trig::Atan2(oa.Y - v.Y, oa.X - v.X);
      const double beta = Trig::Atan2(ob.Y - v.Y, ob.X - v.X);
      double delta = beta - alpha;
      // Takes the short way round where the angles wrap: alpha 3.0 and beta -3.0 differ by -6.0,
      // which becomes about 0.283.
      if (delta > kPi) {
        delta -= 2 * kPi;
      } else if (delta < -kPi) {
        delta += 2 * kPi;
      }
      const int k = OfficeCurveFlattening::ArcSegments(h * density, delta);
      piece.reserve(static_cast<std::size_t>(k) + 2);
      for (int i = 1; i < k; ++i) {
        const double angle = alpha + i * delta / k;
        piece.push_back({v.X + h * Trig::Cos(angle), v.Y + h * Trig::Sin(angle)});
      }
    } else if (join == OfficeStrokeLineJoin::Miter) {
      // c is the cosine of half the turning angle, and the tip lies h / c from v. A right angle
      // has 1 / c of about 1.414, so a limit of 4 keeps the tip, while a limit of 1.2 leaves the
      // bevel triangle v, oa, ob.
      const double c = std::sqrt(std::max(0.0, (dot + 1) / 2));
      if (c > 1e-9 && miterLimit >= 1 / c) {
        const double ux = -(a.Y + b.Y);
        const double uy = a.X + b.X;
        const double length = std::sqrt(ux * ux + uy * uy);
        piece.push_back({v.X + s * ux / length * h / c, v.Y + s * uy / length * h / c});
      }
    }
    piece.push_back(ob);
    AddPiece(std::move(piece));
  }

  void Test() const {
    if (options.Cancellation != nullptr) options.Cancellation->ThrowIfCancellationRequested();
  }
};

bool Near(const OfficePoint& a, const OfficePoint& b) {
  const double dx = a.X - b.X;
  const double dy = a.Y - b.Y;
  return std::sqrt(dx * dx + dy * dy) <= 1e-6;
}

OfficePoint Direction(const OfficePoint& from, const OfficePoint& to) {
  const double dx = to.X - from.X;
  const double dy = to.Y - from.Y;
  const double length = std::sqrt(dx * dx + dy * dy);
  return {dx / length, dy / length};
}

}  // namespace

OfficeRasterStroker::CapKind OfficeRasterStroker::MapCap(OfficeStrokeLineCap cap) noexcept {
  switch (cap) {
    case OfficeStrokeLineCap::Round:
      return CapKind::Round;
    case OfficeStrokeLineCap::Square:
      return CapKind::Square;
    default:
      return CapKind::None;
  }
}

void OfficeRasterStroker::AppendOutline(std::span<const OfficePoint> points, OfficeStrokeLineCap cap,
                                        double width, OfficeStrokeLineJoin join, double miterLimit,
                                        double density, std::vector<OfficeStrokePiece>& pieces,
                                        OfficeStrokePointBudget* budget,
                                        const CancellationToken* cancellation) {
  const CapKind mapped = MapCap(cap);
  AppendOutline(points, join, width, miterLimit, density, pieces,
                Options{budget, mapped, mapped, cancellation});
}

void OfficeRasterStroker::AppendOutline(std::span<const OfficePoint> points, OfficeStrokeLineJoin join,
                                        double width, double miterLimit, double density,
                                        std::vector<OfficeStrokePiece>& pieces, const Options& options) {
  // Written as a negation so that a NaN width also returns.
  if (!(width > 0) || std::isinf(width)) return;
  std::vector<OfficePoint> kept;
  kept.reserve(points.size());
  for (const OfficePoint& p : points) {
    if (!std::isfinite(p.X) || !std::isfinite(p.Y)) continue;
    // Consecutive kept points end up more than 1e-6 apart, so Direction does not divide by a zero
    // length between them.
    if (!kept.empty() && Near(p, kept.back())) continue;
    kept.push_back(p);
  }
  if (kept.empty()) return;
  const bool closed = kept.size() > 2 && Near(kept.back(), kept.front());
  if (closed) kept.pop_back();
  if (!std::isfinite(miterLimit) || miterLimit < 1) miterLimit = 4;
  Outline outline{width / 2, density, join, miterLimit, pieces, options};
  if (kept.size() == 1) {
    // A lone point has no direction, so the caps face left and right: round ones form a disc,
    // square ones a square, and None draws nothing.
    outline.AddCap(kept[0], {-1, 0}, options.StartCap);
    outline.AddCap(kept[0], {1, 0}, options.EndCap);
    return;
  }
  const std::size_t n = kept.size();
  const std::size_t segments = closed ? n : n - 1;
  std::vector<OfficePoint> directions;
  directions.reserve(segments);
  const double h = outline.h;
  for (std::size_t j = 0; j < segments; ++j) {
    outline.Test();
    const OfficePoint& p0 = kept[j];
    const OfficePoint& p1 = kept[(j + 1) % n];
    const OfficePoint d = Direction(p0, p1);
    directions.push_back(d);
    const OfficePoint m{h * -d.Y, h * d.X};
    outline.AddPiece({{p0.X + m.X, p0.Y + m.Y},
                      {p1.X + m.X, p1.Y + m.Y},
                      {p1.X - m.X, p1.Y - m.Y},
                      {p0.X - m.X, p0.Y - m.Y}});
  }
  if (closed) {
    for (std::size_t i = 0; i < n; ++i) {
      outline.Test();
      // Adding n first keeps the unsigned index from wrapping below zero; corner 0 joins the last
      // segment to the first.
      outline.AddJoin(kept[i], directions[(i + n - 1) % n], directions[i]);
    }
    return;
  }
  for (std::size_t i = 1; i + 1 < n; ++i) {
    outline.Test();
    outline.AddJoin(kept[i], directions[i - 1], directions[i]);
  }
  outline.AddCap(kept[0], {-directions[0].X, -directions[0].Y}, options.StartCap);
  outline.AddCap(kept[n - 1], directions[n - 2], options.EndCap);
}

}  // namespace marlune::core::drawing
