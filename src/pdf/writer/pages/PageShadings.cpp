/*
 * Collects the gradient shadings of a content stream and hands out one name per distinct gradient.
 * EnsureAxial and EnsureRadial fill a candidate, and Ensure either finds its equal through the
 * hash index or appends it. Both index_ and byName_ hold positions in entries_, so entries must
 * not be removed or reordered. The name and the compared fields must also stay as registered,
 * while the bounds are free to grow.
 */
#include "pdf/writer/pages/PageShadings.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace marlune::pdf::PdfWriter {

namespace {

using core::drawing::OfficeGradientStop;

std::size_t Mix(std::size_t hash, std::uint64_t value) noexcept {
  return hash ^ (static_cast<std::size_t>(value * 0x9E3779B97F4A7C15ull) + (hash << 6) + (hash >> 2));
}

// Turns -0 into 0, because the two compare equal and so must hash alike.
std::uint64_t Bits(double value) noexcept {
  return std::bit_cast<std::uint64_t>(value == 0 ? 0.0 : value);
}

// Red 1, green 2, blue 3 and alpha 4 give 0x01020304.
std::uint64_t ColorBits(const core::OfficeColor& color) {
  return (std::uint64_t{color.R()} << 24) | (std::uint64_t{color.G()} << 16) |
         (std::uint64_t{color.B()} << 8) | color.A();
}

std::size_t HashOf(const PageShading& s) {
  // Each flag has its own bit: opacity data with a straight gradient gives 1 + 4 = 5.
  std::size_t hash = Mix(0, (s.OpacityData ? 1u : 0u) | (s.Radial ? 2u : 0u) | (s.Straight ? 4u : 0u));
  hash = Mix(hash, static_cast<std::uint64_t>(s.Interpolation));
  hash = Mix(hash, static_cast<std::uint64_t>(s.SpreadMode));
  for (const double value : {s.X0, s.Y0, s.R0, s.X1, s.Y1, s.R1}) hash = Mix(hash, Bits(value));
  for (const OfficeGradientStop& stop : s.Stops)
    hash = Mix(Mix(hash, Bits(stop.Offset())), ColorBits(stop.Color()));
  // Adding 1 keeps the mixed value above zero even for a colour whose channels are all 0.
  if (s.OutsideColor) hash = Mix(hash, ColorBits(*s.OutsideColor) + 1);
  return hash;
}

bool SameCoordinate(double a, double b) noexcept {
  return a == b || (std::isnan(a) && std::isnan(b));
}

bool SameShading(const PageShading& a, const PageShading& b) {
  if (a.OpacityData != b.OpacityData || a.Radial != b.Radial || a.Straight != b.Straight ||
      a.Interpolation != b.Interpolation || a.SpreadMode != b.SpreadMode)
    return false;
  // The axial comparison can leave out the outside colour, since EnsureAxial does not set one.
  // Name and bounds are ignored too: they belong to the entry, not to the gradient.
  return a.Radial ? b.MatchesRadial(a.Stops, a.OutsideColor, a.X0, a.Y0, a.R0, a.X1, a.Y1, a.R1)
                  : b.MatchesCoordinatesAndStops(a.Stops, a.X0, a.Y0, a.R0, a.X1, a.Y1, a.R1);
}

}  // namespace

void PageShading::IncludeBounds(double minX, double minY, double maxX, double maxY) noexcept {
  // The first box is copied, because merging it with the initial zeros would stretch the bounds to
  // the origin. A box from (100, 100) to (200, 200) followed by one from (150, 50) to (300, 120)
  // gives (100, 50) to (300, 200).
  if (!HasBounds) {
    MinX = minX;
    MinY = minY;
    MaxX = maxX;
    MaxY = maxY;
    HasBounds = true;
    return;
  }
  MinX = std::min(MinX, minX);
  MinY = std::min(MinY, minY);
  MaxX = std::max(MaxX, maxX);
  MaxY = std::max(MaxY, maxY);
}

