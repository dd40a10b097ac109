#include "core/text/Windows1254.h"

#include <gtest/gtest.h>

using marlune::core::text::DecodeWindows1254;
using marlune::core::text::EncodeWindows1254;

TEST(Windows1254, RoundTripsTurkishLetters) {
  const std::u16string turkish = u"ğüşıöçĞÜŞİÖÇ €";
  const std::string bytes = EncodeWindows1254(turkish);
  EXPECT_EQ(bytes, "\xF0\xFC\xFE\xFD\xF6\xE7\xD0\xDC\xDE\xDD\xD6\xC7\x20\x80");
  EXPECT_EQ(DecodeWindows1254(bytes), turkish);
}

TEST(Windows1254, BestFitsOrQuestionMarks) {
  // Ā decomposes to A; the arrow, the CJK letter and a supplementary
  // character have no base letter in the code page.
  EXPECT_EQ(EncodeWindows1254(u"\u0100\u2192\u4E2D\U0001F600x"), "A???x");
}

TEST(Windows1254, DecodesEveryByte) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::u16string decoded = DecodeWindows1254(all);
  ASSERT_EQ(decoded.size(), 256u);
  EXPECT_EQ(decoded[0x81], u'\u0081');
  EXPECT_EQ(EncodeWindows1254(decoded), all);
}
