/*
 * Turns column limits and weights into widths that add up to a given total as far as the limits
 * allow. Fixed columns are fitted or expanded first, and the total returned tells the caller what
 * is left for the flexible ones. Both steps work in passes: columns that hit a bound are settled
 * at it, and the rest share what remains.
 */
#include "pdf/layout/tables/columns/TableColumnDistribution.h"

#include <algorithm>

#include "core/Errors.h"

namespace marlune::pdf {

namespace {

constexpr double kFitTolerance = 0.001;
constexpr double kShareTolerance = 1e-7;

double FixedSum(const TableColumnWork& work) {
  double sum = 0;
  for (int i = 0; i < work.Count(); ++i) {
    if (work.Fixed[i]) sum += work.Widths[i];
  }
  return sum;
}

// Scales the fixed columns from their starting widths towards the target,
// pinning in each pass the columns the bound catches (pin(i, scaled) gives the
// pinned width or none), until a pass pins nothing.
template <typename Pin>
void ScaleFixedColumns(TableColumnWork& work, double target, Pin pin) {
  // The pins overwrite Widths, so scaling has to start from a copy; otherwise a later pass would
  // scale widths that were already changed.
  const std::vector<double> start = work.Widths;
  std::vector<bool> pinned(start.size(), false);
  double total = 0;
  for (int i = 0; i < work.Count(); ++i) {
    if (work.Fixed[i]) total += start[i];
  }
  while (total > kFitTolerance) {
    // The factor holds for the whole pass, although total and target drop with each pin. Starts of
    // 100, 200 and 300 for a target of 300 give 0.5; a minimum of 80 pins the first column, and
    // the next pass scales by 220 / 500 to 88 and 132.
    const double scale = target / total;
    bool pinnedAny = false;
    for (int i = 0; i < work.Count(); ++i) {
      if (!work.Fixed[i] || pinned[i]) continue;
      const std::optional<double> bound = pin(i, scale * start[i]);
      if (!bound) continue;
      work.Widths[i] = *bound;
      pinned[i] = true;
      total -= start[i];
      target -= *bound;
      pinnedAny = true;
    }
    if (!pinnedAny) break;
  }
  // With no unpinned width left there is nothing to scale, and the division below would be by
  // about zero.
  if (total <= kFitTolerance) return;
  for (int i = 0; i < work.Count(); ++i) {
    if (work.Fixed[i] && !pinned[i]) work.Widths[i] = target / total * start[i];
  }
}

}  // namespace

// Min and Max start without a value, which means no limit. The count must not be negative.
TableColumnWork::TableColumnWork(int columnCount)
    : Widths(columnCount, 0),
      Weights(columnCount, 0),
      Fixed(columnCount, false),
      Min(columnCount),
      Max(columnCount) {}

double FitFixedTableColumnsToAvailableWidth(TableColumnWork& work, double fixedTotal, double available,
                                            bool shrinkAboveMinimums) {
  if (fixedTotal <= available + kFitTolerance) return fixedTotal;
  double minSum = 0;
  bool allFixed = true;
  for (int i = 0; i < work.Count(); ++i) {
    allFixed = allFixed && work.Fixed[i];
    if (work.Fixed[i] && work.Min[i]) minSum += *work.Min[i];
  }
  if (available + kFitTolerance < minSum) {
    throw core::ArgumentError(
        "Table fixed column widths cannot fit inside the available table width after applying minimum "
        "widths.");
  }
  if (shrinkAboveMinimums && allFixed && fixedTotal > minSum) {
    // Only the excess over the minimum shrinks. Widths of 100 and 200 with minimums of 40 and 60
    // in 200 points give a factor of 0.5 and widths of 70 and 130.
    const double factor = (available - minSum) / (fixedTotal - minSum);
    for (int i = 0; i < work.Count(); ++i) {
      const double minimum = work.Min[i].value_or(0);
      work.Widths[i] = minimum + factor * (work.Widths[i] - minimum);
    }
    return available;
  }
  ScaleFixedColumns(work, available, [&](int i, double scaled) -> std::optional<double> {
    if (work.Min[i] && scaled < *work.Min[i] - kFitTolerance) return work.Min[i];
    return std::nullopt;
  });
  return FixedSum(work);
}

double ExpandFixedTableColumnsToAvailableWidth(TableColumnWork& work, double fixedTotal, double available) {
  if (fixedTotal <= 0 || fixedTotal >= available - kFitTolerance) return fixedTotal;
  ScaleFixedColumns(work, available, [&](int i, double scaled) -> std::optional<double> {
    if (work.Max[i] && scaled > *work.Max[i] + kFitTolerance) return work.Max[i];
    return std::nullopt;
  });
  // Summed again because the total can stay below the available width when the maximums stop all
  // fixed columns.
  return FixedSum(work);
}

void DistributeFlexibleColumns(std::vector<double>& widths, const std::vector<double>& weights,
                               const std::vector<bool>& fixed, const std::vector<std::optional<double>>& min,
                               const std::vector<std::optional<double>>& max, double remaining) {
  const std::size_t n = widths.size();
  std::vector<bool> active(n);
  double minSum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    active[i] = !fixed[i];
    if (active[i] && min[i]) minSum += *min[i];
  }
  if (minSum > remaining + kFitTolerance) {
    // The minimums cannot all be met, so they shrink by one factor: 60 and 120 in 90 points become
    // 30 and 60. A flexible column without a minimum gets 0 here.
    const double scale = remaining > 0 ? remaining / minSum : 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (active[i]) widths[i] = scale * min[i].value_or(0);
    }
    return;
  }
  std::vector<double> shares(n, 0);
  for (int pass = 1;; ++pass) {
    int count = 0;
    double total = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (!active[i]) continue;
      ++count;
      total += weights[i];
    }
    if (count == 0) return;  // width no column can take stays unassigned
    if (pass > kMaxColumnDistributionPasses) {
      throw core::InvalidOperationError("Table column width allocation exceeded the constraint-pass budget.");
    }
    // The shares of a pass refer to the width at its start, while remaining falls as columns
    // freeze further down.
    const double available = remaining;
    double clampedSum = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (!active[i]) continue;
      shares[i] = total > 0 ? weights[i] / total * available : available / count;
      double clamped = min[i] ? std::max(shares[i], *min[i]) : shares[i];
      // The maximum is applied last, so it wins over a larger minimum.
      if (max[i]) clamped = std::min(clamped, *max[i]);
      clampedSum += clamped;
    }
    // A pass freezes one kind of bound, chosen by whether the clamped shares overshoot or
    // undershoot. For 300 points, equal weights, a first minimum of 150 and a second maximum of
    // 60, the clamped sum is 310, so the first column freezes at 150. The next shares are 75, the
    // sum is 135, the second freezes at 60 and the third gets 90.
    enum class Freeze { None, Minimum, Maximum } mode = Freeze::None;
    for (std::size_t i = 0; i < n; ++i) {
      if (!active[i]) continue;
      if (mode != Freeze::Maximum && clampedSum >= available - kShareTolerance && min[i] &&
          *min[i] > shares[i]) {
        widths[i] = *min[i];
        mode = Freeze::Minimum;
      } else if (mode != Freeze::Minimum && clampedSum <= available + kShareTolerance && max[i] &&
                 *max[i] < shares[i]) {
        widths[i] = *max[i];
        mode = Freeze::Maximum;
      } else {
        continue;
      }
      active[i] = false;
      remaining -= widths[i];
    }
    if (mode != Freeze::None) continue;
    for (std::size_t i = 0; i < n; ++i) {
      // No column froze in this pass, so total and count still describe the active columns.
      if (active[i]) widths[i] = total > 0 ? weights[i] / total * remaining : remaining / count;
    }
    return;
  }
}

double ResolveAutoFitFlexibleWeight(double preferred, double minimum,
                                    const AutoFitColumnProfile& profile) noexcept {
  // The floor keeps the weight positive when the preferred width does not exceed the minimum.
  const double extra = std::max(0.001, preferred - minimum);
  // The first matching profile flag decides. For a preferred width of 200 and a minimum of 150 the
  // weight is 37.5 here, 600 for StructuredPath, 130 for QualifiedIdentifier, 90 for
  // DottedQualified and 70 for plain text.
  if (profile.LargeTableCode) return std::max(0.001, 0.25 * minimum);
  if (profile.StructuredPath) return std::max(extra, 3 * preferred);
  if (profile.QualifiedIdentifier) return std::max(extra, 0.65 * preferred);
  if (profile.DottedQualified) return std::max(extra, 0.45 * preferred);
  return std::max(extra, 0.35 * preferred);
}

}  // namespace marlune::pdf
