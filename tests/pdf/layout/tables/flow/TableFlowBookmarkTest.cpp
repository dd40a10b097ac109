/*
 * Lays out a filler line, a tall spacer, a bookmark and a table that must stay together, then
 * checks that the bookmark's destination is found on the second page, at the table's top, and not
 * where the bookmark came in the flow.
 */
#include <gtest/gtest.h>

#include <memory>

#include "pdf/layout/passes/LayoutPassLoop.h"
#include "pdf/layout/tables/TableTestSupport.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/text/RichParagraphBlock.h"

using namespace tabletest;

// A bookmark before a table binds to the table: when the table moves to the
// next page, the destination goes with it to the table's top.
TEST(TableFlowBookmarkTest, BookmarkBindsToTheTable) {
  auto options = std::make_shared<PdfCreateOptions>();
  const double top = options->PageHeight().ToPoints() - options->MarginTop().ToPoints();
  const double body = top - options->MarginBottom().ToPoints();
  const PdfRunList filler{Text(u"Filler")};
  auto style = std::make_shared<PdfTableStyle>();
  style->KeepTogether = true;
  PdfTableRows rows{{Cell(u"Head")}, {Cell(u"Body")}, {Cell(u"More")}};
  // The spacer takes all but 40 pt of the body height and the filler line uses part of that rest.
  // What remains is too little for three rows that may not be separated, so the whole table moves.
  const PdfBlockList blocks{
      std::make_shared<RichParagraphBlock>(&filler, PdfAlign::Left, std::nullopt, nullptr),
      std::make_shared<SpacerBlock>(body - 40), std::make_shared<BookmarkBlock>(u"table"),
      std::make_shared<TableBlock>(&rows, style)};
  const PdfWriter::LayoutResult result = LayoutBlocks(blocks, options, {});
  ASSERT_EQ(result.Pages.size(), 2u);
  EXPECT_TRUE(result.Pages[0].NamedDestinations.empty());
  ASSERT_EQ(result.Pages[1].NamedDestinations.size(), 1u);
  EXPECT_EQ(result.Pages[1].NamedDestinations[0].Name, u"table");
  EXPECT_NEAR(result.Pages[1].NamedDestinations[0].Y, top, 0.001);
}
