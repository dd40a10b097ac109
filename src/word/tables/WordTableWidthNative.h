#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "word/tables/WordTableWidth.h"

namespace marlune::word {

class WordTableCell;

// Reading and classifying w:tblW, w:tcW and elements of their shape.
namespace WordTableWidthNative {
// "dxa" for a null element or a missing w:type; the token when it is one of
// "dxa", "pct", "auto", "nil"; none otherwise.
std::optional<std::string> NativeType(pugi::xml_node element);
std::optional<std::int32_t> NumericValue(pugi::xml_node element);
// NotSupportedError for an unknown type or an unusable w:w.
std::optional<WordTableWidth> Read(pugi::xml_node element);
void Write(pugi::xml_node element, const WordTableWidth& width);
std::optional<std::string> ResolveType(pugi::xml_node tableWidth);
std::optional<std::string> ResolveCellType(pugi::xml_node cellWidth);
std::optional<double> AbsoluteCellPoints(const WordTableCell& cell);
bool PreservesCellGrid(const WordTableCell& cell);
bool HasAbsoluteCellPreference(const WordTableCell& cell);
bool CanDisableCellWrapping(const WordTableCell& cell);
// "n%" as n / 100, fiftieths of a percent as n / 5000; none unless above 0.
std::optional<double> Percentage(std::optional<std::string_view> text);
}  // namespace WordTableWidthNative

}  // namespace marlune::word
