// The table flow across pages, through SaveWithEvidence with an embedded
// family: an invoice table of N rows × 8 columns under a repeated header;
// one row whose cell holds N lines, split over every page; and a collapsed
// table of N rows with per-cell borders and no repeated header whose rows
// split at the page ends, with a three-row merged cell in every third row.
// Counters: pages per second and the peak resident memory (MiB). Doubling
// N should about double the time: nothing in the flow is quadratic in rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BenchSaving.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/tables/PdfCellBorder.h"
#include "pdf/model/tables/TableBlock.h"

namespace {

using namespace marlune;
using namespace marlune::pdf;

core::OfficeLength Points(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

std::u16string Number(int value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

PdfTableCellPtr Cell(const std::u16string& text, std::int32_t rowSpan = 1) {
  return std::make_shared<PdfTableCell>(text, 1, rowSpan);
}

PdfCreateOptionsPtr Options() {
  auto options = std::make_shared<PdfCreateOptions>();
  if (const auto sans = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans"))
    options->RegisterFontFamily(PdfStandardFont::Helvetica, sans);
  return options;
}

// Saves the table and counts the pages written.
void SaveTable(benchmark::State& state, const std::shared_ptr<TableBlock>& table) {
  std::int64_t pages = 0;
  for (auto _ : state) {
    PdfDocument document(Options());
    document.AddTableBlock(table);
    pages += bench::SavedPageCount(document);
  }
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate);
  state.counters["peak MiB"] = bench::PeakResidentKiB() / 1024.0;
}

void BM_InvoiceTable(benchmark::State& state) {
  static const std::u16string kDescriptions[] = {u"Kavrulmuş İç Fındık 500 g (Vakumlu Paket)",
                                                 u"Çiğ İç Fındık 1 kg – Giresun Tombul",
                                                 u"Fındık Ezmesi Kakaolu 350 g Cam Kavanoz"};
  PdfTableRows rows{{Cell(u"Sıra"), Cell(u"Stok Kodu"), Cell(u"Açıklama"), Cell(u"Miktar"), Cell(u"Birim"),
                     Cell(u"Birim Fiyat"), Cell(u"KDV %"), Cell(u"Tutar")}};
  for (int i = 1; i <= state.range(0); ++i)
    rows.push_back({Cell(Number(i)), Cell(u"KAG-" + Number(1000 + i)), Cell(kDescriptions[i % 3]),
                    Cell(Number(i % 50)), Cell(u"Paket"), Cell(u"45,90"), Cell(u"10"),
                    Cell(Number(i * 37) + u",60")});
  auto style = std::make_shared<PdfTableStyle>();
  style->SetColumnWidths({Points(25), Points(62.5), Points(159.4), Points(40), Points(35), Points(62.5),
                          Points(32.5), Points(65)});
  style->SetFontSize(Points(8));
  SaveTable(state, std::make_shared<TableBlock>(&rows, style));
}

void BM_LongCellRow(benchmark::State& state) {
  std::u16string text;
  for (int i = 1; i <= state.range(0); ++i) text += (i > 1 ? u"\n" : u"") + (u"Satır " + Number(i));
  PdfTableRows rows{{Cell(u"Başlık")}, {Cell(text)}};
  SaveTable(state, std::make_shared<TableBlock>(&rows, std::make_shared<PdfTableStyle>()));
}

void BM_CollapsedSplitTable(benchmark::State& state) {
  const auto count = static_cast<std::int32_t>(state.range(0));
  PdfTableRows rows;
  auto style = std::make_shared<PdfTableStyle>();
  style->SetHeaderRowCount(0);
  style->CollapseBorders = true;
  PdfTableCellBorderMap borders;
  for (std::int32_t row = 0; row < count; ++row) {
    std::u16string lines;
    for (int line = 1; line <= 12; ++line)
      lines += (line > 1 ? u"\n" : u"") + (u"Kalem " + Number(row) + u"." + Number(line));
    PdfTableRow cells;
    if (row % 3 == 0 && row + 3 <= count)
      cells.push_back(Cell(u"Birleşik hücre " + Number(row), 3));
    else if (row % 3 != 0) {
    } else {
      cells.push_back(Cell(u"Son"));
    }
    cells.push_back(Cell(lines));
    cells.push_back(Cell(Number(row)));
    rows.push_back(std::move(cells));
    // Each cell's own border, at the column it starts in.
    for (std::int32_t column = row % 3 == 0 ? 0 : 1; column < 3; ++column) {
      auto border = std::make_shared<PdfCellBorder>();
      border->SetWidth(Points(0.5));
      borders[{row, column}] = border;
    }
  }
  style->SetCellBorders(borders);
  SaveTable(state, std::make_shared<TableBlock>(&rows, style));
}

}  // namespace

BENCHMARK(BM_InvoiceTable)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongCellRow)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollapsedSplitTable)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
