/*
 * Checks where a cell paragraph's keep-lines, keep-with-next and widow control come from: the
 * paragraph, its style, the table style or the document defaults. Each case builds a one-cell
 * table with its own styles and compatibility mode, reads the three values of the finished
 * paragraph and compares them as one Kept.
 */
#include <gtest/gtest.h>

#include "convert/tables/TableBlockFixture.h"
#include "convert/tables/TableStyleFixture.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace {

using testing::Table;

struct Kept {
  bool Lines, Next, Widows;
  friend bool operator==(const Kept&, const Kept&) = default;
};

// Lets a failed comparison print the three flags as digits, such as 101.
std::ostream& operator<<(std::ostream& out, const Kept& kept) {
  return out << kept.Lines << kept.Next << kept.Widows;
}

// The pagination of the first cell paragraph of a one-cell table.
Kept Pagination(int mode, const std::string& paragraphProperties, const std::string& styles,
                const std::string& tableStyle = "") {
  const std::string cell =
      "<w:tc><w:p><w:pPr>" + paragraphProperties + "</w:pPr><w:r><w:t>k</w:t></w:r></w:p></w:tc>";
  // The compatibility mode is a document setting, so each case needs its own settings part: 15 is
  // the layout of Word 2013 and later, 14 that of Word 2010.
  const std::string settings = "<w:settings xmlns:w=\"" + word::fixture::kW +
                               "\"><w:compat><w:compatSetting w:name=\"compatibilityMode\" "
                               "w:uri=\"http://schemas.microsoft.com/office/word\" w:val=\"" +
                               std::to_string(mode) + "\"/></w:compat></w:settings>";
  const auto built = testing::BuildTable(word::fixture::LoadBody(
      Table(tableStyle, {2000}, {cell}) + "<w:p/>",
      {{"word/styles.xml", "<w:styles " + testing::kStylesNamespaces + ">" + styles + "</w:styles>", "styles",
        "rIdStyles"},
       {"word/settings.xml", settings, "settings", "rIdSettings"}}));
  const auto& values = built.Block->Rows()[0][0]->Paragraphs()[0]->Values();
  // An unset widow control counts as on, which is its default in the format. That is why the table
  // style case expects true although nothing there sets it.
  return {values.KeepTogether, values.KeepWithNext, values.WidowControl.value_or(true)};
}

TEST(NativeCellParagraphPagination, OwnThenStyleThenTableStyleThenDocumentDefaults) {
  const std::string noWidows =
      "<w:docDefaults><w:pPrDefault><w:pPr><w:widowControl "
      "w:val=\"0\"/></w:pPr></w:pPrDefault></w:docDefaults>";
  const std::string keptTable = testing::TableStyle("Kept", "", "<w:pPr><w:keepNext/><w:keepLines/></w:pPr>");
  // An explicit zero is a value and not a gap, so it switches off the table style's keepNext. The
  // style is silent on keepLines, which still comes from the table style.
  const std::string loose =
      "<w:style w:type=\"paragraph\" w:styleId=\"Loose\"><w:pPr><w:keepNext "
      "w:val=\"0\"/></w:pPr></w:style>";
  const std::string styled = "<w:tblStyle w:val=\"Kept\"/>";
  struct Case {
    const char* name;
    int mode;
    std::string paragraph;
    std::string styles;
    std::string table;
    // In mode 14 even the paragraph's own settings are dropped. The false for widow control means
    // that it was set to off, since an unset one would read as true.
    Kept expected;
  } const cases[] = {
      {"document defaults", 15, "", noWidows, "", {false, false, false}},
      {"own widow control", 15, "<w:widowControl/>", noWidows, "", {false, false, true}},
      {"table style", 15, "", keptTable, styled, {true, true, true}},
      {"paragraph style over table style",
       15,
       "<w:pStyle w:val=\"Loose\"/>",
       keptTable + loose,
       styled,
       {true, false, true}},
      {"Word 2010 layout", 14, "<w:keepNext/><w:widowControl/>", keptTable, styled, {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Pagination(c.mode, c.paragraph, c.styles, c.table), c.expected);
  }
}

}  // namespace
}  // namespace marlune::convert
