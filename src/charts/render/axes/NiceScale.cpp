/*
 * Finds a round step for a value range and, where asked, widens the ends to multiples of it. The
 * ends are first padded or drawn to zero, then an explicit unit is applied directly or candidate
 * steps compete by interval count, span and score. Ends that are not padded are returned exactly
 * as given. The rounding helpers also serve the tick code, so ticks and scale ends agree on the
 * same clean multiples.
 */
#include "charts/render/axes/NiceScale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "charts/render/axes/PowersOfTen.h"
#include "core/math/Rounding.h"

namespace marlune::charts::render {

namespace {

// How far the interval count is from the preferred four or five.
int RankOfIntervalCount(double intervals) {
  if (intervals == 4 || intervals == 5) return 0;
  if (intervals == 3 || intervals == 6) return 1;
  if (intervals == 2 || intervals == 7 || intervals == 8) return 2;
  return 3;
}

// The defaults are the worst possible values, so the first usable candidate replaces them.
struct Candidate {
  int rank = std::numeric_limits<std::int32_t>::max();
  double score = std::numeric_limits<std::int32_t>::max();
  double span = std::numeric_limits<double>::max();
  double low = 0;
  double high = 0;
  double step = 0;
  bool found = false;
};

// Interval count decides first, then the tighter span, then the score. The tolerance keeps
// rounding noise in the spans from deciding, and on a full tie the earlier candidate stays.
bool Replaces(const Candidate& next, const Candidate& best) {
  if (next.rank != best.rank) return next.rank < best.rank;
  const double tolerance = std::fabs(best.span) * 1e-9;
  if (next.span < best.span - tolerance) return true;
  return std::fabs(next.span - best.span) <= tolerance && next.score < best.score;
}

}  // namespace

double CleanStepMultiple(double step, double value) {
  // One digit more than the step's leading place, because 2.5 steps need it: 0.25 keeps two
  // decimals. This turns 3 * 0.1 = 0.30000000000000004 into 0.3.
  const int digits = std::clamp(1 - FloorLog10(step), 0, 15);
  // Doubles this large have no fraction left to clean, and the negated test lets NaN through here
  // as well.
  if (!(std::fabs(value) < 1e16)) return value;
  const double scale = PowerOfTen(digits);
  return core::math::RoundHalfAwayFromZero(value * scale) / scale;
}

double FloorToStep(double value, double step) {
  // The slack absorbs division error: 0.3 / 0.1 comes out just under 3 and would otherwise drop to
  // 0.2.
  return CleanStepMultiple(step, std::floor(value / step + 1e-9) * step);
}

double CeilingToStep(double value, double step) {
  return CleanStepMultiple(step, std::ceil(value / step - 1e-9) * step);
}

ValueRange ResolveNiceScale(double minimum, double maximum, bool padMinimum, bool padMaximum,
                            std::optional<double> explicitMajorUnit, bool isFixed) {
  const double span = maximum - minimum;
  // The negated test also catches NaN. Such a range is returned unchanged, with the explicit unit
  // as its step if there is one.
  if (!(span > 0) || std::isinf(span)) {
    return {minimum, maximum, explicitMajorUnit.has_value(), explicitMajorUnit.value_or(0.0), isFixed, true};
  }
  const double pad = 0.05 * span;
  double low = minimum;
  if (padMinimum) {
    // Data that spans more than a sixth of its maximum starts at zero: 40 to 100 does, with 0.6,
    // while 95 to 100, with 0.05, only gets padding down to 94.75.
    if (minimum > 0 && span / maximum > 1.0 / 6.0) {
      low = 0;
    } else if (minimum != 0) {
      low = minimum - pad;
    }
    if (minimum >= 0 && low < 0) low = 0;
  }
  double high = maximum;
  if (padMaximum) {
    // The mirror case for negative data: -100 to -40 ends at zero.
    if (maximum < 0 && span / -minimum > 1.0 / 6.0) {
      high = 0;
    } else if (maximum != 0) {
      high = maximum + pad;
    }
    if (maximum <= 0 && high > 0) high = 0;
  }

  // Only padded ends snap to the unit: 0 to 93 with unit 10 pads to 97.65 and ends at 100.
  if (explicitMajorUnit) {
    const double unit = *explicitMajorUnit;
    return {padMinimum ? FloorToStep(low, unit) : minimum,
            padMaximum ? CeilingToStep(high, unit) : maximum,
            true,
            unit,
            isFixed,
            true};
  }

  // The ends only widen the data span, so the rough step is positive; it is
  // infinite only when the padding overflowed, and then no step fits.
  const double rough = (high - low) / 5;
  if (std::isinf(rough)) return {minimum, maximum, false, 0.0, isFixed, true};
  const int k = std::isnan(rough) ? 0 : FloorLog10(rough);
  static constexpr double kMultipliers[] = {1, 2, 2.5, 5};
  Candidate best;
  // Three decades around the rough step are tried. For 0 to 100 with both ends padded, high is 105
  // and the rough step 21; step 20 needs 6 intervals up to 120, step 25 needs 5 up to 125, so 25
  // wins.
  for (int exponent = k - 1; exponent <= k + 1; ++exponent) {
    for (double multiplier : kMultipliers) {
      const double step = multiplier * PowerOfTen(exponent);
      if (!(step > 0) || std::isinf(step)) continue;
      Candidate next;
      next.low = padMinimum ? CleanStepMultiple(step, std::floor(low / step + 1e-9) * step) : minimum;
      next.high = padMaximum ? CleanStepMultiple(step, std::ceil(high / step - 1e-9) * step) : maximum;
      // Fixed ends need not be multiples of the step, so the count is rounded: 0 to 93 by 20 is
      // 4.65 and ranks as 5.
      const double intervals = core::math::RoundHalfToEven((next.high - next.low) / step);
      if (!(intervals >= 1 && intervals <= 12)) continue;
      next.rank = RankOfIntervalCount(intervals);
      next.score = std::fabs(5 - intervals) + (multiplier == 2.5 ? 2 : 0);
      next.span = next.high - next.low;
      next.step = step;
      next.found = true;
      if (Replaces(next, best)) best = next;
    }
  }
  // The result is marked as having no step, and the major tick code then searches for one itself.
  if (!best.found) return {minimum, maximum, false, 0.0, isFixed, true};
  return {best.low, best.high, true, best.step, isFixed, true};
}

}  // namespace marlune::charts::render
