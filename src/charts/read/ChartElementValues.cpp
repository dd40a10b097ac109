/*
 * Turns the val attributes and local names of chart elements into numbers, flags and name tests,
 * giving none or false for text it cannot use.
 */
#include "charts/read/ChartElementValues.h"

#include <limits>

#include "charts/read/workbook/OfficeOpenXmlChartCacheReader.h"
#include "core/text/AsciiCase.h"
#include "core/text/ParseInteger.h"

namespace marlune::charts::read {

std::optional<std::uint32_t> UnsignedValue(pugi::xml_node element) {
  const pugi::xml_attribute value = element.attribute("val");
  if (!value) return std::nullopt;
  const std::optional<std::int64_t> number = core::text::ParseInt64(value.value());
  // The range is tested on the 64-bit number before narrowing, so 4294967296 gives none rather
  // than wrapping to 0.
  if (!number || *number < 0 || *number > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(*number);
}

std::optional<double> NumberValue(pugi::xml_node element) {
  const pugi::xml_attribute value = element.attribute("val");
  if (!value) return std::nullopt;
  return OfficeOpenXmlChartCacheReader::ParseCachedNumber(value.value());
}

bool IsTrueText(std::string_view text) {
  // Exact match: "TRUE" and "on" count as off.
  return text == "1" || text == "true";
}

bool IsOn(pugi::xml_node element) {
  if (!element) return false;
  const pugi::xml_attribute value = element.attribute("val");
  return !value || IsTrueText(value.value());
}

bool IsLayerName(std::string_view localName, bool ignoreCase) {
  // Without this guard the subtraction below would wrap for a short name.
  if (localName.size() < 5) return false;
  const std::string_view ending = localName.substr(localName.size() - 5);
  return ignoreCase ? core::text::EqualsIgnoringAsciiCase(ending, "Chart") : ending == "Chart";
}

}  // namespace marlune::charts::read
