#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace marlune::core::fonts {

// Many fonts have no glyph for the em quad (U+2001) or the em space
// (U+2003). Text is not counted as uncovered for lacking them alone: the
// measuring and drawing code gives such characters a synthesised advance.
class OfficeMissingSpaceMetrics {
 public:
  static bool IsEmSpace(char32_t character) noexcept { return character == 0x2001 || character == 0x2003; }
  static bool ContainsEmSpace(std::u16string_view text) noexcept;

  // The program (anything with HasGlyph for a character and Covers for a
  // text) covers the text once the em spaces it has no glyph for are left
  // out; false for a text without an em space.
  template <typename Program>
  static bool CoversWithSynthesis(const Program& program, std::u16string_view text) {
    if (!ContainsEmSpace(text)) return false;
    std::u16string rest(text);
    for (const char16_t space : {u'\u2001', u'\u2003'})
      if (!program.HasGlyph(space)) std::erase(rest, space);
    return program.Covers(rest);
  }

  // glyphIds holds one glyph per code unit of the text, 0 for none: some
  // position has no glyph and an em space.
  static bool ContainsUnmappedEmSpace(std::span<const std::int32_t> glyphIds,
                                      std::u16string_view text) noexcept;
  // The positions (one flag per glyph id) of an em space without a glyph
  // that the program's has-glyph test also fails; none when there is no
  // such position.
  template <typename HasGlyph>
  static std::optional<std::vector<bool>> FindMissingEmSpaces(std::span<const std::int32_t> glyphIds,
                                                              std::u16string_view text, HasGlyph hasGlyph) {
    std::optional<std::vector<bool>> missing;
    const std::size_t count = std::min(glyphIds.size(), text.size());
    for (std::size_t i = 0; i < count; ++i) {
      if (glyphIds[i] != 0 || !IsEmSpace(text[i]) || hasGlyph(static_cast<char32_t>(text[i]))) continue;
      if (!missing) missing.emplace(glyphIds.size(), false);
      (*missing)[i] = true;
    }
    return missing;
  }
};

}  // namespace marlune::core::fonts
