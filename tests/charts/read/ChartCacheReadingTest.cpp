/*
 * Checks how cached chart values are read, how cell references are parsed, and how the size of an
 * embedded workbook is bounded. The cache tests build a data element from the small string
 * helpers, parse it through Element and hand its node to Reader. The lenient reads fill gaps and
 * replace bad text, the strict read accepts only a complete cache, and exceeding a limit throws
 * InvalidDataError. Element owns the tree, so it must outlive the node passed on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "charts/read/workbook/OfficeOpenXmlChartCacheReader.h"
#include "charts/read/workbook/OfficeOpenXmlChartRanges.h"
#include "charts/read/workbook/OfficeOpenXmlChartWorkbookSecurity.h"
#include "core/Errors.h"
#include "core/io/MemoryStream.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/XmlTree.h"

namespace marlune::charts::read {
namespace {

namespace ox = core::ooxml;
using Reader = OfficeOpenXmlChartCacheReader;

// A data element (c:val and the like) parsed from its XML.
class Element {
 public:
  explicit Element(const std::string& xml) {
    const std::string text =
        "<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\">" + xml +
        "</c:chartSpace>";
    tree_ = ox::XmlTree::Parse({text.begin(), text.end()});
  }
  // The root is the wrapper added by the constructor, so the data element is its first child.
  pugi::xml_node Node() const { return ox::FirstElement(tree_->Root()); }

 private:
  std::unique_ptr<ox::XmlTree> tree_;
};

// The count is passed as ready XML so that a test can leave it out with an empty string and make
// the reader work without a declared size.
std::string Numbers(const std::string& count, const std::string& points) {
  return "<c:val><c:numRef><c:f>Sheet1!$B$2:$B$6</c:f><c:numCache>" + count + points +
         "</c:numCache></c:numRef></c:val>";
}
// An empty index leaves out the idx attribute altogether, which is different from writing an empty
// one.
std::string Pt(const std::string& idx, const std::string& value) {
  return "<c:pt" + (idx.empty() ? std::string() : " idx=\"" + idx + "\"") + "><c:v>" + value +
         "</c:v></c:pt>";
}
std::string Count(int count) {
  return "<c:ptCount val=\"" + std::to_string(count) + "\"/>";
}
std::string ManyPoints(int count) {
  std::string points;
  for (int i = 0; i < count; ++i) points += Pt("", "1");
  return points;
}

TEST(ChartCacheReading, SparseCachesFillTheirGapsAndLaterPointsOfOneIndexWin) {
  // The points are out of order and three are missing. Index decides the position and the declared
  // count of 5 the length, giving 7, 0, 0, 9, 0.
  const Element sparse(Numbers(Count(5), Pt("3", "9") + Pt("0", "7")));
  EXPECT_EQ(Reader::ReadCachedNumbers(sparse.Node(), Reader::kPointLimit),
            (std::vector<double>{7, 0, 0, 9, 0}));
  // No count is declared, so the highest index, 1, gives a length of 2. The later value 5 replaces
  // 4, and the text "x" reads as 0.
  const Element repeated(Numbers("", Pt("1", "4") + Pt("1", "5") + Pt("0", "x")));
  EXPECT_EQ(Reader::ReadCachedNumbers(repeated.Node(), Reader::kPointLimit), (std::vector<double>{0, 5}));
  EXPECT_TRUE(Reader::ReadCachedNumbers(pugi::xml_node(), Reader::kPointLimit).empty());
  // The indexed cache keeps its fill where no point stands; a point's text
  // that is no number still reads as 0.
  const auto points =
      Reader::GetBoundedCachedPoints(sparse.Node(), Reader::PointKind::Numeric, Reader::kPointLimit);
  // The type of the fill value selects the type of the result: a double here, text in the next
  // call.
  EXPECT_EQ(Reader::CreateIndexedCache(sparse.Node(), points, Reader::kPointLimit, -1.0),
            (std::vector<double>{7, -1, -1, 9, -1}));
  EXPECT_EQ(Reader::CreateIndexedCache(sparse.Node(), points, Reader::kPointLimit, std::u16string(u"-")),
            (std::vector<std::u16string>{u"7", u"-", u"-", u"9", u"-"}));
}

TEST(ChartCacheReading, NumericLabelsKeepTheirStoredTextAndStringCachesComeFirst) {
  // The label stays "2.50" as stored. Going through a number would lose the trailing zero.
  const Element numeric("<c:cat><c:numRef><c:numCache>" + Count(2) + Pt("0", "1") + Pt("1", "2.50") +
                        "</c:numCache></c:numRef></c:cat>");
  EXPECT_EQ(Reader::ReadCachedStrings(numeric.Node(), Reader::kPointLimit),
            (std::vector<std::u16string>{u"1", u"2.50"}));
  const Element strings("<c:cat><c:multiLvlStrRef><c:multiLvlStrCache>" + Count(3) + "<c:lvl>" +
                        Pt("0", "Q1") + Pt("2", "Q3") +
                        "</c:lvl></c:multiLvlStrCache></c:multiLvlStrRef></c:cat>");
  EXPECT_EQ(Reader::ReadCachedStrings(strings.Node(), Reader::kPointLimit),
            (std::vector<std::u16string>{u"Q1", u"", u"Q3"}));
}

// The limit applies to the declared count, to each index and to the number of points. Indexes
// start at zero, so 10000 is already one past the last allowed index, 9999.
TEST(ChartCacheReading, LimitsAreCheckedBeforeTheCacheIsBuilt) {
  struct Case {
    std::string xml;
    const char* message;
  } const cases[] = {
      {Numbers(Count(10'001), Pt("0", "1")),
       "The chart cache declares more than the supported limit of 10000 points."},
      {Numbers("", Pt("10000", "1")),
       "The chart cache point index exceeds the supported limit of 10000 points."},
      {Numbers("", ManyPoints(10'001)), "The chart cache exceeds the supported limit of 10000 points."},
  };
  for (const Case& c : cases) {
    const Element element(c.xml);
    try {
      Reader::ReadCachedNumbers(element.Node(), Reader::kPointLimit);
      ADD_FAILURE() << c.message;
    } catch (const core::InvalidDataError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
  // These are 10,001 point elements, and the last one names an index within range. It is refused
  // all the same, because elements are counted and not distinct positions.
  const Element atLimit(Numbers(Count(10'000), ManyPoints(10'000) + Pt("9999", "2")));
  EXPECT_THROW(Reader::ReadCachedNumbers(atLimit.Node(), Reader::kPointLimit), core::InvalidDataError);
  // One point fewer makes exactly 10,000, which is still accepted.
  const Element full(Numbers(Count(10'000), ManyPoints(9'999) + Pt("9999", "2")));
  EXPECT_EQ(Reader::ReadCachedNumbers(full.Node(), Reader::kPointLimit).size(), 10'000u);
}

// Order does not matter, but the points must match the declared count, with no index missing or
// repeated, and each must hold a finite number. A negative value passes only when allowed, and a
// declared count of zero is not complete.
TEST(ChartCacheReading, StrictNumbersNeedACompleteCleanCache) {
  struct Case {
    std::string points;
    bool allowNegative;
    bool complete;
  } const cases[] = {
      {Count(2) + Pt("1", "4") + Pt("0", "2"), false, true},
      {Count(2) + Pt("0", "-1") + Pt("1", "2"), true, true},
      {Count(2) + Pt("0", "-1") + Pt("1", "2"), false, false},
      {Count(3) + Pt("0", "1") + Pt("1", "2"), false, false},
      {Count(2) + Pt("0", "1") + Pt("0", "2"), false, false},
      {Count(2) + Pt("0", "1") + Pt("1", "abc"), false, false},
      {Count(2) + Pt("0", "1") + Pt("1", "NaN"), false, false},
      {Count(1) + "<c:pt idx=\"0\"/>", false, false},
      {Count(0), false, false},
  };
  for (const Case& c : cases) {
    const Element element(Numbers("", c.points));
    // Starts with a value in it, so that the check below can tell whether a failed read clears the
    // output.
    std::vector<double> values{99};
    EXPECT_EQ(
        Reader::TryReadStrictCachedNumbers(element.Node(), c.allowNegative, Reader::kPointLimit, values),
        c.complete)
        << c.points;
    if (!c.complete) {
      EXPECT_TRUE(values.empty());
    }
  }
}

TEST(ChartRanges, ParseSingleAreaReferencesOfThisWorkbook) {
  OfficeOpenXmlChartRanges::ChartRange range;
  // Inside a quoted sheet name two apostrophes stand for one, and the outer quotes are removed.
  // Rows and columns count from 1, so $A$1:$B$4 gives rows 1 to 4 and columns 1 to 2.
  ASSERT_TRUE(OfficeOpenXmlChartRanges::TryParseChartRange("'My ''Q1'' data'!$A$1:$B$4", range));
  EXPECT_EQ(range.Sheet, "My 'Q1' data");
  EXPECT_EQ((std::vector<int>{range.FirstRow, range.LastRow, range.FirstColumn, range.LastColumn}),
            (std::vector<int>{1, 4, 1, 2}));
  // Spaces around the sheet name and the cell are ignored, and the column letters may be lower
  // case. XFD is 24 * 676 + 6 * 26 + 4 = 16,384, the last column.
  ASSERT_TRUE(OfficeOpenXmlChartRanges::TryParseChartRange(" Sheet1 ! xfd1048576 ", range));
  EXPECT_EQ(range.LastColumn, 16'384);
  EXPECT_EQ(range.LastRow, 1'048'576);
  // Refused are, among others, references to another workbook, reversed corners, cells one past
  // the last row or column, an unquoted apostrophe and references made of several areas.
  for (const char* text : {"[1]Sheet1!A1", "Sheet1!B2:A1", "Sheet1!XFE1", "Sheet1!A1048577", "Sheet1!A0",
                           "!A1", "Sheet1!", "Sheet1!A", "Sheet1!1", "Sheet1!A1:B2:C3", "It's!A1", "''!A1",
                           "(Sheet1!$A$1:$A$3,Sheet1!$A$5)", "Sheet1!A-1", "Sheet1!A 1"}) {
    EXPECT_FALSE(OfficeOpenXmlChartRanges::TryParseChartRange(text, range)) << text;
  }
}

TEST(ChartWorkbookSecurity, ReadsAtMostTheBoundAndOneByteMore) {
  // The bound is 8 * 1024 * 1024 bytes, and a stream of exactly that size is read in full.
  core::MemoryStream atBound(std::vector<std::uint8_t>(8'388'608, 1));
  EXPECT_EQ(OfficeOpenXmlChartWorkbookSecurity::ReadBounded(atBound).size(), 8'388'608u);
  core::MemoryStream over(std::vector<std::uint8_t>(8'388'609, 1));
  try {
    OfficeOpenXmlChartWorkbookSecurity::ReadBounded(over);
    FAIL();
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "Embedded chart workbook exceeds the configured maximum of 8388608 bytes.");
  }
  // The extra byte has been consumed: only by reading one past the bound can the reader tell a
  // full stream from one that is too long.
  EXPECT_EQ(over.Position(), 8'388'609);
}

}  // namespace
}  // namespace marlune::charts::read
