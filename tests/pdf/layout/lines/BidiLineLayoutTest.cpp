#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pdf/layout/RichSegFixture.h"
#include "pdf/layout/lines/BidiLineLayout.h"

namespace marlune::pdf {
namespace {

using testing::TextSegment;

const std::u16string kOne = u"\u05D0\u05D7\u05EA";              // Hebrew "one"
const std::u16string kTwo = u"\u05E9\u05EA\u05D9\u05D9\u05DD";  // "two"
const std::u16string kArabic = u"\u0645\u0631\u062D\u0628\u0627";

RichLine Line(std::vector<RichSeg> segments) {
  RichLine line;
  line.Segments = std::move(segments);
  return line;
}

RichSeg Direction(RichSeg segment, core::text::OfficeTextDirection direction) {
  RichSegFields fields = segment.Fields();
  fields.TextDirection = direction;
  return RichSeg(std::move(fields));
}

RichSeg HardBreak(RichSeg segment) {
  return segment.WithEndsWithHardBreak();
}

TEST(BidiLineLayout, ParagraphLevelsComeFromTheirFirstStrongText) {
  using Levels = std::vector<std::optional<std::uint8_t>>;
  // Left-to-right text alone gets no level.
  EXPECT_EQ(ResolveRichParagraphBidiLevels(
                {Line({TextSegment(u"plain", 20)}), Line({TextSegment(u"text", 20)})}, false),
            (Levels{std::nullopt, std::nullopt}));
  // After a hard break the Arabic paragraph resolves on its own.
  EXPECT_EQ(
      ResolveRichParagraphBidiLevels({Line({HardBreak(TextSegment(u"English", 30))}),
                                      Line({TextSegment(kArabic, 30)}), Line({TextSegment(u"more", 20)})},
                                     false),
      (Levels{std::nullopt, 1, 1}));
  // One paragraph over lines, English first: level 0 on both lines.
  EXPECT_EQ(ResolveRichParagraphBidiLevels({Line({TextSegment(u"Word", 20)}), Line({TextSegment(kOne, 20)})},
                                           false),
            (Levels{0, 0}));
  // Digits marked right-to-left are right-to-left content.
  EXPECT_EQ(
      ResolveRichParagraphBidiLevels(
          {Line({Direction(TextSegment(u"123", 15), core::text::OfficeTextDirection::RightToLeft)})}, false),
      (Levels{0}));
  EXPECT_EQ(ResolveRichParagraphBidiLevels({}, false), Levels{});
  // A right-to-left paragraph gives every line level 1, English alone too.
  EXPECT_EQ(ResolveRichParagraphBidiLevels(
                {Line({HardBreak(TextSegment(u"Word", 20))}), Line({TextSegment(u"Hello", 20)})}, true),
            (Levels{1, 1}));
}

TEST(BidiLineLayout, RightToLeftTextIsFoundWhereverItStandsInALongWord) {
  // Latin text is passed over in blocks of units; a right-to-left
  // character must still be found in any block, after a block with a
  // character beyond U+0200, in the tail and in a pair split by a block.
  struct Case {
    std::u16string Text;
    bool RightToLeft;
  };
  const std::vector<Case> cases{
      {u"abcdefghijklmnop\u05D0", true},
      {u"abcdefghijklmnopq\u05D0rs", true},
      {u"a\u20ACcdefghijklmnopqrstu\u05D0vwxyz", true},
      {u"abcdefgh\u0430\u0431\u0432\u0433\u0434\u0435\u0436\u0437ijklmnop\u0645", true},
      {u"abcdefg\U00010800bcdefghij", true},  // Cypriot, written right to left
      {u"\u015F\u011F\u0131\u0130abcdefghijklmnopqrstuvwxyz", false},
      {u"\u0430\u0431\u0432\u0433\u0434\u0435\u0436\u0437\u0438\u0439", false},
      {u"abcdefgh\u20ACijklmnop\u2026qrstuvwxyz", false},
  };
  for (const Case& c : cases) {
    const std::optional<std::uint8_t> level =
        ResolveRichParagraphBidiLevels({Line({TextSegment(c.Text, 100)})}, false).front();
    EXPECT_EQ(level.has_value(), c.RightToLeft) << c.Text.size();
  }
}

TEST(BidiLineLayout, RightToLeftSegmentsAndTheirSpacesStandInVisualOrder) {
  // one, space + two, space + three: visually three, space, two, space, one.
  const std::vector<RichSeg> line{TextSegment(kOne, 10), TextSegment(kTwo, 20, 3),
                                  TextSegment(u"\u05E9\u05DC\u05D5\u05E9", 30, 4)};
  const std::optional<BidiLineLayout> layout = CreateBidiLineLayout(line, 1, 0, nullptr);
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->TextOffsets, (std::vector<double>{57, 34, 0}));
  EXPECT_EQ(layout->SpaceOffsets, (std::vector<double>{0, 54, 30}));
  // Justified: the justifiable spaces widen by their count times the spacing.
  const RichSeg wide = TextSegment(kTwo, 20, 3, 3);
  const std::optional<BidiLineLayout> justified =
      CreateBidiLineLayout({TextSegment(kOne, 10), wide}, 1, 2, nullptr);
  ASSERT_TRUE(justified);
  EXPECT_EQ(justified->TextOffsets, (std::vector<double>{29, 0}));
  EXPECT_EQ(justified->SpaceOffsets, (std::vector<double>{0, 20}));
}

TEST(BidiLineLayout, NumbersAndEnglishKeepTheirOrderInsideRightToLeftLines) {
  // "shalom world 123": world then 123 to the left of shalom.
  const std::vector<RichSeg> line{TextSegment(kOne, 10), TextSegment(u"world", 20, 2),
                                  TextSegment(u"123", 15, 2)};
  const std::optional<BidiLineLayout> layout = CreateBidiLineLayout(line, 1, 0, nullptr);
  ASSERT_TRUE(layout);
  EXPECT_LT(layout->TextOffsets[1], layout->TextOffsets[2]);
  EXPECT_LT(layout->TextOffsets[2], layout->TextOffsets[0]);
  // Digits of a right-to-left run resolve as right-to-left.
  const std::vector<RichSeg> marked{
      TextSegment(kOne, 10),
      Direction(TextSegment(u"12", 10, 2), core::text::OfficeTextDirection::RightToLeft)};
  const std::optional<BidiLineLayout> digits = CreateBidiLineLayout(marked, 1, 0, nullptr);
  ASSERT_TRUE(digits);
  EXPECT_LT(digits->TextOffsets[1], digits->TextOffsets[0]);
}

TEST(BidiLineLayout, LinesInLogicalOrderOrWithTabsAndElementsHaveNoLayout) {
  EXPECT_FALSE(CreateBidiLineLayout({}, 1, 0, nullptr));
  // All left to right in a level-0 paragraph.
  EXPECT_FALSE(CreateBidiLineLayout({TextSegment(u"left", 20), TextSegment(u"only", 20, 3)}, 0, 0, nullptr));
  const RichSeg tabbed = testing::TabSegment(kTwo, 20, 36, PdfTabAlignment::Left);
  EXPECT_FALSE(CreateBidiLineLayout({TextSegment(kOne, 10), tabbed}, 1, 0, nullptr));
  RichSegFields picture = TextSegment(u"", 10).Fields();
  picture.InlineElement = std::make_shared<const PdfInlineBox>(
      core::OfficeLength::FromPoints(10), core::OfficeLength::FromPoints(10), core::OfficeLength(0),
      PdfInlineBox::Settings{});
  EXPECT_FALSE(CreateBidiLineLayout({TextSegment(kOne, 10), TextSegment(kTwo, 10, 3), RichSeg(picture)}, 1, 0,
                                    nullptr));
  // An empty segment takes the paragraph level and moves with the text.
  const std::optional<BidiLineLayout> empty = CreateBidiLineLayout(
      {TextSegment(kOne, 10), TextSegment(u"", 0), TextSegment(kTwo, 20, 3)}, 1, 0, nullptr);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->TextOffsets, (std::vector<double>{23, 23, 0}));
}

