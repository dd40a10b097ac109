#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CancellationToken.h"
#include "core/text/OfficeTextDirection.h"

namespace marlune::core::text {

// Text elements (user-perceived characters) and the script and direction
// questions every text path asks. A scalar is a code point: a valid surrogate
// pair counts as one, a lone surrogate as its own code unit.
class OfficeTextElements {
 public:
  // The extended grapheme clusters of the text, with emoji sequences, flags
  // and tag sequences kept whole; views into text.
  static std::vector<std::u16string_view> Enumerate(std::u16string_view text);
  // The same clusters given to visit one by one, in order, none stored: for
  // a pass over a whole document's text. Inline, as such a pass visits
  // nearly every character on its own.
  template <typename Visit>
  static void ForEach(std::u16string_view text, Visit&& visit);
  // The same as strings; an empty text gives one empty element when
  // emptyAsSingle is set.
  static std::vector<std::u16string> Split(std::u16string_view text, bool emptyAsSingle);
  // The element (without emoji merging) that starts at index; empty when the
  // index is outside the text.
  static std::u16string_view NextTextElement(std::u16string_view text, std::size_t index);
  // The text without its last grapheme cluster.
  static std::u16string_view RemoveLast(std::u16string_view text);
  static bool HasOnlySingleCodeUnitElements(std::u16string_view text, const CancellationToken& token);

  static bool ContainsRightToLeft(std::u16string_view text) noexcept;
  static bool ContainsJoiningScript(std::u16string_view text) noexcept;
  static bool ContainsShapingRequiredScript(std::u16string_view text) noexcept;
  static bool ContainsBidiControl(std::u16string_view text) noexcept;
  static bool ContainsVariationSelector(std::u16string_view text) noexcept;
  static bool ContainsCombiningMark(std::u16string_view text) noexcept;
  static bool ContainsZeroWidthJoinerSequence(std::u16string_view text) noexcept;

  static bool IsCombiningMark(char32_t scalar) noexcept;
  static bool IsIgnorableFontCoverageScalar(char32_t scalar) noexcept;
  static bool IsFontCoverageWhitespaceControl(char32_t scalar) noexcept;
  static bool IsRightToLeftScalar(char32_t scalar) noexcept;
  static bool IsJoiningScriptScalar(char32_t scalar) noexcept;
  static bool IsShapingRequiredScriptScalar(char32_t scalar) noexcept;
  // ICU general category (UCharCategory) of a letter: Lu, Ll, Lt, Lm or Lo.
  static bool IsLetterCategory(int category) noexcept;

  // Auto, LeftToRight or RightToLeft from the first strong character.
  static OfficeTextDirection ResolveBaseDirection(std::u16string_view text) noexcept;
  // A lone surrogate at index 0 is an ArgumentError ("text").
  static bool IsVerticalMixedOrientationUpright(std::u16string_view text);

  // A code unit that forms a cluster of its own beside any other such unit:
  // Latin, Greek and Cyrillic letters without their combining marks, and the
  // unified ideographs (with extension A), which Chinese and Japanese text is
  // mostly made of.
  static constexpr bool IsIndependentUnit(char16_t u) noexcept {
    return (u < 0x0300 && u != 0x000D) || (u >= 0x0370 && u <= 0x052F && !(u >= 0x0483 && u <= 0x0489)) ||
           (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF);
  }

 private:
  // The clusters of a stretch that holds no two independent units side by
  // side, emoji sequences, flags and tag sequences merged.
  static void ForEachCluster(std::u16string_view stretch,
                             const std::function<void(std::u16string_view)>& visit);
};

template <typename Visit>
void OfficeTextElements::ForEach(std::u16string_view text, Visit&& visit) {
  // Two independent code units always have a cluster boundary between them,
  // and no segmentation rule (nor the emoji merging) looks across it: the
  // text is cut there, an independent unit between two such cuts stands
  // alone, and only the stretches in between go to the cluster iterator.
  std::size_t start = 0;
  while (start < text.size()) {
    if (IsIndependentUnit(text[start]) && (start + 1 == text.size() || IsIndependentUnit(text[start + 1]))) {
      visit(text.substr(start, 1));
      ++start;
      continue;
    }
    std::size_t end = start + 1;
    while (end < text.size() && !(IsIndependentUnit(text[end - 1]) && IsIndependentUnit(text[end]))) ++end;
    ForEachCluster(text.substr(start, end - start), visit);
    start = end;
  }
}

}  // namespace marlune::core::text
