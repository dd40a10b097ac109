/*
 * Fills a tab gap with as many copies of a leader unit as the width and the character limit allow.
 * Create estimates the count from the width of one unit, builds the text with Repeat and measures
 * it whole; only when that text does not fit does it search for a smaller count. Cancellation is
 * checked at the start, after each measurement and during long repetitions.
 */
#include "core/text/layout/tabs/OfficeTextTabLeaderLayout.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/text/WhiteSpace.h"

namespace marlune::core::text {

namespace {

void CheckCancellation(const CancellationToken* cancellation) {
  if (cancellation) cancellation->ThrowIfCancellationRequested();
}

std::u16string Repeat(std::u16string_view leader, std::size_t count, const CancellationToken* cancellation) {
  constexpr std::size_t kUnitsPerCheck = 1024;
  std::u16string text;
  text.reserve(count * leader.size());
  CheckCancellation(cancellation);
  for (std::size_t i = 0; i < count; ++i) {
    text.append(leader);
    if ((i + 1) % kUnitsPerCheck == 0) CheckCancellation(cancellation);
  }
  return text;
}

// NaN fails both comparisons and so counts as not fitting.
bool FitsGap(double measured, double width) noexcept {
  return measured >= 0 && measured <= width;
}

// The whole-unit count of a gap, saturating at the largest 32-bit count.
std::size_t SaturatingCount(double fit) noexcept {
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  // The negated test also sends NaN to 0, as converting NaN to an integer is undefined.
  if (!(fit > 0)) return 0;
  return fit >= kMax ? static_cast<std::size_t>(kMax) : static_cast<std::size_t>(fit);
}

// Truncated without text reports a dropped leader, where an empty {} says that none was due.
OfficeTextTabLeaderFill Unmeasurable() {
  return {0, std::nullopt, true};
}

}  // namespace

OfficeTextTabLeaderFill OfficeTextTabLeaderLayout::Create(std::u16string_view leader, double width,
                                                          std::size_t maximumCharacters,
                                                          const Measure& measure,
                                                          const CancellationToken* cancellation,
                                                          std::size_t minimumRepeats) {
  CheckCancellation(cancellation);
  if (IsBlank(leader) || width <= 0) return {};
  if (!std::isfinite(width)) return Unmeasurable();
  const double unit = measure(leader);
  CheckCancellation(cancellation);
  if (!(unit > 0) || !std::isfinite(unit)) return Unmeasurable();
  // A gap of exactly the minimum gets no leader: with a unit of 5 and a minimum of 2, width 10
  // stops here and 10.1 goes on.
  if (width <= static_cast<double>(minimumRepeats) * unit) return {};

  // Width 52 with a unit of 5 gives a fit of 10; if 8 characters are allowed for a one-character
  // leader, 8 copies are used and the result is truncated.
  const double fit = std::floor(width / unit);
  const std::size_t cap = maximumCharacters / leader.size();
  const bool truncated = fit > static_cast<double>(cap);
  const std::size_t count = fit >= static_cast<double>(cap) ? cap : SaturatingCount(fit);
  if (count == 0) return {0, std::nullopt, truncated};

  std::u16string text = Repeat(leader, count, cancellation);
  double measured = measure(text);
  CheckCancellation(cancellation);
  if (!FitsGap(measured, width) || !std::isfinite(measured)) {
    // The repetition measures wider than its units (kerning, rounding): the
    // largest count that still fits.
    std::size_t low = 0;
    // The full count has just failed, so the search runs from 0 to one below it.
    std::size_t high = count - 1;
    while (low < high) {
      // Rounds up so that low = middle makes progress; with low 3 and high 4, rounding down would
      // probe 3 forever.
      const std::size_t middle = low + (high - low + 1) / 2;
      const double probe = measure(Repeat(leader, middle, cancellation));
      CheckCancellation(cancellation);
      if (FitsGap(probe, width))
        low = middle;
      else
        high = middle - 1;
    }
    text = Repeat(leader, low, cancellation);
    measured = text.empty() ? 0 : measure(text);
    CheckCancellation(cancellation);
  }
  if (!FitsGap(measured, width) || !std::isfinite(measured)) return Unmeasurable();
  return {measured, std::move(text), truncated};
}

}  // namespace marlune::core::text
