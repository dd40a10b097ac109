#include <gtest/gtest.h>

#include "convert/NativeUnits.h"

namespace marlune::convert {
namespace {

TEST(NativeUnits, TwipsTextToPoints) {
  struct Case {
    std::optional<std::string_view> text;
    std::optional<double> points;
  };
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

}  // namespace
}  // namespace marlune::convert
