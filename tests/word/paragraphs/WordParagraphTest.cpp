/*
 * Checks how a paragraph is projected into facades and what text those facades show. Most tests
 * wrap paragraph XML in a document through Project, which lets WordSection append one facade per
 * visible inline element, and then compare the facades' kind and text. Around that core they cover
 * fields that are nested or cut off, breaks, whitespace rules, alternate content, equations, very
 * deep nesting, cancellation, and equality with its hashes. The facades point into the loaded
 * tree, except those of a field result holding a page break, whose runs are copies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../WordFixture.h"
#include "core/CancellationToken.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/Utf.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/runs/WordBreak.h"
#include "word/paragraphs/runs/WordHyperLink.h"
#include "word/sections/WordSection.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;

// The leading blanks let Project join these declarations directly to the attributes of the root
// element.
const std::string kMathNs = " xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\"";
const std::string kW14Ns = " xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"";

std::string R(const std::string& content) {
  return "<w:r>" + content + "</w:r>";
}
std::string T(const std::string& text) {
  return "<w:t>" + text + "</w:t>";
}
std::string FldChar(const std::string& type) {
  return R("<w:fldChar w:fldCharType=\"" + type + "\"/>");
}

// Gives a facade as one letter and its text, such as "R:A". The run is asked for first, so a
// facade that has a run set shows as R whatever else it holds; E means that none of the listed
// elements is set.
std::string Describe(const WordParagraph& facade) {
  std::string kind = facade.Run()                    ? "R"
                     : facade.FieldRuns()            ? "F"
                     : facade.HyperlinkElement()     ? "H"
                     : facade.SimpleField()          ? "S"
                     : facade.BookmarkStart()        ? "B"
                     : facade.Math()                 ? "M"
                     : facade.MathParagraph()        ? "P"
                     : facade.InlineContentControl() ? "C"
                                                     : "E";
  return kind + ":" + core::text::Utf16ToUtf8(facade.Text());
}

// Loads a body of one paragraph per entry and projects the first paragraph.
struct Projected {
  // Declared before the facades so that it outlives them on destruction; they hold nodes of its
  // tree.
  std::unique_ptr<WordDocument> document;
  std::vector<WordParagraph> facades;
};

Projected Project(const std::string& paragraphXml) {
  Projected result;
  // The document is written out here, not taken from fixture::LoadBody, so that the m and w14
  // prefixes of equations and checkboxes are declared.
  result.document = fixture::LoadBytes(fixture::Docx("<w:document xmlns:w=\"" + fixture::kW +
                                                     "\" xmlns:r=\"" + fixture::kR + "\"" + kMathNs + kW14Ns +
                                                     "><w:body>" + paragraphXml + "</w:body></w:document>"));
  pugi::xml_node paragraph = ox::FirstChild(result.document->BodyRoot(), ox::names::w::p);
  WordSection::AppendParagraphToWordParagraphs(*result.document, paragraph, result.facades);
  return result;
}

std::string DescribeAll(const std::string& paragraphXml) {
  Projected projected = Project(paragraphXml);
  std::string text;
  // An empty result means no facade at all. That differs from "E:", which is one facade without
  // inline element or text.
  for (const WordParagraph& facade : projected.facades) text += (text.empty() ? "" : " ") + Describe(facade);
  return text;
}

TEST(WordParagraphTest, ProjectionMakesOneFacadePerInlineElement) {
  // Five runs that together make one complete field; between runs "a" and "b" they come out as the
  // single facade "F:7".
  const std::string field = FldChar("begin") + R("<w:instrText> PAGE </w:instrText>") + FldChar("separate") +
                            R(T("7")) + FldChar("end");
  // Wrappers such as w:ins, w:moveTo and w:customXml are looked through, while w:del and
  // w:moveFrom are left out with their content, hence "R:i R:m". A hyperlink with two runs stays
  // one facade, "H:ab". A paragraph that is empty or has only properties yields "E:", but one with
  // just a bookmark end yields nothing. A checkbox control shows no text, a plain control shows
  // its content.
  struct Case {
    std::string paragraph;
    std::string expected;
  } cases[] = {
      {"<w:p/>", "E:"},
      {"<w:p><w:pPr/></w:p>", "E:"},
      {"<w:p><w:pPr/><w:bookmarkEnd w:id=\"0\"/></w:p>", ""},
      {"<w:p><w:pPr/><w:bookmarkStart w:id=\"0\" w:name=\"x\"/>" + R(T("A")) +
           "<w:bookmarkEnd w:id=\"0\"/></w:p>",
       "B: R:A"},
      {"<w:p><w:ins>" + R(T("i")) + "</w:ins><w:moveTo>" + R(T("m")) + "</w:moveTo><w:del>" + R(T("d")) +
           "</w:del><w:moveFrom>" + R(T("f")) + "</w:moveFrom></w:p>",
       "R:i R:m"},
      {"<w:p><w:hyperlink>" + R(T("a")) + R(T("b")) + "</w:hyperlink></w:p>", "H:ab"},
      {"<w:p><w:fldSimple w:instr=\"PAGE\">" + R(T("3")) + "</w:fldSimple></w:p>", "S:3"},
      {"<w:p><w:customXml><w:ins>" + R(T("c")) +
           "</w:ins></w:customXml><m:oMath><m:r><m:t>x</m:t></m:r></m:oMath>"
           "</w:p>",
       "R:c M:x"},
      {"<w:p>" + R(T("a")) + field + R(T("b")) + "</w:p>", "R:a F:7 R:b"},
      // The field's end lies in a later paragraph: the hyperlink counts, and
      // the runs of the result shown here make the field's facade.
      {"<w:p>" + FldChar("begin") + R("<w:instrText>TOC</w:instrText>") + FldChar("separate") +
           "<w:hyperlink>" + R(T("Entry")) + "</w:hyperlink>" + R(T("x")) + "</w:p>",
       "H:Entry F:x"},
      {"<w:p>" + FldChar("begin") + R("<w:instrText>QUOTE</w:instrText>") + FldChar("separate") +
           R(T("ResA")) + "</w:p>",
       "F:ResA"},
      {"<w:p>" + FldChar("begin") + R("<w:instrText>QUOTE</w:instrText>") + FldChar("separate") + R(T("a")) +
           FldChar("begin") + R("<w:instrText>PAGE</w:instrText>") + FldChar("separate") + R(T("r")) +
           "</w:p>",
       "F:ar"},
      // A paragraph that ends in the instruction shows nothing of the field.
      {"<w:p>" + FldChar("begin") + R("<w:instrText>QUOTE \"a</w:instrText>") + "</w:p>", ""},
      {"<w:p>" + FldChar("begin") + R("<w:instrText>IF </w:instrText>") + FldChar("begin") +
           R("<w:instrText>PAGE</w:instrText>") + FldChar("separate") + R(T("7")) + "</w:p>",
       ""},
      // A field nested in the instruction: the inner end closes the facade.
      {"<w:p>" + FldChar("begin") + R("<w:instrText>IF </w:instrText>") + FldChar("begin") +
           R("<w:instrText>PAGE</w:instrText>") + FldChar("end") + FldChar("separate") + R(T("r")) +
           FldChar("end") + "</w:p>",
       "F: R: R:r R:"},
      {"<w:p><w:sdt><w:sdtPr><w14:checkbox/></w:sdtPr><w:sdtContent>" + R(T("X")) +
           "</w:sdtContent></w:sdt><w:sdt><w:sdtContent>" + R(T("Y")) + "</w:sdtContent></w:sdt></w:p>",
       "C: C:Y"},
  };
  // For the field nested in an instruction and ended there, the inner end closes the facade before
  // any result was seen, giving "F:". The outer separate mark, the result "r" and the outer end
  // then come out as ordinary runs: "R: R:r R:". When two results are open and neither field ends,
  // their texts run together as "F:ar".
  for (const Case& c : cases) EXPECT_EQ(DescribeAll(c.paragraph), c.expected) << c.paragraph;
}

TEST(WordParagraphTest, AHyperlinkFacadeGivesItsLinkThroughItsRun) {
  Projected projected = Project("<w:p>" + R(T("a")) + "<w:hyperlink w:anchor=\"top\">" + R(T("b")) +
                                R(T("c")) + "</w:hyperlink></w:p>");
  ASSERT_EQ(projected.facades.size(), 2u);
  EXPECT_FALSE(projected.facades[0].Hyperlink());
  // A copy, because SetRun below changes the facade.
  WordParagraph link = projected.facades[1];
  const pugi::xml_node element = link.HyperlinkElement();
  ASSERT_TRUE(link.Hyperlink());
  EXPECT_EQ(link.Hyperlink()->Element(), element);
  // The link reads its text through one run, by default its first, so this is "b" and not the "bc"
  // of the whole element.
  EXPECT_EQ(link.Hyperlink()->Text(), u"b");
  EXPECT_EQ(link.Hyperlink()->Run(), ox::FirstChild(element, ox::names::w::r));
  // A facade of one of the link's runs reaches the link through that run.
  link.SetRun(ox::NextElement(ox::FirstChild(element, ox::names::w::r)));
  EXPECT_EQ(link.Hyperlink()->Run(), link.Run());
}

TEST(WordParagraphTest, FieldResultWithPageBreakBecomesDetachedRuns) {
  Projected projected =
      Project("<w:p>" + FldChar("begin") + R("<w:instrText>REF a</w:instrText>") + FldChar("separate") +
              R("<w:rPr><w:b/></w:rPr>" + T("A") + "<w:br w:type=\"page\"/>") + R(T("B")) + FldChar("end") +
              "</w:p>");
  // A field result usually becomes one F facade. With a page break inside, each result run gets a
  // facade of its own, and Describe shows them as R.
  ASSERT_EQ(projected.facades.size(), 2u);
  // The page break appears in the text as U+2028, the same character that a break directly in a
  // run gives.
  EXPECT_EQ(Describe(projected.facades[0]), "R:A\u2028");
  EXPECT_EQ(Describe(projected.facades[1]), "R:B");
  pugi::xml_node copy = projected.facades[0].Run();
  // The runs are copies living in another tree, so changing them does not change the document.
  // Formatting is copied along with the content.
  EXPECT_NE(copy.root(), projected.document->BodyRoot().root());  // not in the document tree
  EXPECT_TRUE(ox::FirstChild(copy, ox::names::w::rPr));
  ASSERT_TRUE(projected.facades[0].PageBreak());
}

TEST(WordParagraphTest, VisibleTextOfRunContent) {
  // Without xml:space="preserve" the ends are trimmed. Literal line ends become one blank each:
  // "a", newline, two blanks, "b", newline reads as "a", three blanks, "b", one blank. A CR or LF
  // written as a character reference survives. Vanish hides the run only together with a comment
  // reference; a hidden run without one still shows its text. Symbols, field instructions and
  // deleted text add nothing.
  struct Case {
    std::string run;
    std::u16string expected;
  } cases[] = {
      {R("<w:t>  a  </w:t>"), u"a"},
      {R("<w:t xml:space=\"preserve\">  a  </w:t>"), u"  a  "},
      {R("<w:t xml:space=\"preserve\">a\n  b\n</w:t>"), u"a   b "},
      {R("<w:t>\na\nb\n</w:t>"), u"a b"},
      {R("<w:t xml:space=\"preserve\">a&#13;&#10;b</w:t>"), u"a\r\nb"},
      {R(T("a") + "<w:tab/><w:ptab/><w:cr/><w:noBreakHyphen/><w:softHyphen/>"), u"a\t\t\n\u2011\u00AD"},
      {R("<w:sym w:char=\"F020\"/>"), u""},
      {R("<w:rPr><w:vanish/></w:rPr><w:commentReference w:id=\"1\"/>" + T("x")), u""},
      {R("<w:rPr><w:vanish w:val=\"false\"/></w:rPr><w:commentReference w:id=\"1\"/>" + T("x")), u"x"},
      {R("<w:rPr><w:vanish/></w:rPr>" + T("hidden")), u"hidden"},
      {R("<w:instrText>PAGE</w:instrText><w:delText>d</w:delText>" + T("k")), u"k"},
  };
  for (const Case& c : cases) {
    Projected projected = Project("<w:p>" + c.run + "</w:p>");
    // A run without visible text still gets its facade.
    ASSERT_EQ(projected.facades.size(), 1u);
    EXPECT_EQ(projected.facades[0].Text(), c.expected) << c.run;
  }
}

TEST(WordParagraphTest, NonTextBreaksAreMarkedByPosition) {
  struct Case {
    std::string br;
    std::u16string text;
    // Pairs the index of the break in the text with a flag that is true for a column break. "A"
    // takes index 0, so the break sits at 1. A plain line break is ordinary text, "\n", and leaves
    // the value empty.
    std::optional<WordBreakPositions> positions;
  } cases[] = {
      {"<w:br w:type=\"page\"/>", u"A\u2028B", WordBreakPositions{{1, false}}},
      {"<w:br w:type=\"column\"/>", u"A\u2028B", WordBreakPositions{{1, true}}},
      {"<w:br/>", u"A\nB", std::nullopt},
  };
  for (const Case& c : cases) {
    Projected projected = Project("<w:p>" + R(T("A") + c.br + T("B")) + "</w:p>");
    const WordParagraph& facade = projected.facades.at(0);
    EXPECT_EQ(facade.Text(), c.text) << c.br;
    EXPECT_EQ(facade.GetNonTextBreakPositions(), c.positions) << c.br;
    if (c.positions) {
      // Swaps the U+2028 marks for the given character, so page and column breaks read like line
      // breaks.
      EXPECT_EQ(facade.GetTextWithNonTextBreakReplacement(u'\n'), u"A\nB");
    }
  }
}

TEST(WordParagraphTest, BreakAccessorsLookAtTheFirstBreakOnly) {
  Projected projected = Project("<w:p>" + R("<w:br/>" + T("a") + "<w:br w:type=\"page\"/>") + "</w:p>");
  const WordParagraph& facade = projected.facades.at(0);
  ASSERT_TRUE(facade.Break());
  // The first w:br has no type, so BreakType is empty. PageBreak looks at that same element and
  // does not search on to the page break behind "a".
  EXPECT_FALSE(facade.Break()->BreakType());
  EXPECT_FALSE(facade.PageBreak());
}

TEST(WordParagraphTest, RemovingTheOnlyBreakRemovesAnEmptiedParagraph) {
  auto document = fixture::LoadBody("<w:p><w:pPr/>" + R("<w:br w:type=\"page\"/>") + "</w:p><w:p><w:pPr/>" +
                                    R("<w:br w:type=\"page\"/>") + R(T("x")) + "</w:p>");
  pugi::xml_node body = document->BodyRoot();
  std::vector<pugi::xml_node> paragraphs = ox::ChildElementList(body);
  // The list also contains the body's final sectPr, so the two paragraphs are named by index.
  for (pugi::xml_node paragraph : {paragraphs[0], paragraphs[1]}) {
    std::vector<WordParagraph> facades;
    WordSection::AppendParagraphToWordParagraphs(*document, paragraph, facades);
    // In the first paragraph only the properties would be left after the break's run, so the whole
    // paragraph goes. The second has another run and stays.
    facades.at(0).Break()->Remove(false);
  }
  std::vector<pugi::xml_node> left = ox::ChildElementList(body);
  ASSERT_EQ(left.size(), 2u);  // the second paragraph and the final section properties
  EXPECT_EQ(left[0], paragraphs[1]);
  // The properties and the run with "x"; the run emptied by removing the break is gone too.
  EXPECT_EQ(ox::ElementChildCount(paragraphs[1]), 2);
}

TEST(WordParagraphTest, EffectiveRunContentResolvesOneLevelOfAlternateContent) {
  const std::string mcNs = " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\"";
  // The prefix in Requires is not one the reader understands, so the Fallback branch applies and
  // "c" must not show.
  Projected projected = Project("<w:p" + mcNs + ">" +
                                R(T("a") + "<mc:AlternateContent><mc:Choice Requires=\"unknown\">" + T("c") +
                                  "</mc:Choice><mc:Fallback>" + T("f") +
                                  "<w:tab/></mc:Fallback>"
                                  "</mc:AlternateContent>") +
                                "</w:p>");
  std::vector<pugi::xml_node> content = projected.facades.at(0).EnumerateEffectiveRunContent();
  // The AlternateContent element is replaced by the children of its chosen branch: text "a", text
  // "f" and the tab.
  ASSERT_EQ(content.size(), 3u);
  EXPECT_EQ(ox::Text(content[1]), "f");
  EXPECT_EQ(projected.facades[0].Text(), u"af\t");
}

TEST(WordParagraphTest, ContentViewReadsItsCopies) {
  Projected projected = Project("<w:p>" + R(T("a") + "<w:br w:type=\"page\"/>" + T("b")) + "</w:p>");
  const WordParagraph& facade = projected.facades.at(0);
  std::vector<pugi::xml_node> children = ox::ChildElementList(facade.Run());
  // The run's children are text, break, text, and index 2 is the second text. The view reads that
  // piece alone, so the break is no longer in its text, while Run still gives the original run.
  WordParagraph view = facade.CreateContentView({children[2]});
  EXPECT_EQ(view.Text(), u"b");
  EXPECT_FALSE(view.GetNonTextBreakPositions());
  EXPECT_EQ(view.Run(), facade.Run());
}

TEST(WordParagraphTest, DeepNestingIsWalkedWithoutRecursion) {
  std::string open, close;
  // With one stack frame per level, 50000 nested elements could exhaust the stack, so a walk that
  // keeps its own list of open nodes is needed, both in the projection and in ReadVisibleText.
  for (int i = 0; i < 50000; ++i) open += "<w:ins>", close += "</w:ins>";
  Projected projected = Project("<w:p><w:pPr/>" + open + R(T("deep")) + close + "</w:p>");
  ASSERT_EQ(projected.facades.size(), 1u);
  EXPECT_EQ(projected.facades[0].Text(), u"deep");
  EXPECT_EQ(WordParagraph::ReadVisibleText(ox::FirstChild(projected.document->BodyRoot(), ox::names::w::p)),
            u"deep");
}

TEST(WordParagraphTest, EquationTextIsLinearAndDepthChecked) {
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += "<m:box>";
  for (int i = 0; i < 300; ++i) deep += "</m:box>";
  Projected projected = Project(
      "<w:p><m:oMath><m:f><m:num><m:r><m:t>a</m:t></m:r></m:num><m:den><m:r><m:t>b</m:t>"
      "</m:r></m:den></m:f></m:oMath><m:oMath>" +
      deep + "</m:oMath></w:p>");
  // Both equations get a facade; the depth is checked only when the text is read.
  ASSERT_EQ(projected.facades.size(), 2u);
  // Numerator and denominator are each put in brackets, so a longer term stays unambiguous on one
  // line.
  EXPECT_EQ(projected.facades[0].Text(), u"(a)/(b)");
  // 300 nested boxes go past the permitted depth. The read fails with a data error; it neither
  // recurses on nor returns shortened text.
  EXPECT_THROW(projected.facades[1].Text(), core::InvalidDataError);
}

TEST(WordParagraphTest, ProjectionStopsWhenCancelled) {
  auto document = fixture::LoadBody("<w:p>" + R(T("a")) + R(T("b")) + "</w:p>");
  core::CancellationSource source;
  // Cancelled before the projection begins, so the call must look at the token even for a
  // paragraph with just two runs.
  source.Cancel();
  std::vector<WordParagraph> facades;
  EXPECT_THROW(WordSection::AppendParagraphToWordParagraphs(
                   *document, ox::FirstChild(document->BodyRoot(), ox::names::w::p), facades, source.Token()),
               core::OperationCanceledError);
}

TEST(WordParagraphTest, SectionMarkOnlyParagraphs) {
  auto document = fixture::LoadBody(
      "<w:p><w:pPr><w:sectPr/></w:pPr><w:bookmarkStart w:id=\"1\"/><w:proofErr/></w:p>"
      "<w:p><w:pPr><w:sectPr/></w:pPr>" +
      R(T("x")) + "</w:p><w:p><w:pPr/></w:p>");
  std::vector<pugi::xml_node> paragraphs = ox::ChildElementList(document->BodyRoot());
  // Bookmark starts and proofing marks do not count as content, but a run does. The third
  // paragraph is empty and still fails, since it has no sectPr to mark a section.
  EXPECT_TRUE(WordParagraph::IsSectionMarkOnly(paragraphs[0]));
  EXPECT_FALSE(WordParagraph::IsSectionMarkOnly(paragraphs[1]));
  EXPECT_FALSE(WordParagraph::IsSectionMarkOnly(paragraphs[2]));
}

// The paragraph properties lead the paragraph, as the schema orders them:
// a run facade reads its paragraph's style from there at once, however many
// runs follow; properties written after the content are not looked for.
TEST(WordParagraphTest, RunsReadTheirParagraphsLeadingProperties) {
  std::string runs;
  for (int i = 0; i < 200; ++i) runs += R(T("w" + std::to_string(i)));
  // The XML comment ahead of the properties does not matter; w:pPr only has to be the first
  // element.
  const Projected styled =
      Project("<w:p><!-- note --><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr>" + runs + "</w:p>");
  ASSERT_EQ(styled.facades.size(), 200u);
  EXPECT_EQ(styled.facades.back().StyleIdView(), "Heading1");
  EXPECT_EQ(styled.facades.front().StyleId(), "Heading1");
  // The same properties after the runs are not found, so the style reads as absent. A writer has
  // to put w:pPr in front of the content.
  const Projected trailing = Project("<w:p>" + runs + "<w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr></w:p>");
  EXPECT_EQ(trailing.facades.back().StyleIdView(), std::nullopt);
}

// Facades over one paragraph are equal whatever run they stand for, and so
// are facades of two paragraphs with the same text and tab stops; equal
// facades hash alike, so sets of facades keep one of each.
TEST(WordParagraphTest, EqualFacadesHashAlike) {
  // Builds stops that differ in alignment alone, to show that the position by itself does not make
  // paragraphs equal.
  const auto tabs = [](const std::string& alignment) {
    return "<w:pPr><w:tabs><w:tab w:val=\"" + alignment + "\" w:pos=\"720\"/></w:tabs></w:pPr>";
  };
  auto document = fixture::LoadBody("<w:p>" + tabs("left") + R(T("A")) + R(T("B")) + "</w:p><w:p>" +
                                    tabs("left") + R(T("A")) + "</w:p><w:p>" + tabs("right") + R(T("A")) +
                                    "</w:p><w:p>" + R(T("A")) + "</w:p>");
  std::vector<WordParagraph> facades;
  for (pugi::xml_node p : ox::ElementChildren(document->BodyRoot(), ox::names::w::p))
    WordSection::AppendParagraphToWordParagraphs(*document, p, facades);
  // Four paragraphs give five facades because the first has two runs, "A" and "B". Index 2 is the
  // second paragraph, 3 the one with the right-aligned stop, 4 the one without stops.
  ASSERT_EQ(facades.size(), 5u);
  const WordParagraph& firstA = facades[0];
  const WordParagraph& firstB = facades[1];
  // The cases refer to elements of facades, so nothing may be added to that vector while they are
  // in use.
  struct Case {
    const WordParagraph& other;
    bool equal;
    const char* why;
  } cases[] = {
      {firstB, true, "the same paragraph, another text"},
      {facades[2], true, "another paragraph, the same text and tab stops"},
      {facades[3], false, "another tab alignment"},
      {facades[4], false, "no tab stops"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(firstA == c.other, c.equal) << c.why;
    if (c.equal) {
      // The two facades of the first paragraph have different texts and must still hash alike, so
      // the hash cannot take in the text of the run.
      EXPECT_EQ(firstA.GetHashCode(), c.other.GetHashCode()) << c.why;
    } else {
      // Unequal objects may share a hash in general. Here a difference is expected, which shows
      // that the tab stops, alignment included, go into the hash.
      EXPECT_NE(firstA.GetHashCode(), c.other.GetHashCode()) << c.why;
    }
  }
  EXPECT_FALSE(firstB == facades[2]) << "two paragraphs with different texts";
}

}  // namespace
}  // namespace marlune::word
