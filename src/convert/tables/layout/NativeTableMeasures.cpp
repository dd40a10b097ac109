/*
 * Reads cell spacing and left indent in points, leaving the result empty where the element gives
 * no usable value so that callers can turn to the table style.
 */
#include "convert/tables/layout/NativeTableMeasures.h"

#include <limits>

#include "convert/NativeUnits.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

std::optional<double> GetNativeTableCellSpacing(pugi::xml_node cellSpacing) {
  const auto type = ox::Attribute(cellSpacing, w::type);
  if (!type) return std::nullopt;
  // A real 0 and not an empty result, so it overrides a spacing from the table style.
  if (*type == "auto" || *type == "pct") return 0.0;
  if (*type == "dxa") return ConvertNativeTwipsToPoints(ox::Attribute(cellSpacing, w::wAttr));
  return std::nullopt;
}

std::optional<double> GetNativeTableLeftIndent(pugi::xml_node indent) {
  if (ox::Attribute(indent, w::type) != "dxa") return std::nullopt;
  const auto value = ParseNativeTwips(ox::Attribute(indent, w::wAttr));
  // Values outside 32 bits are refused rather than clamped. Negative ones pass: -720 twips give
  // -36 points.
  if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
      *value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<double>(*value) / 20.0;
}

}  // namespace marlune::convert
