/*
 * Checks the grid that TableLayoutCache derives from a table: column widths, where each cell
 * lands, how merges join cells, and the limits on columns and nesting. Load keeps a document and
 * its table facade together for as long as a test needs them, and ErrorOf turns a conversion error
 * into text that can be compared. Layouts are returned as references into the cache, so each test
 * keeps its cache alive while it reads them.
 */
#include <gtest/gtest.h>

#include "convert/tables/TableStyleFixture.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace {

using testing::Cell;
using testing::Table;

// The facade is built over the document. Members are destroyed in reverse order, so Facade goes
// before Document, and since both sit on the heap, moving the struct does not change their
// addresses.
struct LoadedTable {
  std::unique_ptr<word::WordDocument> Document;
  std::unique_ptr<word::WordTable> Facade;
};

LoadedTable Load(const std::string& table) {
  LoadedTable loaded;
  loaded.Document = word::fixture::LoadBody(table + "<w:p/>");
  loaded.Facade = std::make_unique<word::WordTable>(
      *loaded.Document, core::ooxml::FirstChild(loaded.Document->BodyRoot(), core::ooxml::names::w::tbl),
      true, false);
  return loaded;
}

// Returns the message of an InvalidDataError, or an empty string when the action finishes
// normally. Other exception types are not caught here and fail the test.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const core::InvalidDataError& error) {
    return error.what();
  }
  return "";
}

