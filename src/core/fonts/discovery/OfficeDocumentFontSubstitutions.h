#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace marlune::core::fonts {

// Which installed families may stand in for a family that a document names,
// metric-compatible ones first, with the generic family lists and the symbol
// families that are never substituted. Names are UTF-8.
namespace OfficeDocumentFontSubstitutions {

// Trimmed of white space, then of quote characters at both ends, without
// spaces and hyphens, lower-cased by the invariant simple mapping.
std::string Normalize(std::string_view family);

// The substitutes of a family in order of preference, never the family
// itself; none for a symbol family or a family without a chain.
std::vector<std::string> Enumerate(std::string_view family);

// The generic family list for a family: the Helvetica, Times or Courier list
// for those names, else the monospace, serif or sans-serif default list.
std::span<const std::string_view> EnumerateGeneric(std::string_view family);

// "monospace", "serif" or "sans-serif".
std::string_view ClassifyGenericFamily(std::string_view family);

// True for the known metric-compatible pairs, in either order.
bool IsIntendedCompatibleSubstitute(std::string_view sourceFamily, std::string_view substituteFamily);

// On normalised names.
bool IsGenericKeyword(std::string_view normalized);
bool IsSymbolFamily(std::string_view normalized);
bool IsMonospace(std::string_view normalized);
bool IsSerif(std::string_view normalized);

}  // namespace OfficeDocumentFontSubstitutions
}  // namespace marlune::core::fonts
