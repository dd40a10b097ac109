/*
 * Checks how the conditional formats of a table style, such as the one for the first row, are read
 * and merged along the chain of based-on styles. Format writes one such format, and FirstRow folds
 * a chain by passing the result for one style as the inherited value of the next. The tests then
 * look at single fields, because a derived style replaces only what it declares. The document
 * defaults supply the font wherever a format names none.
 */
#include <gtest/gtest.h>

#include "convert/StyleSheetFixture.h"
#include "convert/tables/TableStyleFixture.h"
#include "convert/tables/styles/NativeTableConditionalFormats.h"
#include "convert/tables/styles/NativeTableStyleChain.h"

namespace marlune::convert {
namespace {

using testing::LoadWithStyles;
using testing::TableStyle;

// The content goes in unescaped and the type is written letter for letter, which lets a test pass
// a type in the wrong case.
std::string Format(const std::string& type, const std::string& content) {
  return "<w:tblStylePr w:type=\"" + type + "\">" + content + "</w:tblStylePr>";
}

// The first-row format of the chain of the style "Top".
NativeTableConditionalStyleDefaults FirstRow(const std::string& styles,
                                             const NativeDocumentDefaults& fonts = {}) {
  auto document = LoadWithStyles(styles, "<w:p/>");
  NativeTableConditionalStyleDefaults current;
  // The chain runs from the root to "Top". The order matters: a later style overrides an earlier
  // one, so walking it backwards would let the base win.
  for (pugi::xml_node style : GetNativeTableStyleChain(document.get(), "Top")) {
    current = GetNativeTableConditionalStyleDefaults(style, "firstRow", current, fonts, *document);
  }
  return current;
}

// Sizes are half-points, so 28 gives 14 pt; margins and indents are twentieths, so 200 gives 10 pt
// and 720 gives 36. Top comes from the derived style and left and bottom from the base, while
// right was never declared and stays empty. Of w:firstLine and w:hanging the hanging value wins
// and is stored as a negative indent, -36.
TEST(NativeTableConditionalFormats, MergesAlongTheChainFieldByField) {
  const auto merged = FirstRow(
      TableStyle("Base", "",
                 Format("firstRow",
                        "<w:rPr><w:b/><w:color w:val=\"FF0000\"/><w:sz w:val=\"28\"/></w:rPr>"
                        "<w:tcPr><w:tcMar><w:left w:w=\"200\" w:type=\"dxa\"/>"
                        "<w:bottom w:w=\"40\" w:type=\"dxa\"/></w:tcMar></w:tcPr>"
                        "<w:pPr><w:ind w:left=\"720\"/></w:pPr>")) +
      TableStyle("Top", "Base",
                 Format("FirstRow", "<w:rPr><w:i/></w:rPr>") +
                     Format("firstRow",
                            "<w:rPr><w:color w:val=\"auto\"/><w:sz w:val=\"0\"/></w:rPr>"
                            "<w:tcPr><w:tcMar><w:top w:w=\"100\" w:type=\"dxa\"/></w:tcMar>"
                            "<w:vAlign w:val=\"center\"/></w:tcPr>"
                            "<w:pPr><w:ind w:left=\"-100\" w:firstLine=\"360\" w:hanging=\"720\"/></w:pPr>") +
                     Format("firstRow", "<w:rPr><w:b w:val=\"0\"/></w:rPr>")));
  EXPECT_EQ(merged.Bold, false);               // the later format of one style wins
  EXPECT_FALSE(merged.Italic.has_value());     // "FirstRow" is no first-row format
  EXPECT_FALSE(merged.TextColor.has_value());  // "auto" clears the inherited red
  EXPECT_TRUE(merged.TextColorDeclared);
  EXPECT_EQ(merged.FontSize, 14.0);  // a size of 0 keeps the inherited one
  EXPECT_EQ(merged.CellVerticalAlignment, pdf::PdfCellVerticalAlign::Middle);
  ASSERT_TRUE(merged.CellPadding);
  EXPECT_NEAR(merged.CellPadding->Top()->ToPoints(), 5, 1e-9);
  // Five points are exactly 5 x 12700 EMU, so the stored integer can be compared without a
  // tolerance.
  EXPECT_EQ(merged.CellPadding->Top()->Emu(), 63500);
  EXPECT_NEAR(merged.CellPadding->Left()->ToPoints(), 10, 1e-9);
  EXPECT_NEAR(merged.CellPadding->Bottom()->ToPoints(), 2, 1e-9);
  EXPECT_FALSE(merged.CellPadding->Right().has_value());
  EXPECT_EQ(merged.ParagraphLeftIndent, 36.0);  // -100 is no indent
  EXPECT_EQ(merged.ParagraphFirstLineIndent, -36.0);
}

TEST(NativeTableConditionalFormats, FamilyFollowsTheMergedFontPair) {
  const auto merged =
      FirstRow(TableStyle("Base", "", Format("firstRow", "<w:rPr><w:rFonts w:ascii=\"Cambria\"/></w:rPr>")) +
               TableStyle("Top", "Base", Format("firstRow", "<w:rPr><w:rFonts w:hAnsi=\"Arial\"/></w:rPr>")));
  EXPECT_EQ(merged.FontFamilies.Ascii, "Cambria");
  EXPECT_EQ(merged.FontFamilies.HighAnsi, "Arial");
  // Naming only the high-ANSI font does not take the ASCII text's family.
  EXPECT_EQ(merged.FontFamily, "Cambria");
}

// w:beforeLines counts hundredths of a line, so 100 is one line of the font: 12 pt Calibri times
// 1.220703125 gives 14.6484375. The 12 pt at-least value, 240 / 20, is not used as the line here.
TEST(NativeTableConditionalFormats, LineSpacingUsesTheTypesFont) {
  NativeDocumentDefaults calibri;
  calibri.FontSize = 12;
  calibri.FontFamily = "Calibri";
  const auto atLeast = FirstRow(
      TableStyle("Top", "",
                 Format("firstRow",
                        "<w:pPr><w:spacing w:line=\"240\" w:lineRule=\"atLeast\" w:beforeLines=\"100\"/>"
                        "</w:pPr>")),
      calibri);
  EXPECT_DOUBLE_EQ(*atLeast.ParagraphSpacingBefore, 14.6484375);
  EXPECT_EQ(atLeast.ParagraphLineSpacingRule, "atLeast");
  EXPECT_DOUBLE_EQ(*atLeast.ParagraphLineSpacingPoints, 12);

  // An exact line is given in points, 360 / 20 = 18, and needs no font, so a default size of 0
  // does no harm and no height factor is set.
  NativeDocumentDefaults noSize;
  noSize.FontSize = 0;
  const auto exact = FirstRow(
      TableStyle("Top", "",
                 Format("firstRow", "<w:pPr><w:spacing w:line=\"360\" w:lineRule=\"exact\"/></w:pPr>")),
      noSize);
  EXPECT_DOUBLE_EQ(*exact.ParagraphLineSpacingPoints, 18);
  EXPECT_FALSE(exact.ParagraphLineHeight.has_value());
}

// The result is indexed by format type: 0 is the first row, 1 the last row and 3 the last column.
// Each type starts from the document defaults, so the first row's Cambria and 15 pt do not leak
// into the others. With no ASCII font in its format, the last column takes the high-ANSI one.
TEST(NativeTableConditionalFormats, FontDefaultsPerType) {
  auto document = LoadWithStyles(
      TableStyle("Top", "",
                 Format("firstRow", "<w:rPr><w:rFonts w:ascii=\"Cambria\"/><w:sz w:val=\"30\"/></w:rPr>") +
                     Format("lastCol", "<w:rPr><w:rFonts w:hAnsi=\"Arial\"/></w:rPr>")),
      "<w:p/>");
  NativeDocumentDefaults defaults;
  defaults.FontSize = 11;
  defaults.FontFamily = "Calibri";
  const auto fonts = ResolveNativeConditionalFontDefaults(GetNativeTableStyleChain(document.get(), "Top"),
                                                          *document, defaults);
  EXPECT_EQ(fonts[0].FontFamily, "Cambria");
  EXPECT_EQ(fonts[0].FontSize, 15);
  EXPECT_EQ(fonts[1].FontFamily, "Calibri");  // lastRow: nothing declared
  EXPECT_EQ(fonts[3].FontFamily, "Arial");
  EXPECT_EQ(fonts[3].FontSize, 11);
}

}  // namespace
}  // namespace marlune::convert
