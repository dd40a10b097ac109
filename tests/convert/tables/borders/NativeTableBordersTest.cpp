/*
 * Follows table border XML through the steps that turn it into drawing data. A single edge becomes
 * a border side, and six equal edges become one uniform width and colour. Edges that differ become
 * a map of borders per cell, which needs the table's layout. ApplyNativeTableBorders chooses
 * between the table's edges and the style's, and theme colours are resolved on a copy of the XML.
 * Plain edges are parsed as loose fragments, while cases that need a layout or a theme load a
 * whole document.
 */
#include <gtest/gtest.h>

#include "convert/StyleSheetFixture.h"
#include "convert/XmlFragment.h"
#include "convert/tables/TableStyleFixture.h"
#include "convert/tables/borders/NativeTableBorders.h"
#include "convert/tables/cells/NativeCellBorderSides.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "convert/tables/styles/NativeTableStyleDefaults.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace native_table_borders_test {
namespace {

using testing::Cell;
using testing::Table;
using testing::XmlFragment;

// A loose fragment has no document element around it, so its root has to declare the w prefix
// itself.
constexpr const char* kW = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";

// Sizes are in eighths of a point, so the default of 4 is the 0.5 pt that the tests expect.
std::string Edge(const std::string& name, const std::string& style, const std::string& size = "4",
                 const std::string& color = "000000") {
  return "<w:" + name + " w:val=\"" + style + "\" w:sz=\"" + size + "\" w:color=\"" + color + "\"/>";
}

// All six edges get one style unless a complete insideV element is passed to replace the last one,
// which is the short way to make a set uneven.
std::string Six(const std::string& style, const std::string& insideV = "") {
  return Edge("top", style) + Edge("left", style) + Edge("bottom", style) + Edge("right", style) +
         Edge("insideH", style) + (insideV.empty() ? Edge("insideV", style) : insideV);
}

// This is the root of a loose fragment and carries the namespace. Borders inside a loaded table
// are written out without it.
std::string Borders(const std::string& edges) {
  return std::string("<w:tblBorders ") + kW + ">" + edges + "</w:tblBorders>";
}

TEST(NativeCellBorderSide, ReadsWidthColourAndStyle) {
  struct Case {
    std::string edge;
    bool drawn;
    double width;
    core::OfficeColor color;
    pdf::PdfCellBorderDashStyle dash;
    pdf::PdfCellBorderLineStyle line;
  };
  using D = pdf::PdfCellBorderDashStyle;
  using L = pdf::PdfCellBorderLineStyle;
  // Covers the fallbacks as well: no size gives 0.5 pt, and a colour that is missing, auto or
  // unreadable gives black. Size 0 still yields a side, but nil, none or a missing style yields no
  // side at all, whatever the size. For those rows the remaining columns are not compared.
  const Case cases[] = {
      {"<w:top w:val=\"single\"/>", true, 0.5, {0, 0, 0}, D::Solid, L::Single},
      {"<w:top w:val=\"double\" w:sz=\"4\" w:color=\"FF0000\"/>",
       true,
       0.5,
       {255, 0, 0},
       D::Solid,
       L::Double},
      {"<w:top w:val=\"dashed\" w:sz=\"12\" w:color=\"auto\"/>", true, 1.5, {0, 0, 0}, D::Dashed, L::Single},
      {"<w:top w:val=\"dotDotDash\" w:color=\"zzz\"/>", true, 0.5, {0, 0, 0}, D::DashDot, L::Single},
      {"<w:top w:val=\"dotted\" w:sz=\"0\"/>", true, 0, {0, 0, 0}, D::Dotted, L::Single},  // 0 wide, not
                                                                                           // hidden
      {"<w:top w:val=\"nil\"/>", false, 0, {}, D::Solid, L::Single},
      {"<w:top w:val=\"none\" w:sz=\"8\"/>", false, 0, {}, D::Solid, L::Single},
      {"<w:top w:sz=\"8\"/>", false, 0, {}, D::Solid, L::Single},
  };
  for (const Case& c : cases) {
    // Cuts off the closing slash and bracket, adds the namespace and closes the element again.
    // Each case therefore has to end in exactly those two characters, with nothing after them.
    XmlFragment edge(c.edge.substr(0, c.edge.size() - 2) + " " + kW + "/>");
    const auto side = CreateNativeCellBorderSide(edge.Root());
    // Stops the test at a mismatch, so a side that is null against expectation is not dereferenced
    // below.
    ASSERT_EQ(side != nullptr, c.drawn) << c.edge;
    if (!side) continue;
    EXPECT_NEAR(side->Width().ToPoints(), c.width, 1e-9) << c.edge;
    EXPECT_EQ(side->Color, c.color) << c.edge;
    EXPECT_EQ(side->DashStyle, c.dash) << c.edge;
    EXPECT_EQ(side->LineStyle, c.line) << c.edge;
  }
}

// A uniform border lets the whole table use one width and colour, so any difference between the
// edges has to rule it out, as do double and dashed lines and a missing edge.
TEST(NativeTableBorders, UniformOnlyForSixEqualSolidEdges) {
  struct Case {
    const char* name;
    std::string edges;
    std::optional<double> width;
  };
  // Edges are compared by what they mean, not by their text: FF0000 equals ff0000, and auto equals
  // a colour that is left out.
  const Case cases[] = {
      {"six single", Six("single"), 0.5},
      {"insideV none", Six("single", Edge("insideV", "none")), std::nullopt},
      {"double", Six("double"), std::nullopt},
      {"dashed", Six("dashed"), std::nullopt},
      {"five edges",
       Edge("top", "single") + Edge("left", "single") + Edge("bottom", "single") + Edge("right", "single") +
           Edge("insideH", "single"),
       std::nullopt},
      {"colour case ignored",
       Edge("top", "single", "4", "FF0000") + Edge("left", "single", "4", "ff0000") +
           Edge("bottom", "single", "4", "FF0000") + Edge("right", "single", "4", "FF0000") +
           Edge("insideH", "single", "4", "FF0000") + Edge("insideV", "single", "4", "ff0000"),
       0.5},
      {"sizes differ",
       Edge("top", "single", "8") + Edge("left", "single") + Edge("bottom", "single") +
           Edge("right", "single") + Edge("insideH", "single") + Edge("insideV", "single"),
       std::nullopt},
      {"auto and missing colour",
       "<w:top w:val=\"single\" w:color=\"auto\"/><w:left w:val=\"single\"/><w:bottom w:val=\"single\"/>"
       "<w:right w:val=\"single\"/><w:insideH w:val=\"single\"/><w:insideV w:val=\"single\"/>",
       0.5},
  };
  for (const Case& c : cases) {
    XmlFragment borders(Borders(c.edges));
    const auto uniform = GetNativeUniformTableBorder(borders.Root());
    // After this check both optionals are known to be filled or empty together, so reading the
    // expected width below is sound.
    ASSERT_EQ(uniform.has_value(), c.width.has_value()) << c.name;
    if (uniform) {
      EXPECT_DOUBLE_EQ(uniform->first, *c.width) << c.name;
      // The expected colour hangs on the name of the case. Renaming "colour case ignored", or
      // adding another case that is not black, means changing this line too.
      EXPECT_EQ(uniform->second, std::string(c.name) == "colour case ignored" ? core::OfficeColor(255, 0, 0)
                                                                              : core::OfficeColor(0, 0, 0))
          << c.name;
    }
  }
}

TEST(NativeTableBorders, CellMapUsesOuterEdgesAtTheSidesAndSkipsContinuations) {
  // Four grid columns; row 1 starts after w:gridBefore 2; column 3 merges
  // rows 1 and 2.
  auto document = word::fixture::LoadBody(Table("", {1000, 1000, 1000, 1000},
                                                {Cell("") + Cell("") + Cell("") + Cell(""),
                                                 "<w:trPr><w:gridBefore w:val=\"2\"/></w:trPr>" + Cell("") +
                                                     Cell("<w:vMerge w:val=\"restart\"/>"),
                                                 Cell("") + Cell("") + Cell("") + Cell("<w:vMerge/>")}) +
                                          "<w:p/>");
  word::WordTable table(*document, core::ooxml::FirstChild(document->BodyRoot(), core::ooxml::names::w::tbl),
                        true, false);
  TableLayoutCache cache;
  const NativeTableLayout& layout = cache.GetLayout(table, 0);
  // Turning insideV off does two jobs: the edges are no longer uniform, so a map is made at all,
  // and a shown left or right side must be an outer one.
  XmlFragment borders(Borders(Six("single", Edge("insideV", "none"))));
  const auto map = CreateNativeTableBorderCellMap(layout, borders.Root());
  ASSERT_TRUE(map);
  EXPECT_EQ(map->size(), 9u);  // 4 + 2 + 3: the continuation has no entry
  const auto& first = map->at({0, 0});
  EXPECT_TRUE(first->ShowLeft);
  EXPECT_FALSE(first->ShowRight);
  // The lines are held by the four sides. The width and colour for the cell as a whole stay unset,
  // so that they do not stand for a line of their own.
  EXPECT_EQ(first->Width().Emu(), 0);
  EXPECT_FALSE(first->Color().has_value());
  // Keys are grid columns. This is the first cell of its row, but it sits in column 2, and its
  // left edge would be taken for the table's outer one if cells were simply counted.
  const auto& shifted = map->at({1, 2});  // after w:gridBefore 2: an inside left edge
  EXPECT_FALSE(shifted->ShowLeft);
  // Column 3 is the last of the four, so the right side of the merged cell is the outer edge.
  const auto& merged = map->at({1, 3});
  EXPECT_TRUE(merged->ShowRight);
  ASSERT_TRUE(merged->Bottom);  // spans to the last row: the bottom edge
  EXPECT_FALSE(map->contains({2, 3}));

  XmlFragment uniform(Borders(Six("single")));
  // Uniform edges give no map, because GetNativeUniformTableBorder already describes them with one
  // width and colour.
  EXPECT_FALSE(CreateNativeTableBorderCellMap(layout, uniform.Root()));
  XmlFragment nil(Borders(Six("nil")));
  // Six nil edges draw nothing, so there is nothing to map either.
  EXPECT_FALSE(CreateNativeTableBorderCellMap(layout, nil.Root()));
}

// Tells apart a table that turns its borders off from one that says nothing about them. Both are
// given a style with a 0.5 pt black box, and only the second may show it.
TEST(NativeTableBorders, TheTablesOwnEdgesReplaceTheStyles) {
  auto document = testing::LoadWithStyles(
      "", Table("<w:tblBorders>" + Six("nil") + "</w:tblBorders>", {1000}, {Cell("")}) +
              Table("<w:tblBorders/>", {1000}, {Cell("")}) + "<w:p/>");
  pugi::xml_node nilTable = core::ooxml::FirstChild(document->BodyRoot(), core::ooxml::names::w::tbl);
  // The two tables stand next to each other in the body, so the next sibling is the second one.
  pugi::xml_node emptyTable = nilTable.next_sibling();
  XmlFragment box(Borders(Six("single")));
  // Takes a copy of the empty defaults, which can then be filled in without touching the shared
  // ones.
  NativeTableStyleDefaults defaults = *NativeTableStyleDefaults::Empty();
  // The node is a handle into the fragment, so box has to live as long as defaults is in use.
  defaults.Borders = box.Root();
  // Both fields describe the same box, one as XML and one as the uniform border worked out from
  // it, and have to be set together.
  defaults.TableBorder = GetNativeUniformTableBorder(box.Root());
  for (pugi::xml_node node : {nilTable, emptyTable}) {
    word::WordTable table(*document, node, true, false);
    TableLayoutCache cache;
    pdf::PdfTableStyle style;
    ApplyNativeTableBorders(node, style, defaults, cache.GetLayout(table, 0), *document);
    if (node == nilTable) {
      // Six nil edges are a decision by the table, so the style's box must not come through: no
      // colour, no width and no cell entries.
      EXPECT_FALSE(style.BorderColor.has_value());
      EXPECT_EQ(style.BorderWidth().Emu(), 0);
      EXPECT_TRUE(style.CellBorders().empty());
    } else {  // an empty w:tblBorders counts as none
      EXPECT_EQ(style.BorderColor, core::OfficeColor(0, 0, 0));
      EXPECT_DOUBLE_EQ(style.BorderWidth().ToPoints(), 0.5);
    }
  }
}

// A themeColor takes precedence over the literal colour beside it. The edge says FFFFFF but names
// accent1, which the theme sets to 4472C4.
TEST(NativeTableBorders, ThemeColoursResolveInACopy) {
  const std::string theme =
      "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
      "name=\"T\"><a:themeElements>"
      "<a:clrScheme name=\"C\"><a:dk1><a:srgbClr val=\"000000\"/></a:dk1><a:lt1><a:srgbClr "
      "val=\"FFFFFF\"/></a:lt1>"
      "<a:dk2><a:srgbClr val=\"1F497D\"/></a:dk2><a:lt2><a:srgbClr val=\"EEECE1\"/></a:lt2>"
      "<a:accent1><a:srgbClr val=\"4472C4\"/></a:accent1><a:accent2><a:srgbClr val=\"ED7D31\"/></a:accent2>"
      "<a:accent3><a:srgbClr val=\"A5A5A5\"/></a:accent3><a:accent4><a:srgbClr val=\"FFC000\"/></a:accent4>"
      "<a:accent5><a:srgbClr val=\"5B9BD5\"/></a:accent5><a:accent6><a:srgbClr val=\"70AD47\"/></a:accent6>"
      "<a:hlink><a:srgbClr val=\"0563C1\"/></a:hlink><a:folHlink><a:srgbClr val=\"954F72\"/></a:folHlink>"
      "</a:clrScheme></a:themeElements></a:theme>";
  auto document = word::fixture::LoadBody(Table("<w:tblBorders><w:top w:val=\"single\" w:color=\"FFFFFF\" "
                                                "w:themeColor=\"accent1\"/></w:tblBorders>",
                                                {1000}, {Cell("")}) +
                                              "<w:p/>",
                                          {{"word/theme/theme1.xml", theme, "theme", "rIdTheme"}});
  pugi::xml_node borders = core::ooxml::FirstChild(
      core::ooxml::FirstChild(core::ooxml::FirstChild(document->BodyRoot(), core::ooxml::names::w::tbl),
                              core::ooxml::names::w::tblPr),
      core::ooxml::names::w::tblBorders);
  pugi::xml_node resolved = ResolveNativeTableBorderColors(borders, *document);
  // Nodes compare by identity, so this shows that the result is a different element. The checks
  // below would mean little if it were the one in the document.
  ASSERT_NE(resolved, borders);
  // Hex digits may come back in either case, so the comparison ignores it.
  EXPECT_STRCASEEQ(resolved.child("w:top").attribute("w:color").value(), "4472C4");
  // The document's own XML keeps its literal colour, so resolving for the conversion does not
  // alter what the document holds.
  EXPECT_STREQ(borders.child("w:top").attribute("w:color").value(), "FFFFFF");
  XmlFragment plain(Borders(Six("single")));
  // With no theme colour to resolve, the node that was passed in comes back and no copy is made.
  EXPECT_EQ(ResolveNativeTableBorderColors(plain.Root(), *document), plain.Root());
}

}  // namespace
}  // namespace native_table_borders_test
}  // namespace marlune::convert
