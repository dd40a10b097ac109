/*
 * Checks where an inline table stands and how wide a percentage table becomes, in compatibility
 * modes 14 and 15. PlacedTable builds the document, the layout and a style with known margins and
 * borders. A test changes that style first and then calls a placement function, which reads the
 * margins and borders from it and writes offsets, widths, indents or grown cell margins back into
 * it.
 */
#include <gtest/gtest.h>

#include "../../PdfFixture.h"
#include "convert/tables/TableStyleFixture.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "convert/tables/layout/NativeTablePlacement.h"
#include "convert/tables/styles/NativeTableStyleDefaults.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "word/tables/WordTable.h"

namespace marlune::convert {
namespace {

core::OfficeLength Points(double points) {
  return core::OfficeLength::FromPoints(points);
}

// A two-cell table in a document of the given compatibility mode, with a
// style of 5.4 pt side margins under a 0.5 pt uniform border.
struct PlacedTable {
  // The initialisers run in the order in which the members are declared: the table needs the
  // document, and the layout needs both the table and the cache, which is default-constructed
  // between them. Reordering the members would break this.
  PlacedTable(int mode, const std::string& properties, const std::string& styles = "")
      : document(testing::LoadLetter(
            testing::Table(properties, {2000, 2000}, {testing::Cell("") + testing::Cell("")}) + "<w:p/>",
            testing::kLetterSection, mode, styles)),
        table(*document, core::ooxml::FirstChild(document->BodyRoot(), core::ooxml::names::w::tbl), true,
              false),
        layout(cache.GetLayout(table, 0)) {
    style.SetCellPaddingLeft(Points(5.4));
    style.SetCellPaddingRight(Points(5.4));
    style.BorderColor = core::OfficeColor(0, 0, 0);
    style.SetBorderWidth(Points(0.5));
  }

  // Applies the inline placement and returns the horizontal offset in points. It writes to the
  // style, so whatever a test wants taken into account must be set before the call.
  double Place(bool nested = false) {
    ApplyNativeInlineTablePlacement(table, layout, nested, *NativeTableStyleDefaults::Empty(), style);
    return style.HorizontalOffset().ToPoints();
  }

