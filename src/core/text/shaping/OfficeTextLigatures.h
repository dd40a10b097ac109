#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace marlune::core::text {

// A Latin letter sequence that one presentation form (U+FB00–U+FB06) writes.
struct LatinLigature {
  std::u16string_view Letters;
  char32_t Form;
};

// Longest first, so "ffi" wins over "ff".
inline constexpr std::array<LatinLigature, 7> kLatinLigatures = {{{u"ffi", 0xFB03},
                                                                  {u"ffl", 0xFB04},
                                                                  {u"ff", 0xFB00},
                                                                  {u"fi", 0xFB01},
                                                                  {u"fl", 0xFB02},
                                                                  {u"\u017Ft", 0xFB05},
                                                                  {u"st", 0xFB06}}};

// The longest sequence with a presentation form at the index, or none.
inline std::optional<LatinLigature> TryGetLatinPresentationForm(std::u16string_view text,
                                                                std::size_t index) noexcept {
  for (const LatinLigature& ligature : kLatinLigatures)
    if (text.substr(index, ligature.Letters.size()) == ligature.Letters) return ligature;
  return std::nullopt;
}

// The length of the longest sequence at the index whose form the font has
// (hasForm(form)), or 0.
template <typename HasForm>
std::size_t CoveredLatinLigatureLength(std::u16string_view text, std::size_t index, HasForm hasForm) {
  for (const LatinLigature& ligature : kLatinLigatures)
    if (text.substr(index, ligature.Letters.size()) == ligature.Letters && hasForm(ligature.Form))
      return ligature.Letters.size();
  return 0;
}

}  // namespace marlune::core::text
