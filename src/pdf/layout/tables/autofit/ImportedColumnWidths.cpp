/*
 * Works out imported tables' column widths from fractions, preferred widths and minimums. The
 * percentage and the preferred strategy read the limits in the shared TableColumnWork and write
 * its Widths. Both hand columns without a fraction, or all columns, to
 * DistributeImportedPreferredColumnSubset, which turns to compression when the minimums alone
 * exceed the width. The frame calculation stands apart: it touches no TableColumnWork and only
 * returns a total width for the table. Style entries are checked as they are read, so a bad value
 * throws from whichever calculation reaches it first.
 */
#include "pdf/layout/tables/autofit/ImportedColumnWidths.h"

#include <algorithm>
#include <cmath>

#include "core/Errors.h"
#include "pdf/layout/tables/TableLengths.h"
#include "pdf/layout/tables/autofit/ImportedColumnDistribution.h"

namespace marlune::pdf {

namespace {

// Slack in points for comparing sums of widths, so that rounding noise in the additions does not
// decide whether a group fits.
constexpr double kFitTolerance = 0.001;
// The largest frame that can still be multiplied by 20.
constexpr double kLargestRoundedFrame = 8.988465674311579e306;

const char* const kMinimumMessage = "Table minimum column widths must be positive finite values.";
const char* const kPreferredMessage = "Table preferred column widths must be positive finite values.";
const char* const kPercentageMessage = "Imported percentage column widths must be positive finite values.";

// The value is a fraction of the whole, 0.25 for a quarter, although the name and message speak of
// percentages.
std::optional<double> Percentage(const PdfTableStyle& style, int column) {
  return GetOptionalColumnWidth(style.ColumnWidthFractions, column, kPercentageMessage);
}

// The small subtraction keeps a value that already lies on a twentieth from being lifted a step by
// floating-point noise. 10.01 gives 200.2, then 201, then 10.05.
double RoundUpToTwentieths(double points) {
  return std::ceil(points * 20 - 1e-9) / 20;
}

}  // namespace

std::optional<double> GetOptionalColumnWidth(const std::vector<std::optional<double>>& widths, int column,
                                             const std::string& message) {
  // A column out of range counts as unset, so callers may pass lists shorter than the table.
  if (column < 0 || column >= static_cast<int>(widths.size()) || !widths[column]) return std::nullopt;
  const double value = *widths[column];
  if (!std::isfinite(value) || value <= 0) throw core::ArgumentError(message);
  return value;
}

std::optional<double> TryResolveImportedPercentageFrameWidth(const PdfTableStyle& style,
                                                             const AutoFitTableMeasurements* measured,
                                                             double available, double spacing,
                                                             int columnCount) {
  // A preferred table width rules this out, and the fraction list must have one entry per column,
  // though single entries may be unset.
  if (!style.SizeToContent || style.PreferredWidth() ||
      static_cast<int>(style.ColumnWidthFractions.size()) != columnCount) {
    return std::nullopt;
  }
  const std::vector<std::optional<double>> configured = ToOptionalPoints(style.ColumnMinWidths());
  double frame = 0;
  double minSum = 0;
  double prefSum = 0;
  double percentageSum = 0;
  double restSum = 0;
  bool anyWithout = false;
  for (int i = 0; i < columnCount; ++i) {
    const double measuredMin =
        measured && i < static_cast<int>(measured->MinimumWidths.size()) ? measured->MinimumWidths[i] : 0;
    // The configured minimum can only raise the measured one, never lower it.
    const double m =
        std::max(GetOptionalColumnWidth(configured, i, kMinimumMessage).value_or(0), measuredMin);
    double p = 0;
    // Once measurements exist they alone supply the preference: a column beyond their list gets 0,
    // not the style's value.
    if (measured) {
      p = i < static_cast<int>(measured->PreferredWidths.size()) ? measured->PreferredWidths[i] : 0;
    } else {
      p = GetOptionalColumnWidth(style.AutoFitColumnPreferences, i, kPreferredMessage).value_or(0);
    }
    const double content = std::max(m, p);
    minSum += m;
    prefSum += p;
    if (const std::optional<double> v = Percentage(style, i)) {
      // The frame at which this column's fraction just holds its content: 50 pt at 0.25 asks for
      // 200 pt.
      frame = std::max(frame, content / *v);
      percentageSum += *v;
    } else {
      anyWithout = true;
      restSum += content;
    }
  }
  const double gaps = std::max(0, columnCount - 1) * spacing;
  if (anyWithout) {
    // Columns without a fraction get what the fractions leave: 80 pt of content beside fractions
    // of 0.6 needs 80 / 0.4 = 200 pt. With fractions of 1 or more nothing is left to divide by, so
    // the available width replaces the result so far.
    frame = percentageSum < 1 ? std::max(frame, restSum / (1 - percentageSum)) : available - gaps;
  }
  if (!style.AutoFitLayout) frame = std::max(frame, prefSum);
  // The spacing is added last because fractions and minimums apply to the columns alone.
  frame = std::max(minSum, frame) + gaps;
  // Above the limit the multiplication by 20 would overflow to infinity, so such a frame stays
  // unrounded.
  if (!style.AutoFitLayout && frame < kLargestRoundedFrame) frame = RoundUpToTwentieths(frame);
  // Written as a negation so that NaN is turned away as well.
  if (!(frame > kFitTolerance)) return std::nullopt;
  return frame;
}

// Each column keeps a floor and gives up the same share of what its minimum has above it. Minimums
// 60 and 40 with paddings of 10 in a width of 70 give the factor (70 − 20) / (100 − 20) = 0.625,
// hence widths 41.25 and 28.75.
bool TryCompressImportedColumnMinimums(const PdfTableStyle& style, TableColumnWork& work,
                                       const std::vector<bool>* mask, double width,
                                       const std::vector<double>* paddings) {
  const int n = work.Count();
  const auto masked = [&](int i) { return mask == nullptr || (*mask)[i]; };
  double minSum = 0;
  for (int i = 0; i < n; ++i) {
    if (masked(i)) minSum += work.Min[i].value_or(0);
  }
  if (minSum <= width + kFitTolerance || !style.CompressColumnMinimums || paddings == nullptr) return false;
  std::vector<double> floors(n, 0);
  double floorSum = 0;
  for (int i = 0; i < n; ++i) {
    if (!masked(i)) continue;
    // Capped at the minimum, so a large padding can't make a column grow here.
    floors[i] =
        std::min(work.Min[i].value_or(0), i < static_cast<int>(paddings->size()) ? (*paddings)[i] : 0);
    floorSum += floors[i];
  }
  // If the floors alone fill the width there is nothing to share out, and the caller's widths stay
  // untouched.
  if (floorSum >= width - kFitTolerance) return false;
  // Columns with a preferred width of their own may keep up to it, when
  // every masked column has one and the result still fits.
  std::vector<double> preferredFloors(n, 0);
  double preferredFloorSum = 0;
  bool usePreferred = true;
  for (int i = 0; i < n && usePreferred; ++i) {
    if (!masked(i)) continue;
    const std::optional<double> preferred =
        GetOptionalColumnWidth(style.AutoFitColumnPreferences, i, kPreferredMessage);
    const double minimum = work.Min[i].value_or(0);
    // One column without a preference, or with one no higher than its floor while its minimum lies
    // above that floor, rules out the preferred floors for the whole group.
    usePreferred = preferred && (minimum <= floors[i] + kFitTolerance || *preferred > floors[i]);
    preferredFloors[i] = std::max(floors[i], std::min(minimum, preferred.value_or(floors[i])));
    preferredFloorSum += preferredFloors[i];
  }
  if (usePreferred && preferredFloorSum <= width + kFitTolerance) {
    floors = std::move(preferredFloors);
    floorSum = preferredFloorSum;
  }
  // The checks above keep the divisor positive, since the minimums exceed the width by more than
  // the tolerance. The preferred floors may exceed the width by up to the tolerance, hence the
  // clamp at 0.
  const double factor = std::max(0.0, (width - floorSum) / (minSum - floorSum));
  for (int i = 0; i < n; ++i) {
    if (masked(i)) work.Widths[i] = floors[i] + (work.Min[i].value_or(0) - floors[i]) * factor;
  }
  return true;
}

bool DistributeImportedPreferredColumnSubset(const PdfTableStyle& style, TableColumnWork& work,
                                             const std::vector<bool>& mask,
                                             const std::vector<double>& preferred,
                                             const std::vector<double>* paddings, double width,
                                             bool giveWay) {
  const int n = work.Count();
  std::vector<bool> marked(n, false);
  std::vector<bool> others(n, false);
  double prefSum = 0;
  double markedPref = 0;
  double markedMin = 0;
  double otherMin = 0;
  int markedCount = 0;
  int maskedCount = 0;
  for (int i = 0; i < n; ++i) {
    if (!mask[i]) continue;
    ++maskedCount;
    prefSum += preferred[i];
    // The style's own entry only decides which group a column joins; the amounts come from the
    // preferred argument.
    marked[i] = GetOptionalColumnWidth(style.AutoFitColumnPreferences, i, kPreferredMessage).has_value();
    others[i] = !marked[i];
    if (marked[i]) {
      ++markedCount;
      markedPref += preferred[i];
      markedMin += work.Min[i].value_or(0);
    } else {
      otherMin += work.Min[i].value_or(0);
    }
  }
  if (markedMin + otherMin > width + kFitTolerance) {
    return TryCompressImportedColumnMinimums(style, work, &mask, width, paddings);
  }
  // With just one kind of column there is no order of precedence, so the group shares the width in
  // a single pass.
  if (markedCount == 0 || markedCount == maskedCount) {
    if (giveWay && prefSum <= width + kFitTolerance) return false;
    DistributeImportedPreferenceGroup(work.Widths, mask, work.Min, work.Max, preferred, width);
    return true;
  }
  // Marked columns get their preferences as far as the others' minimums allow. With a width of
  // 200, preferences of 180, marked minimums of 60 and other minimums of 50, the budget is 150.
  const double marksBudget = std::max(markedMin, std::min(markedPref, width - otherMin));
  const double s =
      DistributeImportedPreferenceGroup(work.Widths, marked, work.Min, work.Max, preferred, marksBudget);
  const double t = DistributeImportedPreferenceGroup(work.Widths, others, work.Min, work.Max, preferred,
                                                     std::max(otherMin, width - s));
  // When the others end narrower than their budget, the marked columns are distributed again over
  // the remainder: with s = 100, t = 60 and a width of 200 they now share 140.
  if (s + t < width - kFitTolerance) {
    DistributeImportedPreferenceGroup(work.Widths, marked, work.Min, work.Max, preferred, width - t);
  }
  return true;
}

bool TryDistributeImportedPercentageColumns(const PdfTableStyle& style, TableColumnWork& work,
                                            ImportedColumnInputs inputs, double usable) {
  const int n = work.Count();
  if (static_cast<int>(style.ColumnWidthFractions.size()) != n) return false;
  for (int i = 0; i < n; ++i) {
    // A single fixed or capped column makes the whole strategy step aside, so the steps below need
    // not respect such limits.
    if (work.Fixed[i] || work.Max[i]) return false;
  }
  if (TryCompressImportedColumnMinimums(style, work, nullptr, usable, inputs.Paddings)) return true;
  std::vector<std::optional<double>> percentages(n);
  double percentageSum = 0;
  bool all = true;
  for (int i = 0; i < n; ++i) {
    percentages[i] = Percentage(style, i);
    all = all && percentages[i].has_value();
    percentageSum += percentages[i].value_or(0);
  }
  if (all) {
    // Fractions that fit within the whole are left to the caller's next strategy.
    if (percentageSum <= 1) return false;
    std::vector<double> values(n);
    for (int i = 0; i < n; ++i) values[i] = *percentages[i];
    DistributeOvercommittedPercentages(work.Widths, values, usable, work.Min);
    return true;
  }
  // When the fractions use up the whole, the minimums of the columns without one are taken out
  // first. With 300 pt, fractions 0.6 and 0.5 and an unset column of minimum 40, the base is 260:
  // the first takes 156, the second is cut from 130 to 104, and 40 remain.
  double base = usable;
  double rest = 0;
  for (int i = 0; i < n; ++i) {
    rest += work.Min[i].value_or(0);
    if (percentageSum >= 1 && !percentages[i]) base -= work.Min[i].value_or(0);
  }
  double left = usable;
  std::vector<bool> unset(n, false);
  // The value 1 stays for a column with no measured width, preference or minimum, so that it still
  // carries some weight.
  std::vector<double> preferred(n, 1);
  for (int i = 0; i < n; ++i) {
    const double minimum = work.Min[i].value_or(0);
    if (!percentages[i]) {
      unset[i] = true;
      if (inputs.Preferred && i < static_cast<int>(inputs.Preferred->size())) {
        preferred[i] = (*inputs.Preferred)[i];
      } else if (const auto own =
                     GetOptionalColumnWidth(style.AutoFitColumnPreferences, i, kPreferredMessage)) {
        preferred[i] = *own;
      } else if (work.Min[i]) {
        preferred[i] = minimum;
      }
      continue;
    }
    // From here rest holds the minimums of the later fraction columns and of every unset column,
    // including those already passed.
    rest -= minimum;
    // Both bounds are at least the minimum, so the column never falls below it, even when too
    // little is left for the others.
    const double width = std::min(std::max(*percentages[i] * base, minimum), std::max(left - rest, minimum));
    work.Widths[i] = width;
    left = std::max(0.0, left - width);
  }
  // At least one column is unset here, as the case where all have fractions returned above.
  DistributeImportedPreferredColumnSubset(style, work, unset, preferred, inputs.Paddings, left, false);
  return true;
}

bool TryDistributeImportedPreferredColumns(const PdfTableStyle& style, TableColumnWork& work,
                                           ImportedColumnInputs inputs, double remaining) {
  if (style.AutoFitColumnPreferences.empty() || inputs.Preferred == nullptr ||
      !style.ColumnWidthWeights().empty()) {
    return false;
  }
  for (int i = 0; i < work.Count(); ++i) {
    if (work.Fixed[i]) return false;
  }
  std::vector<double> preferred(*inputs.Preferred);
  // Columns beyond the measured list prefer 0 and so rely on their minimum.
  preferred.resize(work.Count(), 0);
  return DistributeImportedPreferredColumnSubset(style, work, std::vector<bool>(work.Count(), true),
                                                 preferred, inputs.Paddings, remaining, true);
}

}  // namespace marlune::pdf
