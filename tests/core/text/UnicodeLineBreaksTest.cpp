#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/UnicodeLineBreaks.h"

namespace marlune::core::text {
namespace {

TEST(UnicodeLineBreaks, SpacesHyphensAndShortTexts) {
  EXPECT_EQ(GetUnicodeLineBreakPositions(u"Fatura no 12"), (std::vector<std::size_t>{7, 10}));
  EXPECT_EQ(GetUnicodeLineBreakPositions(u"well-known"), (std::vector<std::size_t>{5}));
  EXPECT_TRUE(GetUnicodeLineBreakPositions(u"a").empty());
  EXPECT_TRUE(GetUnicodeLineBreakPositions(u"").empty());
}

// Thai, Lao, Khmer and Burmese write no spaces between words: their breaks
// come from ICU's word dictionaries, and without one the whole run is a
// single unbreakable word, with no error. A build whose ICU data lost a
// dictionary fails here.
TEST(UnicodeLineBreaks, ScriptsWithoutSpacesBreakBetweenWords) {
  struct Case {
    const char* script;
    std::u16string text;
    std::vector<std::size_t> breaks;
  };
  const Case cases[] = {
      {"Thai", u"ภาษาไทยง่ายนิดเดียว", {4, 7, 11, 14}},
      {"Lao", u"ພາສາລາວງ່າຍ", {4, 7}},
      {"Khmer", u"ខ្ញុំស្រលាញ់ភាសាខ្មែរ", {5, 12}},
      {"Burmese", u"ကျွန်တော်စာအုပ်ဖတ်တယ်", {9, 15, 18}},
  };
  for (const Case& c : cases) EXPECT_EQ(GetUnicodeLineBreakPositions(c.text), c.breaks) << c.script;
}

}  // namespace
}  // namespace marlune::core::text
