/*
 * Checks list items, bullet and numbered blocks, their style, and the encoding check that reads
 * list markers. Items are built from runs with an optional marker of their own. The blocks drop
 * null items, number the rest and resolve a marker for each index. The tests pin the order in
 * which bad arguments are reported, the independence of a block from the style it was given, and
 * the path of a marker from a document to the encoding findings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../PdfTestSupport.h"
#include "core/Errors.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/PdfListBlock.h"
#include "pdf/model/text/PdfTextEncodingPreflight.h"

namespace marlune::pdf {
namespace {

using pdftest::Pt;

PdfListItemPtr Item(const std::u16string& text, std::optional<std::u16string> marker = {}) {
  // The run list is a local passed by pointer. Tests read the text long after it is gone, so they
  // depend on the item keeping the runs itself.
  const PdfRunList runs{PdfTextRun::Normal(text)};
  return std::make_shared<PdfListItem>(&runs, std::move(marker), std::nullopt);
}

// Pins the error type, the parameter name and the message for each bad argument. Two cases carry
// two faults at once and so fix the order of the checks: the bookmark is reported before the
// marker, and the start number before the alignment.
TEST(PdfList, ItemsAndBlocksCheckTheirArgumentsInOrder) {
  const PdfRunList none;
  // One null entry, as opposed to an empty list. The two are refused with different messages.
  const PdfRunList withNull{nullptr};
  const PdfRunList one{PdfTextRun::Normal(u"a")};
  const std::vector<PdfListItemPtr> items{Item(u"a")};
  struct Case {
    const char* Name;
    std::function<void()> Make;
    std::string Param;
    std::string Message;
  };
  const Case cases[] = {
      {"no runs", [] { PdfListItem(nullptr, {}, {}); }, "runs", "Parameter 'runs' cannot be null."},
      {"blank bookmark before blank marker", [&] { PdfListItem(&one, u" ", u" "); }, "bookmarkName",
       "Parameter 'bookmarkName' cannot be empty or whitespace."},
      {"blank marker", [&] { PdfListItem(&one, u" ", {}); }, "marker",
       "Parameter 'marker' cannot be empty or whitespace."},
      {"null run", [&] { PdfListItem(&withNull, {}, {}); }, "runs",
       "List item runs cannot contain null entries."},
      {"empty runs", [&] { PdfListItem(&none, {}, {}); }, "runs",
       "List item must contain at least one text run."},
      {"justified bullets", [&] { BulletListBlock(&items, nullptr, {}, PdfAlign::Justify); }, "align",
       "Bullet list alignment must be Left, Center, Right, Start, or End."},
      {"negative start before the alignment",
       [&] { NumberedListBlock(&items, -1, nullptr, {}, PdfAlign::Justify); }, "startNumber",
       "Numbered lists must start at 0 or greater."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    pdftest::ExpectError<core::ArgumentError>(c.Make, c.Param, c.Message);
  }
}

TEST(PdfList, MarkersCopiesAndAlignment) {
  // The null entry is dropped before numbering, leaving a, b and c at indexes 0 to 2. Item b
  // brings its own marker.
  const std::vector<PdfListItemPtr> items{Item(u"a"), nullptr, Item(u"b", u"a)"), Item(u"c")};
  auto style = std::make_shared<PdfListStyle>();
  const NumberedListBlock numbered(&items, 0, style, {}, PdfAlign::End);
  ASSERT_EQ(numbered.Items().size(), 3u);
  EXPECT_EQ(numbered.MarkerOf(0), u"0.");
  EXPECT_EQ(numbered.MarkerOf(1), u"a)");
  // A custom marker still uses up a number: counting starts at 0, b stands at number 1 and shows
  // "a)", so c gets 0 + 2 = "2.".
  EXPECT_EQ(numbered.MarkerOf(2), u"2.");
  EXPECT_TRUE(numbered.HasCustomMarkers());
  // End is resolved to Right when the block is built, and Start to Left for the bullets below, so
  // a reader of Align() meets the resolved value.
  EXPECT_EQ(numbered.Align(), PdfAlign::Right);
  EXPECT_EQ(numbered.GetMarkerAlign(nullptr), PdfAlign::Right);
  EXPECT_EQ(numbered.TextSnapshot(), (std::vector<std::u16string>{u"a", u"b", u"c"}));
  // Changing the caller's style after construction must not reach the block, which holds its own
  // copy.
  style->SetMarkerBold(true);
  EXPECT_FALSE(numbered.Style()->MarkerBold());

  const BulletListBlock bullets(&items, nullptr, {}, PdfAlign::Start);
  // Index 2 is item c, which has no marker of its own and falls back to the bullet character.
  EXPECT_EQ(bullets.MarkerOf(2), u"\u2022");
  EXPECT_EQ(bullets.GetMarkerAlign(nullptr), PdfAlign::Left);
  EXPECT_EQ(bullets.Align(), PdfAlign::Left);

  // The last numbers of 32 bits go on in 64 without a locale's sign.
  const NumberedListBlock high(&items, INT32_MAX, nullptr, {}, PdfAlign::Left);
  // 2147483647 + 2 = 2147483649, which a signed 32-bit sum could not hold.
  EXPECT_EQ(high.GetDefaultMarker(2), u"2147483649.");
}

TEST(PdfList, StyleDefaultsAndChecks) {
  PdfListStyle style;
  // While nothing is set, spacing and leading scale with the number passed in: 10 gives 1.5 and
  // 14. Spacing after returns its argument, 3.
  EXPECT_DOUBLE_EQ(style.GetItemSpacing(10), 1.5);
  EXPECT_DOUBLE_EQ(style.GetLeading(10), 14);
  EXPECT_DOUBLE_EQ(style.GetSpacingAfter(3), 3);
  style.SetMarkerAlign(PdfAlign::End);
  EXPECT_EQ(style.MarkerAlign(), PdfAlign::Right);
  // Surrounding blanks are trimmed before the family name is stored.
  style.SetMarkerFontFamily(u"  Arial ");
  EXPECT_EQ(style.MarkerFontFamily(), u"Arial");
  pdftest::ExpectError<core::ArgumentError>(
      [&] { style.SetMarkerAlign(PdfAlign::Justify); }, "MarkerAlign",
      "List marker alignment must be Left, Center, Right, Start, or End.");
  pdftest::ExpectError<core::ArgumentError>([&] { style.SetLeftIndent(Pt(-1)); }, "LeftIndent",
                                            "List left indent must be a non-negative finite value.");
  // Zero is refused for a font size, which must be positive, while an indent has to be merely
  // non-negative.
  pdftest::ExpectError<core::ArgumentError>([&] { style.SetMarkerFontSize(Pt(0)); }, "MarkerFontSize",
                                            "List marker font size must be a positive finite value.");
  style.SetItemSpacing(Pt(2));
  style.SetKeepTogether(true);
  const auto copy = style.Clone();
  // The same argument gave 1.5 before. A spacing that has been set wins over the derived one, and
  // the clone carries it along.
  EXPECT_DOUBLE_EQ(copy->GetItemSpacing(10), 2);
  EXPECT_TRUE(copy->KeepTogether());
  EXPECT_EQ(copy->MarkerFontFamily(), u"Arial");
}

TEST(PdfList, DocumentsAddListsAndThePreflightReadsTheirMarkers) {
  PdfDocument document;
  // The first item takes the default marker "1." and the second a Greek capital omega, which the
  // default encoding check reports.
  const std::vector<PdfListItemPtr> items{Item(u"one"), Item(u"two", u"\u03A9")};
  const PdfListRecord record = document.AddListBlock(
      std::make_shared<NumberedListBlock>(&items, 1, nullptr, std::nullopt, PdfAlign::Left));
  EXPECT_EQ(record.ItemCount, 2u);
  EXPECT_TRUE(record.Numbered);
  const auto found = AnalyzeTextEncoding(document, {});
  // Exactly one finding: neither the item texts nor the default marker "1." is reported.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Source(), "PdfListMarker");
  // rfind with position 0 can match just at the start, so this tests a prefix and leaves the rest
  // of the location open. Item index 1 is the second item.
  EXPECT_EQ(found[0].Location().rfind("PdfNumberedList[0].PdfListItem[1].Marker", 0), 0u)
      << found[0].Location();
}

}  // namespace
}  // namespace marlune::pdf
