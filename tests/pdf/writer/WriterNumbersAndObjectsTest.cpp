/*
 * Pins the exact text that PdfNumberFormatter and PdfObjectBytes produce, so one changed digit,
 * sign or newline fails a test. The formatter tests run tables of inputs and expected strings, and
 * FixedDecimals is also compared with a second decimal implementation built on std::to_chars over
 * seeded random values. The object tests compare wrapped objects and streams byte for byte, and
 * check that separately returned pieces fit the joined form. Refusals are checked by exception
 * type and in places by message and parameter name.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "core/Errors.h"
#include "pdf/writer/content/PdfNumberFormatter.h"
#include "pdf/writer/objects/PdfObjectBytes.h"

namespace marlune::pdf {
namespace {

TEST(WriterNumberFormatter, PreciseGivesShortestPositionalDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1.5, "1.5"},
      {-2.25, "-2.25"},
      {0.1, "0.1"},
      {1.0 / 3.0, "0.3333333333333333"},
      {1e-7, "0.0000001"},
      {-1e-10, "-0.0000000001"},
      {1.5e20, "150000000000000000000"},
      {1e15, "1000000000000000"},
      {-0.0, "0"},
      {0.0, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(PdfNumberFormatter::Precise(c.value), c.text) << c.value;
}

// Rounding takes two steps: first to fifteen significant digits, then half away from zero at the
// requested decimal. 1.0005 has no exact binary form, so the first step restores 1.00050000000000
// and the second gives 1.001. Trailing zeros are dropped, and a negative value that rounds to
// nothing stays "-0".
TEST(WriterNumberFormatter, FixedDecimalsRoundsHalvesAwayAtFifteenDigits) {
  const struct {
    int decimals;
    double value;
    const char* text;
  } cases[] = {
      {3, 1.23456, "1.235"},
      {2, 0.125, "0.13"},
      {0, 2.5, "3"},
      {5, 0.5, "0.5"},
      {3, -0.0001, "-0"},
      {5, 0.000004, "0"},
      {5, -0.000004, "-0"},
      {5, 0.000005, "0.00001"},
      {3, 1.0005, "1.001"},
      {3, -0.0005, "-0.001"},
      {3, 9.9995, "10"},
      {3, 100, "100"},
      {6, 0.1234567, "0.123457"},
      {0, -0.0, "-0"},
      {0, 0.0, "0"},
      {3, 1e20, "100000000000000000000"},
      {3, 0.1 + 0.2, "0.3"},
      {6, 1.0 / 3.0, "0.333333"},
      // Exact binary ties at the fifteenth digit go to even there, and only
      // then does the half at the kept decimal go away from zero.
      {3, 1234567890123.125, "1234567890123.12"},
      {3, 1234567890123.375, "1234567890123.38"},
      {0, 123456789012345.5, "123456789012346"},
      {0, 123456789012344.5, "123456789012344"},
      {0, 999999999999999.5, "1000000000000000"},
      {5, 0.000015, "0.00002"},
      {5, -0.123455, "-0.12346"},
      {5, 99999.999995, "100000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PdfNumberFormatter::FixedDecimals(c.decimals, c.value), c.text) << c.decimals << " " << c.value;
  }
}

// The fifteen significant digits to_chars gives, rounded half away from
// zero at `decimals`, in decimal text.
std::string FixedDecimalsThroughToChars(int decimals, double value) {
  char scientific[32];
  // Fourteen places after the point plus the digit before it make fifteen. to_chars writes no
  // terminating null, so the returned end pointer must bound the exponent parse below.
  const auto end = std::to_chars(scientific, scientific + sizeof scientific, std::fabs(value),
                                 std::chars_format::scientific, 14)
                       .ptr;
  std::string digits;
  const char* p = scientific;
  for (; *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  int exponent = 0;
  // from_chars accepts a leading minus but not a plus, so the plus of an exponent such as e+05 is
  // skipped.
  std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
  // digits · 10^(exponent − 14), cut to `decimals` places.
  const int drop = 14 - exponent - decimals;
  // Past fifteen dropped digits the value is below a tenth of the last kept place and rounds to
  // zero. Exactly fifteen still needs the rounding below: 0.000005 at five decimals has exponent
  // -6, so drop is 14 + 6 - 5 = 15, kept is empty and the leading 5 decides.
  if (drop > 15) return std::signbit(value) ? "-0" : "0";
  std::string kept = drop > 0 ? digits.substr(0, 15 - drop) : digits + std::string(-drop, '0');
  if (drop > 0 && digits[static_cast<std::size_t>(15 - drop)] >= '5') {
    // The carry runs left over nines. 9.9995 at three decimals keeps 9999, which turns into 0000
    // and leaves i at -1, so a new leading 1 makes 10000. An empty kept takes the same branch and
    // becomes 1.
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
    if (i < 0)
      kept.insert(kept.begin(), '1');
    else
      ++kept[static_cast<std::size_t>(i)];
  }
  // The split below needs at least one digit before the point, or its unsigned subtraction could
  // wrap. A kept of 1 at five decimals becomes 000001, which splits into 0 and 00001.
  if (kept.size() <= static_cast<std::size_t>(decimals)) kept.insert(0, decimals + 1 - kept.size(), '0');
  std::string text = kept.substr(0, kept.size() - decimals);
  std::string fraction = kept.substr(kept.size() - decimals);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  // signbit also sees the sign of -0.0, which a comparison with zero would miss.
  return (std::signbit(value) ? "-" : "") + text;
}

TEST(WriterNumberFormatter, FixedDecimalsAgreeWithToCharsDigitsOverTheWholeRange) {
  std::mt19937_64 random(29);
  for (int i = 0; i < 200000; ++i) {
    // Magnitudes from 1e-9 to 1e18, and numbers a few units in the last
    // place from decimal halves.
    const double magnitude = std::pow(10.0, std::uniform_real_distribution<double>(-9, 18)(random));
    // The quotient is a multiple of 0.0000025 near half the magnitude, and these multiples include
    // the halves at the fifth decimal. nextafter steps one double towards zero, and the second
    // term adds -2 to 2 times 2^-40, about 9.1e-13.
    const double half = std::nextafter(std::round(magnitude * 2e5) / 4e5 + 0.0, 0.0) +
                        std::ldexp(1.0, -40) * static_cast<double>(static_cast<int>(random() % 5) - 2);
    for (const double value : {magnitude, -magnitude, half}) {
      const int decimals = static_cast<int>(random() % 7);
      // ASSERT stops at the first mismatch instead of reporting up to 600000 of them.
      ASSERT_EQ(PdfNumberFormatter::FixedDecimals(decimals, value),
                FixedDecimalsThroughToChars(decimals, value))
          << decimals << " " << value;
    }
  }
}

TEST(WriterNumberFormatter, RefusesNonFiniteValuesAndBadDecimals) {
  for (const double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
    try {
      PdfNumberFormatter::Precise(bad);
      FAIL();
    } catch (const core::ArgumentOutOfRangeError& error) {
      EXPECT_STREQ(error.what(), "PDF numbers must be finite.");
      EXPECT_EQ(error.ParamName(), "value");
    }
    EXPECT_THROW(PdfNumberFormatter::FixedDecimals(3, bad), core::ArgumentOutOfRangeError);
  }
  EXPECT_THROW(PdfNumberFormatter::FixedDecimals(7, 1), core::ArgumentOutOfRangeError);
}

// The integer holds the value times ten to the power of `decimals`, so 3 at five decimals is
// 0.00003. INT64_MIN has no positive counterpart in int64_t, so its row catches a formatter that
// negates in that type before taking digits.
TEST(WriterNumberFormatter, FormatScaledDropsTrailingFractionZeros) {
  const struct {
    int decimals;
    std::int64_t scaled;
    const char* text;
  } cases[] = {
      {6, 1500000, "1.5"},
      {6, -250000, "-0.25"},
      {6, 12000000, "12"},
      {5, 3, "0.00003"},
      {0, 7, "7"},
      {6, 0, "0"},
      {6, INT64_MIN, "-9223372036854.775808"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PdfNumberFormatter::FormatScaled(c.decimals, c.scaled), c.text) << c.scaled;
  EXPECT_THROW(PdfNumberFormatter::FormatScaled(7, 1), core::ArgumentOutOfRangeError);
}

// A line break goes in before endobj only when the body does not already end in LF or CR, so an
// empty body gets one too. The 21 bytes are 8 of header, 6 of body and 7 of endobj with its
// newline.
TEST(WriterObjectBytes, WrapsIndirectObjects) {
  EXPECT_EQ(PdfObjectBytes::WrapIndirectObject(5, "<< >>\n"), "5 0 obj\n<< >>\nendobj\n");
  EXPECT_EQ(PdfObjectBytes::WrapIndirectObject(5, "<< >>\n").size(), 21u);
  EXPECT_EQ(PdfObjectBytes::WrapIndirectObject(1, "<< >>"), "1 0 obj\n<< >>\nendobj\n");
  EXPECT_EQ(PdfObjectBytes::WrapIndirectObject(1, "x\r"), "1 0 obj\nx\rendobj\n");
  EXPECT_EQ(PdfObjectBytes::WrapIndirectObject(2, ""), "2 0 obj\n\nendobj\n");
  EXPECT_EQ(PdfObjectBytes::GetObjectHeaderLength(123456), 13);
  // The question marks would show any of the 13 positions that the header write left untouched.
  std::string header(13, '?');
  PdfObjectBytes::WriteObjectHeader(123456, header, 13);
  EXPECT_EQ(header, "123456 0 obj\n");
  EXPECT_EQ(PdfObjectBytes::CreateIndirectObjectSuffix("x\r"), "endobj\n");
  EXPECT_EQ(PdfObjectBytes::CreateIndirectObjectSuffix(""), "\nendobj\n");
  EXPECT_EQ(PdfObjectBytes::WrapIndirectObject(3, 2, "x\n"), "3 2 obj\nx\nendobj\n");
  EXPECT_THROW(PdfObjectBytes::WrapIndirectObject(0, "x"), core::ArgumentOutOfRangeError);
  try {
    PdfObjectBytes::WrapIndirectObject(3, -1, "x");
    FAIL();
  } catch (const core::ArgumentOutOfRangeError& error) {
    EXPECT_STREQ(error.what(), "PDF object generation cannot be negative.");
  }
}

// Whitespace after the dictionary is trimmed, but the data passes through unchanged. The newline
// before endstream is not counted in /Length, and empty data therefore leaves a blank line.
TEST(WriterObjectBytes, BuildsStreamSegmentsWithTrimmedDictionary) {
  const PdfStreamSegments segments =
      PdfObjectBytes::CreateStreamObjectSegments(7, "<< /Length 3 >>  \n", "abc");
  EXPECT_EQ(PdfObjectBytes::Concat(segments), "7 0 obj\n<< /Length 3 >>\nstream\nabc\nendstream\nendobj\n");
  EXPECT_EQ(segments[1], "abc");
  // The envelope holds the bytes around the data but not the data, so its prefix must equal the
  // first segment.
  const PdfObjectBytes::PdfStreamEnvelope envelope =
      PdfObjectBytes::CreateStreamObjectEnvelope(7, "<< /Length 3 >>  \n");
  EXPECT_EQ(envelope.Prefix, segments[0]);
  EXPECT_EQ(envelope.Suffix, "\nendstream\nendobj\n");
  EXPECT_EQ(PdfObjectBytes::CreateStreamPrefix("9 0 obj\n", "<< >>\t"), "9 0 obj\n<< >>\nstream\n");
  EXPECT_EQ(PdfObjectBytes::Concat(PdfObjectBytes::CreateStreamObjectSegments(1, "<< /Length 0 >>", "")),
            "1 0 obj\n<< /Length 0 >>\nstream\n\nendstream\nendobj\n");
}

// Only the whole word counts as a marker: mystream and streams pass, while stream in the middle,
// at the end or at the start is refused.
TEST(WriterObjectBytes, RefusesStreamKeywordAndBlankDictionaries) {
  EXPECT_FALSE(PdfObjectBytes::ContainsStreamMarker("<< /Type /mystream /streams 1 >>"));
  for (const char* bad : {"<< stream >>", "<< /Length 1 >> stream", "stream <<"}) {
    try {
      PdfObjectBytes::CreateStreamObjectSegments(1, bad, "x");
      FAIL() << bad;
    } catch (const core::ArgumentError& error) {
      EXPECT_STREQ(error.what(), "Stream dictionaries must not include stream markers.");
      EXPECT_EQ(error.ParamName(), "dictionary");
    }
  }
  try {
    PdfObjectBytes::CreateStreamObjectSegments(1, " \n\t", "x");
    FAIL();
  } catch (const core::ArgumentError& error) {
    EXPECT_STREQ(error.what(), "Value cannot be null or whitespace.");
  }
  EXPECT_THROW(PdfObjectBytes::CreateStreamObjectSegments(0, "<< >>", "x"), core::ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace marlune::pdf
