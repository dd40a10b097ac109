#pragma once

#include <cstdint>
#include <string>

#include "core/office/OfficeNumberStyle.h"

namespace marlune::core {

// The label text of a positive whole number in a numbering style, for page
// numbers and note references.
class OfficeNumberFormatter {
 public:
  // Roman labels go up to this number (4,000 and more begin with a run of M).
  static constexpr std::int32_t kMaxRomanNumber = 4'000'000;
  // A repeated-letter label repeats its letter at most this many times.
  static constexpr std::int32_t kMaxLetterRepeats = 4'096;

  // A number below 1 is an ArgumentOutOfRangeError ("number"), tested before
  // the style; a style outside the enumeration one naming "style". Labels
  // beyond the limits above are InvalidDataErrors.
  static std::u16string Format(std::int32_t number, OfficeNumberStyle style);

 private:
  // The steps behind Format, for numbers of at least 1.
  static std::u16string Roman(std::int32_t number);
  // Bijective base 26: z, aa, ..., zz, aaa.
  static std::u16string Letters(std::int32_t number, bool upper);
  // The letter of (number − 1) mod 26, written (number − 1) div 26 + 1 times.
  static std::u16string RepeatedLetters(std::int32_t number, bool upper);
};

}  // namespace marlune::core
