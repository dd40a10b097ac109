#pragma once

#include <cstdint>

namespace marlune::core {

// Label of 1, 4, 27, 28 in each style, in the comments.
enum class OfficeNumberStyle : std::int32_t {
  Decimal = 0,              // 1, 4, 27, 28
  LowerRoman = 1,           // i, iv, xxvii, xxviii
  UpperRoman = 2,           // I, IV, XXVII, XXVIII
  LowerLetter = 3,          // a, d, aa, ab
  UpperLetter = 4,          // A, D, AA, AB
  LowerRepeatedLetter = 5,  // a, d, aa, bb
  UpperRepeatedLetter = 6,  // A, D, AA, BB
};

}  // namespace marlune::core
