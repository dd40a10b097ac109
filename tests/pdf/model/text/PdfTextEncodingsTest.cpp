/*
 * Pins down how text turns into PDF bytes and how name-tree keys are ordered. Strings go in as
 * UTF-16 and come out as exact bytes, which fixes the choice between single-byte and UTF-16
 * output, the Latin-1 truncation and the range checks of the slice helpers. Expected values that
 * contain a zero byte are built with an explicit length, because a bare literal would stop at that
 * byte. Cancellation tests cancel the source before the call, so they do not depend on timing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CancellationToken.h"
#include "core/Errors.h"
#include "pdf/model/PdfNameTreeKeyComparer.h"
#include "pdf/model/text/PdfEncoding.h"
#include "pdf/model/text/PdfTextString.h"

using namespace marlune::pdf;

TEST(PdfTextString, AsciiStaysSingleBytesOtherTextIsUtf16BigEndianWithMark) {
  struct Case {
    std::u16string text;
    std::string bytes;
  };
  // One character outside space to tilde switches the whole string: "ab\n" takes 2 mark bytes plus
  // 3 * 2 bytes, 8 in all, and U+007F does the same.
  const std::vector<Case> cases{
      {u"", ""},
      {u"abc", "abc"},
      {u" ~", " ~"},
      {u"ab\n", std::string("\xFE\xFF\x00\x61\x00\x62\x00\x0A", 8)},
      {u"\u015Eablon", std::string("\xFE\xFF\x01\x5E\x00\x61\x00\x62\x00\x6C\x00\x6F\x00\x6E", 14)},
      // A character outside the basic plane keeps its surrogate pair.
      {u"\U0001F600", std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6)},
      {u"\x7F", std::string("\xFE\xFF\x00\x7F", 4)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PdfTextString::Encode(c.text), c.bytes);
    // UTF-16 output takes at least 2 + 2n bytes, so equal sizes can only mean the single-byte
    // form; the empty string (0 and 0) counts as ASCII.
    EXPECT_EQ(PdfTextString::CanEncodeAsAscii(c.text), c.bytes.size() == c.text.size());
  }
}

TEST(PdfTextString, LongTextSeesCancellation) {
  marlune::core::CancellationSource source;
  source.Cancel();
  EXPECT_THROW(PdfTextString::Encode(std::u16string(5000, u'\u00E9'), source.Token()),
               marlune::core::OperationCanceledError);
}

TEST(PdfEncoding, Latin1KeepsTheLowEightBits) {
  // U+20AC comes out as 0xAC: the high byte is dropped, with no substitute character and no error.
  EXPECT_EQ(PdfEncoding::Latin1GetBytes(u"A\u00E9\u20AC"), std::string("A\xE9\xAC", 3));

  std::string target = "......";
  EXPECT_EQ(PdfEncoding::Latin1GetBytes(u"\u00E9x", target, 3), 2u);
  EXPECT_EQ(target, std::string("...\xE9x.", 6));
  // Three bytes at offset 4 would need a seventh byte in a target of six; offset 7 is refused even
  // though there is nothing to write.
  EXPECT_THROW(PdfEncoding::Latin1GetBytes(u"abc", target, 4), marlune::core::ArgumentOutOfRangeError);
  EXPECT_THROW(PdfEncoding::Latin1GetBytes(u"", target, 7), marlune::core::ArgumentOutOfRangeError);
  EXPECT_EQ(target, std::string("...\xE9x.", 6));  // a refused write changes nothing
}

TEST(PdfEncoding, SlicesCheckTheirRangeAndCancellation) {
  const std::u16string text = u"Merhaba";
  struct Case {
    std::int64_t start, length;
    std::u16string slice;
  };
  for (const Case& c : {Case{0, 7, text}, Case{3, 0, u""}, Case{7, 0, u""}, Case{1, 3, u"erh"}}) {
    EXPECT_EQ(PdfEncoding::StringSliceCancellable(text, c.start, c.length, {}), c.slice);
    EXPECT_EQ(PdfEncoding::StringBuilderToStringCancellable(text, c.start, c.length, {}), c.slice);
  }
  // {5, 3} would end at 8 in a text of seven characters, and {8, 0} starts past the end, whereas
  // {7, 0} above is allowed. A bad length is also reported under "start".
  for (const auto& [start, length] :
       {std::pair<std::int64_t, std::int64_t>{-1, 1}, {0, -1}, {5, 3}, {8, 0}}) {
    try {
      PdfEncoding::StringSliceCancellable(text, start, length, {});
      ADD_FAILURE() << start << " " << length;
    } catch (const marlune::core::ArgumentOutOfRangeError& error) {
      EXPECT_EQ(error.ParamName(), "start");
    }
  }
  // Long text spans several slices and is copied whole.
  const std::u16string longText(10'000, u'\u015F');
  EXPECT_EQ(PdfEncoding::StringSliceCancellable(longText + u"x", 0, 10'000, {}), longText);
  marlune::core::CancellationSource source;
  source.Cancel();
  // Five characters are enough to see the cancellation, so the token must be looked at for short
  // slices too.
  EXPECT_THROW(PdfEncoding::StringSliceCancellable(longText, 1, 5, source.Token()),
               marlune::core::OperationCanceledError);
  EXPECT_THROW(PdfEncoding::Latin1GetBytesCancellable(longText, source.Token()),
               marlune::core::OperationCanceledError);
}

TEST(PdfNameTreeKeyComparer, OrdersUnsignedBytesWithPrefixesAndMissingKeysFirst) {
  std::vector<std::string> keys{"b", "ab", "\xE9", "a", "B"};
  // 0xE9 has to count as 233; compared as a signed char it would be negative and sort before "B".
  std::sort(keys.begin(), keys.end(), PdfNameTreeKeyComparer());
  EXPECT_EQ(keys, (std::vector<std::string>{"B", "a", "ab", "b", "\xE9"}));
  EXPECT_LT(PdfNameTreeKeyComparer::Compare(std::nullopt, ""), 0);
  EXPECT_GT(PdfNameTreeKeyComparer::Compare("a", std::nullopt), 0);
  EXPECT_EQ(PdfNameTreeKeyComparer::Compare(std::nullopt, std::nullopt), 0);
  EXPECT_EQ(PdfNameTreeKeyComparer::Compare("ab", "ab"), 0);
  // The result is the byte difference, 97 - 99 = -2, not merely a sign.
  EXPECT_EQ(PdfNameTreeKeyComparer::Compare("a", "c"), -2);
}
