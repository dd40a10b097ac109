#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace marlune::pdf {

// The text of PDF numbers: "." as decimal point, never an exponent, whatever
// the host's locale.
namespace PdfNumberFormatter {

// The shortest decimal digits that read back as the same double, written
// positionally ("0.0000001", 1/3 as "0.3333333333333333"); both zeros give
// "0". NaN and infinities are an ArgumentOutOfRangeError "PDF numbers must be
// finite." for "value".
std::string Precise(double value);
void AppendPrecise(std::string& out, double value);

// The custom pattern "0." followed by `decimals` optional digits (0 to 6):
// the value taken to 15 significant digits, rounded half away from zero at
// the last kept decimal, trailing zeros and a bare point dropped. A negative
// value that rounds to zero, and negative zero, give "-0"; positive zero
// gives "0". Decimals outside 0 to 6 are an ArgumentOutOfRangeError for
// "decimals"; a non-finite value is refused as by Precise.
std::string FixedDecimals(int decimals, double value);
void AppendFixedDecimals(std::string& out, int decimals, double value);

// Writes the FixedDecimals text into `buffer` (at least 32 characters for
// values below 10^15; larger values need up to 309 + 8) and returns its
// length; the value must be finite.
std::size_t FormatFixedDecimals(char* buffer, std::size_t capacity, int decimals, double value);

// scaled × 10^-decimals (decimals 0 to 6, as FixedDecimals) with the fraction's trailing zeros dropped and at
// least one integer digit: (6, 1500000) is "1.5", (5, 3) is "0.00003".
// Precise and FixedDecimals take this road for a value that is exactly such
// a number below 10^15 once scaled.
std::string FormatScaled(int decimals, std::int64_t scaled);
void AppendScaled(std::string& out, int decimals, std::int64_t scaled);

}  // namespace PdfNumberFormatter
}  // namespace marlune::pdf
