// The rows of flow tables prepared for their columns: an invoice of 5,000
// rows × 8 columns (stock codes, Turkish descriptions, amounts) prepared
// once, then again at the same widths with the first row's top padding
// raised, as a collapsed table is laid out again on each page where a row
// splits (the other rows keep their text layouts); and one row whose cell
// holds 5,000 lines walked frame by frame with the lines-that-fit search.
// Counters: rows (or lines) per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/rows/FlowTableRowPreparation.h"
#include "pdf/layout/tables/rows/PreparedTableRowSegments.h"
#include "pdf/model/tables/TableBlock.h"

namespace {

using namespace marlune;
using namespace marlune::pdf;

// Includes the header row: InvoiceTable adds 4,999 invoice lines below it, and the rate counts all
// 5,000.
constexpr int kInvoiceRows = 5000;
constexpr int kLongCellLines = 5000;
// In points, the height offered to the long cell in each frame.
constexpr double kFrameHeight = 700;

// Lengths in the style are EMU based, while the column widths and frame height in this file are
// plain doubles in points.
core::OfficeLength Points(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

std::u16string Number(int value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

PdfTableCellPtr Cell(const std::u16string& text) {
  return std::make_shared<PdfTableCell>(text);
}

std::shared_ptr<TableBlock> InvoiceTable() {
  static const std::u16string kDescriptions[] = {
      u"Çelik altıgen başlı cıvata, galvanizli, DIN 933",
      u"Paslanmaz düz pul ölçüsü 8 mm, kutu içinde 500 adet",
      u"Işıklı acil çıkış tabelası, şarj edilebilir akülü",
  };
  PdfTableRows rows;
  rows.push_back({Cell(u"Sıra"), Cell(u"Stok Kodu"), Cell(u"Açıklama"), Cell(u"Miktar"), Cell(u"Birim"),
                  Cell(u"Birim Fiyat"), Cell(u"KDV %"), Cell(u"Tutar")});
  // Row 1 becomes 1, KAG-1001, the second description, 2, Adet, "11,00", 20 and "103,00". The
  // descriptions repeat every three rows, the codes and totals do not repeat.
  for (int i = 1; i < kInvoiceRows; ++i) {
    rows.push_back({Cell(Number(i)), Cell(u"KAG-" + Number(1000 + i)), Cell(kDescriptions[i % 3]),
                    Cell(Number(i % 40 + 1)), Cell(u"Adet"), Cell(Number(10 + i % 90) + u",00"), Cell(u"20"),
                    Cell(Number(100 + i * 3) + u",00")});
  }
  auto style = std::make_shared<PdfTableStyle>();
  style->SetFontSize(Points(8.5));
  return std::make_shared<TableBlock>(&rows, style);
}

// Keeps the table, widths and layout context alive together, because requests point into the table
// and widths. An instance has to outlive the requests made from it and the calls that use them.
struct Prepared {
  std::shared_ptr<TableBlock> Table;
  std::vector<double> Widths;
  std::unique_ptr<LayoutContext> Context;

  Prepared(std::shared_ptr<TableBlock> table, std::vector<double> widths)
      : Table(std::move(table)), Widths(std::move(widths)) {
    LayoutContextInputs inputs;
    // Default options: no font family is registered here, unlike in the stock list benchmark.
    inputs.Options = std::make_shared<PdfCreateOptions>();
    Context = std::make_unique<LayoutContext>(std::move(inputs));
  }

  // The style is a parameter of its own so that a changed copy can be laid out against the same
  // table and widths. Its address is kept in the request, so it has to outlive the request.
  FlowTableRowsRequest Request(const PdfTableStyle& style) const {
    FlowTableRowsRequest request;
    request.Table = Table.get();
    request.Style = &style;
    request.ColumnCount = Table->ColumnCount();
    request.ColumnWidths = &Widths;
    request.HeaderRowCount = style.HeaderRowCount();
    // One past the last row, which leaves no footer rows.
    request.FooterStartRow = static_cast<std::int32_t>(Table->Rows().size());
    return request;
  }
};

void BM_PrepareInvoiceRows(benchmark::State& state) {
  // One width in points for each of the eight columns, 481.9 in total.
  const Prepared invoice(InvoiceTable(), {25, 62.5, 159.4, 40, 35, 62.5, 32.5, 65});
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        PrepareFlowTableRows(*invoice.Context, invoice.Request(*invoice.Table->Style())));
  }
  // A plain rate just divides by the elapsed time, so the rows have to be multiplied by the
  // iterations here.
  state.counters["rows/s"] =
      benchmark::Counter(static_cast<double>(kInvoiceRows) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrepareInvoiceRows)->Unit(benchmark::kMillisecond);

void BM_PrepareInvoiceRowsAgainAtAPageBreak(benchmark::State& state) {
  const Prepared invoice(InvoiceTable(), {25, 62.5, 159.4, 40, 35, 62.5, 32.5, 65});
  const PreparedFlowTableRows first =
      PrepareFlowTableRows(*invoice.Context, invoice.Request(*invoice.Table->Style()));
  // A clone, so the padding change below does not reach the table's own style, with which the
  // first preparation was made.
  const std::shared_ptr<PdfTableStyle> continued = invoice.Table->Style()->Clone();
  // Top padding adds height but takes no width, so the text still wraps at the same places as in
  // the first preparation.
  continued->SetCellPaddingTop(Points(4));
  FlowTableRowsRequest request = invoice.Request(*continued);
  // Every pass is given the same first result, not the one from the pass before, so all passes do
  // the same work. That result has to stay alive through the loop.
  request.PreviousRows = &first;
  for (auto _ : state) benchmark::DoNotOptimize(PrepareFlowTableRows(*invoice.Context, request));
  state.counters["rows/s"] =
      benchmark::Counter(static_cast<double>(kInvoiceRows) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrepareInvoiceRowsAgainAtAPageBreak)->Unit(benchmark::kMillisecond);

void BM_FitLinesOfALongCellFrameByFrame(benchmark::State& state) {
  std::u16string text;
  for (int i = 1; i <= kLongCellLines; ++i) text += u"Satır " + Number(i) + u"\n";
  PdfTableRows rows{{Cell(u"Kod"), Cell(text), Cell(u"Not")}};
  auto style = std::make_shared<PdfTableStyle>();
  // Makes the only row a body row, whatever header count the style starts with.
  style->SetHeaderRowCount(0);
  const Prepared table(std::make_shared<TableBlock>(&rows, style), {60, 300, 60});
  const PreparedFlowTableRows prepared = PrepareFlowTableRows(*table.Context, table.Request(*style));
  const PreparedTableRowsView view{table.Table.get(), style.get(), &prepared, 3, &table.Widths, 0};
  for (auto _ : state) {
    // Made anew in each pass to restart at the first line; a fit kept from the last pass would
    // already be at the end and leave nothing to time.
    TableRowLineFit fit;
    fit.AvailableHeight = kFrameHeight;
    fit.ParagraphAllowance = kFrameHeight;
    // The end is the prepared row's own line count, not kLongCellLines. Each step moves on by the
    // lines that fitted, so the walk relies on at least one line fitting each time. If 60 of 5,000
    // lines fit a frame, the starts are 0, 60, 120 and so on, and the 84th frame takes the last
    // 20.
    while (fit.StartLine < prepared.LineCounts[0]) {
      const std::int32_t count = GetPreparedTableRowSegmentLineCountThatFits(view, fit);
      // Measures exactly the lines just fitted, so it has to come before StartLine moves on.
      benchmark::DoNotOptimize(MeasurePreparedTableRowSegmentHeight(view, 0, fit.StartLine, count));
      fit.StartLine += count;
    }
  }
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(kLongCellLines) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FitLinesOfALongCellFrameByFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
