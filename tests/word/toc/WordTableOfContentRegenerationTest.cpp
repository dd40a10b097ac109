// A table of contents rewritten from the document's own headings and TC
// fields: the switches it reads, the entries it collects, the paragraphs
// and placeholder it writes, and when a save refreshes it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/XmlTree.h"
#include "word/WordFixture.h"
#include "word/toc/WordTableOfContentEntries.h"
#include "word/toc/WordTableOfContentReaders.h"
#include "word/toc/WordTableOfContentRegeneration.h"
#include "word/toc/WordTableOfContentSwitches.h"

namespace marlune::word {
namespace word_table_of_content_regeneration_test {
namespace {

namespace ox = core::ooxml;
namespace fixture = word::fixture;
namespace sw = WordTableOfContentSwitches;
namespace regen = WordTableOfContentRegeneration;

std::string TextRun(const std::string& text) {
  return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}
std::string Styled(const std::string& style, const std::string& content) {
  return "<w:p><w:pPr><w:pStyle w:val=\"" + style + "\"/></w:pPr>" + content + "</w:p>";
}
// The control with its stored content and a TOC simple field holding the
// result.
std::string Control(std::string instruction, const std::string& content = "",
                    const std::string& result = "stored") {
  for (std::size_t at = instruction.find('"'); at != std::string::npos; at = instruction.find('"', at + 6))
    instruction.replace(at, 1, "&quot;");
  return "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Table of Contents\"/></w:docPartObj>"
         "</w:sdtPr><w:sdtContent>" +
         content + "<w:p><w:fldSimple w:instr=\"" + instruction + "\">" +
         (result.empty() ? "" : TextRun(result)) + "</w:fldSimple></w:p></w:sdtContent></w:sdt>";
}
std::string TextOf(pugi::xml_node paragraph) {
  std::string text;
  ox::WalkDescendants(paragraph, [&](pugi::xml_node node) {
    if (ox::LocalName(node) == "t") text += node.text().get();
    return true;
  });
  return text;
}

const std::string kPageBreak = "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";

std::vector<WordTableOfContentEntry> Collect(WordDocument& document, const std::string& instruction,
                                             std::int32_t* excluded = nullptr) {
  std::int32_t left = 0;
  auto entries = WordTableOfContentEntries::CollectIncludedEntries(
      document, document.BodyRoot().child("w:sdt"), instruction, left);
  if (excluded != nullptr) *excluded = left;
  return entries;
}

std::string Describe(const std::vector<WordTableOfContentEntry>& entries) {
  std::string text;
  for (const auto& e : entries)
    text += e.Text + "/" + std::to_string(e.Level) + "/p" + std::to_string(e.Page) + "/" + e.Bookmark + ";";
  return text;
}

TEST(WordTableOfContentSwitches, ReadTheirArgumentsAndDefaults) {
  const auto levels = [](const std::string& instruction) {
    const std::set<int> set = sw::PageNumberSuppressedLevels(instruction);
    return std::vector<int>(set.begin(), set.end());
  };
  EXPECT_EQ(levels("TOC \\o \"1-3\" \\n"), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(levels("TOC \\n \"2-9\""), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(levels("TOC \\n \"0-3\""), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(levels("TOC \\n \"4\""), std::vector<int>{});
  EXPECT_EQ(levels("INDEX \\n"), std::vector<int>{});
  EXPECT_EQ(sw::PageNumberSeparator("TOC \\p \"\\t\""), "\t");
  EXPECT_EQ(sw::PageNumberSeparator("TOC \\p \"x\\\""), "x\\");
  EXPECT_EQ(sw::PageNumberSeparator("TOC \\o \"1-3\""), "\t");
  EXPECT_EQ(sw::DecodeTocSeparator("a\\nb\\rc\\q"), "a\nb\rcq");
  EXPECT_EQ(sw::EntryTypeFilter("TOC \\f \"B\""), "B");
  EXPECT_FALSE(sw::EntryTypeFilter("TOC \\o"));
  EXPECT_EQ(sw::BookmarkScope("TOC \\b good \\b \"bad name\""), "good");
  EXPECT_EQ(sw::TrimFieldArgument("  \"quoted\" "), "quoted");
  EXPECT_EQ(sw::TrimFieldArgument("\""), "\"");
  EXPECT_TRUE(sw::HasTocSwitch("TOC \\H \\z", "\\h"));
  EXPECT_FALSE(sw::GetSingleSwitchValue("TC \"a\" \\f x \\f y", "\\f", true));
  EXPECT_EQ(sw::GetSingleSwitchValue("TC \"a\" \\l \"2\"", "\\l", true), "2");
  const sw::SourceOptions none = sw::GetSourceOptions("TOC \\h", {});
  EXPECT_TRUE(none.HeadingStyles && none.OutlineLevels && !none.CustomStyles && !none.TcFields);
  const sw::SourceOptions onlyFields = sw::GetSourceOptions("TOC \\f", {});
  EXPECT_TRUE(!onlyFields.HeadingStyles && !onlyFields.OutlineLevels && onlyFields.TcFields);
}

TEST(WordTableOfContentSwitches, CustomStylesAreNamedByIdOrDisplayName) {
  const std::string styles = "<w:styles xmlns:w=\"" + fixture::kW +
                             "\"><w:style w:type=\"paragraph\" w:styleId=\"Chapter\"><w:name w:val=\"My "
                             "Chapter\"/></w:style></w:styles>";
  auto document = fixture::LoadBody("<w:p/>", {{"word/styles.xml", styles, "styles", "rIdStyles"}});
  const auto levels = sw::CustomStyleLevels(*document, "TOC \\t \"my chapter,2,Plain,12,Bad,x,Odd\"");
  EXPECT_EQ(levels.at("Chapter"), 2);
  EXPECT_EQ(levels.at("Plain"), 9);
  EXPECT_FALSE(levels.contains("Bad"));
  EXPECT_FALSE(levels.contains("Odd"));
}

TEST(WordTableOfContentEntries, HeadingsGetLevelsPagesAndBookmarks) {
  auto document = fixture::LoadBody(
      Control(" TOC \\o \"1-3\" \\h ") +
      Styled("Heading1", "<w:bookmarkStart w:id=\"7\" w:name=\"_Toc1\"/>" + TextRun("Intro") +
                             "<w:bookmarkEnd w:id=\"7\"/>") +
      kPageBreak + Styled("Heading2", TextRun("Details")) + Styled("Heading4", TextRun("Deep")) +
      "<w:p><w:pPr><w:outlineLvl w:val=\"0\"/><w:sectPr/></w:pPr>" + TextRun("Outlined") + "</w:p>" +
      Styled("Heading1", TextRun("  ")) + Styled("Heading3", TextRun("Last")));
  std::int32_t excluded = 0;
  const auto entries = Collect(*document, " TOC \\o \"1-3\" \\h \\u ", &excluded);
  EXPECT_EQ(Describe(entries),
            "Intro/1/p1/_Toc1;Details/2/p2/_Vantrelox_Toc_1_1;Outlined/1/p2/_Vantrelox_Toc_3_3;"
            "Last/3/p3/_Vantrelox_Toc_4_4;");
  EXPECT_EQ(excluded, 1);
  // The new bookmarks stand after the properties and end the paragraph,
  // numbered after the largest id of the body.
  const pugi::xml_node details =
      document->BodyRoot().child("w:sdt").next_sibling().next_sibling().next_sibling();
  EXPECT_STREQ(details.child("w:pPr").next_sibling().name(), "w:bookmarkStart");
  EXPECT_STREQ(details.child("w:bookmarkStart").attribute("w:id").value(), "8");
  EXPECT_STREQ(details.last_child().name(), "w:bookmarkEnd");
}

TEST(WordTableOfContentEntries, SourcesScopesTablesAndTcFields) {
  struct Case {
    const char* name;
    std::string instruction;
    std::string body;
    std::string expected;
  };
  const std::string tc =
      "<w:p><w:fldSimple w:instr=\" TC &quot;Field entry&quot; \\f B \\l 2 \"/>"
      "<w:fldSimple w:instr=\" TC &quot;Other&quot; \\f C \"/>"
      "<w:fldSimple w:instr=\" TC &quot;Twice&quot; \\f B \\f B \"/></w:p>";
  const std::vector<Case> cases = {
      {"a missing scope lists no heading", " TOC \\o \"1-3\" \\b nowhere ", Styled("Heading1", TextRun("A")),
       ""},
      {"a scope lists the headings inside its range", " TOC \\o \"1-3\" \\b range ",
       Styled("Heading1", TextRun("Out")) +
           Styled("Heading1", "<w:bookmarkStart w:id=\"1\" w:name=\"range\"/>" + TextRun("In")) +
           Styled("Heading2", TextRun("Also")) + "<w:p><w:bookmarkEnd w:id=\"1\"/></w:p>" +
           Styled("Heading1", TextRun("After")),
       "In/1/p1/range;Also/2/p1/_Vantrelox_Toc_1_1;"},
      {"TC fields of the filtered type, a single \\f only", " TOC \\f B ", tc,
       "Field entry/2/p1/_Vantrelox_Toc_0_0;"},
      {"a table heading loses its imported _Toc bookmark", " TOC \\o \"1-3\" ",
       "<w:tbl><w:tr><w:tc>" +
           Styled("Heading1", "<w:bookmarkStart w:id=\"4\" w:name=\"_Toc99\"/>" + TextRun("Cell") +
                                  "<w:bookmarkEnd w:id=\"4\"/>") +
           "</w:tc></w:tr></w:tbl>",
       "Cell/1/p1/_Vantrelox_Toc_0_0;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = fixture::LoadBody(Control("TOC") + c.body);
    EXPECT_EQ(Describe(Collect(*document, c.instruction)), c.expected);
  }
  auto document = fixture::LoadBody("<w:p/>");
  std::int32_t excluded = 0;
  EXPECT_THROW(WordTableOfContentEntries::CollectIncludedEntries(*document, document->BodyRoot().child("w:p"),
                                                                 "TOC", excluded),
               core::InvalidOperationError);
}

TEST(WordTableOfContentRegeneration, WritesEntriesInsideTheFieldAndKeepsThePlaceholder) {
  auto document = fixture::LoadBody(
      Control(" TOC \\o \"1-2\" \\h ", Styled("TOCHeading", TextRun("Contents"))) +
      Styled("Heading1", TextRun("Intro")) + kPageBreak + Styled("Heading2", TextRun("Details")) +
      "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:left=\"1000\" w:right=\"1000\" "
      "w:gutter=\"6\"/></w:sectPr>");
  auto tables = regen::GetTablesOfContents(*document);
  ASSERT_EQ(tables.size(), 1u);
  const pugi::xml_node sdt = tables[0].Element();
  EXPECT_EQ(regen::GetTocInstruction(sdt), " TOC \\o \"1-2\" \\h ");
  EXPECT_EQ(regen::GetTextWidthTwips(*document, sdt), 9900);
  regen::RefreshEntries(tables[0]);
  const std::vector<pugi::xml_node> paragraphs = ox::ChildElementList(sdt.child("w:sdtContent"));
  ASSERT_EQ(paragraphs.size(), 3u);
  EXPECT_EQ(TextOf(paragraphs[0]), "Contents");
  const std::string first = ox::OuterXml(paragraphs[1]);
  for (const char* part :
       {"w:pStyle w:val=\"TOC1\"", "w:val=\"right\" w:leader=\"dot\" w:pos=\"9900\"",
        "w:anchor=\"_Vantrelox_Toc_0_0\" w:history=\"true\"", "PAGEREF _Vantrelox_Toc_0_0 \\h"})
    EXPECT_NE(first.find(part), std::string::npos) << part;
  EXPECT_STREQ(paragraphs[1].child("w:pPr").next_sibling().next_sibling().child("w:instrText").text().get(),
               " TOC \\o \"1-2\" \\h ");
  // The field begins in the first entry and ends in the last.
  EXPECT_STREQ(
      paragraphs[1].child("w:pPr").next_sibling().child("w:fldChar").attribute("w:fldCharType").value(),
      "begin");
  EXPECT_STREQ(paragraphs[2].last_child().child("w:fldChar").attribute("w:fldCharType").value(), "end");
  EXPECT_NE(ox::OuterXml(paragraphs[2]).find(">2</w:t>"), std::string::npos);
  // The no-content text lives in a glossary placeholder of this library.
  const std::string name =
      sdt.child("w:sdtPr").child("w:placeholder").child("w:docPart").attribute("w:val").value();
  EXPECT_EQ(name.rfind("Vantrelox_TocPlaceholder_", 0), 0u);
  EXPECT_EQ(name.size(), 25u + 32u);
  // The stored result of the table's simple field was its placeholder
  // text and stays so.
  EXPECT_EQ(regen::GetNoContentText(*document, sdt, "fallback"), "stored");
  // A second rewrite reuses the placeholder.
  regen::RefreshEntries(tables[0]);
  EXPECT_EQ(sdt.child("w:sdtPr").child("w:placeholder").child("w:docPart").attribute("w:val").value(), name);
}

// The placeholder a facade resolves is kept for its control: after the
// document is disposed, the text to show without entries is still there,
// and a name that matches no part keeps nothing.
TEST(WordTableOfContentRegeneration, ThePlaceholderAnswerOutlivesTheDocument) {
  const std::string glossary =
      "<w:glossaryDocument xmlns:w=\"" + fixture::kW +
      "\"><w:docParts><w:docPart><w:docPartPr><w:name w:val=\"Ph\"/></w:docPartPr><w:docPartBody>"
      "<w:p><w:r><w:t>Henüz başlık yok</w:t></w:r></w:p></w:docPartBody></w:docPart></w:docParts>"
      "</w:glossaryDocument>";
  for (const std::string name : {"Ph", "Other"}) {
    SCOPED_TRACE(name);
    std::string control = Control(" TOC \\o ");
    control.insert(control.find("</w:sdtPr>"),
                   "<w:placeholder><w:docPart w:val=\"" + name + "\"/></w:placeholder>");
    auto document = fixture::LoadBody(
        control, {{"word/glossary/document.xml", glossary, "glossaryDocument", "rIdGlossary"}});
    const auto tables = regen::GetTablesOfContents(*document);
    ASSERT_EQ(tables.size(), 1u);
    const pugi::xml_node sdt = tables[0].Element();
    EXPECT_EQ(document->RetainedTocPlaceholder(sdt) != pugi::xml_node(), name == "Ph");
    const std::u16string before = WordTableOfContentReaders::PlaceholderText(*document, sdt);
    EXPECT_EQ(before, name == "Ph" ? u"Henüz başlık yok" : u"stored");
    document->Dispose();
    EXPECT_EQ(WordTableOfContentReaders::PlaceholderText(*document, sdt), name == "Ph" ? before : u"");
  }
}

TEST(WordTableOfContentRegeneration, WithoutEntriesOrTitleOneLineStandsInTheField) {
  auto document =
      fixture::LoadBody(Control(" TOC \\o \"1-3\" \\p \" - \" ", "", "") + "<w:p>" + TextRun("Plain") +
                        "</w:p>" + "<w:sectPr><w:pgSz w:w=\"1000\"/></w:sectPr>");
  auto tables = regen::GetTablesOfContents(*document);
  ASSERT_EQ(tables.size(), 1u);
  const pugi::xml_node sdt = tables[0].Element();
  EXPECT_EQ(regen::GetTextWidthTwips(*document, sdt), 9360);
  regen::RefreshEntries(tables[0]);
  const std::vector<pugi::xml_node> paragraphs = ox::ChildElementList(sdt.child("w:sdtContent"));
  ASSERT_EQ(paragraphs.size(), 2u);
  EXPECT_STREQ(paragraphs[0].child("w:pPr").child("w:pStyle").attribute("w:val").value(), "TOCHeading");
  EXPECT_EQ(TextOf(paragraphs[0]), "Table of Contents");
  EXPECT_NE(ox::OuterXml(paragraphs[1]).find("No table of contents entries found."), std::string::npos);
  EXPECT_STREQ(paragraphs[1].first_child().child("w:fldChar").attribute("w:fldCharType").value(), "begin");
}

TEST(WordTableOfContentRegeneration, ASaveRefreshesOnlyPlainTocFieldsWithoutEntries) {
  struct Case {
    const char* name;
    std::string instruction;
    std::string stored;
    bool refreshed;
  };
  const std::string entry = Styled("TOC1", TextRun("old"));
  const std::vector<Case> cases = {
      {"plain, no entries", " TOC \\o \"1-3\" ", "", true},
      {"\\c", " TOC \\c \"Figure\" ", "", false},
      {"\\f", " TOC \\f ", "", false},
      {"\\l", " TOC \\l 1-2 ", "", false},
      {"entries stored", " TOC \\o \"1-3\" ", entry, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document =
        fixture::LoadBody(Control(c.instruction, c.stored) + Styled("Heading1", TextRun("Intro")));
    auto tables = regen::GetTablesOfContents(*document);
    ASSERT_EQ(tables.size(), 1u);
    regen::RefreshEntriesOnSave(tables[0]);
    EXPECT_EQ(tables[0].Refreshed(), c.refreshed);
    const std::string content = ox::OuterXml(tables[0].Element());
    EXPECT_EQ(content.find("PAGEREF") != std::string::npos, c.refreshed);
  }
  // Once refreshed, the entries it wrote do not stop the next save.
  auto document = fixture::LoadBody(Control(" TOC \\o \"1-3\" ") + Styled("Heading1", TextRun("Intro")));
  auto tables = regen::GetTablesOfContents(*document);
  regen::RefreshEntriesOnSave(tables[0]);
  document->BodyRoot().child("w:sdt").next_sibling().child("w:r").child("w:t").text().set("Renamed");
  regen::RefreshEntriesOnSave(tables[0]);
  EXPECT_NE(ox::OuterXml(tables[0].Element()).find("Renamed"), std::string::npos);
}

TEST(WordTableOfContentRegeneration, ABareFieldIsImportedWhenNoControlExists) {
  auto document = fixture::LoadBody("<w:p><w:fldSimple w:instr=\" TOC \\o \"/></w:p>" +
                                    Styled("Heading1", TextRun("Intro")));
  const auto tables = regen::GetTablesOfContents(*document);
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].Element(), document->BodyRoot().first_child());
  EXPECT_EQ(regen::GetTocInstruction(tables[0].Element()), " TOC \\o ");
}

}  // namespace
}  // namespace word_table_of_content_regeneration_test
}  // namespace marlune::word
