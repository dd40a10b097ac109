#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace marlune::core::fonts {

// The six-letter tag in front of a subset font's name, from a SHA-256 digest
// of the name, the font's hash and the subset's glyph ids, so that the same
// subset of the same font always gets the same tag.
class PdfSubsetTag {
 public:
  static std::string ApplyWithFontHash(std::string_view fontName, const std::vector<std::int32_t>& glyphIds,
                                       std::span<const std::uint8_t> fontHash);
};

}  // namespace marlune::core::fonts
