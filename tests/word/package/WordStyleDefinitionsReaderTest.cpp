/*
 * Checks the reader that takes style definitions straight from the bytes of the styles part,
 * without building its tree. It works on an all-or-nothing basis: TryRead gives back definitions
 * or, when something in the part or its settings rules that out, an empty result and no error. The
 * tests put a styles part into a small package, load it and run the reader on that part.
 * ReadStyles wraps its content in a root element, while LoadStyles takes the whole part as given,
 * which allows malformed input. A last test covers the table of built-in paragraph styles.
 */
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

// The document is destroyed on return, so the definitions must not refer to anything inside it.
std::optional<WordStyleDefinitions> ReadStyles(const std::string& content, bool loadTreeFirst = false) {
  auto document =
      fixture::LoadBody("<w:p/>", {{"word/styles.xml", fixture::Story("styles", content), "styles", "rIdS"}});
  core::ooxml::Part* part =
      document->MainDocumentPartRoot().FirstPartOfType(core::ooxml::RelationshipTypes::kStyles);
  if (loadTreeFirst) part->Root();
  return WordStyleDefinitionsReader::TryRead(part);
}

TEST(WordStyleDefinitionsReaderTest, ReadsTheFieldsListNumberingNeeds) {
  // The values are picked to separate cases: the first of two names counts, a bare smallCaps means
  // true while off means false, and a numbering id of -1 is kept as it stands. The second style
  // has no type, and it stays empty instead of becoming paragraph.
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
  // One bad value makes the reader decline the whole part, not just the style around it. Matching
  // is strict: On with a capital fails although off is read above, +3 fails for its sign, and
  // 99999999999 does not fit into 32 bits.
  const char* unreadable[] = {
      "<w:style w:type=\"list\" w:styleId=\"A\"/>",
      "<w:style w:styleId=\"A\"><w:rPr><w:caps w:val=\"On\"/></w:rPr></w:style>",
      "<w:style w:styleId=\"A\"><w:pPr><w:numPr><w:numId w:val=\"+3\"/></w:numPr></w:pPr></w:style>",
      "<w:style w:styleId=\"A\"><w:pPr><w:numPr><w:numId w:val=\"99999999999\"/></w:numPr></w:pPr></w:style>",
      "<w:style w:styleId=\"A\" w:default=\"yes\"/>",
  };
  for (const char* content : unreadable) EXPECT_FALSE(ReadStyles(content)) << content;
  // The content itself is fine; the loaded tree alone causes the refusal. Such a tree may hold
  // changes that the part's bytes lack.
  EXPECT_FALSE(ReadStyles("<w:style w:styleId=\"A\"/>", true));  // the tree is loaded already
  EXPECT_FALSE(WordStyleDefinitionsReader::TryRead(nullptr));
}

std::unique_ptr<WordDocument> LoadStyles(const std::string& stylesXml,
                                         const OpenXmlContract* contract = nullptr) {
  WordLoadOptions options;
  if (contract != nullptr) options.Contract = *contract;
  return fixture::LoadBytes(
      fixture::Docx(fixture::Document("<w:p/>"), {{"word/styles.xml", stylesXml, "styles", "rIdS"}}),
      &options);
}

// Needs a document whose package has a styles part, since the pointer is not checked. The
// reference points into the document, so the document has to outlive it.
core::ooxml::Part& StylesPart(WordDocument& document) {
  return *document.MainDocumentPartRoot().FirstPartOfType(core::ooxml::RelationshipTypes::kStyles);
}

