/*
 * Looks up a theme's Latin typeface and works out which list-level entry supplies a paragraph's
 * defaults.
 */
#include "charts/read/ChartTypefaces.h"

#include "core/ooxml/Elements.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/ParseInteger.h"

namespace marlune::charts::read {

namespace ox = core::ooxml;

std::optional<std::string> ThemeLatinTypeface(pugi::xml_node fontScheme, bool major) {
  const pugi::xml_node font = ox::FirstChild(fontScheme, ox::QName{major ? "a:majorFont" : "a:minorFont"});
  const pugi::xml_attribute typeface = ox::FirstChild(font, ox::QName{"a:latin"}).attribute("typeface");
  if (!typeface || core::text::IsBlankUtf8(typeface.value())) return std::nullopt;
  return std::string(typeface.value());
}

std::string ParagraphLevelName(pugi::xml_node paragraph) {
  const pugi::xml_attribute level = ox::FirstChild(paragraph, ox::QName{"a:pPr"}).attribute("lvl");
  const std::int64_t value = level ? core::text::ParseInt64(level.value()).value_or(0) : 0;
  // Levels count from 0 and entry names from 1: lvl 2 gives "lvl3pPr". A negative level or one of
  // 1000 or more falls back to "lvl1pPr", which also keeps the addition from overflowing.
  return "lvl" + std::to_string(value >= 0 && value < 1000 ? value + 1 : 1) + "pPr";
}

}  // namespace marlune::charts::read
