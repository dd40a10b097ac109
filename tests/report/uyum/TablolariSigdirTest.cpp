/*
 * Runs TablolariSigdir on small WordprocessingML documents and checks which tables and text
 * columns it narrows to the text width of their section. Table and LetterSection return XML
 * fragments that the tests join into a body, Fitted parses and fits that body while it is being
 * constructed, and Widths reads the resulting attributes back as text. The cases cover scaling,
 * tables that must stay as they are, nested tables, sections of different widths, and numbers that
 * overflow. Expected widths are the old width times the available width, divided by the measured
 * width.
 */
#include <gtest/gtest.h>

#include "core/Errors.h"
#include "report/uyum/TablolariSigdir.h"
#include "support/PackageBuilder.h"

namespace marlune::report {
namespace tablolari_sigdir_test {
namespace {

namespace xml = core::xml;
using testsupport::DocumentXml;

constexpr std::string_view kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// Letter paper with one-inch side margins: a text width of 9360 twips.
std::string LetterSection(const std::string& extra = "", int width = 12240) {
  // The side margins take 2880 twips in all, so a width of 12880 leaves 10000 of text and 3880
  // leaves 1000. The extra markup follows the margins inside the section properties.
  return "<w:pgSz w:w=\"" + std::to_string(width) +
         "\" w:h=\"15840\"/><w:pgMar w:left=\"1440\" w:right=\"1440\"/>" + extra;
}

// Builds a table with a single row. The same columnWidth goes into each grid column and each cell,
// whatever cellWidthType says, so a "pct" cell carries the same number as its grid column.
std::string Table(const std::string& tblPr, int columns, int columnWidth,
                  const std::string& cellWidthType = "dxa", const std::string& cellContent = "<w:p/>") {
  std::string t = "<w:tbl><w:tblPr>" + tblPr + "</w:tblPr><w:tblGrid>";
  for (int i = 0; i < columns; ++i) t += "<w:gridCol w:w=\"" + std::to_string(columnWidth) + "\"/>";
  t += "</w:tblGrid><w:tr>";
  for (int i = 0; i < columns; ++i) {
    t += "<w:tc><w:tcPr><w:tcW w:w=\"" + std::to_string(columnWidth) + "\" w:type=\"" + cellWidthType +
         "\"/></w:tcPr>" + cellContent + "</w:tc>";
  }
  return t + "</w:tr></w:tbl>";
}

// Equal to three columns of 4000, so the declared width and the grid agree in the tests that
// combine them.
const std::string kTblW12000 = "<w:tblW w:w=\"12000\" w:type=\"dxa\"/>";

// Member order matters here: part is initialised before changed, and the fitting call that sets
// changed works on the parsed part. An exception from the fitting leaves the constructor, which
// the overflow test relies on.
struct Fitted {
  xml::XmlPart part;
  bool changed;
  explicit Fitted(const std::string& body)
      : part(xml::XmlPart::Parse(DocumentXml(body))), changed(TablolariSigdir(part, kW)) {}

