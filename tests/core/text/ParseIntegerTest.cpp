/*
 * Pins the accepted grammar of the integer parsers: white space around, one optional sign directly
 * before the digits, and decimal ASCII digits. The 64-bit parser answers every failure with no
 * value, while the 32-bit one throws different errors for bad text and for overflow.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/Errors.h"
#include "core/text/ParseInteger.h"

namespace marlune::core::text {
namespace {

TEST(ParseInteger, SignedDecimalWithWhiteSpaceAround) {
  const struct {
    const char* text;
    std::optional<std::int64_t> value;
  } cases[] = {
      {"1440", 1440},
      {"  -1440\t", -1440},
      {"+7", 7},
      {"\r\n007 ", 7},
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
      {"9223372036854775808", std::nullopt},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"+", std::nullopt},
      {"+-5", std::nullopt},
      {"--5", std::nullopt},
      {"- 5", std::nullopt},
      {"1 2", std::nullopt},
      {"12.0", std::nullopt},
      {"1e3", std::nullopt},
      {"0x10", std::nullopt},
      {"\xD9\xA1", std::nullopt},  // an Arabic-Indic digit
  };
  for (const auto& c : cases) {
    // One above the 64-bit maximum gives the same empty result as malformed text.
    EXPECT_EQ(ParseInt64(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(ParseInteger, Int32TellsBadTextFromOverflow) {
  EXPECT_EQ(ParseInt32(" +2 "), 2);
  EXPECT_EQ(ParseInt32("-2147483648"), std::numeric_limits<std::int32_t>::min());
  EXPECT_THROW(ParseInt32("2147483648"), OverflowError);
  // This number overflows 64 bits as well, and must still count as overflow rather than bad text.
  EXPECT_THROW(ParseInt32("99999999999999999999"), OverflowError);
  EXPECT_THROW(ParseInt32("x"), FormatError);
  EXPECT_THROW(ParseInt32(""), FormatError);
  EXPECT_THROW(ParseInt32("2.0"), FormatError);
}

}  // namespace
}  // namespace marlune::core::text
