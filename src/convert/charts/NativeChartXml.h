#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "charts/model/OfficeChartType.h"
#include "core/Errors.h"

namespace marlune::convert {

// A limit of the direct chart reader, or slice explosions it cannot read:
// the chart is refused with the message.
class NativeWordChartLimitError : public core::InvalidDataError {
 public:
  using core::InvalidDataError::InvalidDataError;
  const char* KindName() const noexcept override { return "NativeWordChartLimitError"; }
};

inline constexpr std::int32_t kNativeWordChartMaximumSeries = 256;
inline constexpr std::int32_t kNativeWordChartMaximumPoints = 4096;
inline constexpr const char* kNativeWordChartSeriesLimitMessage =
    "Word chart cache exceeds the maximum supported series count.";
inline constexpr const char* kNativeWordChartPointLimitMessage =
    "Word chart cache exceeds the maximum supported point count.";
inline constexpr const char* kNativeWordChartPointIndexMessage =
    "Word chart cache contains a point index beyond the maximum supported point count.";

void EnsureNativeWordChartPointIndex(std::uint64_t index);
void EnsureNativeWordChartPointCount(std::int64_t count);

// Present without val, or val true ("1", "true", any case); absent is off.
bool IsNativeWordChartBooleanOn(pugi::xml_node element);
bool IsNativeWordChartVaryColorsDisabled(pugi::xml_node chartTypeElement);
bool IsNativeWordLineLikeChart(charts::OfficeChartType kind);
// The val attribute, none without one.
std::optional<std::string_view> NativeWordChartValue(pugi::xml_node element);
// The val of an element as a whole number; none when absent or not one.
std::optional<std::int64_t> NativeWordChartIntegerValue(pugi::xml_node element);

// The texts of all a:t below the element, else of all c:v; none when blank.
std::optional<std::u16string> GetFirstNativeWordChartText(pugi::xml_node element);

// An invariant number with white space, sign, point and exponent; no
// infinities and no NaN.
bool TryParseNativeWordChartNumber(std::string_view text, double& value);
// The string or number points below the element by their idx (missing
// indexes "Category n" or NaN); empty without points.
std::vector<std::u16string> ExtractNativeWordChartStringValues(pugi::xml_node element);
std::vector<double> ExtractNativeWordChartNumberValues(pugi::xml_node element);
std::vector<double> NormalizeNativeWordChartNumberValues(const std::vector<double>& values,
                                                         std::int64_t count, bool fill);
std::vector<std::u16string> CreateNativeWordChartDefaultCategories(std::int64_t count);
std::vector<std::u16string> ExtractNativeWordChartCategories(pugi::xml_node category,
                                                             std::int64_t valueCount);
std::u16string FormatNativeWordChartNumber(double value);

struct NativeWordSeriesEntry {
  pugi::xml_node Element;
  std::int32_t Position = 0;
  std::int32_t Order = 0;
};
// The c:ser children in plotting order (c:order, ties by position).
std::vector<NativeWordSeriesEntry> GetNativeWordOrderedSeriesElements(pugi::xml_node chartTypeElement);
std::int32_t GetNativeWordChartSeriesOrder(pugi::xml_node series, std::int32_t position);
// Whether the series' value cache (c:yVal for scatter) gives a number.
bool IsNativeWordChartSeriesRenderable(pugi::xml_node series, charts::OfficeChartType kind);

}  // namespace marlune::convert
