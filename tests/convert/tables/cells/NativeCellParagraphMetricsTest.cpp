// A cell paragraph's justification, indents, size and spacing with the
// table style below the paragraph's own and its style chain's.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "convert/StyleSheetFixture.h"
#include "convert/tables/cells/NativeCellParagraphMetrics.h"
#include "convert/tables/styles/NativeTableStyleDefaults.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

using testing::ParagraphStyle;

// In points: a left indent of 200 / 20 = 10 and 60 / 20 = 3 before. The size is in half-points, 18
// / 2 = 9. None of these equals a value of TableStyle, so a result shows which layer it came from.
const std::string kStyles =
    ParagraphStyle("Styled", "",
                   "<w:pPr><w:jc w:val=\"right\"/><w:ind w:left=\"200\"/><w:spacing w:before=\"60\"/></w:pPr>"
                   "<w:rPr><w:sz w:val=\"18\"/></w:rPr>");

// One cell paragraph with the properties and run properties given.
struct CellParagraph {
  // The defaults are put in front of the styles because w:docDefaults comes first in a style
  // sheet. The section's grid has a pitch of 360 twips, 18 pt, which is the line that spacing
  // given in lines is measured by.
  CellParagraph(const std::string& properties, const std::string& runProperties = "",
                const std::string& defaults = "")
      : document(testing::LoadWithStyles(
            defaults + kStyles,
            "<w:tbl><w:tr><w:tc><w:p><w:pPr>" + properties + "</w:pPr><w:r><w:rPr>" + runProperties +
                "</w:rPr><w:t>x</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:sectPr><w:docGrid w:type=\"lines\" "
                "w:linePitch=\"360\"/></w:sectPr>")),
        element(document->BodyRoot().child("w:tbl").child("w:tr").child("w:tc").child("w:p")),
        paragraph(*document, element),
        run(word::WordParagraph::ForRun(*document, element, element.child("w:r"))),
        defaults(GetNativeDocumentDefaults(*document)) {}

  // Members are initialised in the order declared here: the element is looked up in the document,
  // and both facades and the defaults read from what precedes them. Moving a member up would make
  // it read something not yet built.
  std::unique_ptr<word::WordDocument> document;
  pugi::xml_node element;
  word::WordParagraph paragraph;
  // The same paragraph seen through its run. Font size is resolved from this one, because the
  // run's own size comes first; justification, indents and spacing use the plain paragraph.
  word::WordParagraph run;
  NativeDocumentDefaults defaults;
};

// The values are already in points, unlike the twips and half-points in the XML. Each field has
// its own number, so mixed-up sides show in the result.
NativeTableStyleDefaults TableStyle() {
  NativeTableStyleDefaults style;
  style.ParagraphAlignment = "center";
  style.ParagraphLeftIndent = 4;
  style.ParagraphRightIndent = 5;
  style.ParagraphFirstLineIndent = 6;
  style.ParagraphSpacingBefore = 7;
  style.ParagraphSpacingAfter = 8;
  NativeTableRunStyleDefaults run;
  run.FontSize = 20;
  style.RunStyle = NativeTableRunStyle(run);
  return style;
}

TEST(NativeCellParagraphMetrics, TheTableStyleStandsBelowTheParagraphAndItsStyle) {
  const NativeTableStyleDefaults table = TableStyle();
  const CellParagraph plain("");
  EXPECT_EQ(ResolveNativeTableCellParagraphJustification(plain.paragraph, table), "center");
  // With neither a paragraph value nor a table style value the answer is empty, not a default
  // alignment.
  EXPECT_EQ(ResolveNativeTableCellParagraphJustification(plain.paragraph, {}), std::nullopt);
  const CellParagraph styled("<w:pStyle w:val=\"Styled\"/>");
  EXPECT_EQ(ResolveNativeTableCellParagraphJustification(styled.paragraph, table), "right");
  const CellParagraph own("<w:pStyle w:val=\"Styled\"/><w:jc w:val=\"both\"/>");
  EXPECT_EQ(ResolveNativeTableCellParagraphJustification(own.paragraph, table), "both");

  const NativeTableCellParagraphIndentation fromTable =
      ResolveNativeTableCellParagraphIndentation(plain.paragraph, false, table);
  EXPECT_EQ(fromTable.Left, 4);
  EXPECT_EQ(fromTable.Right, 5);
  EXPECT_EQ(fromTable.FirstLine, 6);
  // Each side is resolved by itself: the paragraph style gives the left indent, 200 / 20 = 10, and
  // has no right one, so the right side still comes from the table style.
  const NativeTableCellParagraphIndentation fromStyle =
      ResolveNativeTableCellParagraphIndentation(styled.paragraph, false, table);
  EXPECT_EQ(fromStyle.Left, 10);
  EXPECT_EQ(fromStyle.Right, 5);
  // A direct hanging indent sets the first line, list item or not.
  const CellParagraph hanging("<w:ind w:firstLine=\"720\" w:hanging=\"360\"/>");
  // When both attributes are given, w:hanging wins over w:firstLine: -360 / 20 = -18, not 36.
  EXPECT_EQ(ResolveNativeTableCellParagraphIndentation(hanging.paragraph, false, table).FirstLine, -18);
  EXPECT_EQ(ResolveNativeTableCellParagraphIndentation(hanging.paragraph, true, table).FirstLine, -18)
      << "a list item without list information keeps its own indents";
  // NaN and infinity become zero so that they can't spread through the layout. A negative indent
  // is a valid value and passes unchanged.
  EXPECT_EQ(NormalizeNativeTableCellIndent(std::nan("")), 0);
  EXPECT_EQ(NormalizeNativeTableCellIndent(std::numeric_limits<double>::infinity()), 0);
  EXPECT_EQ(NormalizeNativeTableCellIndent(-3), -3);
}