  // The w:w values of every element of that name, in document order.
  std::vector<std::string> Widths(const char* name, const char* attribute = "w") {
    std::vector<std::string> out;
    // An element without the attribute still adds an entry, an empty string, so the positions in
    // the result match the elements.
    for (pugi::xml_node e : xml::Descendants(part.Root(), kW, name))
      out.push_back(xml::FindAttribute(e, kW, attribute).value());
    return out;
  }
};

using Texts = std::vector<std::string>;

TEST(TablolariSigdir, WideTableIsScaledToTheTextWidth) {
  Fitted f(Table(kTblW12000, 3, 4000) + "<w:sectPr>" + LetterSection() + "</w:sectPr>");
  EXPECT_TRUE(f.changed);
  // 4000 * 9360 / 12000 = 3120, and three such columns fill the text width exactly.
  EXPECT_EQ(f.Widths("gridCol"), (Texts{"3120", "3120", "3120"}));
  EXPECT_EQ(f.Widths("tblW"), (Texts{"9360"}));
  EXPECT_EQ(f.Widths("tcW"), (Texts{"3120", "3120", "3120"}));

  // Fitting the fitted document again changes nothing.
  xml::XmlPart again = xml::XmlPart::Parse(f.part.Serialize());
  EXPECT_FALSE(TablolariSigdir(again, kW));
}

TEST(TablolariSigdir, IndentNarrowsTheAvailableWidth) {
  Fitted f(Table(kTblW12000 + "<w:tblInd w:w=\"360\" w:type=\"dxa\"/>", 3, 4000) + "<w:sectPr>" +
           LetterSection() + "</w:sectPr>");
  // The indent leaves 9360 - 360 = 9000 for the table, so each column becomes 4000 * 9000 / 12000
  // = 3000. The indent itself is not scaled.
  EXPECT_EQ(f.Widths("gridCol"), (Texts{"3000", "3000", "3000"}));
  EXPECT_EQ(f.Widths("tblW"), (Texts{"9000"}));
  EXPECT_EQ(f.Widths("tblInd"), (Texts{"360"}));
}

TEST(TablolariSigdir, PercentTableIsMeasuredByItsGrid) {
  Fitted f(Table("<w:tblW w:w=\"5000\" w:type=\"pct\"/>", 3, 4000) +
           Table("<w:tblW w:w=\"5000\" w:type=\"pct\"/>", 2, 5000, "pct") + "<w:sectPr>" + LetterSection() +
           "</w:sectPr>");
  // Without a twip width of their own the tables are measured by their grids: 12000 gives 3120 a
  // column, and 10000 gives 5000 * 9360 / 10000 = 4680.
  EXPECT_EQ(f.Widths("gridCol"), (Texts{"3120", "3120", "3120", "4680", "4680"}));
  EXPECT_EQ(f.Widths("tblW"), (Texts{"5000", "5000"}));
  EXPECT_EQ(f.Widths("tblW", "type"), (Texts{"pct", "pct"}));
  // Cells in twips follow the grid, while the cells of type pct keep their 5000 because a share of
  // the table needs no scaling.
  EXPECT_EQ(f.Widths("tcW"), (Texts{"3120", "3120", "3120", "5000", "5000"}));
}

TEST(TablolariSigdir, TablesThatFitOrCannotBeMeasuredStay) {
  // The tables in these bodies are too wide, except the one that fits exactly and the one without
  // a grid. The indent of 8860 has no type but still counts: ignoring it would leave 9360 and the
  // table would be scaled.
  const struct {
    const char* label;
    std::string body;
  } cases[] = {
      {"grid equal to text width", Table("", 2, 4680) + "<w:sectPr>" + LetterSection() + "</w:sectPr>"},
      {"no page size", Table(kTblW12000, 3, 4000) + "<w:sectPr><w:pgMar w:left=\"1440\"/></w:sectPr>"},
      {"text width 1000",
       Table(kTblW12000, 3, 4000) + "<w:sectPr>" + LetterSection("", 3880) + "</w:sectPr>"},
      {"indent leaves 500", Table(kTblW12000 + "<w:tblInd w:w=\"8860\"/>", 3, 4000) + "<w:sectPr>" +
                                LetterSection() + "</w:sectPr>"},
      {"percent table without grid",
       "<w:tbl><w:tblPr><w:tblW w:w=\"5000\" w:type=\"pct\"/></w:tblPr><w:tr/></w:tbl><w:sectPr>" +
           LetterSection() + "</w:sectPr>"},
      {"table inside a content control", "<w:sdt><w:sdtContent>" + Table(kTblW12000, 3, 4000) +
                                             "</w:sdtContent></w:sdt><w:sectPr>" + LetterSection() +
                                             "</w:sectPr>"},
      {"no section", Table(kTblW12000, 3, 4000)},
  };
  for (const auto& c : cases) {
    Fitted f(c.body);
    EXPECT_FALSE(f.changed) << c.label;
    // The expected text goes through the same parse and serialize steps, so differences in
    // formatting between the fixture and the serializer don't count as changes.
    EXPECT_EQ(f.part.Serialize(), xml::XmlPart::Parse(DocumentXml(c.body)).Serialize()) << c.label;
  }
}

TEST(TablolariSigdir, NestedTableTakesTheOuterFactor) {
  // At 1000 twips the inner table would fit by itself; it shrinks only because the table around it
  // does.
  const std::string inner = Table("<w:tblW w:w=\"1000\" w:type=\"dxa\"/>", 1, 1000);
  Fitted f(Table(kTblW12000, 3, 4000, "dxa", inner + "<w:p/>") + "<w:sectPr>" + LetterSection() +
           "</w:sectPr>");
  // The outer factor is 9360 / 12000 = 0.78, so each inner 1000 becomes 780. One inner table
  // stands in each of the three cells, and the outer table comes first in document order.
  EXPECT_EQ(f.Widths("tblW"), (Texts{"9360", "780", "780", "780"}));
  EXPECT_EQ(f.Widths("gridCol"), (Texts{"3120", "3120", "3120", "780", "780", "780"}));
}

TEST(TablolariSigdir, QualifyingWidthsOnlyAreScaled) {
  const std::string tblPr =
      "<w:tblW w:w=\"12000\"/><w:tblPrChange w:id=\"1\"><w:tblPr><w:tblW w:w=\"12000\" w:type=\"dxa\"/>"
      "</w:tblPr></w:tblPrChange>";
  // These properties follow the ones Table writes, so each cell holds six tcW elements: the
  // regular 4000 and then the five odd ones.
  const std::string cell =
      "<w:tcPr><w:tcW w:w=\"0\" w:type=\"dxa\"/><w:tcW w:w=\"-40\"/><w:tcW w:w=\"x\"/><w:tcW w:w=\"400\" "
      "w:type=\"auto\"/>"
      "<w:tcW w:w=\"400\" w:type=\"nil\"/></w:tcPr>";
  Fitted f(Table(tblPr, 3, 4000, "dxa", cell) + "<w:sectPr>" + LetterSection() + "</w:sectPr>");
  EXPECT_TRUE(f.changed);
  // Both widths go from 12000 to 9360, including the one recorded under tblPrChange.
  EXPECT_EQ(f.Widths("tblW"), (Texts{"9360", "9360"}));
  // A declared width without a type is not measured, but it is scaled.
  EXPECT_EQ(f.Widths("tcW"), (Texts{"3120", "0", "-40", "x", "400", "400", "3120", "0", "-40", "x", "400",
                                    "400", "3120", "0", "-40", "x", "400", "400"}));
}

TEST(TablolariSigdir, EachTableIsMeasuredAgainstItsSection) {
  // Section 1 (text width 9360), section 2 continuous (10000: limited to 9360),
  // section 3 on a new page (10000), and a table after the last section paragraph.
  const std::string wide = Table("", 2, 5000);
  // Section properties inside a paragraph close the section, so they apply to the table in front
  // of them and not to the one behind.
  Fitted f(wide + "<w:p><w:pPr><w:sectPr>" + LetterSection() + "</w:sectPr></w:pPr></w:p>" + wide +
           "<w:p><w:pPr><w:sectPr><w:type w:val=\"continuous\"/>" + LetterSection("", 12880) +
           "</w:sectPr></w:pPr></w:p>" + wide + "<w:sectPr>" + LetterSection("", 12880) + "</w:sectPr>" +
           wide);
  EXPECT_TRUE(f.changed);
  // 5000 * 9360 / 10000 = 4680 for the first two tables; the last two, 10000 wide, fit their 10000
  // exactly and stay.
  EXPECT_EQ(f.Widths("gridCol"), (Texts{"4680", "4680", "4680", "4680", "5000", "5000", "5000", "5000"}));
}

TEST(TablolariSigdir, TextColumnsAreScaled) {
  Fitted f("<w:sectPr>" +
           LetterSection("<w:cols w:num=\"2\" w:space=\"720\"><w:col w:w=\"6000\" w:space=\"720\"/>"
                         "<w:col w:w=\"6000\" w:space=\"720\"/></w:cols>") +
           "</w:sectPr>");
  EXPECT_TRUE(f.changed);
  // The space after the last column is not counted: 6000 + 720 + 6000 = 12720. Results are cut to
  // whole twips, so 6000 * 9360 / 12720 = 4415.09 gives 4415.
  EXPECT_EQ(f.Widths("col"), (Texts{"4415", "4415"}));
  // Both spaces are scaled, also the last one that was left out of the sum: 720 * 9360 / 12720 =
  // 529.8 is cut to 529.
  EXPECT_EQ(f.Widths("col", "space"), (Texts{"529", "529"}));
  EXPECT_EQ(f.Widths("cols", "space"), (Texts{"720"}));

  // 9000 + 720 + 0 > 9360: the column without a width gains one.
  Fitted missing("<w:sectPr>" +
                 LetterSection("<w:cols><w:col w:w=\"9000\" w:space=\"720\"/><w:col/></w:cols>") +
                 "</w:sectPr>");
  EXPECT_TRUE(missing.changed);
  // The factor is 9360 / 9720, which turns 9000 into 8666 and 720 into 693. The space missing from
  // the second column is not added.
  EXPECT_EQ(missing.Widths("col"), (Texts{"8666", "0"}));
  EXPECT_EQ(missing.Widths("col", "space"), (Texts{"693", ""}));

  // Columns given only by a count, or a section without a page size, stay.
  EXPECT_FALSE(
      Fitted("<w:sectPr>" + LetterSection("<w:cols w:num=\"9\" w:space=\"9000\"/>") + "</w:sectPr>").changed);
  EXPECT_FALSE(Fitted("<w:sectPr><w:cols><w:col w:w=\"90000\"/></w:cols></w:sectPr>").changed);
}

TEST(TablolariSigdir, WidthsBeyond64BitsAreAnError) {
  // Subtracting the most negative 64-bit margin from the page width overflows, and it is reported
  // even though the body has no table.
  EXPECT_THROW(
      Fitted("<w:sectPr><w:pgSz w:w=\"12240\"/><w:pgMar w:left=\"-9223372036854775808\"/></w:sectPr>"),
      core::OverflowError);
  // The grid sum itself overflows here: the largest signed 64-bit value plus 1.
  EXPECT_THROW(
      Fitted("<w:tbl><w:tblGrid><w:gridCol w:w=\"9223372036854775807\"/><w:gridCol w:w=\"1\"/></w:tblGrid>"
             "</w:tbl><w:sectPr>" +
             LetterSection() + "</w:sectPr>"),
      core::OverflowError);
}

}  // namespace
}  // namespace tablolari_sigdir_test
}  // namespace marlune::report