  std::unique_ptr<word::WordDocument> document;
  word::WordTable table;
  TableLayoutCache cache;
  // Refers to an entry inside this object's own cache, so it is valid only while the object lives
  // and stays where it is.
  const NativeTableLayout& layout;
  pdf::PdfTableStyle style;
};

TEST(NativeTablePlacement, LegacyTablesStandTheirCellMarginOutside) {
  struct Case {
    int mode;
    const char* alignment;
    bool nested;
    double offset;
  } const cases[] = {
      {14, "", false, -5.4},       {14, "right", false, 5.4}, {14, "center", false, 0}, {15, "", false, 0.25},
      {15, "right", false, -0.25}, {15, "center", false, 0},  {14, "", true, 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + c.alignment + (c.nested ? " nested" : ""));
    // An empty alignment leaves out w:jc entirely, so the table's default alignment is what gets
    // tested.
    const std::string jc = *c.alignment ? std::string("<w:jc w:val=\"") + c.alignment + "\"/>" : "";
    PlacedTable placed(c.mode, jc);
    EXPECT_NEAR(placed.Place(c.nested), c.offset, 1e-4);
  }

  // Cell spacing switches the shift off even in mode 14, and no margins are written for single
  // cells.
  PlacedTable spaced(14, "");
  spaced.style.SetCellSpacing(Points(1));
  EXPECT_EQ(spaced.Place(), 0);
  EXPECT_TRUE(spaced.style.CellPaddings().empty());
}

TEST(NativeTablePlacement, AMarginBelowItsBorderInsetGrowsToIt) {
  PlacedTable placed(14, "");
  auto padding = std::make_shared<pdf::PdfCellPadding>();
  // Only the left side is set. The right side stays open and has to be filled from the style's 5.4
  // pt.
  padding->SetLeft(core::OfficeLength(0));
  placed.style.SetCellPaddings({{{0, 1}, padding}});
  // Half of a 3 pt border is 1.5 pt. The second cell's left margin of 0 is below that and is
  // raised to 1.5. The first cell has the style's 5.4 pt, which is enough, so it gets no entry of
  // its own.
  placed.style.SetBorderWidth(Points(3));
  placed.Place();
  const auto& paddings = placed.style.CellPaddings();
  ASSERT_TRUE(paddings.contains({0, 1}));
  EXPECT_NEAR(paddings.at({0, 1})->Left()->ToPoints(), 1.5, 1e-4);
  EXPECT_NEAR(paddings.at({0, 1})->Right()->ToPoints(), 5.4, 1e-4);
  EXPECT_FALSE(paddings.contains({0, 0}));
}

TEST(NativeTablePlacement, PercentageWidthsInTheLegacyLayout) {
  const std::string full = "<w:tblW w:w=\"5000\" w:type=\"pct\"/>";
  PlacedTable legacy(14, full);
  // With the border colour gone, the border width no longer counts, and the result shows the
  // margins alone: 100 % of 400 pt plus 5.4 pt on either side is 410.8 pt.
  legacy.style.BorderColor.reset();
  legacy.style.AutoFitLayout = true;
  ApplyNativeTablePercentageWidth(legacy.table, legacy.layout, *NativeTableStyleDefaults::Empty(), 400.0,
                                  legacy.style);
  ASSERT_TRUE(legacy.style.PreferredWidth());
  EXPECT_NEAR(legacy.style.PreferredWidth()->ToPoints(), 410.8, 1e-4);
  EXPECT_TRUE(legacy.style.AllowWidthBeyondFrame);

  // Fixed and capped: the width is the most it may take.
  PlacedTable fixed(15, "<w:tblW w:w=\"50%\" w:type=\"pct\"/>");
  fixed.style.AllowWidthBeyondFrame = true;
  ApplyNativeTablePercentageWidth(fixed.table, fixed.layout, *NativeTableStyleDefaults::Empty(), 400.0,
                                  fixed.style);
  ASSERT_TRUE(fixed.style.MaxWidth());
  // Half of 400 pt is 200 pt, and the 0.5 pt border leaves 199.75 pt of it. The margins are not
  // added in mode 15.
  EXPECT_NEAR(fixed.style.MaxWidth()->ToPoints(), 199.75, 1e-4);

  PlacedTable absolute(14, "<w:tblW w:w=\"4000\" w:type=\"dxa\"/>");
  absolute.style.AutoFitLayout = true;
  ApplyNativeTablePercentageWidth(absolute.table, absolute.layout, *NativeTableStyleDefaults::Empty(), 400.0,
                                  absolute.style);
  // 4000 dxa is an absolute width, so the percentage step leaves the preferred width unset.
  EXPECT_FALSE(absolute.style.PreferredWidth());
}

TEST(NativeTablePlacement, ALegacyPercentageTableWithoutAStyleIndentsByItsMargin) {
  const std::string full = "<w:tblW w:w=\"5000\" w:type=\"pct\"/>";
  PlacedTable bare(14, full);
  ApplyNativeLegacyPercentageTableDefaultIndent(bare.table, bare.layout, *NativeTableStyleDefaults::Empty(),
                                                bare.style);
  EXPECT_NEAR(bare.style.LeftIndent().ToPoints(), 5.4, 1e-4);

  // A default table style in the document is enough to suppress the indent, although the table
  // itself names no style.
  const std::string defaultStyle = testing::TableStyle("Plain", "", "", " w:default=\"1\"");
  PlacedTable styled(14, full, defaultStyle);
  ApplyNativeLegacyPercentageTableDefaultIndent(styled.table, styled.layout,
                                                *NativeTableStyleDefaults::Empty(), styled.style);
  EXPECT_EQ(styled.style.LeftIndent().Emu(), 0);

  // An indent of 0 that is written out still counts as given, so the margin does not replace it.
  PlacedTable indented(14, full + "<w:tblInd w:w=\"0\" w:type=\"dxa\"/>");
  ApplyNativeLegacyPercentageTableDefaultIndent(indented.table, indented.layout,
                                                *NativeTableStyleDefaults::Empty(), indented.style);
  EXPECT_EQ(indented.style.LeftIndent().Emu(), 0);
}

}  // namespace
}  // namespace marlune::convert
