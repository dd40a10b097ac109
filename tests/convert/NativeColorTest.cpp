#include <gtest/gtest.h>

#include "convert/NativeColor.h"

namespace marlune::convert {
namespace {

using core::OfficeColor;

TEST(NativeColor, ParsesWordColourTexts) {
  const OfficeColor red(255, 0, 0, 255);
  struct Case {
    std::optional<std::string_view> text;
    std::optional<OfficeColor> color;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"auto", std::nullopt},
      {"AUTO", std::nullopt},
      {"none", std::nullopt},
      {"None", std::nullopt},
      {"FF0000", red},
      {"#ff0000", red},
      {"ff0000", red},
      {"  FF0000  ", red},
      {"FF0000 and more words", red},
      {"F00", red},
      {"FF000080", OfficeColor(255, 0, 0, 0x80)},
      {"red", red},
      {"GG0000", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseNativeColor(c.text), c.color) << (c.text ? *c.text : "<none>");
  }
}

TEST(NativeColor, AutomaticTextTurnsWhiteOnDarkBackgrounds) {
  const OfficeColor white(255, 255, 255, 255);
  EXPECT_EQ(ResolveNativeAutomaticTextColor(OfficeColor(0, 0, 0)), white);
  EXPECT_EQ(ResolveNativeAutomaticTextColor(OfficeColor(0, 0, 0x80)), white);  // dark blue
  EXPECT_EQ(ResolveNativeAutomaticTextColor(OfficeColor(255, 255, 0)), std::nullopt);
  EXPECT_EQ(ResolveNativeAutomaticTextColor(OfficeColor(255, 255, 255)), std::nullopt);
}

}  // namespace
}  // namespace marlune::convert
