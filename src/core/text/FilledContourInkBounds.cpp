#include "core/text/FilledContourInkBounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace marlune::core::text {

namespace {

using drawing::OfficeFillRule;

constexpr std::size_t kMaxEdges = 4096;
constexpr std::size_t kMaxClipGroups = 64;
constexpr std::int64_t kMaxPairs = 4'000'000;
constexpr std::size_t kMaxEvents = 65'536;
constexpr std::size_t kCancellationStride = 1024;
constexpr double kEventTolerance = 1e-9;
constexpr std::size_t kKeptEdgeCapacity = 4097;
constexpr std::size_t kKeptEventCapacity = 16'384;

struct InkBoundEdge {
  std::size_t Group = 0;
  double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  double LowY() const noexcept { return std::min(Y0, Y1); }
  double HighY() const noexcept { return std::max(Y0, Y1); }
  double XAt(double y) const noexcept { return X0 + (X1 - X0) * (y - Y0) / (Y1 - Y0); }
};

struct Crossing {
  double X = 0;
  std::size_t Edge = 0;
};

// The buffers of one measurement, kept per thread between measurements
// unless a large one grew them.
struct InkBoundScratch {
  std::vector<InkBoundEdge> Edges;
  std::vector<double> Events;
  std::vector<OfficeFillRule> GroupRules;
  std::vector<Crossing> Crossings;
  std::vector<std::int64_t> Winding;

  void Clear() {
    Edges.clear();
    Events.clear();
    GroupRules.clear();
    Crossings.clear();
  }
};

thread_local std::optional<InkBoundScratch> t_scratch;

class ScratchLease {
 public:
  ScratchLease() {
    if (t_scratch) {
      scratch_ = std::move(*t_scratch);
      t_scratch.reset();
    }
  }
  ~ScratchLease() {
    if (scratch_.Edges.capacity() > kKeptEdgeCapacity || scratch_.Crossings.capacity() > kKeptEdgeCapacity ||
        scratch_.Events.capacity() > kKeptEventCapacity)
      return;
    scratch_.Clear();
    t_scratch = std::move(scratch_);
  }
  ScratchLease(const ScratchLease&) = delete;
  ScratchLease& operator=(const ScratchLease&) = delete;
  InkBoundScratch& operator*() noexcept { return scratch_; }

 private:
  InkBoundScratch scratch_;
};

bool Finite(const OfficePoint& p) noexcept {
  return std::isfinite(p.X) && std::isfinite(p.Y);
}

// False when a coordinate is not finite or the edges grow too many.
bool AddGroup(InkBoundScratch& s, std::span<const std::vector<OfficePoint>> contours, OfficeFillRule rule) {
  const std::size_t group = s.GroupRules.size();
  s.GroupRules.push_back(rule);
  for (const auto& contour : contours) {
    if (contour.size() < 3) continue;
    const OfficePoint* previous = &contour.back();
    for (const OfficePoint& point : contour) {
      if (!Finite(*previous) || !Finite(point)) return false;
      if (previous->Y != point.Y) {
        if (s.Edges.size() >= kMaxEdges) return false;
        s.Edges.push_back({group, previous->X, previous->Y, point.X, point.Y});
        s.Events.push_back(previous->Y);
        s.Events.push_back(point.Y);
      }
      previous = &point;
    }
  }
  return true;
}

bool Inside(std::int64_t winding, OfficeFillRule rule) noexcept {
  return rule == OfficeFillRule::EvenOdd ? (winding & 1) != 0 : winding != 0;
}

// The y values where two edges cross strictly inside their common range.
bool AddCrossingEvents(InkBoundScratch& s, const CancellationToken* cancellation) {
  std::stable_sort(s.Edges.begin(), s.Edges.end(),
                   [](const InkBoundEdge& a, const InkBoundEdge& b) { return a.LowY() < b.LowY(); });
  std::size_t tested = 0;
  for (std::size_t i = 0; i < s.Edges.size(); ++i) {
    const InkBoundEdge& a = s.Edges[i];
    for (std::size_t j = i + 1; j < s.Edges.size() && s.Edges[j].LowY() < a.HighY(); ++j) {
      if (++tested % kCancellationStride == 0 && cancellation) cancellation->ThrowIfCancellationRequested();
      const InkBoundEdge& b = s.Edges[j];
      const double lo = std::max(a.LowY(), b.LowY());
      const double hi = std::min(a.HighY(), b.HighY());
      if (hi <= lo) continue;
      if (std::max(a.X0, a.X1) < std::min(b.X0, b.X1) || std::max(b.X0, b.X1) < std::min(a.X0, a.X1))
        continue;
      const double d0 = a.XAt(lo) - b.XAt(lo);
      const double d1 = a.XAt(hi) - b.XAt(hi);
      if (!std::isfinite(d0) || !std::isfinite(d1)) return false;
      if (!((d0 < 0 && d1 > 0) || (d0 > 0 && d1 < 0))) continue;
      const double t = std::fabs(d0) / (std::fabs(d0) + std::fabs(d1));
      const double y = lo + (hi - lo) * t;
      if (!std::isfinite(y)) return false;
      if (y > lo && y < hi) {
        if (s.Events.size() >= kMaxEvents) return false;
        s.Events.push_back(y);
      }
    }
  }
  return s.Events.size() <= kMaxEvents;
}

class Sweep {
 public:
  Sweep(InkBoundScratch& s, std::size_t admittedClipCount, std::int64_t budget)
      : s_(s), admitted_(admittedClipCount), budget_(budget) {}

