/*
 * Checks two things the table conversion builds on: the chain of based-on styles for a table, and
 * the record types that hold the resolved defaults. The chain tests pin down which style ids are
 * followed, in what order, and where the walk ends, whether at the normal style, a cycle, a
 * missing base or the depth limit. The record tests pin down equality, hashing and text form,
 * which have to agree with each other for the records to serve as keys.
 */
#include <gtest/gtest.h>

#include "convert/StyleSheetFixture.h"
#include "convert/tables/TableStyleFixture.h"
#include "convert/tables/styles/NativeTableStyleChain.h"
#include "convert/tables/styles/NativeTableStyleDefaults.h"
#include "core/Errors.h"

namespace marlune::convert {
namespace {

using testing::LoadWithStyles;
using testing::StyleIds;
using testing::TableStyle;
using Ids = std::vector<std::string>;

// A w:tblStyle without a value and a table without any properties both count as having no style
// id, not as an empty one.
TEST(NativeTableStyleChain, ReadsTheTablesStyleId) {
  auto document = LoadWithStyles("",
                                 "<w:tbl><w:tblPr><w:tblStyle w:val=\"Grid\"/></w:tblPr></w:tbl>"
                                 "<w:tbl><w:tblPr><w:tblStyle/></w:tblPr></w:tbl><w:tbl/>");
  pugi::xml_node table = document->BodyRoot().child("w:tbl");
  EXPECT_EQ(GetNativeTableStyleId(table), "Grid");
  EXPECT_EQ(GetNativeTableStyleId(table.next_sibling()), std::nullopt);
  EXPECT_EQ(GetNativeTableStyleId(table.next_sibling().next_sibling()), std::nullopt);
}

// The comparison is by exact letter case, and a missing id is not the normal style.
TEST(NativeTableStyleChain, NormalTableStyleIsRecognisedByExactId) {
  EXPECT_TRUE(IsNativeNormalTableStyleId("TableNormal"));
  EXPECT_TRUE(IsNativeNormalTableStyleId("NormalTable"));
  EXPECT_FALSE(IsNativeNormalTableStyleId("tablenormal"));
  EXPECT_FALSE(IsNativeNormalTableStyleId(std::nullopt));
}

// The ids "TableNormal" and "tablenormal" both exist, so a lookup that ignored case would give
// "Lower" a wrong chain. "A" and "B" are based on each other: from "A" the walk takes A, then B,
// and stops when it meets A again, which read root first is B, A. A base that is missing or is a
// paragraph style ends the chain without an error.
TEST(NativeTableStyleChain, FollowsBasedOnRootFirstAndStopsAtTheNormalStyle) {
  auto document = LoadWithStyles(
      TableStyle("TableNormal", "", "", " w:default=\"1\"") + TableStyle("tablenormal", "") +
          TableStyle("Grid", "TableNormal") + TableStyle("Accent", "Grid") + TableStyle("A", "B") +
          TableStyle("B", "A") + TableStyle("Orphan", "Missing") + TableStyle("Lower", "tablenormal") +
          "<w:style w:type=\"paragraph\" w:styleId=\"Para\"/>" + TableStyle("OnPara", "Para"),
      "<w:p/>");
  struct Case {
    std::optional<std::string_view> id;
    Ids chain;
  };
  const Case cases[] = {
      {"Accent", {"Grid", "Accent"}},
      {"Grid", {"Grid"}},
      {"TableNormal", {}},
      {std::nullopt, {}},  // the default is the normal style
      {"A", {"B", "A"}},
      {"B", {"A", "B"}},
      {"Orphan", {"Orphan"}},
      {"Lower", {"tablenormal", "Lower"}},  // other letter case is an ordinary id
      {"OnPara", {"OnPara"}},
      {"Para", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StyleIds(GetNativeTableStyleChain(document.get(), c.id)), c.chain) << c.id.value_or("(none)");
  }
  // The address is compared, not the content: a second call for the same document and id has to
  // return the stored chain.
  const auto& first = GetNativeTableStyleChain(document.get(), "Accent");
  EXPECT_EQ(&first, &GetNativeTableStyleChain(document.get(), "Accent"));  // cached
  EXPECT_TRUE(GetNativeTableStyleChain(nullptr, "Accent").empty());
}

// An id of spaces is treated like no id at all. The choice among several default styles is by
// document order, so "Boxed" wins over "Later", and a sheet with no default gives an empty chain.
TEST(NativeTableStyleChain, BlankIdUsesTheFirstDefaultTableStyle) {
  auto document = LoadWithStyles(TableStyle("Plain", "") + TableStyle("Boxed", "", "", " w:default=\"1\"") +
                                     TableStyle("Later", "", "", " w:default=\"1\""),
                                 "<w:p/>");
  EXPECT_EQ(StyleIds(GetNativeTableStyleChain(document.get(), "  ")), Ids{"Boxed"});
  auto none = LoadWithStyles(TableStyle("Plain", ""), "<w:p/>");
  EXPECT_TRUE(GetNativeTableStyleChain(none.get(), std::nullopt).empty());
}

// Tests both sides of the limit. S0 is the root and each further style is based on the one before,
// so the top of 256 styles is S255 and that of 257 is S256.
TEST(NativeTableStyleChain, DepthLimitIs256Styles) {
  for (int depth : {256, 257}) {
    std::string styles;
    for (int i = 0; i < depth; ++i) {
      styles += TableStyle("S" + std::to_string(i), i == 0 ? "" : "S" + std::to_string(i - 1));
    }
    auto document = LoadWithStyles(styles, "<w:p/>");
    const std::string top = "S" + std::to_string(depth - 1);
    if (depth == 256) {
      EXPECT_EQ(GetNativeTableStyleChain(document.get(), top).size(), 256u);
    } else {
      try {
        GetNativeTableStyleChain(document.get(), top);
        // Without this line the test would pass when nothing is thrown.
        ADD_FAILURE() << "a 257-style chain passed";
      } catch (const core::InvalidDataError& error) {
        EXPECT_STREQ(error.what(), "Word style inheritance depth exceeds the native PDF limit of 256.");
      }
    }
  }
}

// The empty record has band sizes of 0, unlike one resolved from a style. Nested formats sit in
// holders that compare by content, so two holders made from the same format are equal. The border
// elements are the exception: the two here look the same but are different nodes, and that makes
// the records differ.
TEST(NativeTableStyleDefaults, EmptyRecordsAreSharedAndCopiesCompareByValue) {
  const NativeTableStyleDefaultsPtr& empty = NativeTableStyleDefaults::Empty();
  EXPECT_EQ(empty.get(), NativeTableStyleDefaults::Empty().get());
  EXPECT_EQ(empty->RowBandSize, 0);
  EXPECT_EQ(empty->ColumnBandSize, 0);
  EXPECT_EQ(empty->FirstRowStyle.operator->(), &NativeTableConditionalStyleDefaults::Empty());

  NativeTableStyleDefaults copy = *empty;
  copy.RightToLeft = true;
  EXPECT_EQ(copy.RowBandSize, 0);
  EXPECT_NE(copy, *empty);

  NativeTableConditionalStyleDefaults bold;
  bold.Bold = true;
  NativeTableStyleDefaults a = *empty;
  NativeTableStyleDefaults b = *empty;
  a.FirstRowStyle = NativeTableConditionalStyle(bold);
  b.FirstRowStyle = NativeTableConditionalStyle(bold);
  EXPECT_EQ(a, b);  // distinct holders, equal formats

  pugi::xml_document xml;
  xml.load_string("<w:tblBorders/><w:tblBorders/>", pugi::parse_default | pugi::parse_fragment);
  a.Borders = xml.first_child();
  b.Borders = xml.last_child();
  EXPECT_NE(a, b);  // elements compare by identity
}

// Searching with rfind from position 0 tests for a prefix. A member without a value still prints
// its name with nothing behind it, so the list keeps its shape whatever is set.
TEST(NativeTableStyleDefaults, HashFollowsEqualityAndTextListsMembersInOrder) {
  NativeTableRunStyleDefaults run;
  run.FontSize = 10.5;
  run.Bold = false;
  run.UnderlineStyle = pdf::PdfUnderlineStyle::Double;
  run.Color = core::OfficeColor(255, 0, 0);
  run.FontFamilies.Ascii = "Arial";
  const std::string runText = run.ToString();
  EXPECT_EQ(
      runText.rfind("NativeTableRunStyleDefaults { FontSize = 10.5, FontFamily = , Bold = False, Italic = , "
                    "UnderlineStyle = Double, ",
                    0),
      0u)
      << runText;
  EXPECT_NE(runText.find("Color = " + core::OfficeColor(255, 0, 0).ToString() +
                         ", SmallCaps = , "
                         "FontFamilies = NativeLatinFontFamilies { Ascii = Arial, HighAnsi =  }, "),
            std::string::npos)
      << runText;

  NativeTableConditionalStyleDefaults header;
  header.CellVerticalAlignment = pdf::PdfCellVerticalAlign::Middle;
  header.TextColorDeclared = true;
  const std::string headerText = header.ToString();
  EXPECT_EQ(
      headerText.rfind("NativeTableConditionalStyleDefaults { CellFill = , CellBorders = , CellPadding = , "
                       "CellVerticalAlignment = Middle, ",
                       0),
      0u)
      << headerText;
  EXPECT_NE(headerText.find(", TextColorDeclared = True }"), std::string::npos) << headerText;

  // Equal records hash alike, whether they share their nested records or not;
  // each member takes part in both.
  NativeTableStyleDefaults a = *NativeTableStyleDefaults::Empty();
  a.RunStyle = NativeTableRunStyle(run);
  a.FirstRowStyle = NativeTableConditionalStyle(header);
  a.TableBorder = std::pair(0.5, core::OfficeColor(0, 0, 0));
  a.ParagraphSpacingAfter = 0.0;
  a.RowBandSize = 1;
  NativeTableStyleDefaults b = a;
  b.RunStyle = NativeTableRunStyle(run);
  // 0.0 and -0.0 compare equal but differ in their bits, so a hash taken from the raw bits would
  // break the rule that equal records hash alike.
  b.ParagraphSpacingAfter = -0.0;
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  EXPECT_EQ(std::hash<NativeTableStyleDefaults>{}(a), std::hash<NativeTableStyleDefaults>{}(b));

  // Each entry changes one member of a copy, from the top level down to the last nested format. A
  // member left out of equality, the hash or the text would show up as a failure under the entry's
  // name. Resetting the spacing also checks that "not set" differs from an explicit 0.
  const std::pair<const char*, void (*)(NativeTableStyleDefaults&)> changes[] = {
      {"band size", [](NativeTableStyleDefaults& r) { r.ColumnBandSize = 1; }},
      {"absent against zero", [](NativeTableStyleDefaults& r) { r.ParagraphSpacingAfter.reset(); }},
      {"nested run style",
       [](NativeTableStyleDefaults& r) {
         NativeTableRunStyleDefaults italic = *r.RunStyle;
         italic.Italic = true;
         r.RunStyle = NativeTableRunStyle(italic);
       }},
      {"last conditional format",
       [](NativeTableStyleDefaults& r) {
         NativeTableConditionalStyleDefaults band;
         band.ParagraphPagination.KeepWithNext = true;
         r.Band2VerticalStyle = NativeTableConditionalStyle(band);
       }},
  };
  for (const auto& [name, change] : changes) {
    NativeTableStyleDefaults changed = a;
    change(changed);
    EXPECT_NE(changed, a) << name;
    EXPECT_NE(changed.GetHashCode(), a.GetHashCode()) << name;
    EXPECT_NE(changed.ToString(), a.ToString()) << name;
  }
  const std::string text = a.ToString();
  EXPECT_EQ(text.rfind("NativeTableStyleDefaults { CellPadding = , CellFill = , CellVerticalAlignment = , "
                       "TableBorder = (0.5, ",
                       0),
            0u)
      << text;
  // The band sizes close the text, so this also shows that nothing is printed after them.
  EXPECT_NE(text.find(", RowBandSize = 1, ColumnBandSize = 0 }"), std::string::npos) << text;
}

}  // namespace
}  // namespace marlune::convert
