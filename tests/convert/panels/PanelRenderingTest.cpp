/*
 * Renders small documents to PDF and checks the drawing operators in the page content. In that
 * content "re f" fills a rectangle, "m ... l S" strokes a line, "rg" and "RG" set the fill and
 * stroke colours, and "w" sets the line width. Later operators paint over earlier ones and y grows
 * upwards, which the order and position checks rely on. Colours appear as fractions of 255, so D9
 * is written as 0.851. The whole fixture is skipped when the outside PDF tools are absent.
 */
#include <gtest/gtest.h>

#include <regex>

#include "../PdfFixture.h"

// Shaded and bordered paragraphs followed into the saved PDF: fills under
// their text, boxes and their sides, border groups, rules, shaded headings
// and panels over two pages.
namespace marlune::convert {
namespace panel_rendering_test {
namespace {

using namespace testing;

const std::string kShade = "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"D9D9D9\"/>";
// Gives 6 points after and an exact line height of 14, so the gap between two paragraphs doesn't
// hang on font metrics.
const std::string kAfter6 = "<w:spacing w:before=\"0\" w:after=\"120\" w:line=\"280\" w:lineRule=\"exact\"/>";

std::string Box(const std::string& attributes, bool between = false) {
  std::string sides = "<w:pBdr>";
  for (const char* side : {"top", "left", "bottom", "right"})
    sides += "<w:" + std::string(side) + " " + attributes + "/>";
  if (between) sides += "<w:between " + attributes + "/>";
  return sides + "</w:pBdr>";
}

// Returns an empty string if the PDF has no pages. A search in it then fails the test's own check
// instead of reading past the end. The name goes into the file name, so cases that differ should
// pass different names.
std::string PageOne(const std::string& body, const std::string& name) {
  auto document = LoadLetter(body);
  const auto pages = PageContents(SavePdfToTempFile(*document, "panels-" + name + ".pdf"));
  return pages.empty() ? std::string() : pages.front();
}

// The rectangles the content fills, as "x y w h".
std::vector<std::array<double, 4>> Fills(const std::string& content) {
  // Matches a rectangle that is filled straight after it is defined. Results keep the order of
  // painting, so fills[0] belongs to the first paragraph.
  static const std::regex kFill(R"re(([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+) re f)re");
  std::vector<std::array<double, 4>> fills;
  for (std::sregex_iterator it(content.begin(), content.end(), kFill), end; it != end; ++it)
    fills.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
  return fills;
}

// Horizontal strokes: lines from (x1, y) to (x2, y).
std::size_t HorizontalStrokes(const std::string& content) {
  static const std::regex kLine(R"re(([-\d.]+) ([-\d.]+) m ([-\d.]+) ([-\d.]+) l S)re");
  std::size_t count = 0;
  for (std::sregex_iterator it(content.begin(), content.end(), kLine), end; it != end; ++it)
    if ((*it)[2] == (*it)[4]) ++count;
  return count;
}

class PanelRendering : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running.
    if (!PopplerAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  }
};

TEST_F(PanelRendering, AShadedParagraphIsFilledUnderItsText) {
  const std::string content = PageOne(Para("shaded", kShade), "shaded");
  const std::size_t fill = content.find("0.851 0.851 0.851 rg");
  ASSERT_NE(fill, std::string::npos) << content;
  // The colour must be set before the fill, and the fill must come before the text, or the shading
  // would cover the words.
  EXPECT_LT(fill, content.find("re f"));
  EXPECT_LT(content.find("re f"), content.find("TJ"));
}

TEST_F(PanelRendering, NeighboursShadedAlikeShowOneArea) {
  for (const bool sameIndents : {true, false}) {
    SCOPED_TRACE(sameIndents);
    const auto fills =
        Fills(PageOne(Para("one", kShade + kAfter6) +
                          Para("two", kShade + kAfter6 + (sameIndents ? "" : "<w:ind w:right=\"720\"/>")),
                      sameIndents ? "joined" : "apart"));
    ASSERT_EQ(fills.size(), 2u);
    // With y growing upwards, a rectangle's bottom is its y and its top is y plus height.
    const double firstBottom = fills[0][1];
    const double secondTop = fills[1][1] + fills[1][3];
    if (sameIndents)
      EXPECT_NEAR(firstBottom, secondTop, 0.01);
    else
      EXPECT_GT(firstBottom - secondTop, 1);
  }
}

TEST_F(PanelRendering, FourSidesGiveABoxOutsideTheText) {
  // A size of 4 is a line of 0.5 points, and that width is set once for each of the four sides.
  const std::string content = PageOne(Para("boxed", Box("w:val=\"single\" w:sz=\"4\" w:space=\"4\"")), "box");
  EXPECT_EQ(Occurrences(content, "0.5 w"), 4u) << content;
  // 0.25 + 4 + 1.5 outside the text frame of 72 to 540.
  EXPECT_NE(content.find("66.25 719.75 m 66.25"), std::string::npos) << content;
  // The right side mirrors the left: 540 + 5.75 = 545.75, as 72 - 5.75 = 66.25.
  EXPECT_NE(content.find("545.75 719.75 m 545.75"), std::string::npos) << content;
}

TEST_F(PanelRendering, ABorderGroupIsOneBoxUnlessABookmarkStandsBetween) {
  const std::string box = Box("w:val=\"single\" w:sz=\"4\" w:space=\"1\"", true);
  const std::string group = PageOne(Para("one", box) + Para("two", box) + Para("three", box), "group");
  // A top line, two between lines and a bottom line.
  EXPECT_EQ(HorizontalStrokes(group), 4u) << group;
  // The bookmark cuts off the first paragraph. It gets a box of its own with two lines, and the
  // other two share one with a top, a between and a bottom line: 2 + 3 = 5.
  const std::string split = PageOne(Para("one", box) + "<w:bookmarkStart w:id=\"1\" w:name=\"m\"/>" +
                                        "<w:bookmarkEnd w:id=\"1\"/>" + Para("two", box) + Para("three", box),
                                    "group-split");
  EXPECT_EQ(HorizontalStrokes(split), 5u) << split;
}

TEST_F(PanelRendering, AShadedHeadingDrawsAutomaticTextWhite) {
  const std::string styles =
      "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/>"
      "<w:rPr><w:b/><w:sz w:val=\"32\"/></w:rPr></w:style>";
  // Neither the run nor the heading style sets a colour, so the text colour is automatic and is
  // chosen against the dark fill.
  auto document = LoadLetter(
      "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/><w:shd w:val=\"clear\" w:color=\"auto\" "
      "w:fill=\"000080\"/></w:pPr><w:r><w:t>Title</w:t></w:r></w:p>",
      kLetterSection, 15, styles);
  const auto pages = PageContents(SavePdfToTempFile(*document, "panels-heading.pdf"));
  ASSERT_FALSE(pages.empty());
  // 80 in hex is 128, and 128 / 255 gives 0.502 for the blue part.
  EXPECT_NE(pages[0].find("0 0 0.502 rg"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("1 1 1 rg"), std::string::npos) << pages[0];
}

TEST_F(PanelRendering, LoneBordersBecomeRules) {
  const std::string rule = PageOne(Para("above") +
                                       "<w:p><w:pPr><w:pBdr><w:bottom w:val=\"single\" w:sz=\"6\" "
                                       "w:color=\"808080\"/></w:pBdr></w:pPr></w:p>",
                                   "rule");
  // The grey is a stroke colour here, as the rule is a line and not a filled area, and a size of 6
  // gives 0.75 points.
  EXPECT_NE(rule.find("0.502 0.502 0.502 RG\n0.75 w"), std::string::npos) << rule;
  // The bordered paragraph is empty, so the word above it is the one text that is shown. Both text
  // operators are counted, as either may be used.
  EXPECT_EQ(Occurrences(rule, " TJ") + Occurrences(rule, " Tj"), 1u);

  const std::string top = "<w:pBdr><w:top w:val=\"single\" w:sz=\"4\"/></w:pBdr>";
  const std::string indented = PageOne(Para("x", top + kExact14 + "<w:ind w:left=\"720\"/>"), "top-indented");
  // The indent of 720 twentieths is 36 points, so the line starts at 72 + 36 = 108 and still ends
  // at the right edge of the text, 540.
  EXPECT_NE(indented.find("108 719.75 m 540 719.75 l S"), std::string::npos) << indented;
}

TEST_F(PanelRendering, ATopRuleMovesWithItsParagraph) {
  std::string body;
  // The filler has to use up the first page so that the ruled paragraph falls on the second. A
  // change of default font or spacing may call for another count.
  for (int i = 0; i < 46; ++i) body += Para("filler");
  body += Para("ruled", "<w:pBdr><w:top w:val=\"single\" w:sz=\"4\"/></w:pBdr>" + kExact14);
  auto document = LoadLetter(body);
  const std::string path = SavePdfToTempFile(*document, "panels-top-rule.pdf");
  const auto pages = PageContents(path);
  ASSERT_EQ(pages.size(), 2u);
  // The rule must not stay behind at the foot of the first page. Page numbers of the word boxes
  // start at zero, so 1 below is the second page.
  EXPECT_EQ(HorizontalStrokes(pages[0]), 0u);
  EXPECT_EQ(HorizontalStrokes(pages[1]), 1u);
  EXPECT_EQ(BoxOf(WordBoxes(path), "ruled").Page, 1);
}

TEST_F(PanelRendering, APanelOverTwoPagesPaintsTwoFragments) {
  std::string runs;
  // Line breaks keep this one paragraph. Its 80 lines of exactly 14 points take 1120, more than a
  // Letter page of 792 can hold.
  for (int i = 1; i <= 80; ++i)
    runs += "<w:r><w:t>l" + std::to_string(i) + "</w:t></w:r>" + (i < 80 ? "<w:r><w:br/></w:r>" : "");
  for (const bool bordered : {true, false}) {
    SCOPED_TRACE(bordered);
    const std::string properties = (bordered ? Box("w:val=\"single\" w:sz=\"4\"") : kShade) + kExact14;
    auto document = LoadLetter("<w:p><w:pPr>" + properties + "</w:pPr>" + runs + "</w:p>");
    const std::string path =
        SavePdfToTempFile(*document, bordered ? "panels-long-box.pdf" : "panels-long-shade.pdf");
    const auto pages = PageContents(path);
    ASSERT_EQ(pages.size(), 2u);
    if (bordered) {
      // The box stays open at the page break: neither part draws a line where the paragraph merely
      // continues.
      EXPECT_EQ(HorizontalStrokes(pages[0]), 1u) << "a top line, no bottom";
      EXPECT_EQ(HorizontalStrokes(pages[1]), 1u) << "a bottom line, no top";
    } else {
      EXPECT_EQ(Fills(pages[0]).size(), 1u);
      EXPECT_EQ(Fills(pages[1]).size(), 1u);
    }
    const auto boxes = WordBoxes(path);
    // The words are compared in order, so a line that is lost, repeated or moved at the break
    // would show up.
    ASSERT_EQ(boxes.size(), 80u);
    for (int i = 0; i < 80; ++i)
      EXPECT_EQ(boxes[static_cast<std::size_t>(i)].Text, "l" + std::to_string(i + 1));
  }
}

}  // namespace
}  // namespace panel_rendering_test
}  // namespace marlune::convert
