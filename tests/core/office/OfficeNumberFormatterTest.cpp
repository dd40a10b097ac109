/*
 * Checks the labels that OfficeNumberFormatter gives positive numbers in seven styles, and the
 * errors for input it refuses. Styles are written as integers in the tables: 0 is decimal, 1 and 2
 * Roman, 3 and 4 letters, 5 and 6 repeated letters, with lower case before upper in each pair.
 * Roman and repeated-letter labels grow with the number, so they have limits.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Errors.h"
#include "core/office/OfficeNumberFormatter.h"

namespace {

using marlune::core::ArgumentOutOfRangeError;
using marlune::core::InvalidDataError;
using marlune::core::OfficeNumberFormatter;
using marlune::core::OfficeNumberStyle;

// The cast also lets the tables name styles that do not exist, such as 7 and -1.
OfficeNumberStyle Style(int value) {
  return static_cast<OfficeNumberStyle>(value);
}

TEST(OfficeNumberFormatter, LabelsEachStyle) {
  struct Case {
    int style;
    int number;
    const char16_t* label;
  };
  // Styles 3 and 4 count in base 26 without a zero: 26 is z, 27 is aa, 702 = 26 * 26 + 26 is zz.
  // Styles 5 and 6 repeat one letter: for 53, 52 % 26 = 0 picks A and 52 / 26 + 1 = 3 is its
  // length.
  const Case cases[] = {
      {0, 1, u"1"},          {0, 2147483647, u"2147483647"},
      {1, 4, u"iv"},         {1, 28, u"xxviii"},
      {2, 1994, u"MCMXCIV"}, {2, 3999, u"MMMCMXCIX"},
      {3, 1, u"a"},          {3, 26, u"z"},
      {3, 27, u"aa"},        {3, 28, u"ab"},
      {3, 702, u"zz"},       {3, 703, u"aaa"},
      {4, 28, u"AB"},        {4, 2147483647, u"FXSHRXW"},
      {5, 28, u"bb"},        {5, 52, u"zz"},
      {6, 53, u"AAA"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OfficeNumberFormatter::Format(c.number, Style(c.style)), c.label) << c.style << " " << c.number;
  }
}

TEST(OfficeNumberFormatter, LongLabelsStopAtTheirLimits) {
  EXPECT_EQ(OfficeNumberFormatter::Format(4'000'000, OfficeNumberStyle::LowerRoman),
            std::u16string(4'000, u'm'));
  EXPECT_EQ(OfficeNumberFormatter::Format(4'001, OfficeNumberStyle::UpperRoman), u"MMMMI");
  // 106,496 is 26 * 4,096, the last number whose label has 4,096 letters. The next one would need
  // 4,097 and is refused below.
  EXPECT_EQ(OfficeNumberFormatter::Format(106'496, OfficeNumberStyle::LowerRepeatedLetter),
            std::u16string(4'096, u'z'));

  struct Case {
    int style;
    int number;
    const char* message;
  };
  const Case cases[] = {
      {2, 4'000'001, "The Roman number label exceeds the supported expansion limit."},
      {1, 2147483647, "The Roman number label exceeds the supported expansion limit."},
      {5, 106'497, "The repeated-letter label exceeds the supported expansion limit."},
      {6, 2147483647, "The repeated-letter label exceeds the supported expansion limit."},
  };
  for (const Case& c : cases) {
    try {
      OfficeNumberFormatter::Format(c.number, Style(c.style));
      FAIL() << c.number;
    } catch (const InvalidDataError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(OfficeNumberFormatter, RefusesNumbersBeforeStyles) {
  struct Case {
    int number;
    int style;
    const char* name;
    const char* message;
  };
  // The first row is wrong in both arguments and must name the number, which fixes the order of
  // the checks.
  const Case cases[] = {{0, 7, "number", "Number must be positive."},
                        {-1, 0, "number", "Number must be positive."},
                        {0, 3, "number", "Number must be positive."},
                        {1, 7, "style", "Unknown number style."},
                        {1, -1, "style", "Unknown number style."}};
  for (const Case& c : cases) {
    try {
      OfficeNumberFormatter::Format(c.number, Style(c.style));
      FAIL() << c.number << " " << c.style;
    } catch (const ArgumentOutOfRangeError& e) {
      EXPECT_EQ(e.ParamName(), c.name);
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
