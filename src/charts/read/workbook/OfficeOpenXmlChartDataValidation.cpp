/*
 * Decides whether chart data fits the worksheet embedded beside a chart and whether its series may
 * be drawn together. ValidateSharedChartData is the full check: enum values first, then sizes and
 * text lengths, then the shape of each series, and last the combination of kinds and axis groups.
 * The later steps work on the list from DescribeSharedSeries, where a series without its own kind
 * has taken the default. The dimension checks take plain counts, so they can also run without a
 * data object. Nothing is stored or changed; a check that passes simply returns.
 */
#include "charts/read/workbook/OfficeOpenXmlChartDataValidation.h"

#include <algorithm>
#include <cmath>

#include "charts/read/ChartXmlNodes.h"
#include "charts/render/labels/ChartNumberParsing.h"
#include "core/Errors.h"

namespace marlune::charts::read::OfficeOpenXmlChartDataValidation {

namespace {

// One less than the 1,048,576 rows of a sheet, so one row stays free beside the categories.
constexpr std::int64_t kMaxCategories = 1'048'575;
// One less than the 16,384 columns of a sheet, so one column stays free beside the series.
constexpr std::int64_t kMaxSeries = 16'383;
// Two columns for each series: 16,384 / 2 = 8,192.
constexpr std::int64_t kMaxScatterSeries = 8'192;
// Three columns for each series: 16,384 / 3 = 5,461, with one column left over.
constexpr std::int64_t kMaxBubbleSeries = 5'461;
// Compared with the size of UTF-16 strings, so a character outside the basic plane counts as two.
constexpr std::size_t kMaxCellCharacters = 32'767;
constexpr std::int64_t kMaxTotalPoints = 100'000;

[[noreturn]] void Fail(const char* message) {
  throw core::ArgumentError(message, "data");
}

// Accepts the numeric range from 0 to Sunburst, so a value cast from an arbitrary integer is
// caught. A kind added after Sunburst is rejected until this bound moves.
bool IsKnownKind(OfficeChartType kind) {
  const auto value = static_cast<std::int32_t>(kind);
  return value >= 0 && value <= static_cast<std::int32_t>(OfficeChartType::Sunburst);
}

bool IsKnownGroup(OfficeChartAxisGroup group) {
  return group == OfficeChartAxisGroup::Primary || group == OfficeChartAxisGroup::Secondary;
}

// True for an empty list; emptiness is checked separately, in ValidateSharedChartData.
bool AllFinite(const std::vector<double>& values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

// Keeps the order of data.Series(), and Index leads back to the series there, so axis group and
// explosions can still be looked up from an entry.
std::vector<SharedSeries> DescribeSharedSeries(const OfficeChartData& data, OfficeChartType defaultKind) {
  std::vector<SharedSeries> described;
  for (std::size_t i = 0; i < data.Series().size(); ++i)
    described.push_back({i, data.Series()[i].Kind().value_or(defaultKind)});
  return described;
}

// All limits are inclusive. The point total is a separate bound: 11 series of 10,000 values fit
// the rows and columns, yet fail with 110,000 points.
void ValidateSharedWorkbookDimensions(std::int64_t categoryCount, std::int64_t seriesCount,
                                      std::int64_t totalPoints) {
  if (categoryCount > kMaxCategories) Fail("Chart data exceeds the embedded worksheet row limit.");
  if (seriesCount > kMaxSeries) Fail("Chart data exceeds the embedded worksheet column limit.");
  if (totalPoints > kMaxTotalPoints) Fail("Chart data exceeds the shared chart total point limit.");
}

void ValidateBubbleWorkbookDimensions(std::int64_t seriesCount, std::int64_t largestSeries,
                                      std::int64_t totalPoints) {
  if (seriesCount > kMaxBubbleSeries) Fail("Bubble chart data exceeds the embedded worksheet column limit.");
  // The row limit comes before the smaller point limit so that the message fits: 1,048,576 points
  // in one series report the row limit, 100,001 report the snapshot limit.
  if (largestSeries > kMaxCategories) Fail("Bubble chart data exceeds the embedded worksheet row limit.");
  if (largestSeries > kMaxTotalPoints)
    Fail("Bubble chart data exceeds the shared chart snapshot point limit.");
  // Reached only when no single series is over the limit, so it reports series that are too large
  // together, such as two of 60,000.
  if (totalPoints > kMaxTotalPoints) Fail("Bubble chart data exceeds the shared chart total point limit.");
}

void ValidateSharedWorkbookDimensionsAndValues(const OfficeChartData& data, OfficeChartType kind) {
  std::int64_t total = 0;
  for (const OfficeSeries& series : data.Series()) total += static_cast<std::int64_t>(series.Values().size());
  ValidateSharedWorkbookDimensions(static_cast<std::int64_t>(data.Categories().size()),
                                   static_cast<std::int64_t>(data.Series().size()), total);
  for (const std::u16string& category : data.Categories())
    if (category.size() > kMaxCellCharacters)
      Fail("Chart category text exceeds the embedded worksheet cell limit.");
  // Characters kept free in the header cell for what is added to a series name. A name may thus
  // have 32,762 characters in a bubble chart, 32,765 in a scatter chart and 32,767 elsewhere.
  const std::size_t reserve = kind == OfficeChartType::Bubble ? 5 : kind == OfficeChartType::Scatter ? 2 : 0;
  for (const OfficeSeries& series : data.Series()) {
    if (series.Name().size() > kMaxCellCharacters - reserve)
      Fail("Chart series text exceeds the embedded worksheet cell limit, including generated headers.");
    // NaN and infinities are refused in all three lists. The optional lists are tested for
    // presence before they are read.
    if (!AllFinite(series.Values()) || (series.XValues() && !AllFinite(*series.XValues())) ||
        (series.BubbleSizes() && !AllFinite(*series.BubbleSizes())))
      throw core::ArgumentOutOfRangeError("data", "Chart data must contain only finite numeric values.");
  }
}

// Gives the numbers in category order and throws at the first text that does not parse, so a
// partial list never gets out. No categories give an empty list.
std::vector<double> ParseScatterCategories(const std::vector<std::u16string>& categories) {
  std::vector<double> numbers;
  numbers.reserve(categories.size());
  for (const std::u16string& category : categories) {
    const std::optional<double> number = render::ParseChartNumber(category);
    if (!number)
      throw core::ArgumentError(
          "Scatter chart categories must be finite invariant numeric values when a series has "
          "no XValues.",
          "categories");
    numbers.push_back(*number);
  }
  return numbers;
}

void ValidateSharedChartData(const OfficeChartData& data, OfficeChartType defaultKind) {
  // Enum values are checked before anything else, since the rules further down choose their case
  // by comparing kinds and groups.
  if (!IsKnownKind(defaultKind))
    throw core::ArgumentOutOfRangeError("defaultKind", "Chart kind is not supported.");
  for (const OfficeSeries& series : data.Series())
    if ((series.Kind() && !IsKnownKind(*series.Kind())) || !IsKnownGroup(series.AxisGroup()))
      Fail("Series chart kinds and axis groups must be supported values.");
  ValidateSharedWorkbookDimensionsAndValues(data, defaultKind);
  const auto& all = data.Series();
  const bool scatter = defaultKind == OfficeChartType::Scatter;
  const bool bubble = defaultKind == OfficeChartType::Bubble;
  // Tighter than the general column limit checked just before: 8,193 to 16,383 scatter series pass
  // there and fail here.
  if (scatter && static_cast<std::int64_t>(all.size()) > kMaxScatterSeries)
    Fail("Scatter chart data exceeds the embedded worksheet column limit.");
  if (bubble) {
    std::int64_t largest = 0;
    std::int64_t total = 0;
    for (const OfficeSeries& series : all) {
      largest = std::max<std::int64_t>(largest, static_cast<std::int64_t>(series.Values().size()));
      total += static_cast<std::int64_t>(series.Values().size());
    }
    // The general check has already held the total to 100,000, and no series can exceed the total,
    // so on this path the bubble column limit is the one that can still fail.
    ValidateBubbleWorkbookDimensions(static_cast<std::int64_t>(all.size()), largest, total);
  }
  for (const OfficeSeries& series : all) {
    if (series.Values().empty()) Fail("Chart series cannot be empty.");
    // The default kind picks the rule, not the kind of the series. Elsewhere than in scatter and
    // bubble charts, values pair with categories by position, so the counts must be equal; a chart
    // with series but no categories fails here.
    if (!scatter && !bubble) {
      if (series.Values().size() != data.Categories().size())
        Fail("Every chart series must match the category count.");
      continue;
    }
    // Missing X values are accepted at this point; the last step of the method then needs the
    // categories to be numeric.
    if (series.XValues() && series.XValues()->size() != series.Values().size())
      Fail("Numeric X and Y value counts must match.");
    if (bubble && (!series.BubbleSizes() || series.BubbleSizes()->size() != series.Values().size()))
      Fail("Every bubble series must provide one bubble size for each X/Y point.");
  }
  // From here on the rules look at the kind each series ends up with, so a series with no kind of
  // its own counts as the default kind.
  const std::vector<SharedSeries> described = DescribeSharedSeries(data, defaultKind);
  for (const SharedSeries& entry : described)
    if (all[entry.Index].PointExplosions() && entry.Kind != OfficeChartType::Pie &&
        entry.Kind != OfficeChartType::Doughnut)
      Refuse("Point explosions require a pie or doughnut chart.");
  // Counts pie series over the whole chart; doughnut series are not counted, as each can be a ring
  // of its own.
  if (std::count_if(described.begin(), described.end(),
                    [](const SharedSeries& s) { return s.Kind == OfficeChartType::Pie; }) > 1)
    Refuse("A pie chart supports one series; use a doughnut chart for multiple rings.");
  const auto secondary = [&](const SharedSeries& s) {
    return all[s.Index].AxisGroup() == OfficeChartAxisGroup::Secondary;
  };
  const bool anySecondary = std::any_of(described.begin(), described.end(), secondary);
  // The first test matters because all_of is true for an empty list: a chart without series must
  // not count as all secondary.
  if (anySecondary && std::all_of(described.begin(), described.end(), secondary))
    Refuse("A secondary-axis chart requires at least one primary-axis series.");
  const auto anyKind = [&](auto&& test) {
    return std::any_of(described.begin(), described.end(),
                       [&](const SharedSeries& s) { return test(s.Kind); });
  };
  const bool scatterOrBubbleSeries = anyKind(
      [](OfficeChartType k) { return k == OfficeChartType::Scatter || k == OfficeChartType::Bubble; });
  // Entered when neither the default nor any series is scatter or bubble. One scatter series in a
  // chart of another default kind skips this block and is refused below.
  if (!scatter && !bubble && !scatterOrBubbleSeries) {
    // Different bar kinds may share a chart; one series of a non-bar kind or one on the secondary
    // axis is enough to refuse it.
    if (anyKind(IsBarKind) && (anySecondary || anyKind([](OfficeChartType k) { return !IsBarKind(k); })))
      Refuse("Horizontal bar charts cannot be mixed with other families or secondary axes.");
    // Without pie, doughnut or radar series there is nothing left to check, so the other families
    // may mix and use the secondary axis.
    if (!anyKind([](OfficeChartType k) {
          return k == OfficeChartType::Pie || k == OfficeChartType::Doughnut || k == OfficeChartType::Radar;
        }))
      return;
    // The test before has found a series, so front() exists. Kinds must be equal, not just
    // related: a pie with a doughnut is refused.
    const bool oneKind = std::all_of(described.begin(), described.end(),
                                     [&](const SharedSeries& s) { return s.Kind == described.front().Kind; });
    if (anySecondary || !oneKind)
      Refuse("Pie, doughnut, and radar charts cannot participate in combo or secondary-axis charts.");
    return;
  }
  // Scatter and bubble charts take just their own kind, all on the primary axis; a bubble series
  // in a scatter chart fails too.
  const bool valid =
      (scatter || bubble) && !anySecondary && !anyKind([&](OfficeChartType k) { return k != defaultKind; });
  if (!valid)
    Refuse("Scatter and bubble series cannot be combined with other chart families or secondary axes.");
  // Called for its error alone, the numbers are dropped: the categories stand in as X values for a
  // series that has none.
  for (const OfficeSeries& series : all)
    if (!series.XValues()) ParseScatterCategories(data.Categories());
}

}  // namespace marlune::charts::read::OfficeOpenXmlChartDataValidation
