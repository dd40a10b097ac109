/*
 * Lays out whole Letter documents with floating tables and checks where their words land on the
 * saved pages. Each test builds a document, saves it, extracts the words with their boxes and
 * compares the boxes of a few marker words such as Alpha and Omega, the first and last rows of a
 * table. Pages count from 0 and y grows upwards, so Y2 is the top of a word, Y1 its foot, and a
 * lower word has the smaller values. Without the external text extractor the word list is empty
 * and the test is skipped instead of failing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../FlowTestSupport.h"
#include "pdf/layout/tables/TableTestSupport.h"
#include "pdf/model/blocks/PdfListBlock.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "pdf/model/tables/TableBlock.h"
#include "pdf/model/text/HeadingBlock.h"

namespace marlune::pdf {
namespace floating_table_flow_test {
namespace {

using namespace layoutflowtest;

// A 200 pt wide table of two rows, right-aligned in the margins, 2.75 pt
// below where it begins in the flow, keeping 9 pt from the text.
PdfTableStylePtr FloatingStyle(bool allowOverlap = false) {
  // Each call makes a new style, so a test may change its copy without touching another table.
  auto style = std::make_shared<PdfTableStyle>();
  style->SetColumnWidths({Pt(200)});
  PdfTablePositionParameters p;
  p.HorizontalAnchor = PdfTableAnchor::Margin;
  p.HorizontalAlignment = PdfAlign::Right;
  p.VerticalOffset = Pt(2.75);
  // The table's left edge is at 540 - 200 = 340, and 9 pt less gives 331, the limit that the tests
  // below set for text beside it.
  p.DistanceLeft = Pt(9);
  p.AllowOverlap = allowOverlap;
  style->Position = std::make_shared<const PdfTablePosition>(p);
  style->InlineFlow = false;
  return style;
}

// The same table set down its page by the offset from the page's top.
PdfTableStylePtr PageAnchoredStyle(double offset) {
  PdfTableStylePtr style = FloatingStyle();
  // The position is shared as const, so its values are copied out, changed and put back as a new
  // position; width, alignment and distances carry over.
  PdfTablePositionParameters p = style->Position->Values();
  p.VerticalAnchor = PdfTableAnchor::Page;
  p.VerticalOffset = Pt(offset);
  style->Position = std::make_shared<const PdfTablePosition>(p);
  return style;
}

void AddText(PdfDocument& document, const std::u16string& text) {
  document.AddParagraph([&](PdfParagraph& p) { p.AddRun(p.CreateRun(text)); });
}

std::u16string LongText() {
  std::u16string text;
  for (int i = 0; i < 120; ++i) text += u"word ";
  // The closing word appears once and marks where the text ends.
  return text + u"last";
}

TEST(FloatingTableFlow, TextAfterTheTableRunsBesideItAndNeverOverIt) {
  PdfDocument document(LetterOptions());
  AddText(document, u"Before");
  document.AddTableBlock(tabletest::TextTable({{u"Alpha"}, {u"Omega"}}, FloatingStyle()));
  AddText(document, LongText());
  const std::vector<Word> words = Words(Save(document));
  if (words.empty()) GTEST_SKIP() << "pdftotext is not installed";
  const Word* before = FindWord(words, "Before");
  const Word* alpha = FindWord(words, "Alpha");
  const Word* omega = FindWord(words, "Omega");
  // Stops the test here if a marker is missing, since the pointers are dereferenced from the next
  // line on.
  ASSERT_TRUE(before && alpha && omega);
  EXPECT_GE(alpha->X1, 340) << "right-aligned in the margins";
  EXPECT_LT(alpha->Y2, before->Y1) << "below the text before it";
  // The table's band: from its top to below its last row.
  const double top = alpha->Y2 + 2, bottom = omega->Y1 - 2;
  // Both groups are counted because the check inside the loop would pass unnoticed if no word
  // stood beside the table.
  int beside = 0, below = 0;
  for (const Word& word : words) {
    if (word.Text != "word" && word.Text != "last") continue;
    // A word belongs to the band as soon as its box overlaps it, even in part. The band reaches 2
    // pt beyond the text of the outer rows.
    if (word.Y1 < top && word.Y2 > bottom) {
      ++beside;
      EXPECT_LT(word.X2, 331.01) << "beside the table at " << word.Y1;
    } else if (word.Y2 <= bottom) {
      ++below;
    }
  }
  EXPECT_GT(beside, 0);
  EXPECT_GT(below, 0) << "the text goes on below the table at full width";
  const Word* last = FindWord(words, "last");
  ASSERT_TRUE(last);
  // The text must go on below the table on the same page and not move to another one.
  EXPECT_EQ(last->Page, 0);
}

TEST(FloatingTableFlow, ASecondTableIsPushedBelowTheFirstUnlessBothAllowOverlap) {
  for (const bool allow : {true, false}) {
    PdfDocument document(LetterOptions());
    // The first table allows overlap in both rounds, so the second one's setting alone decides,
    // and one consent is not enough.
    document.AddTableBlock(tabletest::TextTable({{u"First"}, {u"Row"}}, FloatingStyle(true)));
    document.AddTableBlock(tabletest::TextTable({{u"Second"}}, FloatingStyle(allow)));
    const std::vector<Word> words = Words(Save(document));
    if (words.empty()) GTEST_SKIP() << "pdftotext is not installed";
    const Word* first = FindWord(words, "First");
    const Word* row = FindWord(words, "Row");
    const Word* second = FindWord(words, "Second");
    ASSERT_TRUE(first && row && second);
    if (allow) {
      // A floating table takes no height in the flow, so both tables begin at the same point and
      // get the same 2.75 pt offset.
      EXPECT_NEAR(second->Y2, first->Y2, 0.01) << "both allow overlap: one over the other";
    } else {
      EXPECT_LT(second->Y2, row->Y1) << "pushed below the first";
    }
  }
}

TEST(FloatingTableFlow, ATableInTheFlowGoesBelowAFloatingTable) {
  PdfDocument document(LetterOptions());
  document.AddTableBlock(tabletest::TextTable({{u"Floating"}, {u"Rows"}}, FloatingStyle()));
  document.AddTableBlock(tabletest::TextTable({{u"Flowing"}}));
  const std::vector<Word> words = Words(Save(document));
  if (words.empty()) GTEST_SKIP() << "pdftotext is not installed";
  const Word* rows = FindWord(words, "Rows");
  const Word* flowing = FindWord(words, "Flowing");
  ASSERT_TRUE(rows && flowing);
  // A table in the flow is not fitted into the free stretch on the left; its text starts below the
  // last row of the floating one.
  EXPECT_LT(flowing->Y2, rows->Y1);
}

TEST(FloatingTableFlow, AKeptTableThatDoesNotFitStandsOnTheNextPageWithTheTextBesideIt) {
  PdfDocument document(LetterOptions());
  AddText(document, u"Before");
  // The frame is 720 - 72 = 648 pt tall, so after the spacer less than 88 pt are left, and the
  // line before it takes some of that. The ten rows added below need more.
  document.AddBlock(std::make_shared<SpacerBlock>(560));
  PdfTableStylePtr style = FloatingStyle();
  // The flag keeps the rows from being divided between the foot of this page and the next one.
  style->KeepTogether = true;
  std::vector<std::vector<std::u16string>> rows{{u"Alpha"}};
  for (int i = 0; i < 8; ++i) rows.push_back({u"row"});
  rows.push_back({u"Omega"});
  document.AddTableBlock(tabletest::TextTable(rows, style));
  AddText(document, u"After");
  const std::vector<Word> words = Words(Save(document));
  if (words.empty()) GTEST_SKIP() << "pdftotext is not installed";
  const Word* alpha = FindWord(words, "Alpha");
  const Word* omega = FindWord(words, "Omega");
  const Word* after = FindWord(words, "After");
  ASSERT_TRUE(alpha && omega && after);
  EXPECT_EQ(alpha->Page, 1) << "the table moves whole to the next page";
  EXPECT_EQ(omega->Page, 1);
  EXPECT_GE(alpha->X1, 340);
  // The new frame starts at 720, so the table's top is at 717.25 and the text of its first row
  // lies a little below that.
  EXPECT_GT(alpha->Y2, 700) << "2.75 pt below the top of the new page's frame";
  EXPECT_EQ(after->Page, 1) << "what follows starts where the table now begins";
  EXPECT_LT(after->X2, 331.01);
  // The paragraph stands higher than the last row although it comes later in the document, so it
  // was not placed under the table.
  EXPECT_GT(after->Y1, omega->Y2) << "beside the table, not below it";
}

TEST(FloatingTableFlow, AHeadingMovesBelowTheTableInsteadOfWrappingBesideIt) {
  PdfDocument document(LetterOptions());
  document.AddTableBlock(tabletest::TextTable({{u"Alpha"}, {u"Omega"}}, FloatingStyle()));
  document.AddBlock(std::make_shared<HeadingBlock>(2, u"Section"));
  AddText(document, u"Body");
  const std::vector<Word> words = Words(Save(document));
  if (words.empty()) GTEST_SKIP() << "pdftotext is not installed";
  const Word* omega = FindWord(words, "Omega");
  const Word* section = FindWord(words, "Section");
  ASSERT_TRUE(omega && section);
  // The short heading would fit into the 259 pt left of the table, so its place below the last row
  // is not for want of width.
  EXPECT_LT(section->Y2, omega->Y1);
  EXPECT_NEAR(section->X1, 72, 1) << "at the left margin";
}

TEST(FloatingTableFlow, TextBeforeAPageAnchoredTableRunsBesideItAndNeverUnderIt) {
  // The table's top belongs at 792 - 150 = 642, only 78 pt below the top of the text frame.
  const PdfTableStylePtr style = PageAnchoredStyle(150);
  PdfDocument document(LetterOptions());
  // These paragraphs come before the table in the document but fill the page past its place, so
  // their lines have to be narrowed for a table that is added only after them.
  for (int i = 0; i < 3; ++i) AddText(document, LongText());
  document.AddTableBlock(tabletest::TextTable({{u"Alpha"}, {u"Omega"}}, style));
  AddText(document, u"After");
  const std::vector<Word> words = Words(Save(document));
  if (words.empty()) GTEST_SKIP() << "pdftotext is not installed";
  const Word* alpha = FindWord(words, "Alpha");
  const Word* omega = FindWord(words, "Omega");
  ASSERT_TRUE(alpha && omega);
  EXPECT_EQ(alpha->Page, 0);
  // The tolerance of 12 pt covers the distance from the table's edge to the top of its first word.
  EXPECT_NEAR(alpha->Y2, 792 - 150, 12) << "at its place on the page";
  const double top = alpha->Y2 + 2, bottom = omega->Y1 - 2;
  int beside = 0;
  for (const Word& word : words) {
    if (word.Text != "word" && word.Text != "last") continue;
    // Skips words of other pages and words wholly above or below the band; what is left must end
    // before the table.
    if (word.Page != 0 || word.Y1 >= top || word.Y2 <= bottom) continue;
    ++beside;
    EXPECT_LT(word.X2, 331.01) << "beside the table at " << word.Y1;
  }
  EXPECT_GT(beside, 0) << "the text before the table reaches its band";
}

TEST(FloatingTableFlow, AListBeforeAPageAnchoredTableGoesOnBelowItRatherThanJumpingWhole) {
  // Puts the table's top at 792 - 300 = 492, so the list has 228 pt above it and needs more than
  // that for its 30 items.
  const PdfTableStylePtr style = PageAnchoredStyle(300);
  std::vector<PdfListItemPtr> items;
  for (int i = 1; i <= 30; ++i) {
    const std::string digits = std::to_string(i);
    // The digits are plain ASCII, so widening them one by one to UTF-16 gives the right text.
    const PdfRunList runs{PdfTextRun::Normal(u"item" + std::u16string(digits.begin(), digits.end()))};
    items.push_back(std::make_shared<PdfListItem>(&runs, std::nullopt, std::nullopt));
  }
  PdfDocument document(LetterOptions());
  document.AddBlock(std::make_shared<BulletListBlock>(&items, nullptr, std::nullopt, PdfAlign::Left));
  document.AddTableBlock(tabletest::TextTable({{u"Alpha"}, {u"Omega"}}, style));
  const std::vector<Word> words = Words(Save(document));
  if (words.empty()) GTEST_SKIP() << "pdftotext is not installed";
  const Word* first = FindWord(words, "item1");
  const Word* alpha = FindWord(words, "Alpha");
  const Word* omega = FindWord(words, "Omega");
  ASSERT_TRUE(first && alpha && omega);
  EXPECT_EQ(first->Page, 0);
  // Rules out that the whole list was moved below the table or to another page to avoid it.
  EXPECT_GT(first->Y1, 700) << "the list starts at the top of the page";
  const double top = alpha->Y2 + 2, bottom = omega->Y1 - 2;
  int below = 0;
  for (const Word& word : words) {
    // Searching backwards from position 0 can only match at the start, so this is a test for the
    // prefix.
    if (word.Text.rfind("item", 0) != 0 || word.Page != 0) continue;
    // Items are short enough to fit beside the table, yet none may share its band: unlike
    // paragraph text, the list is interrupted there.
    EXPECT_TRUE(word.Y1 >= top || word.Y2 <= bottom) << word.Text << " under the table at " << word.Y1;
    below += word.Y2 <= bottom ? 1 : 0;
  }
  EXPECT_GT(below, 0) << "the list goes on below the table on its page";
}

// A floating table that goes on over pages stands at its position on each
// of them, placed for what is left of it; the text after it starts from
// the top of the page where it ends.
TEST(FloatingTableFlow, APageAnchoredTableStandsAtItsPositionOnEveryPage) {
  // 80 rows are more than fit below the table's position on one page, so the table has to continue
  // on further pages.
  std::vector<std::vector<std::u16string>> rows;
  for (int i = 0; i < 80; ++i) {
    const std::string digits = std::to_string(i);
    rows.push_back({u"row" + std::u16string(digits.begin(), digits.end())});
  }
  PdfDocument document(LetterOptions());
  document.AddTableBlock(tabletest::TextTable(rows, PageAnchoredStyle(200)));
  AddText(document, u"After");
  const std::vector<Word> words = Words(Save(document));
  if (words.empty()) GTEST_SKIP() << "pdftotext is not installed";
  const Word* first = FindWord(words, "row0");
  const Word* last = FindWord(words, "row79");
  const Word* after = FindWord(words, "After");
  ASSERT_TRUE(first && last && after);
  // Points at the first word of the second page that begins with "row", whichever row the page
  // break falls on.
  const Word* continued = nullptr;
  for (const Word& word : words)
    if (continued == nullptr && word.Page == 1 && word.Text.rfind("row", 0) == 0) continued = &word;
  ASSERT_NE(continued, nullptr);
  // The table's top is at 792 - 200 = 592 on both pages, so the first row on each of them has the
  // same height on the page.
  EXPECT_NEAR(continued->Y2, first->Y2, 0.01) << "200 pt down the next page too";
  EXPECT_EQ(after->Page, last->Page);
  // The paragraph's foot is above the position where the table starts, so the text used the free
  // space over the table instead of waiting for its end.
  EXPECT_GT(after->Y1, first->Y2) << "from the top of the table's last page";
}

// Set at the foot of its page, the rest of the table stands on the next
// page's foot: rows, and the lines of a row split over the pages.
TEST(FloatingTableFlow, TheRestOfABottomAlignedTableStandsAtThePagesFoot) {
  // The offset is 0 and the page itself is the anchor, so the alignment set below decides the
  // place and the margins play no part.
  PdfTableStylePtr style = PageAnchoredStyle(0);
  PdfTablePositionParameters p = style->Position->Values();
  p.VerticalAlignment = PdfTableVerticalAlignment::Bottom;
  style->Position = std::make_shared<const PdfTablePosition>(p);
  std::vector<std::vector<std::u16string>> manyRows;
  for (int i = 0; i < 79; ++i) manyRows.push_back({u"row"});
  manyRows.push_back({u"last"});
  std::u16string lines;
  for (int i = 0; i < 500; ++i) lines += u"word ";
  // One case has 80 rows of one word and breaks between rows; the other has a single cell of 501
  // words, which is taller than a page and breaks between its lines.
  const std::vector<std::vector<std::vector<std::u16string>>> cases = {manyRows, {{lines + u"last"}}};
  for (const auto& rows : cases) {
    PdfDocument document(LetterOptions());
    document.AddTableBlock(tabletest::TextTable(rows, style));
    const std::vector<Word> words = Words(Save(document));
    if (words.empty()) GTEST_SKIP() << "pdftotext is not installed";
    const Word* last = FindWord(words, "last");
    ASSERT_TRUE(last);
    // Makes sure that the table did break, since otherwise the check of the foot would say nothing
    // about its remainder.
    EXPECT_GT(last->Page, 0);
    // The foot of the page is y 0, so the last word stands well inside the 72 pt bottom margin.
    EXPECT_LT(last->Y1, 20) << rows.size() << " rows: at the foot of its page";
  }
}

// A row that may not split and is taller than the room below the table's
// position stands from the top of the next page, where it fits, rather
// than at the position of a page that has no more room there.
TEST(FloatingTableFlow, ARowTooTallForTheRoomBelowThePositionStartsAtTheTopOfTheNextPage) {
  PdfTableStylePtr style = FloatingStyle();
  PdfTablePositionParameters p = style->Position->Values();
  p.VerticalAnchor = PdfTableAnchor::Margin;
  // The position is 720 - 348 = 372, which leaves 300 pt down to the bottom margin at 72.
  p.VerticalOffset = Pt(348);
  style->Position = std::make_shared<const PdfTablePosition>(p);
  // The row cannot be cut to fill those 300 pt, so it has to find a place where it fits whole.
  style->AllowRowBreakAcrossPages = false;
  std::u16string text = u"first ";
  // In a 200 pt column this text is taller than 300 pt but shorter than the 648 pt frame, so a
  // whole page can hold it.
  for (int i = 0; i < 200; ++i) text += u"word ";
  PdfDocument document(LetterOptions());
  AddText(document, u"Before");
  document.AddTableBlock(tabletest::TextTable({{text + u"last"}}, style));
  const std::vector<Word> words = Words(Save(document));
  if (words.empty()) GTEST_SKIP() << "pdftotext is not installed";
  const Word* first = FindWord(words, "first");
  const Word* last = FindWord(words, "last");
  ASSERT_TRUE(first && last);
  EXPECT_EQ(first->Page, 1);
  // 792 - 348 - 72 is 372 again, the table's own position. Text that starts above it shows that
  // the position was given up on this page.
  EXPECT_GT(first->Y2, 792 - 348 - 72) << "taller than the 300 pt below the position";
  EXPECT_EQ(last->Page, 1);
  // With the first word on the same page, this shows that the row is there in full and does not
  // run into the margin.
  EXPECT_GT(last->Y1, 72) << "above the bottom margin";
}

}  // namespace
}  // namespace floating_table_flow_test
}  // namespace marlune::pdf
