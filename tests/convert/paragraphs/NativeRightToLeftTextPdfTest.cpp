/*
 * Renders right-to-left paragraphs to PDF and checks them in two ways. pdftotext output shows
 * whether the text reads back in logical order, and word boxes show where each word was painted.
 * Because a box holds a Hebrew word's letters in visual order, tests pass the word through Visual
 * before looking it up. Save appends the A4 section to the paragraphs, so the frame edges of 72
 * and 523.28 hold for the positions checked throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "convert/PdfFixture.h"
#include "convert/SavedPdf.h"
#include "convert/lists/ListDocument.h"
#include "core/text/Utf.h"
#include "support/ExternalTool.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace native_right_to_left_text_pdf_test {
namespace {

using testing::FindWord;
using testing::PdfWord;

// A4 with 72 pt margins: the text frame runs from 72 to 523.28.
const std::string kA4 =
    "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
    "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";

// Names the font for the ascii, hAnsi and cs slots alike. Right-to-left text uses the cs slot, so
// leaving it out could bring in another font with other widths.
std::string TextRun(const std::string& text, const std::string& properties = "") {
  return "<w:r><w:rPr><w:rFonts w:ascii=\"DejaVu Sans\" w:hAnsi=\"DejaVu Sans\" w:cs=\"DejaVu Sans\"/>" +
         properties + "</w:rPr><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// Spelled as UTF-8 bytes, which keeps right-to-left letters from reordering the source line in an
// editor.
const std::string kBook = "\xD7\xA1\xD7\xA4\xD7\xA8";
const std::string kIs = "\xD7\x94\xD7\x95\xD7\x90";
const std::string kProcessor = "\xD7\x9E\xD7\xA2\xD7\x91\xD7\x93";
const std::string kWords = "\xD7\xAA\xD7\x9E\xD7\x9C\xD7\x99\xD7\x9C\xD7\x99\xD7\x9D";
const std::string kOne = "\xD7\x90\xD7\x97\xD7\xAA";
const std::string kTwo = "\xD7\xA9\xD7\xAA\xD7\x99\xD7\x99\xD7\x9D";

// Letters of the basic Hebrew block in visual order.
std::string Visual(const std::string& text) {
  // Reversal works on UTF-16 units, not bytes, since reversing UTF-8 would break up each two-byte
  // letter. It fits words without combining marks or surrogate pairs, where one unit is one
  // letter.
  std::u16string units = core::text::Utf8ToUtf16(text);
  std::reverse(units.begin(), units.end());
  return core::text::Utf16ToUtf8(units);
}

class NativeRightToLeftTextPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testsupport::ToolAvailable("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  }

  static std::string Save(const std::string& paragraphs, const std::string& name) {
    // Section properties have to be the last child of the body, so they go after the paragraphs.
    auto document = word::fixture::LoadBody(paragraphs + kA4);
    return testing::SavePdfToTempFile(*document, name);
  }
};

TEST_F(NativeRightToLeftTextPdf, RightToLeftWordsStandInReadingOrderAcrossStyles) {
  const std::string one = "\xD7\x90\xD7\x97\xD7\xAA";
  const std::string two = "\xD7\xA9\xD7\xAA\xD7\x99\xD7\x99\xD7\x9D";
  const std::string three = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\xA9";
  const std::string path =
      Save("<w:p><w:pPr><w:bidi/></w:pPr>" + TextRun(one + " ") + TextRun(two, "<w:b/>") +
               TextRun(" " + three) + "</w:p><w:p>" + TextRun("left to right") + "</w:p>",
           "rtl-words.pdf");
  const std::string text = testsupport::RunTool("pdftotext '" + path + "' -").Output;
  // Without layout flags pdftotext gives logical order, so the words are searched as typed and not
  // reversed.
  EXPECT_NE(text.find(one + " " + two + " " + three), std::string::npos) << text;
  // The boxes hold each word's letters in visual order.
  const std::vector<PdfWord> words = testing::ReadWords(path);
  // The first word ends at the right edge of the frame. Each later word must end before the one
  // ahead of it begins, which the next two checks follow from right to left.
  EXPECT_NEAR(FindWord(words, Visual(one)).XMax, 523.28, 0.05);
  EXPECT_LT(FindWord(words, Visual(two)).XMax, FindWord(words, Visual(one)).X);
  EXPECT_LT(FindWord(words, Visual(three)).XMax, FindWord(words, Visual(two)).X);
  // Left-to-right text keeps its order.
  EXPECT_NEAR(FindWord(words, "left").X, 72, 0.01);
  EXPECT_LT(FindWord(words, "left").X, FindWord(words, "right").X);
}

// Lines of words by their top, in page order, each left to right.
std::vector<std::vector<PdfWord>> Lines(std::vector<PdfWord> words) {
  // Ordering by top first puts the words of a line next to each other, which the grouping below
  // relies on.
  std::sort(words.begin(), words.end(),
            [](const PdfWord& a, const PdfWord& b) { return a.Top != b.Top ? a.Top < b.Top : a.X < b.X; });
  std::vector<std::vector<PdfWord>> lines;
  for (const PdfWord& word : words) {
    // Starts a new line when the top differs by more than 1 pt from the first word of the current
    // one. Comparing with the first word keeps small differences from adding up, and the empty
    // check protects back().
    if (lines.empty() || std::abs(lines.back().front().Top - word.Top) > 1) lines.emplace_back();
    lines.back().push_back(word);
  }
  return lines;
}

std::string Repeated(const std::string& text, int count) {
  std::string result;
  for (int i = 0; i < count; ++i) result += text;
  return result;
}

TEST_F(NativeRightToLeftTextPdf, RightToLeftParagraphsStartAtTheRightWhateverTheirFirstWord) {
  // The first paragraph opens with an English word and the second has English at its end. Both
  // carry w:bidi, so the direction must come from the paragraph and not from its first strong
  // letter.
  const std::string path =
      Save("<w:p><w:pPr><w:bidi/></w:pPr>" + TextRun("Word " + kIs + " " + kProcessor + " " + kWords) +
               "</w:p><w:p><w:pPr><w:bidi/></w:pPr>" + TextRun(kBook + " Microsoft Word.") + "</w:p>",
           "rtl-english-first.pdf");
  const std::vector<PdfWord> words = testing::ReadWords(path);
  EXPECT_NEAR(FindWord(words, "Word").XMax, 523.28, 0.05);
  EXPECT_LT(FindWord(words, Visual(kIs)).XMax, FindWord(words, "Word").X);
  // The full stop takes the paragraph's direction: left of the English
  // phrase, whose words keep their order.
  EXPECT_LE(FindWord(words, ".").XMax, FindWord(words, "Microsoft").X + 0.01);
  // The 1 asks for the second match: the first "Word" belongs to the paragraph above.
  EXPECT_LT(FindWord(words, "Microsoft").XMax, FindWord(words, "Word", 1).X);
  EXPECT_NEAR(FindWord(words, Visual(kBook)).XMax, 523.28, 0.05);
}

TEST_F(NativeRightToLeftTextPdf, DirectionFromTheStyleAlignsAndReorders) {
  // Normal, the default style, sets the direction, and Plain is based on it but switches it off.
  // Neither paragraph has a w:bidi of its own, so both results come from the styles.
  const word::fixture::ExtraPart styles{
      "word/styles.xml",
      word::fixture::Story("styles",
                           "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\">"
                           "<w:pPr><w:bidi/></w:pPr></w:style>"
                           "<w:style w:type=\"paragraph\" w:styleId=\"Plain\"><w:basedOn w:val=\"Normal\"/>"
                           "<w:pPr><w:bidi w:val=\"0\"/></w:pPr></w:style>"),
      "styles", "rId9"};
  auto document = word::fixture::LoadBody("<w:p>" + TextRun(kOne + " " + kTwo) +
                                              "</w:p><w:p><w:pPr><w:pStyle w:val=\"Plain\"/></w:pPr>" +
                                              TextRun(kOne + " left") + "</w:p>" + kA4,
                                          {styles});
  const std::string path = testing::SavePdfToTempFile(*document, "rtl-style.pdf");
  const std::vector<PdfWord> words = testing::ReadWords(path);
  EXPECT_NEAR(FindWord(words, Visual(kOne)).XMax, 523.28, 0.05);
  EXPECT_LT(FindWord(words, Visual(kTwo)).XMax, FindWord(words, Visual(kOne)).X);
  // w:val="0" turns it off: left aligned, its level from the Hebrew.
  EXPECT_NEAR(FindWord(words, "left").X, 72, 0.05);
  // Index 1 is the same Hebrew word in the second paragraph. It stands to the right of "left"
  // although the line is left aligned, because the Hebrew that opens the line sets the reading
  // order.
  EXPECT_LT(FindWord(words, "left").XMax, FindWord(words, Visual(kOne), 1).X);
}

TEST_F(NativeRightToLeftTextPdf, JustifiedAndIndentedRightToLeftLinesEndAtTheRight) {
  // Fourteen pairs and one closing word make 29 words, enough to fill three lines in each of the
  // paragraphs below.
  const std::string text = Repeated(kProcessor + " " + kWords + " ", 14) + kOne;
  const std::string path =
      Save("<w:p><w:pPr><w:bidi/><w:jc w:val=\"both\"/></w:pPr>" + TextRun(text) +
               "</w:p><w:p><w:pPr><w:bidi/><w:ind w:firstLine=\"720\"/></w:pPr>" + TextRun(text) +
               "</w:p><w:p><w:pPr><w:bidi/><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr>" +
               TextRun(text) + "</w:p>",
           "rtl-justified.pdf");
  const std::vector<std::vector<PdfWord>> lines = Lines(testing::ReadWords(path));
  // Three paragraphs of three lines: 0 to 2 are justified, 3 to 5 have the first-line indent and 6
  // to 8 the hanging one. The indices below rely on this count, so a changed text or font would
  // shift them.
  ASSERT_EQ(lines.size(), 9U);
  // Justified lines other than the last touch both edges of the frame.
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_NEAR(lines[i].front().X, 72, 0.05) << i;
    EXPECT_NEAR(lines[i].back().XMax, 523.28, 0.05) << i;
  }
  // The last line of a justified paragraph is not stretched. It keeps to the right edge and ends
  // well short of the left one.
  EXPECT_NEAR(lines[2].back().XMax, 523.28, 0.05);
  EXPECT_GT(lines[2].front().X, 100);
  // A first-line indent at the right; the others reach the margin.
  EXPECT_NEAR(lines[3].back().XMax, 487.28, 0.05);
  EXPECT_NEAR(lines[4].back().XMax, 523.28, 0.05);
  // w:left is the start: the text ends 36 pt from the right, the hanging
  // first line 18 pt further out.
  EXPECT_NEAR(lines[6].back().XMax, 505.28, 0.05);
  EXPECT_NEAR(lines[7].back().XMax, 487.28, 0.05);
}

TEST_F(NativeRightToLeftTextPdf, LinksUnderlinesAndHighlightsStandWhereTheirWordIsPainted) {
  // The fixture has already checked for pdftotext; the page contents read below call for qpdf as
  // well.
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "qpdf is not installed";
  // The linked word stands between two plain ones and carries highlight and underline too, so its
  // three decorations can be compared with one box. The bookmark gives the link a target inside
  // the document.
  const std::string path =
      Save("<w:p><w:pPr><w:bidi/></w:pPr><w:bookmarkStart w:id=\"1\" w:name=\"mark\"/>" +
               TextRun(kOne + " ") + "<w:hyperlink w:anchor=\"mark\">" +
               TextRun(kTwo, "<w:b/><w:highlight w:val=\"yellow\"/><w:u w:val=\"single\"/>") +
               "</w:hyperlink>" + TextRun(" " + kBook) + "</w:p>",
           "rtl-paint.pdf");
  const PdfWord word = FindWord(testing::ReadWords(path), Visual(kTwo));
  const std::vector<std::string> pages = testing::PageContents(path);
  ASSERT_EQ(pages.size(), 1U);
  std::smatch highlight;
  // Yellow is the fill colour 1 1 0. The rectangle after it is written as x, y, width and height,
  // so the groups are its left edge and its width.
  ASSERT_TRUE(std::regex_search(pages[0], highlight, std::regex(R"(1 1 0 rg\n(\S+) \S+ (\S+) \S+ re f)")));
  std::smatch underline;
  // A stroked line from one point to another; the groups are the x of its start and the x of its
  // end.
  ASSERT_TRUE(std::regex_search(pages[0], underline, std::regex(R"((\S+) \S+ m (\S+) \S+ l S)")));
  // This test opens the .qdf file without writing it itself, so the reading has to stay after the
  // helper calls above.
  std::ifstream in(path + ".qdf", std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::smatch link;
  // A link's Rect lists left, bottom, right and top, so the groups take the first and third
  // numbers. Any white space is allowed between them, line breaks included.
  ASSERT_TRUE(std::regex_search(file, link, std::regex(R"(/Rect \[\s+(\S+)\s+\S+\s+(\S+))")));
  const double left = std::stod(link[1].str());
  const double right = std::stod(link[2].str());
  // The box reads the widths the file rounds to thousandths of an em.
  EXPECT_NEAR(left, word.X, 0.03);
  EXPECT_NEAR(right, word.XMax, 0.03);
  // Underline and link are both compared with figures from the file itself, so they get a tighter
  // tolerance than the box reported by pdftotext.
  EXPECT_NEAR(std::stod(underline[1].str()), left, 0.001);
  EXPECT_NEAR(std::stod(underline[2].str()), right, 0.001);
  // A 12 pt highlight reaches 1.68 pt beyond the word on each side.
  EXPECT_NEAR(std::stod(highlight[1].str()), left - 1.68, 0.001);
  // The width includes the overhang at both ends: 2 * 1.68 = 3.36.
  EXPECT_NEAR(std::stod(highlight[2].str()), right - left + 3.36, 0.001);
}

// "الرابطة الولائية": its lam-alef is one glyph standing for two letters.
const std::string kLeague = "\xD8\xA7\xD9\x84\xD8\xB1\xD8\xA7\xD8\xA8\xD8\xB7\xD8\xA9";
const std::string kProvincial = "\xD8\xA7\xD9\x84\xD9\x88\xD9\x84\xD8\xA7\xD8\xA6\xD9\x8A\xD8\xA9";

TEST_F(NativeRightToLeftTextPdf, TextBoxTextReadsRightToLeft) {
  // The paragraph sits in a VML text box inside a run, so this checks that w:bidi is followed
  // there and not just in body paragraphs.
  const std::string path = Save(
      "<w:p><w:r><w:pict><v:shape xmlns:v=\"urn:schemas-microsoft-com:vml\" id=\"box\" "
      "style=\"width:200pt;height:50pt\" "
      "type=\"#_x0000_t202\"><v:textbox><w:txbxContent><w:p><w:pPr><w:bidi/>"
      "</w:pPr>" +
          TextRun(kLeague + " " + kProvincial) +
          "</w:p></w:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p>",
      "rtl-text-box.pdf");
  const std::string text = testsupport::RunTool("pdftotext '" + path + "' -").Output;
  // Laid out left to right, the words would read in the opposite order.
  EXPECT_NE(text.find(kLeague + " " + kProvincial), std::string::npos) << text;
}

TEST_F(NativeRightToLeftTextPdf, LigaturesAndMarksReadBackInLogicalOrder) {
  // Hebrew bet with qamats: one cluster of a letter and its mark.
  const std::string pointed = "\xD7\x91\xD6\xB8\xD7\x90";
  // The first paragraph is right to left. The other two have no w:bidi, so there the right-to-left
  // words stand in left-to-right paragraphs, the last one after a Latin word.
  const std::string path =
      Save("<w:p><w:pPr><w:bidi/></w:pPr>" + TextRun(kLeague + " " + kProvincial) + "</w:p><w:p>" +
               TextRun(kProvincial) + "</w:p><w:p>" + TextRun("office " + pointed) + "</w:p>",
           "rtl-ligatures.pdf");
  const std::string text = testsupport::RunTool("pdftotext '" + path + "' -").Output;
  EXPECT_NE(text.find(kLeague + " " + kProvincial), std::string::npos) << text;
  // Searches on from just past the first match, because the word occurs in both of the first two
  // paragraphs. If there is no first match, npos + 1 wraps to 0 and the search still finds
  // nothing.
  EXPECT_NE(text.find(kProvincial, text.find(kProvincial) + 1), std::string::npos) << text;
  // The mark has to come back after its own letter. Reversing the cluster unit by unit would put
  // it in front and the search would fail.
  EXPECT_NE(text.find(pointed), std::string::npos) << text;
  // A left-to-right ligature keeps its letters in order.
  EXPECT_NE(text.find("office"), std::string::npos) << text;
}

}  // namespace
}  // namespace native_right_to_left_text_pdf_test
}  // namespace marlune::convert
