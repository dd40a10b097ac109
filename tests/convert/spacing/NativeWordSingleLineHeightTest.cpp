#include <gtest/gtest.h>

#include "convert/fonts/NativeFontMap.h"
#include "convert/spacing/NativeWordSingleLineHeight.h"

namespace marlune::convert {
namespace native_word_single_line_height_test {
namespace {

constexpr double kCalibri = 1.220703125;

TEST(NativeWordSingleLineHeight, FamiliesWithoutAFontMap) {
  struct Case {
    std::vector<std::optional<std::string>> families;
    double ratio;
  };
  const Case cases[] = {
      {{"", "Calibri Light"}, kCalibri},
      {{std::nullopt, "  ", "carlito"}, kCalibri},
      {{"CALIBRI-Bold"}, kCalibri},
      {{"Arial"}, 1.15},
      {{"Cali"}, 1.15},
      {{"Arial", "Calibri"}, kCalibri},  // a family without a ratio passes to the next
      {{}, 1.15},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolveNativeWordSingleLineHeight(nullptr, c.families), c.ratio)
        << c.families.size() << " " << c.families.front().value_or("<none>");
  }
  // A font map without options knows no ratio and falls back the same way.
  const NativeFontMap empty;
  EXPECT_EQ(ResolveNativeWordSingleLineHeight(&empty, {"Calibri"}), kCalibri);
  EXPECT_EQ(ResolveNativeWordSingleLineHeight(&empty, {"Arial"}), 1.15);
}

}  // namespace
}  // namespace native_word_single_line_height_test
}  // namespace marlune::convert
