// What a table cell fragment could not show as authored: a no-wrap line
// wider than the paint its cell shows (beyond a thousandth of a point), and
// pictures stacked below the cell's bottom or the page's, or left out with
// their line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../../images/ImageTestSupport.h"
#include "pdf/layout/graphics/paintchecks/TableCellPaintDiagnostics.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/tables/TableTestSupport.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/cells/TableCellText.h"
#include "pdf/model/images/PdfInlineImage.h"
#include "pdf/model/images/PdfTableCellImage.h"
#include "pdf/model/report/PdfConversionReport.h"

using namespace tabletest;

namespace {

// Each check lays out one cell, describes its paint by hand, passes both to
// ReportFlowTableCellDiagnostics and returns what Report then holds. Nothing here empties Report,
// so a second check on the same object would also return the first one's findings; the tests build
// a new CellPage for every check.
struct CellPage {
  std::shared_ptr<PdfCreateOptions> Options = std::make_shared<PdfCreateOptions>();
  std::shared_ptr<PdfConversionReport> Report = std::make_shared<PdfConversionReport>();
  std::unique_ptr<LayoutContext> Context;
  PdfTableStyle Style;

  // Options and Context share one options object, which is how findings made through Context end
  // up in Report. The page has to be started before a check runs, as findings name the page they
  // are on.
  CellPage() {
    Options->DefaultFontEmbeddingEnabled = false;
    Options->ReportDiagnosticsTo(Report, "Test");
    LayoutContextInputs inputs;
    inputs.Options = Options;
    Context = std::make_unique<LayoutContext>(std::move(inputs));
    StartPage(*Context, Options);
  }

  // The cell at (100, 700), one no-wrap line of the text, the cell as wide
  // as the line's width plus the given excess would need.
  std::vector<std::string> Check(const std::u16string& text, double excess) {
    TableCellLayout cell = TableCellLayout::FromCell(*RunsCell({Text(text)}, true), 0, 1, 1);
    cell.Text = text;
    TableCellTextRequest request;
    request.Options = Options.get();
    // Far wider than the test text needs at 10 pt, so the width measured below is that of the
    // whole text on one line.
    request.AvailableWidth = 1000;
    request.FontSize = 10;
    request.LineHeight = 14;
    const auto layout = CreateTableCellTextLayout(cell, request);
    // The cell width is worked back from this measure: the paint available is CellWidth + 2 less
    // the left padding, which comes to width - excess. The line is then too wide by exactly the
    // excess, whatever the font's metrics or the style's padding.
    const double width = MeasureRichLineWidth(layout->Lines().front());
    FlowTableCellPaint paint;
    // The paint holds plain pointers, so the style, cell and layout must stay alive until the
    // report call returns.
    paint.Style = &Style;
    paint.Cell = &cell;
    paint.Layout = layout.get();
    // The same row goes into the padding lookup below and shows up in the reported location as the
    // 2 of PdfTableCell[2,0].
    paint.Row = 2;
    paint.LineCount = 1;
    paint.CellX = 100;
    paint.RowTop = 700;
    // The line may reach 2 pt past the cell, its left padding in.
    paint.CellWidth = width - excess - 2 + GetTableCellPaddingLeft(Style, 2, 0);
    paint.CellHeight = 20;
    FlowTableCellTextFrame frame;
    frame.LineCount = 1;
    ReportFlowTableCellDiagnostics(*Context, paint, frame);
    return Messages();
  }

  // A cell of no text holding a picture of the given height, 20 pt high
  // and hanging from the row top.
  std::vector<std::string> CheckPicture(double pictureHeight, double rowTop) {
    imagetest::fx::PngSpec spec;
    spec.Samples = {1, 2, 3};
    TableCellLayout cell;
    cell.Images.push_back(std::make_shared<const PdfTableCellImage>(
        imagetest::Shared(imagetest::fx::Png(spec)), marlune::core::OfficeLength::FromPoints(20),
        marlune::core::OfficeLength::FromPoints(pictureHeight), nullptr, std::nullopt, std::nullopt));
    TableCellTextRequest request;
    request.Options = Options.get();
    request.AvailableWidth = 100;
    request.FontSize = 10;
    request.LineHeight = 14;
    const auto layout = CreateTableCellTextLayout(cell, request);
    FlowTableCellPaint paint;
    paint.Style = &Style;
    paint.Cell = &cell;
    paint.Layout = layout.get();
    paint.LineCount = 1;
    paint.CellX = 100;
    paint.RowTop = rowTop;
    paint.CellWidth = 100;
    paint.CellHeight = 20;
    paint.Leading = 14;
    // Here the frame is computed from the paint, so the paint must be complete first; the other
    // two checks only set a line count by hand.
    const FlowTableCellTextFrame frame = PrepareFlowTableCellTextFrame(*Context, paint);
    ReportFlowTableCellDiagnostics(*Context, paint, frame);
    return Messages();
  }

