/*
 * Fixes how OfficeColor parses, prints, compares and hashes. A colour is either a literal with
 * RGBA channels or a role that an OfficeTheme has to resolve, and reading the channels of an
 * unresolved role throws. Literals built from normalized doubles may also keep those doubles
 * beside the rounded bytes, which affects equality and hash but not the printed hex.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Errors.h"
#include "core/office/colors/OfficeColor.h"

namespace {

using marlune::core::ArgumentOutOfRangeError;
using marlune::core::FormatError;
using marlune::core::InvalidOperationError;
using marlune::core::OfficeColor;
using marlune::core::OfficeColorRole;

// The text is compared in full, so rewording the exception in the implementation means changing it
// here too.
constexpr const char* kRoleMessage =
    "Resolve the color against an OfficeTheme before reading RGBA components or formatting a literal.";

TEST(OfficeColor, ParsesRoleNamesNamedColoursAndHex) {
  struct Case {
    const char* text;
    const char* printed;
  };
  // Names match in any case and the "#" is optional. Short hex doubles each digit, so "abcd"
  // becomes AABBCCDD with DD as alpha. The printed form is canonical: role names get their own
  // capitals, literals become upper-case hex, and alpha is left out when it is FF.
  const Case cases[] = {
      {"  red ", "#FF0000"},
      {"RED", "#FF0000"},
      {"transparent", "#00000000"},
      {"accent1", "Accent1"},
      {"ACCENT1", "Accent1"},
      {"textMuted", "TextMuted"},
      {"Gray", "#808080"},
      {"grey", "#808080"},
      {"Green", "#008000"},
      {"Lime", "#00FF00"},
      {"Aqua", "#00FFFF"},
      {"Maroon", "#800000"},
      {"RebeccaPurple", "#663399"},
      {"YellowGreen", "#9ACD32"},
      {"#abc", "#AABBCC"},
      {"abcd", "#AABBCCDD"},
      {"80FF0000", "#80FF0000"},       // eight digits: the last two are alpha
      {"\t#1e90ff\u00A0", "#1E90FF"},  // any Unicode white space is trimmed
      // White space after "#" counts toward the length, then is skipped:
      // " abc" doubles to eight characters holding 00AABBCC.
      {"# abc", "#00AABBCC"},
      {"#  ABCDEF", "#00ABCDEF"},
  };
  // TryParse and Parse have to agree on each row, so both entry points are run on the same text.
  for (const Case& c : cases) {
    OfficeColor color;
    ASSERT_TRUE(OfficeColor::TryParse(c.text, color)) << c.text;
    EXPECT_EQ(color.ToString(), c.printed) << c.text;
    EXPECT_EQ(OfficeColor::Parse(c.text), color) << c.text;
  }
  EXPECT_EQ(OfficeColor::Parse("accent1"), OfficeColor(OfficeColorRole::Accent1));
}

TEST(OfficeColor, RefusesOtherTextWithTheAllZeroColour) {
  // The last entry has seven characters after "#" but eight bytes in UTF-8, so a length taken in
  // bytes would mistake it for a full RGBA value. In "ab cd" the white space sits inside, where
  // trimming doesn't reach it.
  for (const char* text : {"None", "", "   ", "12345", "#1234567", "#12345g", "##abc", "ab cd", "rgb(1,2,3)",
                           "r\u00E9d", "#ab\u00A0cdef"}) {
    // Starting from a colour other than the default proves that a failed TryParse overwrites its
    // output instead of leaving the old value.
    OfficeColor color(1, 2, 3);
    EXPECT_FALSE(OfficeColor::TryParse(text, color)) << text;
    EXPECT_EQ(color, OfficeColor()) << text;
    try {
      OfficeColor::Parse(text);
      FAIL() << text;
    } catch (const FormatError& e) {
      // The message quotes the input untrimmed, so the three-space case keeps its spaces between
      // the quotes.
      EXPECT_EQ(e.what(), "Invalid color value: '" + std::string(text) + "'.");
    }
  }
  OfficeColor color;
  // The hex-only entry points refuse names that Parse accepts, and report failure with their own
  // message.
  EXPECT_FALSE(OfficeColor::TryParseHex("red", color));
  EXPECT_TRUE(OfficeColor::TryParseHex(" #abc ", color));
  EXPECT_EQ(color, OfficeColor(0xAA, 0xBB, 0xCC));
  try {
    OfficeColor::ParseHex(" zz");
    FAIL();
  } catch (const FormatError& e) {
    EXPECT_STREQ(e.what(), "Invalid hex color value: ' zz'.");
  }
}

TEST(OfficeColor, PrintsHexOfLiteralsOnly) {
  // ToString adds the alpha digits only when alpha is below 255; ToRgbHex drops them whatever the
  // alpha, so 128 shows as a trailing 80 in the other two forms.
  EXPECT_EQ(OfficeColor(0x1E, 0x90, 0xFF).ToString(), "#1E90FF");
  EXPECT_EQ(OfficeColor(0x1E, 0x90, 0xFF, 128).ToString(), "#1E90FF80");
  EXPECT_EQ(OfficeColor(0x1E, 0x90, 0xFF, 128).ToHex(), "1E90FF80");
  EXPECT_EQ(OfficeColor(0x1E, 0x90, 0xFF, 128).ToRgbHex(), "1E90FF");

  const OfficeColor muted(OfficeColorRole::TextMuted);
  EXPECT_EQ(muted.ToString(), "TextMuted");
  // Takes a callable so that one check covers readers with different return types. Reaching FAIL
  // means that the read returned normally.
  const auto expectRefused = [](auto read) {
    try {
      read();
      FAIL();
    } catch (const InvalidOperationError& e) {
      EXPECT_STREQ(e.what(), kRoleMessage);
    }
  };
  expectRefused([&] { muted.ToHex(); });
  expectRefused([&] { muted.ToRgbHex(); });
  expectRefused([&] { muted.A(); });
  expectRefused([&] { muted.ToNormalizedRgb(); });

  // Role None is a literal: opaque black.
  EXPECT_EQ(OfficeColor(OfficeColorRole::None), OfficeColor(0, 0, 0, 255));
  EXPECT_EQ(OfficeColor(OfficeColorRole::None).ToString(), "#000000");
}

TEST(OfficeColor, NamesTheThemeSlotOfARole) {
  // Only some roles have a theme slot. Success has none and neither does a literal, so the result
  // is optional and comes back empty for both.
  EXPECT_EQ(OfficeColor(OfficeColorRole::Accent3).ThemeSlot(), "accent3");
  EXPECT_EQ(OfficeColor(OfficeColorRole::Text).ThemeSlot(), "dk1");
  EXPECT_EQ(OfficeColor(OfficeColorRole::TextMuted).ThemeSlot(), "dk2");
  EXPECT_EQ(OfficeColor(OfficeColorRole::Background).ThemeSlot(), "lt1");
  EXPECT_FALSE(OfficeColor(OfficeColorRole::Success).ThemeSlot());
  EXPECT_FALSE(OfficeColor(0, 0, 0).ThemeSlot());
}

TEST(OfficeColor, FromNormalizedRgbRoundsHalfToEvenAndKeepsInexactChannels) {
  const OfficeColor red = OfficeColor::FromNormalizedRgb(1, 0, 0, 255);
  EXPECT_EQ(red, OfficeColor::Parse("Red"));
  // Channels of 1 and 0 are exactly the bytes 255 and 0, so no doubles need keeping and the colour
  // equals the parsed Red.
  EXPECT_FALSE(red.HasExactChannels());

  const OfficeColor half = OfficeColor::FromNormalizedRgb(0.5, 0.5, 0.5, 255);
  EXPECT_EQ(half.ToRgbHex(), "808080");  // 127.5 rounds to even 128
  EXPECT_TRUE(half.HasExactChannels());
  EXPECT_EQ(half.ToNormalizedRgb().red, 0.5);
  // Both print 808080, but Gray's channel is 128 / 255, about 0.50196, and not 0.5.
  EXPECT_NE(half, OfficeColor::Parse("Gray"));
  EXPECT_NE(half.GetHashCode(), OfficeColor::Parse("Gray").GetHashCode());
  // Pins the hash of a colour with exact channels to one number, so any change to how they are
  // mixed in fails here.
  EXPECT_EQ(half.GetHashCode(), 1009832939);

  // Green is 0.002 * 255 = 0.51, which rounds to 01; alpha is already a byte and passes through as
  // 07.
  EXPECT_EQ(OfficeColor::FromNormalizedRgb(126.5 / 255, 0.002, 0, 7).ToHex(), "7E010007");  // 126.5 → 126
  EXPECT_EQ(OfficeColor(0x80, 0x80, 0x80).ToNormalizedRgb().green, 128 / 255.0);
}

TEST(OfficeColor, FromNormalizedRgbRefusesChannelsOutsideTheUnitInterval) {
  struct Case {
    double r, g, b;
    const char* name;
  };
  const double nan = std::nan("");
  // Channels are checked in the order r, g, b, so {nan, 2, 0} names r although g is bad as well.
  // The limit has no tolerance: 1.0000001 is refused rather than clamped.
  const Case cases[] = {
      {1.0000001, 0, 0, "r"}, {0, -0.1, 0, "g"}, {0, 0, nan, "b"}, {nan, 2, 0, "r"}, {0, HUGE_VAL, 0, "g"},
  };
  for (const Case& c : cases) {
    try {
      OfficeColor::FromNormalizedRgb(c.r, c.g, c.b, 255);
      FAIL() << c.name;
    } catch (const ArgumentOutOfRangeError& e) {
      EXPECT_EQ(e.ParamName(), c.name);
      EXPECT_STREQ(e.what(), "Normalized RGB channels must be finite values between 0 and 1.");
    }
  }
}

TEST(OfficeColor, HashesFollowTheFixedFormulas) {
  // The expected value has its top bit set and is therefore negative as an int32_t, hence the
  // casts from unsigned constants.
  EXPECT_EQ(OfficeColor(0xFF, 0, 0).GetHashCode(), static_cast<std::int32_t>(0xFF0000FFu));
  EXPECT_EQ(OfficeColor(OfficeColorRole::Accent1).GetHashCode(), static_cast<std::int32_t>(1u ^ 0x9E3779B9u));
  // Unlike role None, the Text role is no literal, so it stays unequal to opaque black.
  EXPECT_NE(OfficeColor(OfficeColorRole::Text), OfficeColor(0, 0, 0, 255));
}

}  // namespace
