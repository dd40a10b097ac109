/*
 * Converts Word lists to real PDF files and reads the words back with their page and position, so
 * the checks cover layout and not just the calls made to a flow. Positions are in points from the
 * page's left edge; with the 72 pt margin, a level indented 36 pt with an 18 pt hang has its
 * marker at 90 and its text at 108. The fixture saves the file and extracts the words. The last
 * two tests need no PDF tools: one reads the conversion report, the other a capturing flow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "convert/CapturingFlow.h"
#include "convert/SavedPdf.h"
#include "convert/WordPdfConverter.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/lists/ListDocument.h"
#include "convert/lists/NativeListMarkers.h"
#include "convert/tables/TableStyleFixture.h"
#include "pdf/model/report/PdfDocumentConversionResult.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace native_list_pdf_test {
namespace {

using testing::FindWord;
using testing::ListDocument;
using testing::PdfWord;
using word::fixture::Abstract;
using word::fixture::Item;
using word::fixture::Level;
using word::fixture::Num;

const std::string kIndent = "<w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr>";

class NativeListPdf : public ::testing::Test {
 protected:
  // A skip raised in SetUp keeps the test body from running, so machines without the tools report
  // a skip and not a failure. Tests declared with plain TEST do not pass through here.
  void SetUp() override {
    for (const char* tool : {"pdftotext", "pdffonts"})
      if (!testsupport::ToolAvailable(tool)) GTEST_SKIP() << tool << " is not installed";
  }

  // Returns the path of the written file, for tests that run another tool on it.
  static std::string Save(const ListDocument& document, const std::string& name) {
    auto loaded = testing::Load(document);
    return testing::SavePdfToTempFile(*loaded, name);
  }
  static std::vector<PdfWord> Words(const ListDocument& document, const std::string& name) {
    return testing::ReadWords(Save(document, name));
  }
};

TEST_F(NativeListPdf, MarkersHangAtTheLevelsIndentsAndTheTextStartsAtTheBody) {
  const std::string styles =
      "<w:style w:type=\"paragraph\" w:styleId=\"ListParagraph\"><w:pPr><w:ind "
      "w:left=\"2880\"/></w:pPr></w:style>";
  // Levels 1 and 2 have no indents, so the level 2 item falls back to 36 pt per level: text at 108
  // and marker at 90 within the body.
  const std::string numbering = Abstract(1, Level(0, "decimal", "%1.", kIndent) + Level(1, "decimal", "%2.") +
                                                Level(2, "lowerRoman", "%3.")) +
                                Num(1, 1);
  std::string many;
  for (int i = 0; i < 40; ++i) many += " word";
  // The three level 0 items are numbered 1, 2 and 3 although a deeper item stands between them,
  // and each marker is unique on the page, so it can be looked up by its text.
  const std::string body = Item(1, 0, "alpha" + many + " omega") + Item(1, 2, "deep") +
                           Item(1, 0, "styled", "<w:pStyle w:val=\"ListParagraph\"/>") +
                           Item(1, 0, "hanging", "<w:ind w:left=\"360\" w:hanging=\"720\"/>");
  const std::vector<PdfWord> words = Words({numbering, body, styles}, "list-geometry.pdf");
  EXPECT_NEAR(FindWord(words, "1.").X, 90.0, 0.01);
  EXPECT_NEAR(FindWord(words, "alpha").X, 108.0, 0.01);
  // A second line starts at the text, not under the marker.
  const PdfWord alpha = FindWord(words, "alpha");
  // Starts beyond the page's right edge. If the item did not wrap, no word would lower it and the
  // check for 108 would fail.
  double secondLine = 1000;
  // Takes the words below the first line and down to the line of "omega", with 1 pt of slack, so
  // the minimum is the left edge of the wrapped lines of this item alone.
  for (const PdfWord& word : words)
    if (word.Text == "word" && word.Top > alpha.Top + 1 && word.Top < FindWord(words, "omega").Top + 1)
      secondLine = std::min(secondLine, word.X);
  EXPECT_NEAR(secondLine, 108.0, 0.01);
  // Margin plus level indents: 72 + 90 = 162 for the marker, 72 + 108 = 180 for the text.
  EXPECT_NEAR(FindWord(words, "i.").X, 162.0, 0.01);
  EXPECT_NEAR(FindWord(words, "deep").X, 180.0, 0.01);
  EXPECT_NEAR(FindWord(words, "2.").X, 90.0, 0.01);
  // The list level's indent beats the one from the paragraph style, which would put the text at 72
  // + 144 = 216.
  EXPECT_NEAR(FindWord(words, "styled").X, 108.0, 0.01);
  // The hang of 36 pt exceeds the left indent of 18 pt, so the marker stops at the margin, 72, and
  // the text starts at 72 + 18 = 90.
  EXPECT_NEAR(FindWord(words, "3.").X, 72.0, 0.01);
  EXPECT_NEAR(FindWord(words, "hanging").X, 90.0, 0.01);
}

TEST_F(NativeListPdf, SymbolBulletsAreWrittenAsTheirCharactersInTheTextFont) {
  const std::string numbering =
      Abstract(
          1,
          "<w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/><w:lvlText w:val=\"\xEF\x82\xB7\"/>" + kIndent +
              "<w:rPr><w:rFonts w:ascii=\"Symbol\" w:hAnsi=\"Symbol\" w:hint=\"default\"/></w:rPr></w:lvl>") +
      Num(1, 1);
  const std::string path = Save({numbering, Item(1, 0, "first") + Item(1, 0, "second")}, "list-symbol.pdf");
  const std::vector<PdfWord> words = testing::ReadWords(path);
  // The last argument picks an occurrence, counted from zero, so this is the second item's bullet.
  EXPECT_NEAR(FindWord(words, "\u2022", 1).X, 90.0, 0.01);
  // pdffonts lists the fonts the file uses. Symbol must be missing, since the bullet is drawn as
  // U+2022 in the text's own font.
  const std::string fonts = testsupport::RunTool("pdffonts '" + path + "'").Output;
  EXPECT_EQ(fonts.find("Symbol"), std::string::npos) << fonts;
}

TEST_F(NativeListPdf, OutlineNumbersReachThePage) {
  const std::string numbering =
      Abstract(
          1, Level(0, "decimal", "%1.", kIndent) +
                 Level(1, "decimal", "%1.%2.", "<w:pPr><w:ind w:left=\"1440\" w:hanging=\"720\"/></w:pPr>")) +
      Num(1, 1);
  const std::vector<PdfWord> words = Words(
      {numbering, Item(1, 0, "a") + Item(1, 1, "b") + Item(1, 1, "c") + Item(1, 0, "d") + Item(1, 1, "e")},
      "list-outline.pdf");
  // Level 1 starts again after each level 0 item, hence "2.1." and not "2.3." for the last one.
  std::vector<std::string> markers;
  // The item texts are single letters, so a dot is enough to tell a marker.
  for (const PdfWord& word : words)
    if (word.Text.find('.') != std::string::npos) markers.push_back(word.Text);
  EXPECT_EQ(markers, (std::vector<std::string>{"1.", "1.1.", "1.2.", "2.", "2.1."}));
}

TEST_F(NativeListPdf, InlineMarkersTakeTheirSuffixAndColumn) {
  // Bold type and a space as suffix both keep this marker out of the native list. The level has no
  // indents either, so its marker starts at the default 72 + 18 = 90.
  const std::string clause =
      Abstract(
          1,
          "<w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"MADDE "
          "%1 \xE2\x80\x93\"/><w:suff w:val=\"space\"/><w:rPr><w:b/></w:rPr></w:lvl>") +
      Num(1, 1);
  const std::vector<PdfWord> spaced = Words({clause, Item(1, 0, "TARAFLAR")}, "list-space.pdf");
  const PdfWord dash = FindWord(spaced, "\u2013");
  const PdfWord body = FindWord(spaced, "TARAFLAR");
  EXPECT_NEAR(FindWord(spaced, "MADDE").X, 90.0, 0.01);
  // An equal top puts the text on the marker's line; no exact x is given for it because the text
  // follows the marker's width.
  EXPECT_DOUBLE_EQ(body.Top, dash.Top);
  EXPECT_GT(body.X, dash.X);

  // Bold markers stay inline: the tab goes to the left indent, or past it for a wide marker.
  const auto tabbed = [](const std::string& text, const std::string& extra = "") {
    return Abstract(1, Level(0, "decimal", text, kIndent + "<w:rPr><w:b/></w:rPr>" + extra)) + Num(1, 1);
  };
  // The short marker ends before the left indent, so the tab stops there: 72 + 36 = 108.
  EXPECT_NEAR(FindWord(Words({tabbed("%1."), Item(1, 0, "short")}, "list-tab.pdf"), "short").X, 108.0, 0.01);
  // "Madde 1." starts at 90 and runs past 108, so the tab goes on to the next stop, 72 + 72 = 144.
  EXPECT_NEAR(FindWord(Words({tabbed("Madde %1."), Item(1, 0, "wide")}, "list-wide.pdf"), "wide").X, 144.0,
              0.01);

  // A tab stop at 54 pt: the indent stop wins in mode 15; in mode 14 with
  // doNotUseIndentAsNumberingTabStop the text goes on to the tab stop.
  const std::string stop = "<w:tabs><w:tab w:val=\"left\" w:pos=\"1080\"/></w:tabs>";
  EXPECT_NEAR(FindWord(Words({tabbed("%1."), Item(1, 0, "modern", stop)}, "list-mode15.pdf"), "modern").X,
              108.0, 0.01);
  // The members after the styles are the compatibility mode and the compatibility settings. The
  // tab stop lies at 72 + 54 = 126.
  EXPECT_NEAR(FindWord(Words({tabbed("%1."), Item(1, 0, "legacy", stop), "", 14,
                              "<w:doNotUseIndentAsNumberingTabStop/>"},
                             "list-mode14.pdf"),
                       "legacy")
                  .X,
              126.0, 0.01);
}

TEST_F(NativeListPdf, LongListsSplitBetweenLinesWithOneMarkerPerItem) {
  const std::string numbering = Abstract(1, Level(0, "decimal", "%1.", kIndent)) + Num(1, 1);
  std::string body;
  // Each item holds two 200-character words and needs several lines, so items meet page ends in
  // the middle of their text.
  for (int i = 0; i < 60; ++i)
    body += Item(1, 0, "item " + std::string(200, 'x') + " " + std::string(200, 'y'));
  const std::vector<PdfWord> words = Words({numbering, body}, "list-long.pdf");
  int markers = 0;
  int lastPage = 0;
  for (const PdfWord& word : words) {
    // The emptiness check must come first, as back() needs a character. The cast keeps isdigit
    // away from negative values. No item text begins with a digit, so only markers match.
    if (!word.Text.empty() && word.Text.back() == '.' &&
        std::isdigit(static_cast<unsigned char>(word.Text[0]))) {
      ++markers;
      EXPECT_NEAR(word.X, 90.0, 0.01);
    }
    lastPage = std::max(lastPage, word.Page);
  }
  // One marker per item also means that an item carried over to a new page does not show its
  // number again.
  EXPECT_EQ(markers, 60);
  EXPECT_GE(lastPage, 2);

  std::string shortItems;
  // One-line items have to break across pages too: the list begins on page 1 and its last item
  // lands on page 2.
  for (int i = 0; i < 60; ++i) shortItems += Item(1, 0, "item");
  const std::vector<PdfWord> lines = Words({numbering, shortItems}, "list-short.pdf");
  EXPECT_EQ(FindWord(lines, "60.").Page, 2);
  EXPECT_EQ(FindWord(lines, "1.").Page, 1);
}

TEST_F(NativeListPdf, AListInBalancedColumnsDividesBetweenItsLines) {
  const std::string numbering = Abstract(1, Level(0, "decimal", "%1.", kIndent)) + Num(1, 1);
  const std::string page =
      "<w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" "
      "w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/>";
  // Continuous sections of other columns would start a new page: both have two.
  const std::string continuous = "<w:type w:val=\"continuous\"/>";
  const std::string columns = "<w:cols w:num=\"2\"/>";
  std::string body;
  for (int i = 1; i <= 12; ++i) body += Item(1, 0, "item" + std::to_string(i));
  // Section properties inside a paragraph end the first section, which holds the list. The second
  // section, with "after" in it, takes its properties from the last member of the document passed
  // below.
  body += "<w:p><w:pPr><w:sectPr>" + continuous + page + columns + "</w:sectPr></w:pPr></w:p>" +
          "<w:p><w:r><w:t>after</w:t></w:r></w:p>";
  const std::vector<PdfWord> words =
      Words({numbering, body, "", 15, "", continuous + columns}, "list-balanced-columns.pdf");
  // Two columns of 216 pt with a 36 pt gap: six items in each, the second
  // column's markers at 324 + 18.
  EXPECT_NEAR(FindWord(words, "6.").X, 90.0, 0.01);
  // The text area is 612 - 144 = 468 pt wide, so the columns start at 72 and at 72 + 216 + 36 =
  // 324; the level's 18 pt and 36 pt are added to that.
  EXPECT_NEAR(FindWord(words, "7.").X, 342.0, 0.01);
  EXPECT_NEAR(FindWord(words, "item7").X, 360.0, 0.01);
  // Equal tops for 7 and 1, and for 12 and 6, show that both columns start and end level. "after"
  // then has to follow below them on the same page.
  EXPECT_DOUBLE_EQ(FindWord(words, "7.").Top, FindWord(words, "1.").Top);
  EXPECT_NEAR(FindWord(words, "12.").Top, FindWord(words, "6.").Top, 0.01);
  EXPECT_GT(FindWord(words, "after").Top, FindWord(words, "6.").Top);
  EXPECT_EQ(FindWord(words, "after").Page, 1);
}

TEST_F(NativeListPdf, CellListItemsShowTheirMarkersAlignedOnTheFirstLine) {
  const auto level = [](const std::string& jc) {
    return Level(0, "decimal", "%1.", "<w:lvlJc w:val=\"" + jc + "\"/>" + kIndent);
  };
  // Each alignment gets an abstract list of its own, so all three count from 1 and "1." occurs
  // three times on the page.
  const std::string numbering = Abstract(1, level("left")) + Abstract(2, level("center")) +
                                Abstract(3, level("right")) + Num(1, 1) + Num(2, 2) + Num(3, 3);
  std::string many;
  for (int i = 0; i < 60; ++i) many += " word";
  const std::string cell = "<w:p><w:r><w:t>plain</w:t></w:r></w:p>" + Item(1, 0, "left" + many) +
                           Item(1, 0, "second") + Item(2, 0, "centred") + Item(3, 0, "right");
  // Without level indents the item takes level 1's: 72 pt, hanging 18 pt.
  const std::string levelOnly =
      Abstract(4, Level(0, "decimal", "%1)") + Level(1, "lowerLetter", "%2)")) + Num(4, 4);
  const std::string body =
      testing::Table("", {6000}, {"<w:tc>" + cell + Item(4, 1, "deep") + "</w:tc>"}) + "<w:p/>";
  const std::vector<PdfWord> words = Words({numbering + levelOnly, body}, "list-cell.pdf");
  // Measures from the plain paragraph's left edge, so the checks do not depend on cell margins or
  // on where the table starts.
  const double x = FindWord(words, "plain").X;
  EXPECT_NEAR(FindWord(words, "1.").X, x + 18, 0.01);
  EXPECT_NEAR(FindWord(words, "left").X, x + 36, 0.01);
  // A second line starts at the text, not under the marker.
  double secondLine = 1000;
  for (const PdfWord& word : words)
    if (word.Text == "word" && word.Top > FindWord(words, "left").Top + 1)
      secondLine = std::min(secondLine, word.X);
  EXPECT_NEAR(secondLine, x + 36, 0.01);
  EXPECT_NEAR(FindWord(words, "2.").X, x + 18, 0.01);
  // Occurrence 1 is the centred list's marker: its middle, not its left edge, sits on the marker
  // position at 18 pt.
  const PdfWord centred = FindWord(words, "1.", 1);
  EXPECT_NEAR((centred.X + centred.XMax) / 2, x + 18, 0.05);
  EXPECT_NEAR(FindWord(words, "centred").X, x + 36, 0.01);
  // Occurrence 2 belongs to the right-aligned list, whose marker ends at that position.
  EXPECT_NEAR(FindWord(words, "1.", 2).XMax, x + 18, 0.05);
  EXPECT_NEAR(FindWord(words, "right").X, x + 36, 0.01);
  // The default indents of level 1 give 72 - 18 = 54 for the marker and 72 for the text.
  EXPECT_NEAR(FindWord(words, "a)").X, x + 54, 0.01);
  EXPECT_NEAR(FindWord(words, "deep").X, x + 72, 0.01);
}

TEST(NativeListWarnings, PictureBulletsFallBackToTextBulletsOncePerId) {
  const std::string numbering =
      Abstract(1, "<w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/><w:lvlPicBulletId w:val=\"7\"/>" +
                      kIndent +
                      "</w:lvl><w:lvl w:ilvl=\"1\"><w:numFmt w:val=\"bullet\"/><w:lvlPicBulletId "
                      "w:val=\"9\"/></w:lvl>") +
      Num(1, 1);
  // The body holds no reference to this footnote. Its item uses picture bullet 9, which must
  // therefore bring no warning.
  const std::string footnotes = "<w:footnotes xmlns:w=\"" + word::fixture::kW + "\"><w:footnote w:id=\"1\">" +
                                Item(1, 1, "note") + "</w:footnote></w:footnotes>";
  auto document = word::fixture::LoadList(numbering, Item(1, 0, "a") + Item(1, 0, "b"), "",
                                          {{"word/footnotes.xml", footnotes, "footnotes", "rIdF"}});
  WordPdfExportOptions options;
  const auto result = ConvertToPdfWithEvidence(document.get(), &options);
  std::vector<std::string> fallbacks;
  for (const auto& warning : *result.LiveReport()->Warnings())
    if (warning.Code() == "native-picture-bullet-text-fallback") fallbacks.push_back(warning.Message());
  // Two items use bullet 7 and one message is expected, so the warning is given per picture bullet
  // and not per item.
  EXPECT_EQ(
      fallbacks,
      (std::vector<std::string>{"Picture bullet 7 is represented by a portable text bullet in PDF output."}));
}

TEST(NativeInlineListMarkers, NestedLevelsIndentAndAlignedLevelsShiftTheFirstLine) {
  // Levels count from 0 and placeholders from 1, so level 3 shows its own number through "%4.".
  const std::string numbering =
      Abstract(1, Level(3, "decimal", "%4.", "<w:suff w:val=\"space\"/>")) + Num(1, 1);
  auto document = testing::Load({numbering, Item(1, 3, "deep")});
  testing::CapturingFlow flow;
  testing::RenderListBody(*document, flow);
  ASSERT_EQ(flow.Paragraphs.size(), 1u);
  EXPECT_EQ(flow.Runs(0).front()->Text(), u"    ");
  // Seven characters: four spaces for the nesting, the two of "1." and the space the suffix asks
  // for.
  EXPECT_EQ(flow.Text(0).substr(0, 7), u"    1. ");

  NativeListMarkerMetrics marker;
  marker.MeasuredWidth = 12;
  const word::WordParagraph paragraph(
      *document, core::ooxml::FirstChild(document->BodyRoot(), core::ooxml::names::w::p));
  for (const auto& [alignment, shift] : {std::pair{word::WordListLevelAlignment::Right, 12.0},
                                         std::pair{word::WordListLevelAlignment::Center, 6.0}}) {
    marker.Info.Justification = alignment;
    // A new style for each alignment keeps the first shift from adding to the second.
    pdf::PdfParagraphStyle style;
    ApplyNativeInlineListMarkerAlignment(paragraph, marker, {}, nullptr, style);
    // The first line moves left by the marker's whole width of 12 when right-aligned and by half
    // of it, 6, when centred.
    EXPECT_NEAR(style.FirstLineIndent().ToPoints(), -shift, 1e-9);
  }
}

}  // namespace
}  // namespace native_list_pdf_test
}  // namespace marlune::convert
