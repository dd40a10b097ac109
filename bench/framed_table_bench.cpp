// An invoice table of N rows × 8 columns under a repeated header, saved
// through SaveWithEvidence bare and inside the collapsed frame Word tables
// get (the frame container padded by the rows' measured border outsets).
// Counters: pages per second and the peak resident memory (MiB). The
// framed run should stay close to the bare one and, like it, about double
// in time when N doubles: the frame is resolved once per page shape and the
// table records its end per row in constant time.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchSaving.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/tables/TableBlock.h"

namespace {

using namespace marlune;
using namespace marlune::pdf;

core::OfficeLength Points(double points) {
  return core::OfficeLength::FromPoints(points);
}

std::u16string Number(int value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

PdfTableCellPtr Cell(const std::u16string& text) {
  return std::make_shared<PdfTableCell>(text, 1, 1);
}

std::shared_ptr<TableBlock> Invoice(std::int64_t count, bool framed) {
  PdfTableRows rows{{Cell(u"Sıra"), Cell(u"Stok Kodu"), Cell(u"Açıklama"), Cell(u"Miktar"), Cell(u"Birim"),
                     Cell(u"Birim Fiyat"), Cell(u"KDV %"), Cell(u"Tutar")}};
  for (int i = 1; i <= count; ++i)
    rows.push_back({Cell(Number(i)), Cell(u"KAG-" + Number(1000 + i)), Cell(u"Kavrulmuş İç Fındık 500 g"),
                    Cell(Number(i % 50)), Cell(u"Paket"), Cell(u"45,90"), Cell(u"10"),
                    Cell(Number(i * 37) + u",60")});
  auto style = std::make_shared<PdfTableStyle>();
  style->SetColumnWidths({Points(25), Points(62.5), Points(159.4), Points(40), Points(35), Points(62.5),
                          Points(32.5), Points(65)});
  style->SetFontSize(Points(8));
  if (framed) {
    style->BorderFrame = std::make_shared<PdfTableBorderFrame>();
    style->BorderFrame->UseMeasuredOutsets = true;
  }
  return std::make_shared<TableBlock>(&rows, style);
}

void SaveInvoice(benchmark::State& state, bool framed) {
  const std::shared_ptr<TableBlock> table = Invoice(state.range(0), framed);
  auto options = std::make_shared<PdfCreateOptions>();
  if (const auto sans = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans"))
    options->RegisterFontFamily(PdfStandardFont::Helvetica, sans);
  std::int64_t pages = 0;
  for (auto _ : state) {
    PdfDocument document(options);
    document.AddTableBlock(table);
    pages += bench::SavedPageCount(document);
  }
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate);
  state.counters["peak MiB"] = bench::PeakResidentKiB() / 1024.0;
}

void BM_BareInvoice(benchmark::State& state) {
  SaveInvoice(state, false);
}

void BM_FramedInvoice(benchmark::State& state) {
  SaveInvoice(state, true);
}

BENCHMARK(BM_BareInvoice)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramedInvoice)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