bool PageShading::MatchesCoordinatesAndStops(const std::vector<OfficeGradientStop>& stops, double x0,
                                             double y0, double r0, double x1, double y1, double r1) const {
  return SameCoordinate(X0, x0) && SameCoordinate(Y0, y0) && SameCoordinate(R0, r0) &&
         SameCoordinate(X1, x1) && SameCoordinate(Y1, y1) && SameCoordinate(R1, r1) && Stops == stops;
}

bool PageShading::MatchesRadial(const std::vector<OfficeGradientStop>& stops,
                                const std::optional<core::OfficeColor>& outsideColor, double x0, double y0,
                                double r0, double x1, double y1, double r1) const {
  return Radial && OutsideColor == outsideColor && MatchesCoordinatesAndStops(stops, x0, y0, r0, x1, y1, r1);
}

std::string PageShadings::EnsureAxial(const core::drawing::OfficeLinearGradient& gradient, bool opacityData,
                                      double x0, double y0, double x1, double y1) {
  // Radii, spread mode and outside colour keep their defaults, so they cannot set two axial
  // candidates apart.
  PageShading candidate;
  candidate.OpacityData = opacityData;
  candidate.Straight = gradient.FromSvg();
  candidate.Interpolation = gradient.Interpolation();
  candidate.Stops = gradient.Stops();
  candidate.X0 = x0;
  candidate.Y0 = y0;
  candidate.X1 = x1;
  candidate.Y1 = y1;
  return Ensure(std::move(candidate));
}

std::string PageShadings::EnsureRadial(const core::drawing::OfficeRadialGradient& gradient,
                                       bool opacityData) {
  PageShading candidate;
  candidate.OpacityData = opacityData;
  candidate.Radial = true;
  candidate.Straight = gradient.FromSvg();
  candidate.Interpolation = gradient.Interpolation();
  candidate.SpreadMode = gradient.SpreadMode();
  candidate.Stops = gradient.Stops();
  candidate.OutsideColor = gradient.OutsideColor();
  // Only the start centre's offset from the end centre is kept, with y reversed; X1 and Y1 stay 0.
  // A start of (30, 40) and an end of (50, 60) give X0 = -20 and Y0 = 20. Equal gradients at
  // different places can thus share one shading.
  if (gradient.EndRadiusX() == gradient.EndRadiusY()) {
    candidate.X0 = gradient.StartX() - gradient.EndX();
    candidate.Y0 = gradient.EndY() - gradient.StartY();
    candidate.R0 = gradient.StartRadius();
    candidate.R1 = gradient.EndRadius();
  } else {
    // An elliptical end is scaled to a circle of radius 1. With the same centres and end radii of
    // 100 and 50, X0 is -0.2 and Y0 is 0.4.
    candidate.X0 = (gradient.StartX() - gradient.EndX()) / gradient.EndRadiusX();
    candidate.Y0 = (gradient.EndY() - gradient.StartY()) / gradient.EndRadiusY();
    candidate.R0 = gradient.StartRadiusX() / gradient.EndRadiusX();
    candidate.R1 = 1;
  }
  return Ensure(std::move(candidate));
}

std::string PageShadings::Ensure(PageShading candidate) {
  const std::size_t hash = HashOf(candidate);
  const auto [first, last] = index_.equal_range(hash);
  // Different shadings may share a hash, so each candidate in the bucket is compared in full.
  for (auto it = first; it != last; ++it) {
    if (SameShading(entries_[it->second], candidate)) return entries_[it->second].Name;
  }
  candidate.Name = "SH" + std::to_string(entries_.size() + 1);
  // Both indexes take the size before the append, which is the new entry's position, and byName_
  // copies the name before the candidate is moved.
  index_.emplace(hash, entries_.size());
  byName_.emplace(candidate.Name, entries_.size());
  entries_.push_back(std::move(candidate));
  return entries_.back().Name;
}

// Gives null for an unknown name. The pointer leads into a vector, so it must not be kept across a
// call that may add a shading.
PageShading* PageShadings::Find(const std::string& name) noexcept {
  const auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : &entries_[found->second];
}

}  // namespace marlune::pdf::PdfWriter