TEST(WordStyleDefinitionsReaderTest, StreamsThePartUnderThePackageSettings) {
  std::string many;
  // Twenty styles make this part longer than the main part, so the cap of one character less than
  // its size, used at the end, still lets the document itself load.
  for (int i = 0; i < 20; ++i) many += "<w:style w:styleId=\"S" + std::to_string(i) + "\"/>";
  const std::string styles = fixture::Story("styles", many);  // longer than the main part
  auto plain = LoadStyles(styles);
  core::ooxml::Part& part = StylesPart(*plain);
  const auto settings = WordStyleDefinitionsReader::CreateStreamingSettings(part);
  ASSERT_TRUE(settings);
  // Without a contract limit the value is 0, which stands for no cap, as the successful read below
  // shows.
  EXPECT_EQ(settings->MaxCharacters, 0);
  ASSERT_TRUE(WordStyleDefinitionsReader::TryRead(&part));
  EXPECT_FALSE(part.IsTreeLoaded());  // streamed, not parsed into a tree

  OpenXmlContract contract;
  // Markup compatibility processing cannot be combined with streaming, so there are no settings
  // and TryRead declines as well.
  contract.MarkupCompatibilityMode = 1;
  auto processed = LoadStyles(styles, &contract);
  EXPECT_FALSE(WordStyleDefinitionsReader::CreateStreamingSettings(StylesPart(*processed)));
  EXPECT_FALSE(WordStyleDefinitionsReader::TryRead(&StylesPart(*processed)));

  // The cap counts every character of the part, declaration and markup included.
  const auto size = static_cast<std::int64_t>(styles.size());
  // The reset brings the compatibility mode back to its default. Left at 1, it would make the
  // reader decline whatever the size, and the cap would go untested.
  contract = {};
  contract.MaxCharactersInPart = size;
  auto fits = LoadStyles(styles, &contract);
  EXPECT_EQ(WordStyleDefinitionsReader::CreateStreamingSettings(StylesPart(*fits))->MaxCharacters, size);
  EXPECT_TRUE(WordStyleDefinitionsReader::TryRead(&StylesPart(*fits)));
  contract.MaxCharactersInPart = size - 1;
  auto over = LoadStyles(styles, &contract);
  EXPECT_FALSE(WordStyleDefinitionsReader::TryRead(&StylesPart(*over)));
}

TEST(WordStyleDefinitionsReaderTest, ReadsNamesByNamespaceNotByPrefix) {
  // The default namespace and x both stand for the Word namespace, while o is foreign. Attributes
  // need the x prefix because a default namespace does not apply to them. The foreign style and
  // the foreign name are passed over, so one style is left, named Mine, and its id is decoded to
  // A&B.
  auto document = LoadStyles(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!-- kept apart -->"
      "<styles xmlns=\"" +
      fixture::kW + "\" xmlns:x=\"" + fixture::kW +
      "\" xmlns:o=\"urn:other\">"
      "<o:style x:styleId=\"Other\"/>"
      "<style x:type=\"paragraph\" x:styleId=\"A&amp;B\"><o:name x:val=\"not this\"/>"
      "<name x:val=\"Mine\"/><x:pPr><numPr><numId x:val=\"7\"/></numPr></x:pPr></style></styles>");
  const auto definitions = WordStyleDefinitionsReader::TryRead(&StylesPart(*document));
  ASSERT_TRUE(definitions);
  ASSERT_EQ(definitions->Styles.size(), 1u);
  EXPECT_EQ(definitions->Styles[0].StyleId, "A&B");
  EXPECT_EQ(definitions->Styles[0].Name, "Mine");
  EXPECT_EQ(definitions->Styles[0].NumberingId, 7);

  const std::string declined[] = {
      "<w:styles xmlns:w=\"urn:not-word\"/>",
      fixture::Story("styles", "<w:style w:styleId=\"A\">"),                   // unclosed
      "<!DOCTYPE w:styles>" + fixture::Story("styles", ""),                    // no document type definitions
      fixture::Story("styles", "<w:style w:styleId=\"A\"/>") + "<w:styles/>",  // a second root
  };
  for (const std::string& styles : declined) {
    // The load goes through even with a broken styles part; the fault comes to light only when the
    // reader gets to it.
    auto declinedDocument = LoadStyles(styles);
    EXPECT_FALSE(WordStyleDefinitionsReader::TryRead(&StylesPart(*declinedDocument))) << styles;
  }
}

TEST(WordParagraphStyleTest, MapsBuiltInIdsExactly) {
  EXPECT_EQ(WordParagraphStyle::GetStyle("Heading1"), 1);
  // Ids are case-sensitive. An unknown id gives the same value as no id at all, 11, whereas an
  // unknown number in the other direction throws.
  EXPECT_EQ(WordParagraphStyle::GetStyle("heading1"), 11);
  EXPECT_EQ(WordParagraphStyle::GetStyle(std::nullopt), 11);
  EXPECT_EQ(WordParagraphStyle::GetStyle("Subtitle"), 13);
  EXPECT_EQ(WordParagraphStyle::ToStringStyle(10), "ListParagraph");
  EXPECT_THROW(WordParagraphStyle::ToStringStyle(14), core::ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace marlune::word
