// The table layout before pages: the columns of an auto-fit stock list
// (2,000 rows × 8 columns of Turkish descriptions, stock codes, quantities
// and prices in an embedded family) resolved and every cell's text laid out
// at its column width; and the borders of a 500 × 10 collapsed table whose
// cells all have their own double borders prepared. Counter: cells per
// second. The collapsed-border flush has its own benchmark
// (table_borders_bench).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/layout/tables/TableBorderPreparation.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/cells/TableCellLayoutCache.h"
#include "pdf/layout/tables/cells/TableCellText.h"
#include "pdf/layout/tables/columns/TableColumnLayout.h"
#include "pdf/model/tables/TableBlock.h"

namespace {

using namespace marlune;
using namespace marlune::pdf;

// Counts the header row: the loop in StockTable starts at 1, so the table is one header and 1,999
// stock rows. The same number serves as the footer start and in the cell rate, so these stay in
// step when it changes.
constexpr int kStockRows = 2000;
constexpr int kStockColumns = 8;
constexpr double kFrameWidth = 523;
constexpr double kFontSize = 9;

// Scales the EMU of one point: at 12,700 EMU to a point, 0.75 points become 9,525 EMU.
core::OfficeLength Points(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

// The font is chosen on the run by family name, so it is found through the named registration in
// RegisterFamily; the two names have to agree.
PdfTableCellPtr FamilyCell(const std::u16string& text) {
  PdfTextRun::Formatting formatting;
  formatting.fontFamily = u"DejaVu Sans";
  PdfTableCell::Parameters parameters;
  parameters.Runs = {PdfTextRun::Normal(text, formatting)};
  return std::make_shared<PdfTableCell>(parameters);
}

// Decimal digits and the minus sign are ASCII, so widening each char to one UTF-16 unit gives the
// right text.
std::u16string Number(int value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

std::shared_ptr<TableBlock> StockTable() {
  static const std::u16string kDescriptions[] = {
      u"Çelik altıgen başlı cıvata, galvanizli, DIN 933",
      u"Paslanmaz düz pul ölçüsü 8 mm, kutu içinde 500 adet",
      u"Işıklı acil çıkış tabelası, şarj edilebilir akülü",
      u"Güç kaynağı 24 V 10 A, ray montajlı, kısa devre korumalı",
  };
  PdfTableRows rows;
  rows.push_back({FamilyCell(u"Stok kodu"), FamilyCell(u"Açıklama"), FamilyCell(u"Birim"),
                  FamilyCell(u"Miktar"), FamilyCell(u"Birim fiyat"), FamilyCell(u"İskonto"),
                  FamilyCell(u"KDV"), FamilyCell(u"Tutar")});
  // The values vary by row so that the column contents differ in width. Row 1 reads
  // STK-2024-10001, the second description, adet, 2, "101,50 TL", %1, %20 and "1007,00 TL".
  for (int i = 1; i < kStockRows; ++i) {
    rows.push_back({FamilyCell(u"STK-" + Number(2024) + u"-" + Number(10000 + i)),
                    FamilyCell(kDescriptions[i % 4]), FamilyCell(i % 3 == 0 ? u"kutu" : u"adet"),
                    FamilyCell(Number(i % 97 + 1)), FamilyCell(Number(100 + i % 900) + u",50 TL"),
                    FamilyCell(u"%" + Number(i % 15)), FamilyCell(u"%20"),
                    FamilyCell(Number(1000 + i * 7) + u",00 TL")});
  }
  auto style = std::make_shared<PdfTableStyle>();
  style->AutoFitLayout = true;
  style->SetFontSize(Points(kFontSize));
  return std::make_shared<TableBlock>(&rows, style);
}

// The stock table with its options: the embedded family registered.
struct StockList {
  PdfCreateOptions Options;
  std::shared_ptr<TableBlock> Table = StockTable();

  // The request holds raw pointers to this object's table and options, so both have to live
  // through the call. The style view is passed by non-const reference: the resolver can change the
  // caller's view.
  TableColumnLayout ResolveColumns(PdfTableStyleView& style) {
    TableColumnLayoutRequest request;
    request.Table = Table.get();
    request.Options = &Options;
    request.ColumnCount = Table->ColumnCount();
    request.FrameWidth = kFrameWidth;
    request.BodyFontSize = kFontSize;
    request.HeaderRowCount = 1;
    // Equal to the row count, so the footer range starts past the last row and is empty.
    request.FooterStartRow = kStockRows;
    return ResolveTableColumnLayout(request, style);
  }
};

// The static family is looked up once and shared by the benchmarks. When the font is missing, the
// state is marked as failed and false is returned; the caller then has to leave before its timing
// loop.
bool RegisterFamily(StockList& list, benchmark::State& state) {
  static const auto family = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!family) {
    state.SkipWithError("DejaVu Sans is not installed");
    return false;
  }
  list.Options.RegisterNamedFontFamily(family);
  return true;
}

// The count is for one pass, and the iteration-invariant flag multiplies it by the iterations
// before dividing by the time. One pass is 2,000 × 8 = 16,000 cells, so a pass of 50 ms reports
// 320,000 cells per second.
void SetCellRate(benchmark::State& state) {
  state.counters["cells_per_second"] = benchmark::Counter(static_cast<double>(kStockRows * kStockColumns),
                                                          benchmark::Counter::kIsIterationInvariantRate);
}

void ResolveAutoFitColumnsOfAStockList(benchmark::State& state) {
  StockList list;
  if (!RegisterFamily(list, state)) return;
  for (auto _ : state) {
    // Taken anew in each pass, since the resolver can change the view it is given; every pass thus
    // starts from the table's own style.
    PdfTableStyleView style = list.Table->Style();
    benchmark::DoNotOptimize(list.ResolveColumns(style));
  }
  SetCellRate(state);
}
BENCHMARK(ResolveAutoFitColumnsOfAStockList)->Unit(benchmark::kMillisecond);

void CreateCellTextLayoutsOfAStockList(benchmark::State& state) {
  StockList list;
  if (!RegisterFamily(list, state)) return;
  PdfTableStyleView style = list.Table->Style();
  // Resolved once, outside the timing, so that only the text layouts are measured. The view passed
  // here is also the one read below for leading and padding, which keeps those in line with the
  // resolved columns.
  const TableColumnLayout layout = list.ResolveColumns(style);
  const int columns = list.Table->ColumnCount();
  TableCellTextRequest text;
  text.Options = &list.Options;
  text.FontSize = kFontSize;
  text.LineHeight = GetTableLeading(*style, kFontSize);
  for (auto _ : state) {
    for (int row = 0; row < kStockRows; ++row) {
      for (const TableCellLayout& cell : GetTableCellLayouts(*list.Table, row, columns)) {
        // The one request is reused and just its width changes from cell to cell. A column 60
        // points wide with 5 points of padding on each side leaves 50 for the text. One column's
        // width is enough because no stock cell is given a span.
        text.AvailableWidth = layout.ColumnWidths[cell.Column] -
                              GetTableCellPaddingLeft(*style, row, cell.Column) -
                              GetTableCellPaddingRight(*style, row, cell.Column);
        benchmark::DoNotOptimize(CreateTableCellTextLayout(cell, text));
      }
    }
  }
  SetCellRate(state);
}
BENCHMARK(CreateCellTextLayoutsOfAStockList)->Unit(benchmark::kMillisecond);

// Gives every cell a border object of its own, keyed by row and column. With collapsed borders,
// neighbouring cells then both bring a double border to the edge they share, which is the case the
// preparation has to settle.
std::shared_ptr<TableBlock> DoubleBorderedTable(int rowCount, int columnCount) {
  PdfTableRows rows(rowCount);
  PdfTableCellBorderMap borders;
  for (int row = 0; row < rowCount; ++row) {
    for (int column = 0; column < columnCount; ++column) {
      rows[row].push_back(std::make_shared<PdfTableCell>(u"x"));
      auto border = std::make_shared<PdfCellBorder>();
      border->SetLineStyle(PdfCellBorderLineStyle::Double);
      border->SetWidth(Points(0.75));
      borders[{row, column}] = border;
    }
  }
  auto style = std::make_shared<PdfTableStyle>();
  style->CollapseBorders = true;
  style->SetCellBorders(borders);
  return std::make_shared<TableBlock>(&rows, style);
}

// The table is built before the loop, so its construction is not timed. The two sizes are 5,000
// and 20,000 cells; if the cost is linear, cells per second stays about level between them.
void PreparePairedBordersOfACollapsedTable(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  constexpr int kColumns = 10;
  const auto table = DoubleBorderedTable(rows, kColumns);
  for (auto _ : state) benchmark::DoNotOptimize(PreparePairedTableBorders(*table, table->Style()));
  state.counters["cells_per_second"] =
      benchmark::Counter(static_cast<double>(rows * kColumns), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(PreparePairedBordersOfACollapsedTable)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
