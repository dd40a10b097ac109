/*
 * Builds one explosion value per data point by laying point overrides over the series' own value.
 * TryRead checks the series first, then walks the points, and both go through TryValue for the
 * range check. The list stays empty when neither the series nor an in-range point has an
 * explosion.
 */
#include "charts/read/plots/OfficeOpenXmlChartExplosions.h"

#include <set>
#include <string_view>

#include "core/ooxml/Elements.h"
#include "core/text/ParseInteger.h"

namespace marlune::charts::read {

namespace ox = core::ooxml;

namespace {

constexpr std::int32_t kMaximumExplosion = 400;

}  // namespace

bool OfficeOpenXmlChartExplosions::TryValue(pugi::xml_node explosion, std::int32_t& value) {
  // Set before any check, so a failed read leaves 0 behind.
  value = 0;
  if (!explosion) return true;
  const pugi::xml_attribute val = explosion.attribute("val");
  if (!val) return false;
  const std::optional<std::int64_t> parsed = core::text::ParseInt64(val.value());
  if (!parsed || *parsed > kMaximumExplosion || *parsed < 0) return false;
  value = static_cast<std::int32_t>(*parsed);
  return true;
}

bool OfficeOpenXmlChartExplosions::TryRead(pugi::xml_node series, const std::vector<pugi::xml_node>& points,
                                           std::optional<std::vector<std::int32_t>>& explosions,
                                           std::int32_t valueCount) {
  explosions.reset();
  std::int32_t seriesValue = 0;
  const pugi::xml_node own = ox::FirstChild(series, ox::QName{"c:explosion"});
  if (!TryValue(own, seriesValue)) return false;
  // The series value fills every slot first: with 4 values, a series at 10 and point 2 at 25, the
  // result is 10, 10, 25, 10.
  if (own && valueCount > 0) explosions.emplace(static_cast<std::size_t>(valueCount), seriesValue);
  std::set<std::int64_t> seen;
  for (pugi::xml_node point : points) {
    const pugi::xml_node explosion = ox::FirstChild(point, ox::QName{"c:explosion"});
    if (!explosion) continue;
    const pugi::xml_node idx = ox::FirstChild(point, ox::QName{"c:idx"});
    const std::optional<std::int64_t> index =
        idx.attribute("val") ? core::text::ParseInt64(idx.attribute("val").value()) : std::nullopt;
    if (!index) return false;
    // Points outside the series are skipped before the duplicate and value checks, so they cannot
    // make the read fail.
    if (valueCount < 0 || *index < 0 || *index >= valueCount) continue;
    if (!seen.insert(*index).second) return false;
    std::int32_t value = 0;
    if (!TryValue(explosion, value)) return false;
    // With no series explosion, the first point override creates the list and the other slots stay
    // 0.
    if (!explosions) explosions.emplace(static_cast<std::size_t>(valueCount), 0);
    (*explosions)[static_cast<std::size_t>(*index)] = value;
  }
  return true;
}

}  // namespace marlune::charts::read
