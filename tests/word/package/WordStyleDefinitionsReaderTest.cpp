#include <gtest/gtest.h>

#include <string>

#include "../WordFixture.h"
#include "core/Errors.h"
#include "core/ooxml/Package.h"
#include "word/package/WordDocument.h"
#include "word/package/WordStyleDefinitionsReader.h"
#include "word/paragraphs/WordParagraphStyle.h"

namespace marlune::word {
namespace {

std::optional<WordStyleDefinitions> ReadStyles(const std::string& content, bool loadTreeFirst = false) {
  auto document =
      fixture::LoadBody("<w:p/>", {{"word/styles.xml", fixture::Story("styles", content), "styles", "rIdS"}});
  core::ooxml::Part* part =
      document->MainDocumentPartRoot().FirstPartOfType(core::ooxml::RelationshipTypes::kStyles);
  if (loadTreeFirst) part->Root();
  return WordStyleDefinitionsReader::TryRead(part);
}

TEST(WordStyleDefinitionsReaderTest, ReadsTheFieldsListNumberingNeeds) {
  auto definitions = ReadStyles(
      "<w:docDefaults><w:rPrDefault><w:rPr><w:smallCaps/></w:rPr></w:rPrDefault></w:docDefaults>"
      "<w:style w:type=\"paragraph\" w:styleId=\"L\" w:default=\"1\"><w:name w:val=\"first\"/>"
      "<w:name w:val=\"second\"/><w:basedOn w:val=\"Normal\"/><w:pPr><w:numPr><w:ilvl w:val=\"2\"/>"
      "<w:numId w:val=\"-1\"/></w:numPr></w:pPr><w:rPr><w:caps/><w:smallCaps "
      "w:val=\"off\"/></w:rPr></w:style>"
      "<w:style w:styleId=\"Plain\"/>");
  ASSERT_TRUE(definitions);
  EXPECT_EQ(definitions->DefaultSmallCaps, true);
  EXPECT_FALSE(definitions->DefaultCaps);
  ASSERT_EQ(definitions->Styles.size(), 2u);
  const WordStyleDefinition& style = definitions->Styles[0];
  EXPECT_EQ(style.StyleId, "L");
  EXPECT_EQ(style.Type, "paragraph");
  EXPECT_TRUE(style.IsDefault);
  EXPECT_EQ(style.Name, "first");
  EXPECT_EQ(style.BasedOn, "Normal");
  EXPECT_EQ(style.NumberingId, -1);
  EXPECT_EQ(style.NumberingLevel, 2);
  EXPECT_EQ(style.Caps, true);
  EXPECT_EQ(style.SmallCaps, false);
  EXPECT_FALSE(definitions->Styles[1].IsDefault);
  EXPECT_FALSE(definitions->Styles[1].Type);
}

TEST(WordStyleDefinitionsReaderTest, DeclinesWhatItCannotReadInFull) {
  const char* unreadable[] = {
      "<w:style w:type=\"list\" w:styleId=\"A\"/>",
      "<w:style w:styleId=\"A\"><w:rPr><w:caps w:val=\"On\"/></w:rPr></w:style>",
      "<w:style w:styleId=\"A\"><w:pPr><w:numPr><w:numId w:val=\"+3\"/></w:numPr></w:pPr></w:style>",
      "<w:style w:styleId=\"A\"><w:pPr><w:numPr><w:numId w:val=\"99999999999\"/></w:numPr></w:pPr></w:style>",
      "<w:style w:styleId=\"A\" w:default=\"yes\"/>",
  };
  for (const char* content : unreadable) EXPECT_FALSE(ReadStyles(content)) << content;
  EXPECT_FALSE(ReadStyles("<w:style w:styleId=\"A\"/>", true));  // the tree is loaded already
  EXPECT_FALSE(WordStyleDefinitionsReader::TryRead(nullptr));
}

TEST(WordStyleDefinitionsReaderTest, KeepsTheTreeItReadWhenAsked) {
  auto document = fixture::LoadBody(
      "<w:p/>", {{"word/styles.xml", fixture::Story("styles", "<w:style w:styleId=\"A\"/>"), "styles", "rIdS"}});
  core::ooxml::Part* part =
      document->MainDocumentPartRoot().FirstPartOfType(core::ooxml::RelationshipTypes::kStyles);
  ASSERT_TRUE(WordStyleDefinitionsReader::TryRead(part));
  EXPECT_FALSE(part->IsTreeLoaded());
  ASSERT_TRUE(WordStyleDefinitionsReader::TryRead(part, true));
  EXPECT_TRUE(part->IsTreeLoaded());  // parsed once: the readers after this one share the tree
  EXPECT_FALSE(WordStyleDefinitionsReader::TryRead(part, true));
}

TEST(WordParagraphStyleTest, MapsBuiltInIdsExactly) {
  EXPECT_EQ(WordParagraphStyle::GetStyle("Heading1"), 1);
  EXPECT_EQ(WordParagraphStyle::GetStyle("heading1"), 11);
  EXPECT_EQ(WordParagraphStyle::GetStyle(std::nullopt), 11);
  EXPECT_EQ(WordParagraphStyle::GetStyle("Subtitle"), 13);
  EXPECT_EQ(WordParagraphStyle::ToStringStyle(10), "ListParagraph");
  EXPECT_THROW(WordParagraphStyle::ToStringStyle(14), core::ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace marlune::word
