#pragma once

#include <cstdint>
#include <string>

namespace marlune::pdf {

enum class PdfPageNumberStyle : std::int32_t {
  Arabic = 0,
  LowerRoman = 1,
  UpperRoman = 2,
  LowerLetter = 3,
  UpperLetter = 4
};

// "Arabic" ... "UpperLetter"; a value outside the enumeration as its number.
std::string ToString(PdfPageNumberStyle style);

class PdfPageNumberFormatter {
 public:
  // A style above UpperLetter is an ArgumentError ("style"), a number below 1
  // an ArgumentOutOfRangeError ("number").
  static std::u16string Format(std::int32_t number, PdfPageNumberStyle style);
  static void ValidateStyle(PdfPageNumberStyle style, const std::string& parameterName);
};

}  // namespace marlune::pdf