  bool Run(FilledInkBounds& result) {
    std::sort(s_.Events.begin(), s_.Events.end());
    s_.Winding.assign(s_.GroupRules.size(), 0);
    for (std::size_t k = 0; k + 1 < s_.Events.size(); ++k) {
      const double y0 = s_.Events[k];
      const double y1 = s_.Events[k + 1];
      if (!(y1 - y0 > kEventTolerance)) continue;
      if (!Band(y0, y1, result)) return false;
    }
    result.Measured = true;
    return true;
  }

 private:
  bool Band(double y0, double y1, FilledInkBounds& result) {
    budget_ -= static_cast<std::int64_t>(s_.Edges.size());
    if (budget_ < 0) return false;
    const double mid = (y0 + y1) / 2;
    if (!(mid > y0 && mid < y1)) return false;
    s_.Crossings.clear();
    for (std::size_t e = 0; e < s_.Edges.size(); ++e) {
      const InkBoundEdge& edge = s_.Edges[e];
      if (edge.LowY() <= mid && mid < edge.HighY()) {
        const double x = edge.XAt(mid);
        if (!std::isfinite(x)) return false;
        s_.Crossings.push_back({x, e});
      }
    }
    std::stable_sort(s_.Crossings.begin(), s_.Crossings.end(),
                     [](const Crossing& a, const Crossing& b) { return a.X < b.X; });
    std::fill(s_.Winding.begin(), s_.Winding.end(), 0);
    const Crossing* previous = nullptr;
    const auto groups = static_cast<std::int64_t>(s_.GroupRules.size());
    for (std::size_t c = 0; c < s_.Crossings.size();) {
      const Crossing& crossing = s_.Crossings[c];
      budget_ -= groups;
      if (budget_ < 0) return false;
      if (previous && previous->X < crossing.X && !Span(*previous, crossing, y0, y1, result)) return false;
      std::size_t next = c;
      while (next < s_.Crossings.size() && s_.Crossings[next].X - crossing.X <= kEventTolerance) {
        const InkBoundEdge& edge = s_.Edges[s_.Crossings[next].Edge];
        const bool nonZero = s_.GroupRules[edge.Group] == OfficeFillRule::NonZero;
        s_.Winding[edge.Group] += nonZero ? (edge.Y0 < edge.Y1 ? 1 : -1) : 1;
        ++next;
      }
      previous = &s_.Crossings[next - 1];
      c = next;
    }
    return true;
  }

  // The span between two crossings of the band, inked or lost to a clip.
  bool Span(const Crossing& left, const Crossing& right, double y0, double y1, FilledInkBounds& result) {
    if (!Inside(s_.Winding[0], s_.GroupRules[0])) return true;
    bool insideAdmitted = true;
    bool insideAll = true;
    for (std::size_t g = 1; g < s_.GroupRules.size(); ++g) {
      if (Inside(s_.Winding[g], s_.GroupRules[g])) continue;
      insideAll = false;
      if (g <= admitted_) insideAdmitted = false;
    }
    if (insideAll) {
      const InkBoundEdge& a = s_.Edges[left.Edge];
      const InkBoundEdge& b = s_.Edges[right.Edge];
      const double xs[] = {a.XAt(y0), a.XAt(y1), b.XAt(y0), b.XAt(y1)};
      for (const double x : xs) {
        if (!std::isfinite(x)) return false;
        result.Left = std::min(result.Left, x);
        result.Right = std::max(result.Right, x);
      }
      result.Top = std::min(result.Top, y0);
      result.Bottom = std::max(result.Bottom, y1);
      result.HasInk = true;
    } else if (insideAdmitted) {
      result.HasAdditionalLoss = true;
    }
    return true;
  }

  InkBoundScratch& s_;
  std::size_t admitted_;
  std::int64_t budget_;
};

}  // namespace

FilledInkBounds MeasureNominalFilledContourBoundsCore(std::span<const std::vector<OfficePoint>> contours,
                                                      OfficeFillRule fillRule,
                                                      std::span<const FilledInkClip> clips,
                                                      std::size_t admittedClipCount,
                                                      const CancellationToken* cancellation) {
  ScratchLease lease;
  InkBoundScratch& s = *lease;
  if (cancellation) cancellation->ThrowIfCancellationRequested();
  if (clips.size() > kMaxClipGroups || !AddGroup(s, contours, fillRule)) return {};
  for (const FilledInkClip& clip : clips)
    if (!AddGroup(s, clip.Contours, clip.FillRule)) return {};
  const auto n = static_cast<std::int64_t>(s.Edges.size());
  const std::int64_t pairs = n * (n - 1) / 2;
  if (pairs > kMaxPairs) return {};
  if (!AddCrossingEvents(s, cancellation)) return {};
  FilledInkBounds result;
  result.Left = result.Top = std::numeric_limits<double>::infinity();
  result.Right = result.Bottom = -std::numeric_limits<double>::infinity();
  if (!Sweep(s, admittedClipCount, kMaxPairs - pairs).Run(result)) return {};
  if (!result.HasInk) {
    result.Left = result.Top = result.Right = result.Bottom = 0;
  }
  return result;
}

}  // namespace marlune::core::text
