/*
 * Edits paragraphs through the WordParagraph facade and checks the XML tree that results. Load
 * wraps a fragment in a one-paragraph document, a facade is made for a run, a field, an inline
 * element or the whole paragraph, and SetText or one of the Add methods changes the tree in place.
 * Most results are compared as short tokens from Describe and DescribeRuns, which keeps the
 * expected values readable. Nothing is saved here; the node handles a test holds point into the
 * live document, so it must outlive them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../WordFixture.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/notes/WordEndNote.h"
#include "word/notes/WordFootNote.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/values/WordTabStop.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

// Document owns the tree and Paragraph is only a handle into it. Returning the struct by value
// keeps the handle valid, because the document itself stays at its place on the heap.
struct Loaded {
  std::unique_ptr<WordDocument> Document;
  pugi::xml_node Paragraph;
};

Loaded Load(const std::string& paragraphContent) {
  Loaded loaded;
  loaded.Document =
      fixture::LoadBytes(fixture::Docx(fixture::Document("<w:p>" + paragraphContent + "</w:p>")));
  loaded.Paragraph = ox::FirstChild(loaded.Document->BodyRoot(), w::p);
  return loaded;
}

// The children of a run as tokens: "t:text" (with "!" when the space is
// not preserved), "tab", "br", "br:page", any other by its name.
std::string Describe(pugi::xml_node run) {
  std::string text;
  for (const pugi::xml_node child : ox::ChildElementList(run)) {
    if (!text.empty()) text += ' ';
    if (ox::Is(child, w::t)) {
      text += "t:" + ox::Text(child);
      if (ox::Attribute(child, ox::names::xml::space) != "preserve") text += '!';
    } else if (ox::Is(child, w::br)) {
      // A break without w:type is a plain line break and gives "br"; any type is appended, as in
      // "br:page".
      const auto type = ox::Attribute(child, w::type);
      text += type ? "br:" + std::string(*type) : "br";
    } else if (ox::Is(child, w::tab)) {
      text += "tab";
    } else {
      text += child.name();
    }
  }
  return text;
}

// Every child element gets an entry, not just runs. An empty w:pPr therefore shows up as "", the
// same as a run without children.
std::vector<std::string> DescribeRuns(pugi::xml_node paragraph) {
  std::vector<std::string> runs;
  for (const pugi::xml_node run : ox::ChildElementList(paragraph)) runs.push_back(Describe(run));
  return runs;
}

TEST(WordParagraphEditing, ARunGetsItsNewTextWithTabsAndLineBreaks) {
  struct Case {
    const char* Name;
    std::string Run;
    std::u16string Value;
    std::string Expected;
  };
  // A preserved break is placed by counting content units in the old run. In A, page break, B it
  // has index 1, so in X, U+2028, Y it takes the place of the separator at index 1. In "A B C",
  // tab, D it has index 7, beyond the single unit of the new text, so it goes last.
  const Case cases[] = {
      {"a tab declines the fast path", "<w:rPr/><w:t>old</w:t>", u"A\tB", "w:rPr t:A tab t:B"},
      {"the fast path keeps one w:t", "<w:rPr/><w:t>x</w:t><w:t>y</w:t>", u"z", "w:rPr t:z"},
      {"the empty text", "<w:t>old</w:t><w:tab/>", u"", "t:"},
      {"CR LF, CR and LF are line breaks", "<w:t>old</w:t>", u"a\r\nb\rc\nd", "t:a br t:b br t:c br t:d"},
      {"a tab and line break of the old text go", "<w:tab/><w:br/><w:t>old</w:t>", u"new", "t:new"},
      {"a leading line break keeps no empty text", "<w:t>old</w:t>", u"\nb", "br t:b"},
      {"a trailing one ends with an empty text", "<w:t>old</w:t>", u"a\n", "t:a br t:"},
      {"a page break stays at its content index", "<w:t>A</w:t><w:br w:type=\"page\"/><w:t>B</w:t>",
       u"X\u2028Y", "t:X br:page t:Y"},
      {"one after tab units", "<w:t>A\tB</w:t><w:br w:type=\"column\"/>", u"X\tY", "t:X tab t:Y br:column"},
      {"one beyond the new text comes last", "<w:t>A B C</w:t><w:tab/><w:t>D</w:t><w:br w:type=\"page\"/>",
       u"X", "t:X br:page"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Loaded loaded = Load("<w:r>" + c.Run + "</w:r>");
    const pugi::xml_node run = ox::FirstChild(loaded.Paragraph, w::r);
    // Fetched before SetText so that the node's identity can be compared afterwards. It is a null
    // handle for runs without a break.
    const pugi::xml_node pageBreak = ox::FirstChild(run, w::br);
    WordParagraph facade = WordParagraph::ForRun(*loaded.Document, loaded.Paragraph, run);
    facade.SetText(c.Value);
    EXPECT_EQ(Describe(run), c.Expected);
    // The colon selects the cases with a typed break; a plain line break is just "br" and may be
    // newly made.
    if (c.Expected.find("br:") != std::string::npos) {
      EXPECT_EQ(ox::FirstChild(run, w::br), pageBreak) << "the old break element itself comes back";
    }
  }
}

// Only a field's result changes; a content control or hyperlink writes
// into its first run and empties the others.
TEST(WordParagraphEditing, ContainersWriteIntoTheirFirstRun) {
  Loaded field = Load(
      "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>DATE</w:instrText></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>1</w:t></w:r><w:r><w:t>2</w:t></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>");
  // Index 0 is begin, 1 the instruction, 2 separate, 3 and 4 the result "1" and "2", and 5 end.
  // The new text goes into run 3, and run 4 stays in place but loses its content.
  const std::vector<pugi::xml_node> runs = ox::ChildElementList(field.Paragraph);
  WordParagraph::ForFieldRuns(*field.Document, field.Paragraph, runs).SetText(u"new");
  EXPECT_EQ(DescribeRuns(field.Paragraph),
            (std::vector<std::string>{"w:fldChar", "w:instrText", "w:fldChar", "t:new", "", "w:fldChar"}));
  // These two runs contain no separate mark, so no result can be singled out and both come back.
  EXPECT_EQ(WordParagraph::GetComplexFieldResultRuns({runs[0], runs[1]}).size(), 2u)
      << "without a result, the runs themselves";

  for (const std::string& container : {std::string("w:hyperlink"), std::string("w:fldSimple")}) {
    SCOPED_TRACE(container);
    Loaded loaded =
        Load("<" + container + "><w:r><w:t>A</w:t></w:r><w:r><w:t>B</w:t></w:r></" + container + ">");
    const pugi::xml_node element = ox::FirstElement(loaded.Paragraph);
    WordParagraph::ForInline(*loaded.Document, loaded.Paragraph, element).SetText(u"C");
    EXPECT_EQ(DescribeRuns(element), (std::vector<std::string>{"t:C", ""}));
  }

  // The control has properties but no w:sdtContent, so SetText has to create the content element
  // and a run inside it.
  Loaded control = Load("<w:sdt><w:sdtPr/></w:sdt>");
  const pugi::xml_node sdt = ox::FirstChild(control.Paragraph, w::sdt);
  WordParagraph::ForInline(*control.Document, control.Paragraph, sdt).SetText(u"C");
  EXPECT_EQ(DescribeRuns(ox::FirstChild(sdt, w::sdtContent)), std::vector<std::string>{"t:C"})
      << "a control without content gets one";
}

TEST(WordParagraphEditing, AFacadeWithoutInlineElementAppendsARun) {
  Loaded loaded = Load("<w:pPr/>");
  WordParagraph facade(*loaded.Document, loaded.Paragraph);
  facade.SetText(u"A");
  // The first entry is the empty w:pPr; the new run must come after it.
  EXPECT_EQ(DescribeRuns(loaded.Paragraph), (std::vector<std::string>{"", "t:A"}));
  // The facade takes on the run it appended, so later calls work on that run.
  EXPECT_EQ(facade.Run(), ox::FirstChild(loaded.Paragraph, w::r));
}

TEST(WordParagraphEditing, TextWithBreaksBecomesRunsAndBreakRuns) {
  Loaded loaded = Load("");
  WordParagraph paragraph(*loaded.Document, loaded.Paragraph);
  const WordParagraph last = paragraph.ConvertToTextWithBreaks(u"a\r\nb");
  EXPECT_EQ(DescribeRuns(loaded.Paragraph), (std::vector<std::string>{"t:a", "br", "t:b"}));
  EXPECT_EQ(last.Run(), ox::LastElement(loaded.Paragraph));
  // The text is appended as a run of its own behind "b", and the returned facade reads that run
  // alone: "c", not the whole paragraph.
  EXPECT_EQ(paragraph.ConvertToTextWithBreaks(u"c").Text(), u"c");
  paragraph.AddBreak(WordBreakType::Page);
  paragraph.AddBreak(WordBreakType::Column);
  EXPECT_EQ(DescribeRuns(loaded.Paragraph),
            (std::vector<std::string>{"t:a", "br", "t:b", "t:c", "br:page", "br:column"}));
}

TEST(WordParagraphEditing, AnAddedParagraphFollowsItsAnchorInTheSameStory) {
  Loaded loaded = Load("<w:r><w:t>A</w:t></w:r>");
  WordParagraph anchor(*loaded.Document, loaded.Paragraph);
  const WordParagraph added = anchor.AddParagraph(u"B\tC");
  EXPECT_EQ(ox::NextElement(loaded.Paragraph), added.Paragraph());
  EXPECT_EQ(DescribeRuns(added.Paragraph()), (std::vector<std::string>{"", "t:B tab t:C"}));
  // The story is the element that holds the body, not the body itself.
  EXPECT_EQ(added.Location(), loaded.Document->BodyRoot().parent());
  // A paragraph in a separate tree has no story above it, so Location() has nothing to find and
  // must throw.
  pugi::xml_document loose;
  const pugi::xml_node detached = loose.append_child("w:p");
  try {
    WordParagraph(*loaded.Document, detached).Location();
    FAIL();
  } catch (const core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "Unable to determine the paragraph's document story.");
  }
}

TEST(WordParagraphEditing, TabStopsAndNotesAreAppended) {
  Loaded loaded = Load("<w:r><w:t>A</w:t></w:r>");
  WordParagraph paragraph(*loaded.Document, loaded.Paragraph);
  paragraph.AddTabStop(core::OfficeLength(720 * core::OfficeLength::kEmuPerTwip));
  const WordTabStop right = paragraph.AddTabStop(core::OfficeLength(9000 * core::OfficeLength::kEmuPerTwip),
                                                 WordTabAlignment::Right, WordTabLeader::Dot);
  // The position is a whole number of twips, so it comes back from the document without a rounding
  // difference.
  EXPECT_EQ(right.Position(), core::OfficeLength(9000 * core::OfficeLength::kEmuPerTwip));
  const std::vector<WordTabStop> stops = paragraph.TabStops();
  ASSERT_EQ(stops.size(), 2u);
  // The first stop was added with a position only, so these are the default arguments: left
  // aligned, no leader.
  EXPECT_EQ(stops[0].Alignment(), WordTabAlignment::Left);
  EXPECT_EQ(stops[0].Leader(), WordTabLeader::None);
  EXPECT_EQ(stops[1].Alignment(), WordTabAlignment::Right);
  EXPECT_EQ(stops[1].Leader(), WordTabLeader::Dot);

  const WordFootNote foot = paragraph.AddFootNote(u"Dipnot");
  const WordEndNote end = paragraph.AddEndNote(u"Son not");
  const auto footText = foot.Paragraphs();
  const auto endText = end.Paragraphs();
  // Both results are dereferenced below, so the test has to stop here if either is missing.
  ASSERT_TRUE(footText && endText);
  // The note's one paragraph: its mark run, then the text.
  ASSERT_FALSE(footText->empty() || endText->empty());
  EXPECT_EQ(footText->back().Text(), u"Dipnot");
  EXPECT_EQ(endText->back().Text(), u"Son not");
  // Paragraphs() yields one facade per run, so front and back differ as facades yet share a single
  // w:p.
  EXPECT_EQ(footText->front().Paragraph(), footText->back().Paragraph());
  // The run of a note is its reference in the annotated paragraph, not a run inside the note's own
  // text.
  EXPECT_EQ(foot.Run().parent(), loaded.Paragraph);
  EXPECT_EQ(end.Run().parent(), loaded.Paragraph);
}

// Numbers set into one-paragraph cells of a "VantreloxModern" table line
// up right (the default theme's setting), and so does their column's
// header once every cell below it is a number or blank.
TEST(WordParagraphEditing, NumbersInCellsOfTheNumberAlignedStyleAlignRight) {
  const auto cell = [](const std::string& text) {
    return "<w:tc><w:p><w:r><w:t>" + text + "</w:t></w:r></w:p></w:tc>";
  };
  const auto table = [&](const std::string& style) {
    return "<w:tbl><w:tblPr><w:tblStyle w:val=\"" + style +
           "\"/></w:tblPr><w:tblGrid><w:gridCol/><w:gridCol/></w:tblGrid>"
           "<w:tr><w:trPr><w:tblHeader/></w:trPr>" +
           cell("Ad") + cell("Tutar") + "</w:tr><w:tr>" + cell("Elma") + cell("") + "</w:tr><w:tr>" +
           cell("Armut") + cell("") + "</w:tr></w:tbl>";
  };
  auto document = fixture::LoadBody(table("VantreloxModern") + table("TableGrid") + "<w:p/>");
  std::vector<pugi::xml_node> tables;
  for (const pugi::xml_node t : ox::ElementChildren(document->BodyRoot(), w::tbl)) tables.push_back(t);
  // Indexes count from 0, with row 0 as the header. They are not checked, so each must exist in
  // the two-column, three-row tables built above.
  const auto paragraphAt = [&](std::size_t t, std::size_t row, std::size_t column) {
    std::vector<pugi::xml_node> rows;
    for (const pugi::xml_node r : ox::ElementChildren(tables[t], w::tr)) rows.push_back(r);
    std::vector<pugi::xml_node> cells;
    for (const pugi::xml_node c : ox::ElementChildren(rows[row], w::tc)) cells.push_back(c);
    const pugi::xml_node p = ox::FirstChild(cells[column], w::p);
    return WordParagraph::ForRun(*document, p, ox::FirstChild(p, w::r));
  };
  struct Case {
    std::size_t table, row, column;
    const char16_t* text;
    std::optional<WordParagraphAlignment> cellAlignment;
  };
  // The cases share one document and build on each other: the first puts a number above a blank
  // cell in column 1, the third fills that blank with %12, which also counts as a number. The
  // second table repeats the first with another style and must stay unaligned.
  const std::vector<Case> cases = {
      {0, 1, 1, u"1,250.50", WordParagraphAlignment::Right},
      {0, 2, 0, u"Kiraz", std::nullopt},
      {0, 2, 1, u"%12", WordParagraphAlignment::Right},
      {1, 1, 1, u"1,250.50", std::nullopt},
  };
  for (const Case& c : cases) {
    WordParagraph paragraph = paragraphAt(c.table, c.row, c.column);
    paragraph.SetText(c.text);
    EXPECT_EQ(paragraph.ParagraphAlignment(), c.cellAlignment) << c.table << c.row << c.column;
  }
  // No case writes to the header cell; its alignment follows from the numbers set below it.
  EXPECT_EQ(paragraphAt(0, 0, 1).ParagraphAlignment(), WordParagraphAlignment::Right);
  EXPECT_EQ(paragraphAt(0, 0, 0).ParagraphAlignment(), std::nullopt) << "its column holds no number";
  EXPECT_EQ(paragraphAt(1, 0, 1).ParagraphAlignment(), std::nullopt);
}

// An equation's content becomes one math run of the new text; a math
// paragraph keeps one equation around it.
TEST(WordParagraphEditing, AnEquationTakesItsTextAsOneMathRun) {
  // The namespace is declared on each math element itself, so it also has to appear in the
  // expected XML.
  const std::string m = " xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\"";
  Loaded loaded =
      Load("<m:oMath" + m + "><m:f><m:num><m:r><m:t>1</m:t></m:r></m:num></m:f></m:oMath><m:oMathPara" + m +
           "><m:oMath><m:r><m:t>x</m:t></m:r></m:oMath><m:oMath/></m:oMathPara>");
  const pugi::xml_node math = loaded.Paragraph.first_child();
  const pugi::xml_node paragraph = math.next_sibling();
  WordParagraph::ForInline(*loaded.Document, loaded.Paragraph, math).SetText(u"a+b");
  WordParagraph::ForInline(*loaded.Document, loaded.Paragraph, paragraph).SetText(u"c\r\nd");
  // The fraction is gone entirely: its structure is replaced, not just the text inside it.
  EXPECT_EQ(ox::OuterXml(math), "<m:oMath" + m + "><m:r><m:t>a+b</m:t></m:r></m:oMath>");
  // The math paragraph began with two equations; the text goes into one and the other is removed.
  EXPECT_EQ(ox::ElementChildCount(paragraph), 1);
  // Inside m:t a line break remains a character, with CR LF reduced to a single LF, where an
  // ordinary run would get a w:br.
  EXPECT_EQ(ox::Text(paragraph.child("m:oMath").child("m:r").child("m:t")), "c\nd");
}

}  // namespace
}  // namespace marlune::word
