/*
 * Checks the conversions between the Word value enums and their OpenXML tokens, and the text
 * helpers for colours and numbers. Two families of conversion are compared: the X functions read a
 * missing token as a default, while the V function given one here throws. MessageOf turns a range
 * error into text, so that a test can compare the parameter name and the message together.
 */
#include <gtest/gtest.h>

#include "core/Errors.h"
#include "word/paragraphs/values/Helpers.h"
#include "word/paragraphs/values/WordNumericText.h"
#include "word/paragraphs/values/WordOpenXmlValueTypeExtensions.h"
#include "word/paragraphs/values/WordValueTypeExtensions.h"

namespace marlune::word {
namespace {

namespace X = WordOpenXmlValueTypeExtensions;

// Joins the parameter name and the message with a colon, as in "value: Unsupported
// WordTabAlignment value.". An exception of another type is not caught here and fails the test by
// itself.
template <typename F>
std::string MessageOf(F&& f) {
  try {
    f();
  } catch (const core::ArgumentOutOfRangeError& e) {
    return std::string(e.ParamName()) + ": " + e.what();
  }
  return "no error";
}

TEST(WordValueMappings, TokensByOrdinalAndBack) {
  // Ordinal 8 still has a token; 9 and -1 test both ends of the range.
  EXPECT_EQ(X::ToOpenXml(static_cast<WordTabAlignment>(8)), "num");
  EXPECT_EQ(MessageOf([] { X::ToOpenXml(static_cast<WordTabAlignment>(9)); }),
            "value: Unsupported WordTabAlignment value.");
  EXPECT_EQ(MessageOf([] { X::ToOpenXml(static_cast<WordTabAlignment>(-1)); }),
            "value: Unsupported WordTabAlignment value.");
  EXPECT_EQ(X::ToOpenXml(core::OfficePresetShapeType::Rect), "rect");
  EXPECT_EQ(static_cast<int>(core::OfficePresetShapeType::ChartPlus), 186);
  EXPECT_EQ(X::ToOpenXml(static_cast<WordImageCompressionQuality>(2)), "print");
  EXPECT_EQ(X::ToOpenXml(WordBorderStyle::ZigZagStitch), "zigZagStitch");
  // The token "none" has an ordinal of its own, 16, and differs from a missing token, which reads
  // as Black.
  EXPECT_EQ(static_cast<int>(X::ToOfficeEnum<WordHighlightColor>("none")), 16);
  EXPECT_EQ(X::ToOfficeEnum<WordBorderStyle>("nil"), WordBorderStyle::Nil);
  EXPECT_EQ(X::ToOfficeEnum<WordBorderStyle>("none"), WordBorderStyle::None);
  // Tokens are matched by case, so the capitalised "Single" is refused.
  EXPECT_EQ(MessageOf([] { X::ToOfficeEnum<WordBorderStyle>("Single"); }),
            "token: Unsupported WordBorderStyle token.");
}

TEST(WordValueMappings, MissingTokensReadAsTheTableDefault) {
  EXPECT_EQ(X::ToOfficeEnum<WordTabLeader>(std::nullopt), WordTabLeader::None);
  EXPECT_EQ(X::ToOfficeEnum<WordBorderStyle>(std::nullopt), WordBorderStyle::Nil);
  EXPECT_EQ(X::ToOfficeEnum<WordHighlightColor>(std::nullopt), WordHighlightColor::Black);
  EXPECT_EQ(X::ToOfficeEnum<WordNumberFormat>(std::nullopt), WordNumberFormat::Decimal);
  EXPECT_EQ(X::ToOfficeEnum<core::OfficePageOrientation>(std::nullopt),
            core::OfficePageOrientation::Portrait);
  // The optional forms take no default: empty stays empty in both directions.
  EXPECT_EQ(X::ToOfficeEnumOptional<WordFootnotePosition>(std::nullopt), std::nullopt);
  EXPECT_EQ(X::ToOpenXml(std::optional<WordBorderStyle>()), std::nullopt);
}

TEST(WordValueMappings, CaseListsFailOnMissingTokens) {
  namespace V = WordValueTypeExtensions;
  EXPECT_EQ(V::ToOfficeEnum<WordTextDirection>("btLr"), WordTextDirection::BtLr);
  EXPECT_EQ(V::ToOpenXml(WordParagraphAlignment::Both), "both");
  EXPECT_EQ(MessageOf([] { V::ToOfficeEnum<WordBreakType>(std::nullopt); }),
            "value: Unsupported BreakValues value.");
  EXPECT_EQ(MessageOf([] { V::ToOpenXml(static_cast<WordUnderlineStyle>(18)); }),
            "value: Unsupported WordUnderlineStyle value.");
}

TEST(WordValueMappings, ColourLiteralsAndNumericText) {
  // Leading hashes go, both of them here, and letters are upper-cased. The word auto is the
  // exception and comes out in lower case.
  EXPECT_EQ(Helpers::NormalizeOpenXmlColor("##aBc"), "ABC");
  EXPECT_EQ(Helpers::NormalizeOpenXmlColor("AUTO"), "auto");
  EXPECT_EQ(Helpers::NormalizeOpenXmlColor("#auto"), "auto");
  EXPECT_EQ(Helpers::NormalizeOpenXmlColor(std::nullopt), std::nullopt);
  // A percent sign may stand before or after the digits, and a minus may follow them.
  for (const char16_t* yes : {u"12", u"  1,234.50 ", u"-3", u"45%", u"%7%", u"12 %", u"3-"}) {
    EXPECT_TRUE(WordNumericText::IsNumber(yes)) << std::u16string(yes).size();
  }
  for (const char16_t* no : {u"", u"  ", u"12a", u"%", u"1.2.3"}) EXPECT_FALSE(WordNumericText::IsNumber(no));
}

}  // namespace
}  // namespace marlune::word
