#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace marlune::core::fonts {

class PdfTrueTypeFontProgram;

// ToUnicode CMap programs, as ASCII bytes: a one-byte map for the
// WinAnsi-encoded standard fonts and a two-byte map for Identity-H fonts.
class PdfToUnicodeCMapBuilder {
 public:
  static std::string BuildWinAnsiToUnicodeCMap();
  // The program's current code-to-text pairs (glyphs, then alias codes).
  static std::string BuildToUnicodeCMap(const PdfTrueTypeFontProgram& font);
  // (text, code) pairs in their order, in blocks of at most 100.
  static std::string BuildCompositeToUnicodeCMap(
      const std::vector<std::pair<std::u16string, std::int32_t>>& mappings);
};

}  // namespace marlune::core::fonts
