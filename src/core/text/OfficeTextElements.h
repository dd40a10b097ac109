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
  // a pass over a whole document's text.
  static void ForEach(std::u16string_view text, const std::function<void(std::u16string_view)>& visit);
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
};

}  // namespace marlune::core::text
