/*
 * Checks which nested table, if any, a cursor names for a given unit index in a cell's flow, using
 * one hand-built flow for all cases. Equal cursors must also hash alike and print the expected
 * text.
 */
#include <gtest/gtest.h>

#include <memory>

#include "pdf/layout/tables/TableGeometry.h"
#include "pdf/layout/tables/TableTestSupport.h"
#include "pdf/layout/tables/contained/CellFlowCursor.h"
#include "pdf/layout/tables/contained/ContainedCellFlow.h"

using namespace tabletest;

TEST(CellFlowCursor, StandsInsideANestedTableOnlyPastItsFirstRow) {
  const auto table = TextTable({{u"a"}, {u"b"}, {u"c"}});
  const auto geometry = std::make_shared<PreparedTableGeometry>();
  ContainedCellFlow flow;
  flow.Story.Units.resize(4);
  // A line, then the table's three rows, one unit each.
  for (std::int32_t row = 0; row < 3; ++row) {
    // The + 1 leaves unit 0 without a table, so unit 2 carries row 1.
    FootnoteUnit& unit = flow.Story.Units[row + 1];
    unit.Block = {table};
    unit.TableRows = geometry;
    unit.TableRow = row;
    unit.TableRowCount = 1;
  }
  struct Case {
    std::int32_t Unit;
    CellFlowCursor Expected;
    const char* Text;
  };
  // Unit 1 is the table's row 0, so no table is named yet; unit 2 is row 1 and names it. Index 4
  // equals the unit count, the end of the flow; 9 is clamped to it and -1 to 0.
  const Case cases[]{
      {0, {0, nullptr}, "CellFlowCursor { Unit = 0, Table =  }"},
      {1, {1, nullptr}, "CellFlowCursor { Unit = 1, Table =  }"},
      {2, {2, table.get()}, "CellFlowCursor { Unit = 2, Table = TableBlock }"},
      {4, {4, nullptr}, "CellFlowCursor { Unit = 4, Table =  }"},
      {9, {4, nullptr}, "CellFlowCursor { Unit = 4, Table =  }"},
      {-1, {0, nullptr}, "CellFlowCursor { Unit = 0, Table =  }"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Unit);
    const CellFlowCursor cursor = GetContainedCellFlowCursor(flow, test.Unit);
    EXPECT_EQ(cursor, test.Expected);
    EXPECT_EQ(std::hash<CellFlowCursor>{}(cursor), std::hash<CellFlowCursor>{}(test.Expected));
    EXPECT_EQ(ToString(cursor), test.Text);
  }
}
