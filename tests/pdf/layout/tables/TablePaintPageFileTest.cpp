#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/io/MemoryStream.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/tables/TableBorderPreparation.h"
#include "pdf/layout/tables/TableGeometry.h"
#include "pdf/layout/tables/TableTestSupport.h"
#include "pdf/layout/tables/rows/PreparedTableRowPainting.h"
#include "pdf/layout/tables/rows/PreparedTableRowSegments.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/writer/PageRaster.h"
#include "pdf/writer/PdfWriterDriver.h"
#include "pdf/writer/WriterTestPages.h"

using namespace tabletest;
using marlune::core::OfficeColor;

namespace table_paint_page_file_test {

namespace {

const OfficeColor kNavy(31, 56, 100);
const OfficeColor kRed(220, 0, 0);
const OfficeColor kBlue(0, 0, 220);
const OfficeColor kWhite(255, 255, 255);
const OfficeColor kPale(217, 226, 243);

// A header over two body rows, the first split across two frames: a cell
// spanning two columns, a quarter-turned cell, a double border, rounded
// corners and the alternate fill (points; the table's left edge at 72).
PdfTableStylePtr Style() {
  auto style = std::make_shared<PdfTableStyle>();
  style->HeaderFill = kNavy;
  style->HeaderTextColor = kWhite;
  style->AlternateRowFill = kPale;
  style->BorderColor = OfficeColor(120, 120, 120);
  style->SetCornerRadius(Pt(6));
  style->SetColumnWidths({Pt(100), Pt(100), Pt(100)});
  style->SetFixedRowHeights({std::nullopt, std::nullopt, std::nullopt, Pt(100)});
  style->SetCellFills({{{1, 0}, kRed}});
  auto doubled = std::make_shared<PdfCellBorder>();
  doubled->SetColor(kBlue);
  doubled->SetWidth(Pt(1));
  doubled->SetLineStyle(PdfCellBorderLineStyle::Double);
  style->SetCellBorders({{{2, 1}, doubled}});
  return style;
}

PdfTableRows Rows() {
  std::u16string lines;
  for (int i = 1; i <= 6; ++i) lines += u"Satir " + std::u16string(1, char16_t(u'0' + i)) + u"\n";
  PdfTableCell::Parameters turned;
  turned.Runs = {Text(u"Dikey metin")};
  turned.TextRotation = 90;
  return {{Cell(u"Sira"), Cell(u"Kod"), Cell(u"Aciklama")},
          {Cell(lines, 2), Cell(u"a")},
          {Cell(u"b"), Cell(u"cift"), Cell(u"c")},
          {Cell(u"d"), std::make_shared<PdfTableCell>(turned), Cell(u"e")}};
}

PdfWriter::LayoutResult PaintTable(const PdfCreateOptions& options) {
  auto pageOptions = options.Clone();
  LayoutContextInputs inputs;
  inputs.Options = pageOptions;
  LayoutContext context(std::move(inputs));
  StartPage(context, pageOptions);
  const auto table = Table(Rows(), Style());
  const PreparedTableGeometry geometry = PrepareTableGeometry(
      context, *table, PreparePairedTableBorders(*table, table->Style()), 400, true, true);
  TableSpanFlow flow(*table, *geometry.Style, 3, 1, 4);
  std::string deferred;
  const auto paint = [&](const TableRowSegment& segment, double top) {
    PaintPreparedTableRowRequest request;
    request.Geometry = &geometry;
    request.SpanFlow = &flow;
    request.Segment = &segment;
    request.X = 72;
    request.Top = top;
    request.DeferredBorders = &deferred;
    PaintPreparedTableRow(context, request);
  };
  const auto whole = [&](std::int32_t row) {
    TableRowSegment segment;
    segment.Row = row;
    segment.LineCount = geometry.Rows.LineCounts[row];
    segment.Height = geometry.Rows.Heights[row];
    segment.IsHeader = row == 0;
    return segment;
  };
  // The first frame: the header and the first three lines of row 1.
  const TableRowSegment header = whole(0);
  paint(header, 700);
  TableRowSegment part = whole(1);
  part.LineCount = 3;
  part.Height = MeasurePreparedTableRowSegmentHeight(geometry.RowsView(), 1, 0, 3);
  paint(part, 700 - header.Height);
  // The second frame, lower on the page: the header again, then the rest.
  TableRowSegment repeat = header;
  repeat.IsRepeat = true;
  paint(repeat, 500);
  TableRowSegment rest = whole(1);
  rest.StartLine = 3;
  rest.LineCount = geometry.Rows.LineCounts[1] - 3;
  rest.Height = MeasurePreparedTableRowSegmentHeight(geometry.RowsView(), 1, 3, rest.LineCount);
  double top = 500 - header.Height;
  paint(rest, top);
  top -= rest.Height;
  for (const std::int32_t row : {2, 3}) {
    paint(whole(row), top);
    top -= geometry.Rows.Heights[row];
  }
  context.content += deferred;
  FlushPage(context, true);
  PdfWriter::LayoutResult result;
  result.ContentStore = context.contentStore;
  result.Pages = std::move(context.pages);
  result.UsesBold = context.usesBold;
  context.resultTaken = true;
  return result;
}

}  // namespace

TEST(TablePaintPageFile, PaintedRowsMakeAValidPageThatLooksRight) {
  PdfDocument document(std::make_shared<PdfCreateOptions>());
  marlune::core::MemoryStream stream;
  PdfWriter::WriteCore(stream, document,
                       [](PdfDocument&, const PdfCreateOptions& options,
                          const marlune::core::CancellationToken&) { return PaintTable(options); },
                       {});
  const std::string file(stream.Bytes().begin(), stream.Bytes().end());
  ASSERT_TRUE(file.starts_with("%PDF-"));
  if (!writertest::ToolAvailable("qpdf") || !writertest::ToolAvailable("pdftoppm"))
    GTEST_SKIP() << "qpdf or pdftoppm is not installed; the file was not checked";
  writertest::Raster page;
  ASSERT_NO_FATAL_FAILURE(writertest::RenderCheckedPage(file, "marlune-table-rows.pdf", page));
  page.PageHeight = page.Height / 2.0;

  // The merged cell of the split row is filled across both its columns on
  // each frame, the column beside it is not.
  EXPECT_TRUE(page.IsRed(222, 660));
  EXPECT_TRUE(page.IsRed(222, 460));
  EXPECT_TRUE(page.IsWhite(300, 660));
  // The repeated header is filled like the first.
  const auto navy = [&](double x, double y) {
    const unsigned char* p = page.At(x, y);
    return p[0] < 80 && p[2] > p[0] + 40;
  };
  EXPECT_TRUE(navy(300, 697));
  EXPECT_TRUE(navy(300, 497));
  // The double border shows both strokes, 2 pt apart about the grid line,
  // and, painted after the fills, its top stroke lies over the red fill above.
  EXPECT_TRUE(page.IsBlue(171, 420));
  EXPECT_TRUE(page.IsBlue(173, 420));
  EXPECT_FALSE(page.IsBlue(172, 420));
  EXPECT_TRUE(page.IsBlue(222, 432));
  // The turned cell's text reads upwards from the bottom along its left edge.
  const auto inked = [&](double x1, double x2, double y1, double y2) {
    for (double x = x1; x < x2; x += 0.5) {
      for (double y = y1; y < y2; y += 0.5) {
        if (page.IsDark(x, y)) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(inked(174, 190, 312, 340));
  EXPECT_FALSE(inked(174, 270, 380, 409));
  EXPECT_FALSE(inked(200, 270, 312, 409));
}

}  // namespace table_paint_page_file_test
