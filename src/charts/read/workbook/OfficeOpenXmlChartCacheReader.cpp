/*
 * Turns the cached points of a chart element into dense vectors of text or numbers. Points are
 * first gathered by kind under a limit, then the vector length is worked out from the declared
 * count and the point indexes, and finally each value is placed at its index. The lenient readers
 * fill gaps and let later duplicates win, while the strict reader refuses such caches. Exceeding
 * the limit throws InvalidDataError in both.
 */
#include "charts/read/workbook/OfficeOpenXmlChartCacheReader.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "charts/render/labels/ChartNumberParsing.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/text/ParseInteger.h"
#include "core/text/Utf.h"

namespace marlune::charts::read {

namespace ox = core::ooxml;

namespace {

const ox::QName kPoint{"c:pt"};
const ox::QName kValue{"c:v"};
const ox::QName kPointCount{"c:ptCount"};

// The kind is judged by the parent element alone, so a point directly under a lvl element counts
// as a string point.
bool IsCacheOf(pugi::xml_node point, OfficeOpenXmlChartCacheReader::PointKind kind) {
  const std::string_view cache = ox::LocalName(ox::ParentElement(point));
  if (kind == OfficeOpenXmlChartCacheReader::PointKind::Numeric)
    return cache == "numCache" || cache == "numLit";
  return cache == "strCache" || cache == "strLit" || cache == "lvl";
}

std::string ValueText(pugi::xml_node point) {
  return ox::Text(ox::FirstChild(point, kValue));
}

// Keeps the parsed index beside its node, so that sorting does not parse the attribute again at
// every comparison.
struct IndexedPoint {
  std::optional<std::uint32_t> index;
  pugi::xml_node node;
};

// The points with their indexes read once, sorted by index (none counts as
// 0); points of one index keep their document order, so the later one
// overwrites the earlier.
std::vector<IndexedPoint> SortedByIndex(const std::vector<pugi::xml_node>& points) {
  std::vector<IndexedPoint> sorted;
  sorted.reserve(points.size());
  for (pugi::xml_node point : points)
    sorted.push_back({OfficeOpenXmlChartCacheReader::IndexOf(point), point});
  // The sort must be stable: both the overwrite order of equal indexes and the places given to
  // points without an index depend on document order.
  std::stable_sort(sorted.begin(), sorted.end(), [](const IndexedPoint& a, const IndexedPoint& b) {
    return a.index.value_or(0) < b.index.value_or(0);
  });
  return sorted;
}

template <typename T, typename ValueOf>
std::vector<T> IndexedCache(pugi::xml_node element, const std::vector<pugi::xml_node>& points,
                            std::int32_t limit, T fill, ValueOf&& valueOf) {
  const std::int32_t length = OfficeOpenXmlChartCacheReader::GetCachedPointLength(element, points, limit);
  std::vector<T> cache(static_cast<std::size_t>(length), fill);
  const std::vector<IndexedPoint> sorted = SortedByIndex(points);
  for (std::size_t place = 0; place < sorted.size(); ++place) {
    // A point without an index takes its place in the sorted order, so three such points land at
    // 0, 1 and 2.
    const std::size_t target = sorted[place].index.value_or(static_cast<std::uint32_t>(place));
    // The place of a point without an index can reach the length when others repeat an index:
    // indexes 0, 0 and none give length 1, and the third point, at place 2, is dropped.
    if (target < cache.size()) cache[target] = valueOf(sorted[place].node);
  }
  return cache;
}

}  // namespace

void OfficeOpenXmlChartCacheReader::ThrowLimitExceeded(std::int32_t limit) {
  throw core::InvalidDataError("The chart cache exceeds the supported limit of " + std::to_string(limit) +
                               " points.");
}

std::vector<pugi::xml_node> OfficeOpenXmlChartCacheReader::GetBoundedCachedPoints(pugi::xml_node element,
                                                                                  PointKind kind,
                                                                                  std::int32_t limit) {
  std::vector<pugi::xml_node> points;
  if (!element) return points;
  // Points of the other kind are passed over without being entered. The walk stops at one point
  // past the limit, which is enough to prove the excess without collecting the rest.
  ox::WalkDescendantsUntil(element, [&](pugi::xml_node node) {
    if (!ox::Is(node, kPoint)) return ox::WalkStep::Descend;
    if (!IsCacheOf(node, kind)) return ox::WalkStep::Skip;
    points.push_back(node);
    return points.size() > static_cast<std::size_t>(limit) ? ox::WalkStep::Stop : ox::WalkStep::Skip;
  });
  if (points.size() > static_cast<std::size_t>(limit)) ThrowLimitExceeded(limit);
  return points;
}

// A missing, unreadable, negative or too large idx yields nullopt, and callers then fall back to
// the point's place.
std::optional<std::uint32_t> OfficeOpenXmlChartCacheReader::IndexOf(pugi::xml_node point) {
  const pugi::xml_attribute idx = point.attribute("idx");
  if (!idx) return std::nullopt;
  const std::optional<std::int64_t> value = core::text::ParseInt64(idx.value());
  if (!value || *value < 0 || *value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

// The length is the larger of the declared count and what the points cover. Indexes 0 and 7 with a
// declared count of 5 give 8; with a declared count of 10 they give 10. Points count by number
// only if none has an index.
std::int32_t OfficeOpenXmlChartCacheReader::GetCachedPointLength(pugi::xml_node element,
                                                                 const std::vector<pugi::xml_node>& points,
                                                                 std::int32_t limit) {
  if (points.size() > static_cast<std::size_t>(limit)) ThrowLimitExceeded(limit);
  std::int64_t declared = 0;
  if (const pugi::xml_node count = ox::FirstDescendant(element, kPointCount)) {
    // An unreadable or negative count is treated as 0, leaving the length to the points.
    declared = core::text::ParseInt64(count.attribute("val").value()).value_or(0);
    if (declared > limit)
      throw core::InvalidDataError("The chart cache declares more than the supported limit of " +
                                   std::to_string(limit) + " points.");
    declared = std::max<std::int64_t>(declared, 0);
  }
  std::optional<std::uint32_t> largest;
  for (pugi::xml_node point : points) {
    const std::optional<std::uint32_t> index = IndexOf(point);
    if (!index) continue;
    // Checked before any vector is sized, so one huge index cannot cause a huge allocation. An
    // index equal to the limit already fails, since it would need limit + 1 entries.
    if (*index >= static_cast<std::uint32_t>(limit))
      throw core::InvalidDataError("The chart cache point index exceeds the supported limit of " +
                                   std::to_string(limit) + " points.");
    largest = std::max(largest.value_or(0), *index);
  }
  const std::int64_t covered =
      largest ? static_cast<std::int64_t>(*largest) + 1 : static_cast<std::int64_t>(points.size());
  // Both values are at most the limit here, so the cast back to 32 bits loses nothing.
  return static_cast<std::int32_t>(std::max(covered, declared));
}

std::vector<std::u16string> OfficeOpenXmlChartCacheReader::ReadCachedStrings(pugi::xml_node element,
                                                                             std::int32_t limit) {
  std::vector<pugi::xml_node> points = GetBoundedCachedPoints(element, PointKind::String, limit);
  // Numeric points are tried only when there are no string points at all; their text is then taken
  // as it stands in the cache, without parsing.
  if (points.empty()) points = GetBoundedCachedPoints(element, PointKind::Numeric, limit);
  if (points.empty()) return {};
  return CreateIndexedCache(element, points, limit, std::u16string());
}

std::vector<std::u16string> OfficeOpenXmlChartCacheReader::CreateIndexedCache(
    pugi::xml_node element, const std::vector<pugi::xml_node>& points, std::int32_t limit,
    const std::u16string& fill) {
  return IndexedCache<std::u16string>(element, points, limit, fill, [](pugi::xml_node point) {
    return core::text::Utf8ToUtf16(ValueText(point));
  });
}

std::vector<double> OfficeOpenXmlChartCacheReader::CreateIndexedCache(
    pugi::xml_node element, const std::vector<pugi::xml_node>& points, std::int32_t limit, double fill) {
  return IndexedCache<double>(element, points, limit, fill, [](pugi::xml_node point) {
    // Text that does not parse as a number becomes 0.0, whatever fill was passed; the fill stays
    // only at positions that no point reaches.
    return ParseCachedNumber(ValueText(point)).value_or(0.0);
  });
}

std::vector<double> OfficeOpenXmlChartCacheReader::ReadCachedNumbers(pugi::xml_node element,
                                                                     std::int32_t limit) {
  const std::vector<pugi::xml_node> points = GetBoundedCachedPoints(element, PointKind::Numeric, limit);
  if (points.empty()) return {};
  return CreateIndexedCache(element, points, limit, 0.0);
}

// Succeeds only if the points cover every position exactly once with a readable number. On false,
// values is left empty rather than partly filled. A broken limit still throws instead of returning
// false.
bool OfficeOpenXmlChartCacheReader::TryReadStrictCachedNumbers(pugi::xml_node element, bool allowNegative,
                                                               std::int32_t limit,
                                                               std::vector<double>& values) {
  values.clear();
  if (!element) return false;
  const std::vector<pugi::xml_node> points = GetBoundedCachedPoints(element, PointKind::Numeric, limit);
  if (points.empty()) return false;
  const std::int32_t length = GetCachedPointLength(element, points, limit);
  // Rejects gaps early: indexes 0, 1 and 3 give length 4 for three points, and a declared count
  // above the number of points fails the same way.
  if (static_cast<std::size_t>(length) != points.size()) return false;
  std::vector<double> read(points.size(), 0.0);
  std::vector<bool> filled(points.size(), false);
  for (std::size_t place = 0; place < points.size(); ++place) {
    // Here the place is the document position, not the sorted one used by the lenient readers. A
    // clash with an explicit index is caught by the filled check.
    const std::size_t target = IndexOf(points[place]).value_or(static_cast<std::uint32_t>(place));
    if (target >= read.size() || filled[target]) return false;
    const pugi::xml_node value = ox::FirstChild(points[place], kValue);
    if (!value) return false;
    const std::optional<double> number = ParseCachedNumber(ox::Text(value));
    if (!number || (!allowNegative && *number < 0)) return false;
    read[target] = *number;
    filled[target] = true;
  }
  // Every position was filled: as many distinct targets as positions.
  values = std::move(read);
  return true;
}

std::optional<double> OfficeOpenXmlChartCacheReader::ParseCachedNumber(std::string_view text) {
  return render::ParseChartNumber(core::text::Utf8ToUtf16(text));
}

}  // namespace marlune::charts::read
