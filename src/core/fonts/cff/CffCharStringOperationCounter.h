#pragma once

#include <cstdint>
#include <string>

#include "core/fonts/cff/CffFontDictionaries.h"
#include "core/fonts/cff/CffStructures.h"

namespace marlune::core::fonts::cff {

// Counts the Type 2 charstring operators that drawing a glyph of a CFF font
// runs, its subroutine calls followed, so that outline extraction can be
// charged to an operation budget before the glyph is outlined. The operand
// stack is kept as an interpreter keeps it (arithmetic and storage included),
// because it names the subroutines called and the hint mask lengths.
class CffCharStringOperationCounter {
 public:
  // Type 2 limits; a program past them stops, as it does in an interpreter.
  static constexpr int kMaximumNesting = 10;
  static constexpr std::size_t kMaximumStack = 48;

  // The bytes of a CFF (version 1) table holding glyphCount charstrings;
  // data the readers refuse, another version or another glyph count is a
  // NotSupportedError.
  CffCharStringOperationCounter(std::string cff, std::int32_t glyphCount);

  // The operators the glyph's program runs, at most limit + 1; 0 for an id
  // outside the font.
  std::int64_t Count(std::int32_t glyphId, std::int64_t limit) const;

 private:
  std::string cff_;
  CffIndex charStrings_;
  CffIndex globalSubrs_;
  CffFontDictionaries dictionaries_;
};

}  // namespace marlune::core::fonts::cff
