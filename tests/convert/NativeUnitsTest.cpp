/*
 * Checks the conversion of twips and EMUs to points and the parsing of decimal text. Refused input
 * is expected as an empty optional, which lets refused and accepted texts share one table, and a
 * failing row prints its text.
 */
#include <gtest/gtest.h>

#include "convert/NativeUnits.h"

namespace marlune::convert {
namespace {

TEST(NativeUnits, TwipsTextToPoints) {
  struct Case {
    std::optional<std::string_view> text;
    std::optional<double> points;
  };
  // A twip is a twentieth of a point, so " 40 " gives 40 / 20 = 2.0 with its blanks ignored.
  // 2147483647 is the largest 32-bit integer; one more must be refused, not wrapped.
  const Case cases[] = {
      {" 40 ", 2.0},
      {"+30", 1.5},
      {"0", 0.0},
      {"-20", std::nullopt},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"1.5", std::nullopt},
      {std::nullopt, std::nullopt},
      {"2147483647", 2147483647 / 20.0},
      {"2147483648", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ConvertNativeTwipsToPoints(c.text), c.points) << (c.text ? *c.text : "<none>");
  }
}

TEST(NativeUnits, TwipsIntegerToPoints) {
  EXPECT_EQ(ConvertNativeTwipsToPoints(std::int32_t{708}), 35.4);
  EXPECT_EQ(ConvertNativeTwipsToPoints(std::int32_t{0}), 0.0);
  EXPECT_EQ(ConvertNativeTwipsToPoints(std::int32_t{-1}), std::nullopt);
}

TEST(NativeUnits, EmusToPoints) {
  EXPECT_EQ(ConvertNativeEmusToPoints(12700), 1.0);
  EXPECT_EQ(ConvertNativeEmusToPoints(6350), 0.5);
  EXPECT_EQ(ConvertNativeEmusToPoints(0), 0.0);
  // Negative twips yield nothing, but a negative EMU length is expected to become 0.0.
  EXPECT_EQ(ConvertNativeEmusToPoints(-12700), 0.0);
}

TEST(NativeUnits, InvariantNumbers) {
  struct Case {
    std::optional<std::string_view> text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"21", 21.0},
      {" 10.5 ", 10.5},
      {"+3", 3.0},
      {"-4", -4.0},
      {"2.5e1", 25.0},
      {".5", 0.5},
      {"abc", std::nullopt},
      {"1,5", std::nullopt},
      {"", std::nullopt},
      {"+-1", std::nullopt},
      {"--1", std::nullopt},
      {"0x10", std::nullopt},
      {"12pt", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseNativeDouble(c.text), c.value) << (c.text ? *c.text : "<none>");
  }
}

}  // namespace
}  // namespace marlune::convert