TEST(TableLayoutCache, ColumnWidthsFollowGridCellsAndSpans) {
  struct Case {
    const char* name;
    std::string table;
    std::vector<float> widths;
  };
  // Grid values and cell widths are divided by 20. A 50 pt column with cells of 100 and 120 pt
  // takes 120. A 150 pt span over columns of 50 and 0 leaves the first at 50 and gives the missing
  // 100 to the empty one. A 200 pt span over 40 and 60 doubles both, to 80 and 120. Without a grid
  // the longest row sets the count, here five columns of width 0.
  const Case cases[] = {
      {"grid", Table("", {2000, 6000}, {Cell("") + Cell("")}), {100, 300}},
      {"larger fixed width wins",
       Table("", {1000},
             {Cell("<w:tcW w:w=\"2000\" w:type=\"dxa\"/>"), Cell("<w:tcW w:w=\"2400\" w:type=\"dxa\"/>")}),
       {120}},
      {"span over 50 and 0",
       Table("", {1000, 0}, {Cell("<w:gridSpan w:val=\"2\"/><w:tcW w:w=\"3000\" w:type=\"dxa\"/>")}),
       {50, 100}},
      {"span scales 40 and 60",
       Table("", {800, 1200}, {Cell("<w:gridSpan w:val=\"2\"/><w:tcW w:w=\"4000\" w:type=\"dxa\"/>")}),
       {80, 120}},
      {"no grid: widest row",
       "<w:tbl><w:tr>" + Cell("") + Cell("") + Cell("") + "</w:tr><w:tr>" + Cell("") + Cell("") + Cell("") +
           Cell("") + Cell("") + "</w:tr></w:tbl>",
       {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    LoadedTable loaded = Load(c.table);
    TableLayoutCache cache;
    const NativeTableLayout& layout = cache.GetLayout(*loaded.Facade, 0);
    // Stops the test on a wrong count, since the loop below indexes both lists by the expected
    // size.
    ASSERT_EQ(layout.ColumnWidths.size(), c.widths.size()) << c.name;
    for (std::size_t i = 0; i < c.widths.size(); ++i) {
      EXPECT_NEAR(layout.ColumnWidths[i], c.widths[i], 0.01) << c.name << " column " << i;
    }
    EXPECT_EQ(&layout, &cache.GetLayout(*loaded.Facade, 0)) << c.name;  // made once
  }
}

TEST(TableLayoutCache, PlacesCellsAndMerges) {
  // Row 0: a two-column span and a vertical merge start in column 3, which
  // rows 1 and 2 continue; row 2: w:gridBefore 1 and an hMerge pair; row 3:
  // a w:vMerge continuation under a cell that merges nothing down, which
  // starts a merge of its own.
  LoadedTable loaded =
      Load(Table("", {1000, 1000, 1000, 1000},
                 {Cell("<w:gridSpan w:val=\"2\"/>") + Cell("") + Cell("<w:vMerge w:val=\"restart\"/>"),
                  Cell("") + Cell("") + Cell("") + Cell("<w:vMerge/>"),
                  "<w:trPr><w:gridBefore w:val=\"1\"/></w:trPr>" + Cell("<w:hMerge w:val=\"restart\"/>") +
                      Cell("<w:hMerge/>") + Cell("<w:vMerge/>"),
                  Cell("") + Cell("<w:gridSpan w:val=\"2\"/><w:vMerge/>") + Cell("")}));
  TableLayoutCache cache;
  const NativeTableLayout& layout = cache.GetLayout(*loaded.Facade, 0);
  ASSERT_EQ(layout.RowCount(), 4);
  EXPECT_EQ(layout.Rows[0][0].ColumnSpan, 2);
  // The second index counts cells in the row, not grid columns. The first cell covers columns 0
  // and 1 and the second column 2, so the third starts in column 3.
  EXPECT_EQ(layout.Rows[0][2].Column, 3);
  // Three rows: the restart in row 0 and the continuations in rows 1 and 2. The one in row 2 is
  // only its third cell, but the skipped column and the merged pair bring it to column 3 as well.
  EXPECT_EQ(layout.Rows[0][2].RowSpan, 3);
  EXPECT_TRUE(layout.Rows[1][3].ContinuesVerticalMerge);
  EXPECT_EQ(layout.GetRowStartColumn(2), 1);
  EXPECT_EQ(layout.Rows[2][0].Column, 1);
  // The first cell of an hMerge pair takes over the column of the second, just as if it had a
  // w:gridSpan of 2. The second keeps its entry in the row and is only marked as continuing.
  EXPECT_EQ(layout.Rows[2][0].ColumnSpan, 2);
  EXPECT_TRUE(layout.Rows[2][1].ContinuesHorizontalMerge);
  EXPECT_TRUE(layout.Rows[2][2].ContinuesVerticalMerge);
  const NativeTableCellPlacement& uncovered = layout.Rows[3][1];
  EXPECT_EQ(uncovered.Column, 1);
  EXPECT_FALSE(uncovered.ContinuesVerticalMerge);
  EXPECT_EQ(uncovered.RowSpan, 1);
  EXPECT_EQ(layout.Rows[3][2].Column, 3);  // the row keeps its grid
  // A row index outside the table gives column 0 instead of an error.
  EXPECT_EQ(layout.GetRowStartColumn(-1), 0);
  EXPECT_EQ(layout.GetRowStartColumn(9), 0);
}

TEST(TableLayoutCache, LimitsEndTheConversion) {
  // 16380 skipped columns and five cells make 16385, one more than the limit.
  LoadedTable wide = Load(Table("", {},
                                {"<w:trPr><w:gridBefore w:val=\"16380\"/></w:trPr>" + Cell("") + Cell("") +
                                 Cell("") + Cell("") + Cell("")}));
  TableLayoutCache cache;
  EXPECT_EQ(ErrorOf([&] { cache.GetLayout(*wide.Facade, 0); }),
            "The table grid exceeds the supported limit of 16384 columns.");
  // A declared grid does not let a cell span past the limit: its span would
  // size the arrays of every later stage.
  for (const std::string& spanning :
       {Cell("<w:gridSpan w:val=\"2000000000\"/>") + Cell(""),
        Cell("<w:hMerge w:val=\"restart\"/><w:gridSpan w:val=\"2000000000\"/>") + Cell("<w:hMerge/>")}) {
    LoadedTable declared = Load(Table("", {1000, 1000}, {spanning}));
    EXPECT_EQ(ErrorOf([&] { cache.GetLayout(*declared.Facade, 0); }),
              "The table grid exceeds the supported limit of 16384 columns.");
  }
  LoadedTable small = Load(Table("", {1000}, {Cell("")}));
  // The second argument is the nesting depth counted from zero, so 127 is the last of the 128
  // levels allowed.
  EXPECT_EQ(ErrorOf([&] { cache.GetLayout(*small.Facade, 127); }), "");
  // The same cache has just laid out this table, and the depth limit has to hold all the same.
  EXPECT_EQ(ErrorOf([&] { cache.GetLayout(*small.Facade, 128); }),
            "Table nesting exceeds the supported limit of 128 levels.");
}

}  // namespace
}  // namespace marlune::convert
