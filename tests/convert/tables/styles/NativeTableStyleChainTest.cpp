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

TEST(NativeTableStyleChain, ReadsTheTablesStyleId) {
  auto document = LoadWithStyles("",
                                 "<w:tbl><w:tblPr><w:tblStyle w:val=\"Grid\"/></w:tblPr></w:tbl>"
                                 "<w:tbl><w:tblPr><w:tblStyle/></w:tblPr></w:tbl><w:tbl/>");
  pugi::xml_node table = document->BodyRoot().child("w:tbl");
  EXPECT_EQ(GetNativeTableStyleId(table), "Grid");
  EXPECT_EQ(GetNativeTableStyleId(table.next_sibling()), std::nullopt);
  EXPECT_EQ(GetNativeTableStyleId(table.next_sibling().next_sibling()), std::nullopt);
}

TEST(NativeTableStyleChain, NormalTableStyleIsRecognisedByExactId) {
  EXPECT_TRUE(IsNativeNormalTableStyleId("TableNormal"));
  EXPECT_TRUE(IsNativeNormalTableStyleId("NormalTable"));
  EXPECT_FALSE(IsNativeNormalTableStyleId("tablenormal"));
  EXPECT_FALSE(IsNativeNormalTableStyleId(std::nullopt));
}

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
  const auto& first = GetNativeTableStyleChain(document.get(), "Accent");
  EXPECT_EQ(&first, &GetNativeTableStyleChain(document.get(), "Accent"));  // cached
  EXPECT_TRUE(GetNativeTableStyleChain(nullptr, "Accent").empty());
}

TEST(NativeTableStyleChain, BlankIdUsesTheFirstDefaultTableStyle) {
  auto document = LoadWithStyles(TableStyle("Plain", "") + TableStyle("Boxed", "", "", " w:default=\"1\"") +
                                     TableStyle("Later", "", "", " w:default=\"1\""),
                                 "<w:p/>");
  EXPECT_EQ(StyleIds(GetNativeTableStyleChain(document.get(), "  ")), Ids{"Boxed"});
  auto none = LoadWithStyles(TableStyle("Plain", ""), "<w:p/>");
  EXPECT_TRUE(GetNativeTableStyleChain(none.get(), std::nullopt).empty());
}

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
        ADD_FAILURE() << "a 257-style chain passed";
      } catch (const core::InvalidDataError& error) {
        EXPECT_STREQ(error.what(), "Word style inheritance depth exceeds the native PDF limit of 256.");
      }
    }
  }
}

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

}  // namespace
}  // namespace marlune::convert
