/*
 * Checks how a table's width, layout, indent and cell width markup ends up in a PdfTableStyle.
 * Apply takes the markup through the whole path: it loads a document, wraps the first table, gets
 * its layout from a cache and applies the options to a fresh style. The style comes back by value,
 * so the asserts run after the document and the cache are gone. Preferred widths are also read on
 * their own, from a single parsed element. In the markup, dxa values are twentieths of a point and
 * plain pct values are fiftieths of a percent.
 */
#include <gtest/gtest.h>

#include "convert/XmlFragment.h"
#include "convert/tables/TableStyleFixture.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "convert/tables/layout/NativeTableLayoutOptions.h"
#include "convert/tables/styles/NativeTableStyleDefaults.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "word/WordFixture.h"
#include "word/tables/WordTable.h"

namespace marlune::convert {
namespace {

using testing::Cell;
using testing::Table;
using testing::XmlFragment;

// A fragment parsed on its own has no document root to declare the w prefix, so the element has to
// carry the declaration itself.
constexpr const char* kW = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";

pdf::PdfTableStyle Apply(const std::string& table, std::optional<double> available = 468.0) {
  auto document = word::fixture::LoadBody(table + "<w:p/>");
  pugi::xml_node node = core::ooxml::FirstChild(document->BodyRoot(), core::ooxml::names::w::tbl);
  word::WordTable facade(*document, node, true, false);
  // The layout is handed over as a reference into this cache, so the cache has to live until the
  // options have been applied.
  TableLayoutCache cache;
  pdf::PdfTableStyle style;
  ApplyNativeTableLayoutOptions(node, cache.GetLayout(facade, 0), *NativeTableStyleDefaults::Empty(),
                                available, style);
  return style;
}

TEST(NativeTableLayoutOptions, PreferredWidthReadings) {
  struct Case {
    const char* width;
    std::optional<double> available;
    std::optional<double> points;
  };
  // 5000 fiftieths are 100 %, so 400 pt available gives 400 pt, and no available width gives no
  // result. A literal "50%" is read as a percentage too: 200 pt. 7200 dxa is 7200 / 20 = 360 pt
  // and needs no available width. A dxa width of 0 and the type auto both count as no preference,
  // even when auto comes with a number.
  const Case cases[] = {
      {"w:type=\"pct\" w:w=\"5000\"", std::nullopt, std::nullopt},
      {"w:type=\"pct\" w:w=\"5000\"", 400.0, 400.0},
      {"w:type=\"pct\" w:w=\"50%\"", 400.0, 200.0},
      {"w:type=\"dxa\" w:w=\"0\"", 400.0, std::nullopt},
      {"w:type=\"dxa\" w:w=\"7200\"", std::nullopt, 360.0},
      {"w:type=\"auto\" w:w=\"7200\"", 400.0, std::nullopt},
  };
  for (const Case& c : cases) {
    XmlFragment width(std::string("<w:tblW ") + kW + " " + c.width + "/>");
    EXPECT_EQ(GetNativeTablePreferredWidth(width.Root(), c.available), c.points) << c.width;
  }
}

TEST(NativeTableLayoutOptions, FixedAndAutoFitTables) {
  const auto fixed = Apply(Table("<w:tblW w:w=\"7200\" w:type=\"dxa\"/><w:tblLayout w:type=\"fixed\"/>",
                                 {2400, 2400, 2400}, {Cell("") + Cell("") + Cell("")}));
  // A fixed table's 7200 dxa arrives as a maximum of 360 pt, and the preferred width stays unset.
  EXPECT_FALSE(fixed.AutoFitLayout);
  EXPECT_DOUBLE_EQ(fixed.MaxWidth()->ToPoints(), 360);
  EXPECT_FALSE(fixed.PreferredWidth().has_value());

  const auto fitted = Apply(
      Table("<w:tblW w:w=\"0\" w:type=\"auto\"/>", {2000, 6000},
            {Cell("<w:tcW w:w=\"2000\" w:type=\"dxa\"/>") + Cell("<w:tcW w:w=\"6000\" w:type=\"dxa\"/>")}));
  EXPECT_TRUE(fitted.AutoFitLayout);
  EXPECT_TRUE(fitted.SizeToContent);
  EXPECT_FALSE(fitted.PreferredWidth().has_value());
  ASSERT_EQ(fitted.AutoFitColumnPreferences.size(), 2u);
  // The preferences come from the cells' w:tcW: 2000 / 20 = 100 pt and 6000 / 20 = 300 pt.
  EXPECT_DOUBLE_EQ(*fitted.AutoFitColumnPreferences[0], 100);
  EXPECT_DOUBLE_EQ(*fitted.AutoFitColumnPreferences[1], 300);
}

TEST(NativeTableLayoutOptions, PercentageCellsShareColumnsNarrowSpansFirst) {
  // Builds a cell whose width is given in fiftieths of a percent, so 1500 means 30 %. The
  // w:gridSpan is written only for spans above one.
  const auto pct = [](int fiftieths, int span = 1) {
    return Cell((span > 1 ? "<w:gridSpan w:val=\"" + std::to_string(span) + "\"/>" : std::string()) +
                "<w:tcW w:w=\"" + std::to_string(fiftieths) + "\" w:type=\"pct\"/>");
  };
  // The spanning row comes first in the markup, yet the single-column cells of the second row
  // decide: cells are taken by span, not by row order.
  const auto shared = Apply(Table("", {1000, 1000}, {pct(4000, 2), pct(1500) + pct(1500)}));
  ASSERT_EQ(shared.ColumnWidthFractions.size(), 2u);
  EXPECT_DOUBLE_EQ(*shared.ColumnWidthFractions[0], 0.3);  // the spanning 80 % finds no free column
  EXPECT_DOUBLE_EQ(*shared.ColumnWidthFractions[1], 0.3);
  const auto wide = Apply(Table("", {1000, 1000, 1000}, {pct(3000, 3)}));
  // With all three columns free, the 60 % of the span is split evenly, 0.6 / 3 = 0.2 each. The
  // tolerance covers the rounding of that division.
  for (const auto& fraction : wide.ColumnWidthFractions) EXPECT_NEAR(*fraction, 0.2, 1e-12);
}

TEST(NativeTableLayoutOptions, LeftIndentOnlyForLeftAlignedTables) {
  // -108 / 20 = -5.4 pt: a negative indent is kept and not cut to zero.
  EXPECT_DOUBLE_EQ(
      Apply(Table("<w:tblInd w:w=\"-108\" w:type=\"dxa\"/>", {1000}, {Cell("")})).LeftIndent().ToPoints(),
      -5.4);
  // The 720 dxa would be 36 pt, but a centred table drops its indent altogether.
  EXPECT_EQ(Apply(Table("<w:jc w:val=\"center\"/><w:tblInd w:w=\"720\" w:type=\"dxa\"/>", {1000}, {Cell("")}))
                .LeftIndent()
                .Emu(),
            0);
  // For a table positioned against the text, w:tblpX serves as the left indent: 720 / 20 = 36 pt.
  EXPECT_DOUBLE_EQ(Apply(Table("<w:tblpPr w:tblpX=\"720\" w:horzAnchor=\"text\"/>", {1000}, {Cell("")}))
                       .LeftIndent()
                       .ToPoints(),
                   36);
}

}  // namespace
}  // namespace marlune::convert
