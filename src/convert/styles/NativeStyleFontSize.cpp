/*
 * Turns the half-point size of a size element, or of the w:sz child of run properties, into
 * points, trying two parsers in turn.
 */
#include "convert/styles/NativeStyleFontSize.h"

#include <cmath>

#include "convert/NativeUnits.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"

namespace marlune::convert {

namespace ox = core::ooxml;

std::optional<double> ReadNativeHalfPointSize(pugi::xml_node sizeElement) {
  const auto text = ox::Attribute(sizeElement, ox::names::w::val);
  std::optional<double> value = ParseNativeDouble(text);
  if (!value) {
    if (const auto halfPoints = ParseNativeHalfPoints(text)) value = static_cast<double>(*halfPoints);
  }
  // NaN needs the finite test, since it would slip past <= 0: every ordered comparison with NaN is
  // false.
  if (!value || !std::isfinite(*value) || *value <= 0) return std::nullopt;
  return *value * 0.5;
}

std::optional<double> GetNativeStyleFontSize(pugi::xml_node runProperties) {
  return ReadNativeHalfPointSize(ox::FirstChild(runProperties, ox::names::w::sz));
}

}  // namespace marlune::convert
