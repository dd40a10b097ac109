/*
 * Checks the steps that bring a table's grid, spans and cell widths into agreement. Small helpers
 * assemble tables as text; a test loads them, runs a step on one table and reads the attributes
 * straight from the live tree, without saving. The steps convert legacy merges, judge whether a
 * grid is complete, rebuild it from cell widths, and give nested tables margins and a border. The
 * last test runs the pass over a whole document, which changes nothing until an editable facade
 * has marked that document. Widths are twips unless their type is pct.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../WordFixture.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/package/WordDocument.h"
#include "word/sections/WordStoryLayoutResolver.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableGridNormalization.h"

namespace marlune::word {
namespace word_table_grid_normalization_test {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;
namespace grid = WordTableGridNormalization;

std::string Cell(const std::string& properties) {
  return "<w:tc><w:tcPr>" + properties + "</w:tcPr><w:p/></w:tc>";
}

// Empty columns still produce a w:tblGrid, just one without columns, which is how the tests
// describe a table that lacks a grid.
std::string Table(const std::string& properties, const std::string& columns, const std::string& rows) {
  return "<w:tbl><w:tblPr>" + properties + "</w:tblPr><w:tblGrid>" + columns + "</w:tblGrid>" + rows +
         "</w:tbl>";
}

std::string Columns(std::initializer_list<int> widths) {
  std::string text;
  for (int width : widths) text += "<w:gridCol w:w=\"" + std::to_string(width) + "\"/>";
  return text;
}

// Widths stay text as stored, so a change in rounding shows. A missing grid and an empty one both
// give an empty list.
std::vector<std::string> GridOf(pugi::xml_node table) {
  std::vector<std::string> widths;
  for (const pugi::xml_node column : ox::ElementChildren(ox::FirstChild(table, w::tblGrid), w::gridCol))
    widths.emplace_back(column.attribute("w:w").value());
  return widths;
}

pugi::xml_node FirstTable(WordDocument& document) {
  return ox::FirstChild(document.BodyRoot(), w::tbl);
}

// A restart cell takes in the continue cells right after it, with or without w:val, and the
// absorbed cells are deleted: 1 + 2 gives a span of 3, and four cells become two.
TEST(WordTableGridNormalization, LegacyHorizontalMergesBecomeSpans) {
  auto document = fixture::LoadBody(
      Table("", Columns({1000, 1000, 1000, 1000}),
            "<w:tr>" + Cell("<w:hMerge w:val=\"restart\"/>") + Cell("<w:hMerge/>") +
                Cell("<w:hMerge w:val=\"continue\"/>") + Cell("") + "</w:tr><w:tr>" +
                Cell("<w:gridSpan w:val=\"2\"/><w:hMerge w:val=\"restart\"/>") + Cell("") + "</w:tr>") +
      "<w:p/>");
  const pugi::xml_node table = FirstTable(*document);
  grid::ConvertHorizontalMergesToGridSpan(table);
  const pugi::xml_node first = ox::FirstChild(table, w::tr);
  EXPECT_EQ(ox::ElementChildCount(first), 2);
  const pugi::xml_node merged = ox::FirstChild(first, w::tc);
  EXPECT_STREQ(merged.child("w:tcPr").child("w:gridSpan").attribute("w:val").value(), "3");
  EXPECT_FALSE(merged.child("w:tcPr").child("w:hMerge"));
  // The span is set to the number of cells merged, whatever it was before: this cell said 2, but
  // no continue cell follows its restart, so it ends as 1.
  const pugi::xml_node lone = ox::FirstChild(ox::NextElement(first), w::tc);
  EXPECT_STREQ(lone.child("w:tcPr").child("w:gridSpan").attribute("w:val").value(), "1");
}

TEST(WordTableGridNormalization, AGridIsCompleteWhenEveryRowFitsIt) {
  struct Case {
    std::string columns;
    std::string row;
    bool complete;
  };
  const std::string before = "<w:trPr><w:gridBefore w:val=\"1\"/></w:trPr>";
  // Columns skipped by w:gridBefore count as used: 1 + 3 needs four columns where three exist,
  // while 1 + 2 fits exactly. A column of width 0, an empty grid and a span of 0 are expected to
  // be incomplete too.
  const std::vector<Case> cases = {
      {Columns({1000, 1000, 1000}), before + Cell("<w:gridSpan w:val=\"3\"/>"), false},
      {Columns({1000, 1000, 1000}), before + Cell("<w:gridSpan w:val=\"2\"/>"), true},
      {Columns({1000, 0, 1000}), Cell(""), false},
      {"", Cell(""), false},
      {Columns({1000}), Cell("<w:gridSpan w:val=\"0\"/>"), false},
  };
  for (const Case& c : cases) {
    auto document = fixture::LoadBody(Table("", c.columns, "<w:tr>" + c.row + "</w:tr>") + "<w:p/>");
    EXPECT_EQ(grid::HasCompletePhysicalGrid(FirstTable(*document)), c.complete) << c.columns << c.row;
  }
}

// The grid follows the cells' widths: percents of the table's width, lengths
// scaled to it, and a width Word cannot read leaves the grid alone.
TEST(WordTableGridNormalization, TheRefreshDerivesTheGridFromCellWidths) {
  struct Case {
    std::string tableWidth;
    std::string cells;
    std::vector<std::string> grid;
  };
  // Percentages are stored in fiftieths, so 5000 is the whole: 1250 / 5000 of 9000 is 2250, and
  // 3750 / 5000 is 6750. The lengths 2000 and 3000 sum to 5000, so a table of 10000 doubles both.
  // In the last case one unknown type stops the whole refresh, although the other cell is
  // readable.
  const std::vector<Case> cases = {
      {"<w:tblW w:w=\"9000\" w:type=\"dxa\"/>",
       Cell("<w:tcW w:w=\"1250\" w:type=\"pct\"/>") + Cell("<w:tcW w:w=\"3750\" w:type=\"pct\"/>"),
       {"2250", "6750"}},
      {"<w:tblW w:w=\"10000\" w:type=\"dxa\"/>",
       Cell("<w:tcW w:w=\"2000\" w:type=\"dxa\"/>") + Cell("<w:tcW w:w=\"3000\" w:type=\"dxa\"/>"),
       {"4000", "6000"}},
      {"<w:tblW w:w=\"10000\" w:type=\"dxa\"/>",
       Cell("<w:tcW w:w=\"2000\" w:type=\"foo\"/>") + Cell("<w:tcW w:w=\"3000\" w:type=\"dxa\"/>"),
       {"11", "22"}},
  };
  for (const Case& c : cases) {
    // No calculation here yields 11 or 22, so an untouched grid is easy to tell from a rebuilt
    // one.
    auto document = fixture::LoadBody(Table(c.tableWidth, Columns({11, 22}), "<w:tr>" + c.cells + "</w:tr>"));
    const pugi::xml_node table = FirstTable(*document);
    grid::RefreshTblGridFromColumnWidths(*document, table);
    EXPECT_EQ(GridOf(table), c.grid) << c.cells;
  }
}

// Without a grid the cells' spans give the columns; a span wider than any
// grid leaves the table without one instead of sizing rows past memory.
TEST(WordTableGridNormalization, TheRefreshCountsSpansUpToTheWidestGrid) {
  // A span of 3 gives three columns that share the table's 9000 as 3000 each. Two billion still
  // fits a 32-bit integer, so parsing alone does not stop it; the column count itself has to be
  // limited.
  struct Case {
    const char* span;
    std::vector<std::string> grid;
  } const cases[] = {{"3", {"3000", "3000", "3000"}}, {"2000000000", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.span);
    auto document = fixture::LoadBody(Table(
        "<w:tblW w:w=\"9000\" w:type=\"dxa\"/>", "",
        "<w:tr>" +
            Cell("<w:tcW w:w=\"3000\" w:type=\"dxa\"/><w:gridSpan w:val=\"" + std::string(c.span) + "\"/>") +
            "</w:tr>"));
    const pugi::xml_node table = FirstTable(*document);
    grid::RefreshTblGridFromColumnWidths(*document, table);
    EXPECT_EQ(GridOf(table), c.grid);
  }
}

// The call is given the inner table but also writes to the cell around it: the margins go to the
// host cell, the border to the nested table's own cells.
TEST(WordTableGridNormalization, ANestedTableGetsHostMarginsAndATopBorder) {
  const std::string nested =
      Table("<w:tblW w:w=\"2000\" w:type=\"dxa\"/>", Columns({1000, 1000}),
            "<w:tr>" + Cell("") + Cell("<w:tcBorders><w:top w:val=\"double\"/></w:tcBorders>") + "</w:tr>");
  auto document = fixture::LoadBody(
      Table("", Columns({3000}), "<w:tr><w:tc><w:tcPr/>" + nested + "<w:p/></w:tc></w:tr>") + "<w:p/>");
  const pugi::xml_node host = FirstTable(*document).child("w:tr").child("w:tc");
  const pugi::xml_node table = host.child("w:tbl");
  grid::NormalizeForOnline(*document, table);
  const pugi::xml_node margins = host.child("w:tcPr").child("w:tcMar");
  EXPECT_STREQ(margins.child("w:top").attribute("w:w").value(), "72");
  EXPECT_STREQ(margins.child("w:bottom").attribute("w:type").value(), "dxa");
  const pugi::xml_node first = table.child("w:tr").child("w:tc");
  const pugi::xml_node top = first.child("w:tcPr").child("w:tcBorders").child("w:top");
  // w:sz counts eighths of a point, so 4 is a half-point line. It fills a gap; the double border
  // of the second cell is not replaced.
  EXPECT_STREQ(top.attribute("w:val").value(), "single");
  EXPECT_STREQ(top.attribute("w:sz").value(), "4");
  const pugi::xml_node kept = ox::NextElement(first).child("w:tcPr").child("w:tcBorders").child("w:top");
  EXPECT_STREQ(kept.attribute("w:val").value(), "double");

  // Margins the host cell already has stay, and the new sides take their
  // schema places among them (top first, bottom before right).
  auto sided = fixture::LoadBody(
      Table("", Columns({3000}),
            "<w:tr><w:tc><w:tcPr><w:tcMar><w:left w:w=\"50\" w:type=\"dxa\"/><w:right w:w=\"60\" "
            "w:type=\"dxa\"/></w:tcMar></w:tcPr>" +
                nested + "<w:p/></w:tc></w:tr>") +
      "<w:p/>");
  const pugi::xml_node sidedHost = FirstTable(*sided).child("w:tr").child("w:tc");
  grid::NormalizeForOnline(*sided, sidedHost.child("w:tbl"));
  // Joining name and width lets one comparison cover both order and values.
  std::vector<std::string> sides;
  for (const pugi::xml_node side : ox::ElementChildren(sidedHost.child("w:tcPr").child("w:tcMar")))
    sides.push_back(std::string(side.name()) + "=" + side.attribute("w:w").value());
  EXPECT_EQ(sides, (std::vector<std::string>{"w:top=72", "w:left=50", "w:bottom=72", "w:right=60"}));

  // A table inside a cell's content control is not held by the cell: it is
  // not nested, and gets no border of its own.
  auto wrapped = fixture::LoadBody(Table("", Columns({3000}),
                                         "<w:tr><w:tc><w:tcPr/><w:sdt><w:sdtContent>" + nested +
                                             "</w:sdtContent></w:sdt><w:p/></w:tc></w:tr>") +
                                   "<w:p/>");
  const pugi::xml_node inControl =
      FirstTable(*wrapped).child("w:tr").child("w:tc").child("w:sdt").child("w:sdtContent").child("w:tbl");
  grid::NormalizeForOnline(*wrapped, inControl);
  EXPECT_FALSE(inControl.child("w:tr").child("w:tc").child("w:tcPr").child("w:tcBorders"));
}

// A header shown by sections of different widths has no governing page:
// its table is as wide as its grid.
TEST(WordTableGridNormalization, AHeaderSharedBySectionsOfDifferentWidthsUsesItsGrid) {
  const std::string header = fixture::Story(
      "hdr", Table("", Columns({1500, 2500}), "<w:tr>" + Cell("") + Cell("") + "</w:tr>") + "<w:p/>");
  const std::string reference = "<w:headerReference w:type=\"default\" r:id=\"rIdH\"/>";
  // The w:sectPr inside the first paragraph ends section one, and the one closing the body is
  // section two. Both refer to rIdH, so one header has two owners, with text widths of 11906 -
  // 2880 = 9026 and 16838 - 2880 = 13958.
  auto document = fixture::LoadBody(
      "<w:p><w:pPr><w:sectPr>" + reference +
          "<w:pgSz w:w=\"11906\"/><w:pgMar w:left=\"1440\" w:right=\"1440\"/></w:sectPr></w:pPr></w:p>"
          "<w:p/><w:sectPr>" +
          reference + "<w:pgSz w:w=\"16838\"/><w:pgMar w:left=\"1440\" w:right=\"1440\"/></w:sectPr>",
      {{"word/header1.xml", header, "header", "rIdH"}});
  const pugi::xml_node table =
      ox::FirstChild(document->Package().FindPart("word/header1.xml")->Root(), w::tbl);
  EXPECT_EQ(WordStoryLayoutResolver::GetOwners(*document, "rIdH", true).size(), 2u);
  // Null stands for no single governing section, so a caller has to allow for it.
  EXPECT_EQ(grid::ResolveOwningSection(*document, table), nullptr);
  // Neither the table nor its cells state a width, which leaves the grid: 1500 + 2500.
  EXPECT_EQ(grid::EstimateTableWidthInDxa(*document, table), 4000);
  EXPECT_EQ(grid::GetSectionTextWidth(*document->Sections().front()), 9026);
  // Eighths of a point to twips is a factor of 2.5, so 3 gives 7.5 and rounds to 8. Text that is
  // no number gives 0 and does not throw.
  EXPECT_EQ(grid::SizeUnitsToTwips("3"), 8);
  EXPECT_EQ(grid::SizeUnitsToTwips("x"), 0);
}

// The table's width setter keeps the grid following the cells.
TEST(WordTableGridNormalization, SettingTheTableWidthRefreshesTheGrid) {
  auto document = fixture::LoadBody(Table("", Columns({11, 22}),
                                          "<w:tr>" + Cell("<w:tcW w:w=\"2000\" w:type=\"dxa\"/>") +
                                              Cell("<w:tcW w:w=\"3000\" w:type=\"dxa\"/>") + "</w:tr>") +
                                    "<w:p/>");
  const pugi::xml_node element = FirstTable(*document);
  WordTable table(*document, element, false, true);
  table.SetWidth(WordTableWidth::Length(core::OfficeLength(10000 * 635)));
  EXPECT_EQ(GridOf(element), (std::vector<std::string>{"4000", "6000"}));
  // The marker goes with a grid derived from the cells. Setting column widths explicitly clears it
  // again, as the end of the test shows.
  EXPECT_TRUE(document->HasGridRefreshMarker(element));
  // The list becomes the grid as it stands: one entry leaves one column, even though the row has
  // two cells.
  table.SetGridColumnWidth({core::OfficeLength(635 * 100)});
  EXPECT_EQ(GridOf(element), (std::vector<std::string>{"100"}));
  EXPECT_FALSE(document->HasGridRefreshMarker(element));
}

// Once an editable table facade marked the document, every table of the
// body and of the headers gets the pass; before that none does.
TEST(WordTableGridNormalization, TheDocumentPassReachesBodyAndHeaderTables) {
  const std::string merged =
      Table("", Columns({1000, 1000}),
            "<w:tr>" + Cell("<w:hMerge w:val=\"restart\"/>") + Cell("<w:hMerge/>") + "</w:tr>");
  auto document = fixture::LoadBody(
      merged + "<w:p/><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/></w:sectPr>",
      {{"word/header1.xml", fixture::Story("hdr", merged + "<w:p/>"), "header", "rIdH"}});
  const pugi::xml_node body = FirstTable(*document);
  const pugi::xml_node header =
      ox::FirstChild(document->Package().FindPart("word/header1.xml")->Root(), w::tbl);
  // No editable facade exists yet, so the merged cells must survive this call.
  grid::NormalizeDocumentTables(*document);
  EXPECT_EQ(ox::ElementChildCount(body.child("w:tr")), 2);
  // Constructing the facade is what marks the document. It covers the body table alone, yet the
  // next pass also converts the header's table, because the mark belongs to the document.
  WordTable editable(*document, body, false, true);
  grid::NormalizeDocumentTables(*document);
  for (const pugi::xml_node table : {body, header}) {
    EXPECT_EQ(ox::ElementChildCount(table.child("w:tr")), 1);
    EXPECT_STREQ(
        table.child("w:tr").child("w:tc").child("w:tcPr").child("w:gridSpan").attribute("w:val").value(),
        "2");
  }
}

}  // namespace
}  // namespace word_table_grid_normalization_test
}  // namespace marlune::word