  // Two paragraphs, "one" and then one holding only the picture (its
  // samples grey and alpha), in a row that admits the first line alone.
  std::vector<std::string> CheckOmittedPicture(std::uint8_t alpha) {
    imagetest::fx::PngSpec spec;
    // PNG colour type 4 is greyscale with alpha, which makes the second sample the pixel's
    // opacity.
    spec.ColourType = 4;
    spec.Samples = {9, alpha};
    const auto picture = std::make_shared<const PdfInlineImage>(
        imagetest::Shared(imagetest::fx::Png(spec)), marlune::core::OfficeLength::FromPoints(20),
        marlune::core::OfficeLength::FromPoints(10), std::make_shared<PdfImageStyle>(),
        marlune::core::OfficeLength::FromPoints(0), std::nullopt);
    TableCellLayout cell = TableCellLayout::FromCell(
        *ParagraphCell({Paragraph({Text(u"one")}), Paragraph({PdfTextRun::Inline(picture, Text(u"x"))})}), 0,
        1, 1);
    TableCellTextRequest request;
    request.Options = Options.get();
    request.AvailableWidth = 100;
    request.FontSize = 10;
    request.LineHeight = 14;
    const auto layout = CreateTableCellTextLayout(cell, request);
    FlowTableCellPaint paint;
    paint.Style = &Style;
    paint.Cell = &cell;
    paint.Layout = layout.get();
    // The layout's full line count, against the single line the frame admits below: the difference
    // is what marks the picture's line as left out. The 16 pt cell height agrees with that,
    // holding one 14 pt line but not two.
    paint.LineCount = static_cast<std::int32_t>(layout->Lines().size());
    paint.CellX = 100;
    paint.RowTop = 700;
    paint.CellWidth = 100;
    paint.CellHeight = 16;
    FlowTableCellTextFrame frame;
    frame.LineCount = 1;
    ReportFlowTableCellDiagnostics(*Context, paint, frame);
    return Messages();
  }

  // The parts are joined as code, location and message. The tests cut these strings at the first
  // or last " | " and at " on page", so a change to the format breaks their comparisons.
  std::vector<std::string> Messages() const {
    std::vector<std::string> messages;
    for (const auto& warning : *Report->Warnings())
      messages.push_back(warning.Code() + " | " + warning.Location() + " | " + warning.Message());
    return messages;
  }
};

// The two excesses lie on either side of the 0.001 pt tolerance, 0.0005 under it and 0.002 over
// it. Neither sits on the limit itself, where rounding in the width arithmetic could tip the
// result.
TEST(TableCellPaintDiagnostics, OnlyANoWrapLineReallyTooWideIsReported) {
  EXPECT_TRUE(CellPage().Check(u"Toplam tutar", 0.0005).empty());
  const std::vector<std::string> over = CellPage().Check(u"Toplam tutar", 0.002);
  ASSERT_EQ(over.size(), 1u);
  EXPECT_EQ(over[0].substr(0, over[0].find(" on page")), "table-cell-content-clipped | PdfTableCell[2,0]");
  const std::string message = over[0].substr(over[0].rfind(" | ") + 3);
  // Searching backwards from position 0 can match only at the start, so this tests the message's
  // prefix and leaves the measured widths after it open.
  EXPECT_EQ(message.rfind(
                "No-wrap cell text exceeded the authored cell width and was clipped. Effective advance ", 0),
            0u)
      << message;
  // Widths with at most three decimals and a point, whatever the locale.
  EXPECT_NE(message.find(" pt exceeds available paint width "), std::string::npos) << message;
  // This covers the whole message, so a comma added to its wording would fail here just as a
  // decimal comma would.
  EXPECT_EQ(message.find(','), std::string::npos) << message;
}

// With the row top at 700 the 20 pt cell ends at 680: a 10 pt picture stops at about 690, a 50 pt
// one at about 650 and overflows. With the row top at 30 the same picture reaches about -20, below
// the page's bottom edge at 0, and only the page finding is expected although it also leaves the
// cell.
TEST(TableCellPaintDiagnostics, PicturesBelowTheCellAreKeptOrCutByThePage) {
  EXPECT_TRUE(CellPage().CheckPicture(10, 700).empty()) << "inside the cell";
  const std::vector<std::string> kept = CellPage().CheckPicture(50, 700);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].substr(0, kept[0].find(" on page")), "table-cell-object-overflow | PdfTableCell[0,0]");
  EXPECT_NE(kept[0].find("Cell objects extend below the authored cell bounds and were preserved."),
            std::string::npos);
  const std::vector<std::string> cut = CellPage().CheckPicture(50, 30);
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].substr(0, cut[0].find(" | ")), "table-cell-object-page-bounds-clipped");
}

TEST(TableCellPaintDiagnostics, APictureLeftOutWithItsLineIsReportedWhenItHasInk) {
  const std::vector<std::string> omitted = CellPage().CheckOmittedPicture(255);
  ASSERT_EQ(omitted.size(), 1u) << "a line of a picture only holds no text to clip";
  EXPECT_EQ(omitted[0].substr(0, omitted[0].find(" on page")),
            "table-cell-inline-paint-omitted | PdfTableCell[0,0]");
  EXPECT_NE(omitted[0].find("A raster inline with nonzero visible alpha was omitted with its line when it "
                            "exceeded the authored cell height."),
            std::string::npos);
  // The layout is the same as above and only the alpha differs, so the finding depends on the
  // picture's pixels and not just on its line being dropped.
  EXPECT_TRUE(CellPage().CheckOmittedPicture(0).empty()) << "a wholly transparent picture loses nothing";
}

}  // namespace
