// Where equations sit in a paragraph and how a paragraph splits into text,
// equations, artifacts and content controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/text/Utf.h"
#include "word/WordFixture.h"
#include "word/math/WordEquation.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::word {
namespace {

const std::string kMathNs = "http://schemas.openxmlformats.org/officeDocument/2006/math";

// A document of one paragraph holding content.
std::unique_ptr<WordDocument> LoadParagraph(const std::string& content) {
  // Binds m and w14 on the w:p itself, since the fragments use both prefixes without declaring
  // them. The content lands directly under the w:p, so its top-level elements get the child
  // indexes 0, 1, 2 and so on that the range tests count.
  return fixture::LoadBody("<w:p xmlns:m=\"" + kMathNs +
                           "\" xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\">" +
                           content + "</w:p>");
}

// Adds one child whatever the text, so it moves the following indexes by one. The text is pasted
// in unescaped, here and in the helpers below, and must already be valid XML.
std::string Math(const std::string& text) {
  return "<m:oMath><m:r><m:t>" + text + "</m:t></m:r></m:oMath>";
}

std::string TextRun(const std::string& text) {
  return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

std::string FieldChar(const std::string& type) {
  return "<w:r><w:fldChar w:fldCharType=\"" + type + "\"/></w:r>";
}

std::string Instruction(const std::string& code) {
  return "<w:r><w:instrText xml:space=\"preserve\">" + code + "</w:instrText></w:r>";
}

pugi::xml_node FirstParagraph(WordDocument& document) {
  return document.BodyRoot().child("w:p");
}

// Each occurrence as "start-end:text".
std::vector<std::string> Occurrences(const std::string& content) {
  auto document = LoadParagraph(content);
  std::vector<std::string> found;
  for (const WordEquationOccurrence& occurrence :
       WordEquation::GetOccurrences(*document, FirstParagraph(*document))) {
    // End is inclusive: an equation that fills just child 1 prints as "1-1". The text is copied
    // into the string here, before the document goes away on return.
    found.push_back(std::to_string(occurrence.Start) + "-" + std::to_string(occurrence.End) + ":" +
                    core::text::Utf16ToUtf8(occurrence.Equation.Text()));
  }
  return found;
}

// Ranges count the direct children of the w:p. A stray end mark is still child 0, which puts the
// math after it at "1-1".
TEST(WordEquation, OccurrencesAreRangesOfTheParagraphChildren) {
  using V = std::vector<std::string>;
  // Five runs: begin, instruction, separate, result, end. Nested after the IF field's begin and
  // instruction (children 0 and 1) they are children 2 to 6, hence "2-6". The equation's text is
  // the result between separate and end, not the instruction.
  const std::string eqField = FieldChar("begin") + Instruction(" EQ \\f(1,2) ") + FieldChar("separate") +
                              TextRun("half") + FieldChar("end");
  // In the field that spans two hyperlinks, the first link is child 0, the run "mid" child 1 and
  // the second link child 2, giving "0-2". The run "mid" comes before the separate mark, so it is
  // no part of the result and the text is only "root".
  const struct {
    const char* name;
    std::string content;
    V expected;
  } cases[] = {
      {"math inside a hyperlink takes the hyperlink's index",
       TextRun("a") + "<w:hyperlink w:anchor=\"x\">" + Math("b") + "</w:hyperlink>", V{"1-1:b"}},
      {"a display paragraph", "<m:oMathPara>" + Math("x") + "</m:oMathPara>", V{"0-0:x"}},
      {"a complex field spanning two hyperlinks",
       "<w:hyperlink w:anchor=\"x\">" + FieldChar("begin") + Instruction(" EQ \\r(2) ") + "</w:hyperlink>" +
           TextRun("mid") + "<w:hyperlink w:anchor=\"y\">" + FieldChar("separate") + TextRun("root") +
           FieldChar("end") + "</w:hyperlink>",
       V{"0-2:root"}},
      {"an EQ field nested in another field is the only equation",
       FieldChar("begin") + Instruction(" IF 1 = 1 ") + eqField + FieldChar("separate") + TextRun("shown") +
           FieldChar("end"),
       V{"2-6:half"}},
      {"an end with no open field is ignored", FieldChar("end") + Math("y"), V{"1-1:y"}},
      {"a simple EQ field shows its text",
       "<w:fldSimple w:instr=\" EQ \\f(1,2) \">" + TextRun("1/2") + "</w:fldSimple>", V{"0-0:1/2"}},
      {"a simple field of another type is no equation",
       "<w:fldSimple w:instr=\" PAGE \">" + TextRun("3") + "</w:fldSimple>", V{}},
      {"deleted math is not shown", "<w:del w:id=\"1\" w:author=\"a\">" + Math("z") + "</w:del>", V{}},
      {"plain text", TextRun("nothing"), V{}},
  };
  for (const auto& c : cases) EXPECT_EQ(Occurrences(c.content), c.expected) << c.name;
}

// Each segment as "kind:text", the kind telling its source and member.
std::vector<std::string> Segments(const std::string& content) {
  auto document = LoadParagraph(content);
  const pugi::xml_node paragraph = FirstParagraph(*document);
  const auto occurrences = WordEquation::GetOccurrences(*document, paragraph);
  std::vector<std::string> found;
  for (const WordEquationContentSegment& segment :
       WordEquation::GetVisibleContentSegments(paragraph, occurrences)) {
    const std::string source = segment.Source ? segment.Source.name() : "none";
    // The order of the tests decides the label: an equation wins over the rest, and ArtifactText
    // over Artifact. The last branch reads Text without a check, so it relies on a segment with
    // none of the others having its Text set.
    if (segment.Equation) {
      found.push_back("eq(" + source + "):" + core::text::Utf16ToUtf8(segment.Equation->Text()));
    } else if (segment.ArtifactText) {
      found.push_back("control:" + core::text::Utf16ToUtf8(*segment.ArtifactText));
    } else if (segment.Artifact) {
      found.push_back(std::string("artifact:") + segment.Artifact.name());
    } else {
      found.push_back("text(" + source + "):" + core::text::Utf16ToUtf8(*segment.Text));
    }
  }
  return found;
}

TEST(WordEquation, SegmentsFollowReadingOrder) {
  using V = std::vector<std::string>;
  // The text is cut into "[" and "x]" over two runs, so a result of "[x]" shows that the runs of a
  // control are joined, while plain runs stay apart.
  const std::string checkBox = "<w:sdt><w:sdtPr><w14:checkbox/></w:sdtPr><w:sdtContent>" + TextRun("[") +
                               TextRun("x]") + "</w:sdtContent></w:sdt>";
  // A w:tab inside a run becomes a tab character in the text, but one in the paragraph properties
  // adds nothing. In the drawing case the outer w:drawing is listed and its text box then read,
  // while the empty drawing inside the box gives no segment of its own.
  const struct {
    const char* name;
    std::string content;
    V expected;
  } cases[] = {
      {"text, an equation and text", TextRun("A ") + Math("x") + TextRun(" B"),
       V{"text(w:r):A ", "eq(none):x", "text(w:r): B"}},
      {"one run split over text, tab, text is one segment",
       "<w:r><w:t>a</w:t><w:tab/><w:t>b</w:t></w:r>" + Math("x"), V{"text(w:r):a\tb", "eq(none):x"}},
      {"two runs are two segments", TextRun("a") + TextRun("b") + Math("x"),
       V{"text(w:r):a", "text(w:r):b", "eq(none):x"}},
      {"math in a hyperlink has the hyperlink as its source",
       "<w:hyperlink w:anchor=\"h\">" + TextRun("see ") + Math("y") + "</w:hyperlink>",
       V{"text(w:r):see ", "eq(w:hyperlink):y"}},
      {"a check box over two runs is one control segment", checkBox + Math("x"),
       V{"control:[x]", "eq(none):x"}},
      {"breaks and references are artifacts of their run",
       "<w:r><w:t>a</w:t><w:br w:type=\"page\"/><w:commentReference w:id=\"1\"/></w:r>" + Math("x"),
       V{"text(w:r):a", "artifact:w:br", "artifact:w:commentReference", "eq(none):x"}},
      {"a drawing that holds a drawing in a text box is entered",
       "<w:r><w:drawing><w:txbxContent><w:p><w:r><w:drawing/><w:t>inner</w:t></w:r></w:p></w:txbxContent>"
       "</w:drawing></w:r>" +
           Math("x"),
       V{"artifact:w:drawing", "text(w:r):inner", "eq(none):x"}},
      {"the paragraph's tab stops are no text",
       "<w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"720\"/></w:tabs></w:pPr>" + Math("x"), V{"eq(none):x"}},
      {"a complex EQ field is one equation, its runs add no text",
       TextRun("f: ") + FieldChar("begin") + Instruction(" EQ \\r(2) ") + FieldChar("separate") +
           TextRun("r2") + FieldChar("end"),
       V{"text(w:r):f: ", "eq(none):r2"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Segments(c.content), c.expected) << c.name;
}

// Two readings of one paragraph give equal records, and so equal hashes;
// another equation or another range does not.
TEST(WordEquation, ResultRecordsCompareHashAndPrintByValue) {
  // The children are the run at 0, x at 1 and y at 2, so first[0] covers 1 to 1 and first[1]
  // covers 2 to 2, the range printed below.
  auto document = LoadParagraph(TextRun("A ") + Math("x") + Math("y"));
  const pugi::xml_node paragraph = FirstParagraph(*document);
  const auto first = WordEquation::GetOccurrences(*document, paragraph);
  const auto again = WordEquation::GetOccurrences(*document, paragraph);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first, again);
  // Only equal values are held to equal hashes. Unequal ones are compared with == alone, since
  // different values may share a hash.
  EXPECT_EQ(std::hash<WordEquationOccurrence>{}(first[0]), std::hash<WordEquationOccurrence>{}(again[0]));
  EXPECT_EQ(std::hash<WordEquation>{}(first[1].Equation), std::hash<WordEquation>{}(again[1].Equation));
  EXPECT_FALSE(first[0].Equation == first[1].Equation);
  WordEquationOccurrence moved = first[0];
  moved.End = 2;
  EXPECT_FALSE(moved == first[0]);
  EXPECT_EQ(first[1].ToString(), "WordEquationOccurrence { Equation = WordEquation, Start = 2, End = 2 }");

  const auto segments = WordEquation::GetVisibleContentSegments(paragraph, first);
  ASSERT_EQ(segments.size(), 3u);
  EXPECT_EQ(segments, WordEquation::GetVisibleContentSegments(paragraph, again));
  EXPECT_EQ(
      std::hash<WordEquationContentSegment>{}(segments[0]),
      std::hash<WordEquationContentSegment>{}(WordEquation::GetVisibleContentSegments(paragraph, again)[0]));
  EXPECT_FALSE(segments[1] == segments[2]);
  // Unset members print as nothing, a Source as its element name. The blank before the comma after
  // A belongs to the text "A ", and the empty ArtifactText leaves two blanks before the brace.
  EXPECT_EQ(
      segments[0].ToString(),
      "WordEquationContentSegment { Text = A , Equation = , Source = w:r, Artifact = , ArtifactText =  }");
  EXPECT_EQ(segments[1].ToString(),
            "WordEquationContentSegment { Text = , Equation = WordEquation, Source = , Artifact = , "
            "ArtifactText =  }");
}

TEST(WordEquation, SourceParagraphBindsTheRunAndItsHyperlink) {
  auto document =
      LoadParagraph("<w:hyperlink w:anchor=\"h\">" + TextRun("see ") + Math("y") + "</w:hyperlink>");
  const pugi::xml_node paragraph = FirstParagraph(*document);
  // Built from the paragraph alone, so the run and the hyperlinks expected below come from each
  // segment's Source: the run in one case, the hyperlink itself in the other, which leaves no run
  // to bind.
  const WordParagraph fallback(*document, paragraph);
  const auto segments =
      WordEquation::GetVisibleContentSegments(paragraph, WordEquation::GetOccurrences(*document, paragraph));
  ASSERT_EQ(segments.size(), 2u);
  const WordParagraph text = segments[0].CreateSourceParagraph(*document, fallback, paragraph);
  EXPECT_TRUE(text.Run());
  EXPECT_EQ(text.HyperlinkElement(), paragraph.child("w:hyperlink"));
  const WordParagraph equation = segments[1].CreateSourceParagraph(*document, fallback, paragraph);
  EXPECT_FALSE(equation.Run());
  EXPECT_EQ(equation.HyperlinkElement(), paragraph.child("w:hyperlink"));
  // The values stand in the order Text, Equation, Source, Artifact, ArtifactText. With an empty
  // Source there is no hyperlink to bind, so the result is a null node.
  const WordEquationContentSegment bare{std::u16string(u"t"), std::nullopt, {}, {}, std::nullopt};
  EXPECT_EQ(bare.CreateSourceParagraph(*document, fallback, paragraph).HyperlinkElement(), pugi::xml_node());
}

TEST(WordEquation, FacadesAnswerTheirEquation) {
  auto document =
      LoadParagraph("<w:fldSimple w:instr=\" PAGE \">" + TextRun("3") + "</w:fldSimple>" +
                    "<w:fldSimple w:instr=\" EQ \\f(1,2) \">" + TextRun("1/2") + "</w:fldSimple>" +
                    "<w:hyperlink w:anchor=\"h\">" + Math("y") + "</w:hyperlink>" + TextRun("plain"));
  std::vector<std::string> answers;
  for (const WordParagraph& facade : document->Sections().front()->Paragraphs()) {
    const auto equation = facade.Equation();
    // Joins two answers: the prefix "field " for a field of either type and "-" for no equation.
    // PAGE therefore gives "field -", EQ gives "field 1/2", and math in a hyperlink gives "y"
    // without the prefix.
    answers.push_back(std::string(facade.IsField() ? "field " : "") +
                      (equation ? core::text::Utf16ToUtf8(equation->Text()) : "-"));
  }
  EXPECT_EQ(answers, (std::vector<std::string>{"field -", "field 1/2", "y", "-"}));
}

TEST(WordEquation, NestingBeyondTheLimitFailsWhenTheTextIsRead) {
  // The m:oMath, m:r and m:t are three of the levels, so depth 256 takes 253 boxes and depth 257
  // takes 254. A depth below 3 still gives three levels.
  const auto nested = [](int depth) {
    std::string open;
    std::string close;
    for (int i = 0; i < depth - 3; ++i) {
      open += "<m:box>";
      close = "</m:box>" + close;
    }
    return "<m:oMath>" + open + "<m:r><m:t>x</m:t></m:r>" + close + "</m:oMath>";
  };
  auto fits = LoadParagraph(nested(256));
  EXPECT_EQ(WordEquation::GetOccurrences(*fits, FirstParagraph(*fits)).front().Equation.Text(), u"x");
  auto deep = LoadParagraph(nested(257));
  // Stands outside the try block, so finding an equation that is too deep must succeed; only
  // reading its text may throw.
  const auto occurrences = WordEquation::GetOccurrences(*deep, FirstParagraph(*deep));
  try {
    occurrences.front().Equation.Text();
    FAIL() << "no error";
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "OMML equation nesting exceeds the configured 256-level projection limit.");
  }
}

TEST(WordEquation, RemoveTakesTheBackingElementsOut) {
  auto document = LoadParagraph(TextRun("a") + FieldChar("begin") + Instruction(" EQ \\r(2) ") +
                                FieldChar("end") + Math("x"));
  const pugi::xml_node paragraph = FirstParagraph(*document);
  // The list is complete before the first removal, so taking elements out does not disturb the
  // loop. Later ranges no longer match the children, but only Equation is used. The field has no
  // separate mark or result and still counts as an equation.
  for (const WordEquationOccurrence& occurrence : WordEquation::GetOccurrences(*document, paragraph))
    WordEquation(occurrence.Equation).Remove();
  EXPECT_EQ(WordParagraph::ReadVisibleText(paragraph), u"a");
  // Five children went in: one text run, three field runs and the m:oMath. One left means that no
  // field mark or empty element stays behind.
  EXPECT_EQ(std::distance(paragraph.children().begin(), paragraph.children().end()), 1);
}

}  // namespace
}  // namespace marlune::word