TEST(BidiLineLayout, SegmentsThatChangeLevelAreCutIntoPieces) {
  // "book Microsoft Word.": the full stop takes the paragraph's level and
  // stands left of "Microsoft", which stands left of "Word".
  const std::vector<RichSeg> line{TextSegment(u"\u05E1\u05E4\u05E8", 15), TextSegment(u"Microsoft", 40, 3),
                                  TextSegment(u"Word.", 25, 3)};
  const std::optional<BidiLineLayout> layout = CreateBidiLineLayout(line, 1, 0, nullptr);
  ASSERT_TRUE(layout);
  ASSERT_EQ(layout->Pieces.size(), 4U);
  const RichSeg& word = layout->Pieces[2];
  const RichSeg& stop = layout->Pieces[3];
  EXPECT_EQ(word.Text(), u"Word");
  EXPECT_EQ(stop.Text(), u".");
  // The leading space stays with the first piece; each piece is measured
  // and shaped in its level's direction.
  EXPECT_TRUE(word.LeadingSpace());
  EXPECT_FALSE(stop.LeadingSpace());
  EXPECT_EQ(word.Fields().TextDirection, core::text::OfficeTextDirection::LeftToRight);
  EXPECT_EQ(stop.Fields().TextDirection, core::text::OfficeTextDirection::RightToLeft);
  EXPECT_GT(stop.Width(), 0);
  EXPECT_LT(stop.Width(), word.Width());
  const std::vector<double>& x = layout->TextOffsets;
  EXPECT_EQ(x[3], 0);
  EXPECT_LT(x[3], x[1]);
  EXPECT_LT(x[1], x[2]);
  EXPECT_LT(x[2], x[0]);
  // Segments of one level each are not cut.
  EXPECT_TRUE(
      CreateBidiLineLayout({TextSegment(kOne, 10), TextSegment(kTwo, 20, 3)}, 1, 0, nullptr)->Pieces.empty());
  // An English sentence in a right-to-left paragraph ends in its full stop
  // at the left; the word space between, a segment of its own as the line
  // breaker makes it, keeps the English words together.
  const std::optional<BidiLineLayout> english = CreateBidiLineLayout(
      {TextSegment(u"Hello", 25), TextSegment(u"", 0, 3), TextSegment(u"world.", 30)}, 1, 0, nullptr);
  ASSERT_TRUE(english);
  ASSERT_EQ(english->Pieces.size(), 4U);
  EXPECT_EQ(english->TextOffsets[3], 0);
  EXPECT_LT(english->TextOffsets[0], english->SpaceOffsets[1]);
  EXPECT_LT(english->SpaceOffsets[1], english->TextOffsets[2]);
}

}  // namespace
}  // namespace marlune::pdf
