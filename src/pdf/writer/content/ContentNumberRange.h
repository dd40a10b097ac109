#pragma once

#include <string_view>

namespace marlune::pdf::PdfWriter {

// The largest magnitude of a number in content that every PDF reader
// takes: readers keep integers in 32 bits, and whole values are written
// without a decimal point, so a larger one reads as an integer overflow.
inline constexpr double kMaximumContentNumber = 2'147'483'647;

// Whether every number operand of the content lies within
// ±kMaximumContentNumber. Strings, names and comments are passed over, so
// the digits of a glyph string or a resource name never count.
bool ContentNumbersWithinRange(std::string_view content);

}  // namespace marlune::pdf::PdfWriter