TEST(NativeCellParagraphMetrics, FontSizeTakesTheFirstLayerThatGivesOne) {
  const NativeTableStyleDefaults table = TableStyle();
  // The order is the run, the paragraph style, the table style, then the document defaults.
  const auto size = [&](const CellParagraph& cell, const NativeTableStyleDefaults& style) {
    return ResolveNativeTableCellParagraphFontSize(cell.run, style, GetNativeParagraphStyleDefaults(cell.run),
                                                   cell.defaults);
  };
  EXPECT_EQ(size(CellParagraph("", "<w:sz w:val=\"28\"/>"), table), 14);
  // Size zero counts as not given. The next layer is the paragraph style with 18 / 2 = 9, which
  // stands above the table style's 20.
  EXPECT_EQ(size(CellParagraph("<w:pStyle w:val=\"Styled\"/>", "<w:sz w:val=\"0\"/>"), table), 9)
      << "a zero size falls to the style";
  EXPECT_EQ(size(CellParagraph(""), table), 20);
  const CellParagraph bare("");
  // The style sheet declares no default size, so the result is compared with the resolved document
  // default and not with a fixed number.
  EXPECT_EQ(size(bare, {}), bare.defaults.FontSize);
}

TEST(NativeCellParagraphMetrics, SpacingTakesTheFirstRuleThatGivesAValue) {
  const NativeTableStyleDefaults table = TableStyle();
  const std::string declaredBefore =
      "<w:docDefaults><w:pPrDefault><w:pPr><w:spacing w:before=\"40\" w:after=\"60\"/></w:pPr>"
      "</w:pPrDefault></w:docDefaults>";
  // The paragraph defaults exist here but name neither before nor after; the expected result is
  // zero on both sides.
  const std::string undeclared =
      "<w:docDefaults><w:pPrDefault><w:pPr><w:spacing "
      "w:line=\"240\"/></w:pPr></w:pPrDefault></w:docDefaults>";
  struct Case {
    const char* label;
    std::string properties;
    std::string defaults;
    bool withTable;
    // w:beforeLines counts hundredths of a line: 50 / 100 of the 18 pt grid is 9, and it beats the
    // 400 twips beside it. -100 ends the search with 0 and doesn't fall to the table style's 7.
    // Automatic spacing does fall through, to the paragraph style's 3.
    double before;
    double after;
  };
  const Case cases[] = {
      {"lines on the section's grid", "<w:spacing w:beforeLines=\"50\" w:before=\"400\"/>", "", true, 9, 8},
      {"direct twips", "<w:spacing w:before=\"100\" w:after=\"20\"/>", "", true, 5, 1},
      {"a negative direct value is none", "<w:spacing w:before=\"-100\"/>", "", true, 0, 8},
      {"autospacing falls to the style", "<w:pStyle w:val=\"Styled\"/><w:spacing w:beforeAutospacing=\"1\"/>",
       "", true, 3, 8},
      {"the table style", "", "", true, 7, 8},
      {"the declared document defaults", "", declaredBefore, false, 2, 3},
      {"undeclared document defaults give nothing", "", undeclared, false, 0, 0},
  };
  for (const Case& c : cases) {
    const CellParagraph cell(c.properties, "", c.defaults);
    // The cases about document defaults need an empty table style, because the 7 and 8 of the
    // filled one would stand above them.
    const NativeTableStyleDefaults& style = c.withTable ? table : *NativeTableStyleDefaults::Empty();
    EXPECT_EQ(GetNativeCellParagraphSpacingBefore(cell.paragraph, style, nullptr, cell.defaults), c.before)
        << c.label;
    EXPECT_EQ(GetNativeCellParagraphSpacingAfter(cell.paragraph, style, nullptr, cell.defaults), c.after)
        << c.label;
  }
}

}  // namespace
}  // namespace marlune::convert
