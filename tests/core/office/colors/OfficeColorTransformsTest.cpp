/*
 * Checks the colour arithmetic on literals: tint, shade, alpha offset and the conversions to and
 * from HSL. Channel results are rounded half to even and clamped to a byte, and the tables pick
 * values that land on a half or run past an end. Bad numbers raise ArgumentOutOfRangeError, while
 * unresolved role colours raise InvalidOperationError, and the tests also fix which of the two
 * comes first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Errors.h"
#include "core/office/colors/OfficeColorTransforms.h"

namespace {

using marlune::core::ArgumentOutOfRangeError;
using marlune::core::InvalidOperationError;
using marlune::core::OfficeColor;
using marlune::core::OfficeColorRole;
using marlune::core::OfficeColorTransforms;

// Equal channels reduce each expected result to a single sum.
OfficeColor Gray(std::uint8_t v, std::uint8_t alpha = 255) {
  return OfficeColor(v, v, v, alpha);
}

TEST(OfficeColorTransforms, ChannelsRoundHalfToEvenAndClamp) {
  struct Case {
    double value;
    int channel;
  };
  // 255.5 would round up to 256, so the clamp is what keeps it in a byte. NaN is mapped to 0
  // explicitly, since converting it to an integer is undefined in C++.
  const Case cases[] = {{126.5, 126}, {127.5, 128}, {-3, 0}, {255.5, 255}, {1e9, 255}, {std::nan(""), 0}};
  for (const Case& c : cases) EXPECT_EQ(OfficeColorTransforms::ToChannel(c.value), c.channel) << c.value;
}

TEST(OfficeColorTransforms, TintShadeAndAlphaOffset) {
  struct Case {
    OfficeColor result;
    OfficeColor expected;
  };
  // The ratio is the share of the original that remains. Tint fills the rest with white, so 1
  // returns the colour and 0 gives FF; Shade fills it with black, so 0xFD at 0.5 is 253 * 0.5 =
  // 126.5. OffsetAlpha adds the offset times 255: 200 + 127.5 = 327.5.
  const Case cases[] = {
      {OfficeColorTransforms::Tint(Gray(0x00, 9), 0.5), Gray(0x80, 9)},  // 127.5 → 128, alpha kept
      {OfficeColorTransforms::Tint(Gray(0x01), 0.5), Gray(0x80)},        // 128.0
      {OfficeColorTransforms::Tint(OfficeColor(10, 20, 30), 1), OfficeColor(10, 20, 30)},
      {OfficeColorTransforms::Tint(OfficeColor(10, 20, 30), 0), Gray(0xFF)},
      {OfficeColorTransforms::Shade(Gray(0xFF), 0.5), Gray(0x80)},  // 127.5 → 128
      {OfficeColorTransforms::Shade(Gray(0xFD), 0.5), Gray(0x7E)},  // 126.5 → 126
      {OfficeColorTransforms::Shade(Gray(0xFD), 0), Gray(0x00)},
      {OfficeColorTransforms::OffsetAlpha(Gray(1, 200), 0.5), Gray(1, 255)},  // 327.5 clamped
      {OfficeColorTransforms::OffsetAlpha(Gray(1, 200), -1), Gray(1, 0)},
  };
  // ToHex includes alpha, so a transform that lost it would fail here too.
  for (const Case& c : cases) EXPECT_EQ(c.result.ToHex(), c.expected.ToHex());
  // Results never carry exact channels.
  EXPECT_FALSE(
      OfficeColorTransforms::Tint(OfficeColor::FromNormalizedRgb(0.5, 0.5, 0.5, 255), 1).HasExactChannels());
}

TEST(OfficeColorTransforms, RefusesBadRatiosAndRoleColours) {
  struct Case {
    double ratio;
    const char* message;
  };
  // NaN gets its own message. It compares false with both bounds, so a test for "below 0 or above
  // 1" would let it through.
  const Case cases[] = {{1.0000001, "Value must be between 0 and 1."},
                        {-0.5, "Value must be between 0 and 1."},
                        {std::nan(""), "Value must be finite."}};
  for (const Case& c : cases) {
    try {
      OfficeColorTransforms::Tint(Gray(0), c.ratio);
      FAIL() << c.ratio;
    } catch (const ArgumentOutOfRangeError& e) {
      EXPECT_EQ(e.ParamName(), "inputRatio");
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  try {
    OfficeColorTransforms::OffsetAlpha(Gray(0), HUGE_VAL);
    FAIL();
  } catch (const ArgumentOutOfRangeError& e) {
    EXPECT_EQ(e.ParamName(), "offset");
  }
  try {
    OfficeColorTransforms::ValidateNonNegativeFinite("width", -1);
    FAIL();
  } catch (const ArgumentOutOfRangeError& e) {
    EXPECT_EQ(e.ParamName(), "width");
    EXPECT_STREQ(e.what(), "Value cannot be negative.");
  }
  // Zero is accepted; the limit only excludes values below it.
  EXPECT_NO_THROW(OfficeColorTransforms::ValidateNonNegativeFinite("width", 0));
  // The ratio is checked before any channel is read.
  EXPECT_THROW(OfficeColorTransforms::Shade(OfficeColor(OfficeColorRole::Accent1), 2),
               ArgumentOutOfRangeError);
  // With a valid ratio the call gets as far as reading channels, and there the unresolved role is
  // refused.
  EXPECT_THROW(OfficeColorTransforms::Shade(OfficeColor(OfficeColorRole::Accent1), 0.5),
               InvalidOperationError);
  EXPECT_THROW(OfficeColorTransforms::ToHsl(OfficeColor(OfficeColorRole::Text)), InvalidOperationError);
}

TEST(OfficeColorTransforms, ConvertsToHsl) {
  struct Case {
    OfficeColor color;
    double hue, saturation, lightness;
  };
  // For magenta red is the largest channel, so the hue is 60 * (0 - 1) = -60, which wraps to 300.
  // Grey has no spread between channels, and its hue and saturation are set to 0 instead of
  // dividing by that zero.
  const Case cases[] = {
      {Gray(0x80), 0, 0, 128 / 255.0},           {OfficeColor(0xFF, 0, 0), 0, 1, 0.5},
      {OfficeColor(0, 0xFF, 0), 120, 1, 0.5},    {OfficeColor(0, 0, 0xFF), 240, 1, 0.5},
      {OfficeColor(0xFF, 0, 0xFF), 300, 1, 0.5},  // red sector, negative before the wrap
  };
  for (const Case& c : cases) {
    const auto hsl = OfficeColorTransforms::ToHsl(c.color);
    EXPECT_EQ(hsl.hue, c.hue) << c.color.ToString();
    EXPECT_EQ(hsl.saturation, c.saturation) << c.color.ToString();
    EXPECT_EQ(hsl.lightness, c.lightness) << c.color.ToString();
  }
}

TEST(OfficeColorTransforms, ConvertsFromHsl) {
  struct Case {
    double hue, saturation, lightness;
    const char* hex;
  };
  // Hue wraps by full turns, so -120 equals 240 and 720 equals 0. Saturation and lightness are
  // clamped instead: 2 acts as 1, and lightness 1.5 gives white. The grey row lands on 127.5 and
  // rounds to 0x80.
  const Case cases[] = {
      {240, 1, 0.5, "0000FFFF"}, {-120, 1, 0.5, "0000FFFF"}, {720, 1, 0.5, "FF0000FF"},
      {0, 2, 0.5, "FF0000FF"},   {60, 1, 0.5, "FFFF00FF"},   {300, 1, 0.5, "FF00FFFF"},
      {0, 0, 0.5, "808080FF"},   {30, 1, 1.5, "FFFFFFFF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OfficeColorTransforms::FromHsl(c.hue, c.saturation, c.lightness, 255).ToHex(), c.hex) << c.hue;
  }
  // A colour survives the round trip through HSL.
  const OfficeColor dodger(0x1E, 0x90, 0xFF, 40);
  // HSL has no alpha, so 40 has to be handed to FromHsl again for the colours to compare equal.
  const auto hsl = OfficeColorTransforms::ToHsl(dodger);
  EXPECT_EQ(OfficeColorTransforms::FromHsl(hsl.hue, hsl.saturation, hsl.lightness, 40), dodger);
}

}  // namespace
