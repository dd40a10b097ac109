#include "convert/NativeUnits.h"

#include <limits>

#include "core/text/ParseInteger.h"

namespace marlune::convert {

std::optional<double> ConvertNativeTwipsToPoints(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  const auto value = core::text::ParseInt64(*text);
  if (!value || *value > std::numeric_limits<std::int32_t>::max() ||
      *value < std::numeric_limits<std::int32_t>::min())
    return std::nullopt;
  return ConvertNativeTwipsToPoints(static_cast<std::int32_t>(*value));
}

std::optional<double> ConvertNativeTwipsToPoints(std::int32_t value) {
  if (value < 0) return std::nullopt;
  return value / 20.0;
}

}  // namespace marlune::convert
