// Running headers and footers written end to end: a one-paragraph header
// and a footer "Sayfa X / Y" built for every page of every pass, against
// the same document without them. Per-page cost should stay that page's
// own: 50 and 500 pages differ by about the page count in time.
// Counters: pages per second; peak resident memory of the process (KiB).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "BenchSaving.h"
#include "core/io/MemoryStream.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/PdfPageBuilder.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/writer/PdfWriterDriver.h"

namespace {

using namespace marlune;

using Compose = std::function<void(pdf::PdfContentBuilder&)>;

Compose Paragraph(std::u16string text) {
  return [text = std::move(text)](pdf::PdfContentBuilder& content) {
    content.Document().AddParagraph([&](pdf::PdfParagraph& p) { p.AddRun(p.CreateRun(text)); });
  };
}

void BM_PagesWithRunningContent(benchmark::State& state) {
  const bool running = state.range(1) != 0;
  double pages = 0;
  for (auto _ : state) {
    pdf::PdfDocument document(std::make_shared<pdf::PdfCreateOptions>());
    document.AddComposedPage([&](pdf::PdfPageBuilder& page) {
      if (running) {
        page.Header([](pdf::PdfHeaderBuilder& header) {
          header.SetContent(
              [](const pdf::PdfRunningContentContext&) { return Paragraph(u"Kuzey Anadolu Gida A.S."); }, 36,
              6);
        });
        page.Footer([](pdf::PdfFooterBuilder& footer) {
          footer.SetContent(
              [](const pdf::PdfRunningContentContext& context) {
                return Paragraph(u"Sayfa " + context.FormatPageNumber(context.PageNumber) + u" / " +
                                 context.FormatPageNumber(context.DocumentPages));
              },
              36, 6);
        });
      }
      page.Content([&](pdf::PdfContentBuilder& content) {
        for (int i = 0; i < state.range(0); ++i) {
          if (i > 0) content.Document().AddBlock(std::make_shared<pdf::PageBreakBlock>(true));
          Paragraph(u"Fatura kalemleri ve odeme kosullari.")(content);
        }
      });
    });
    core::MemoryStream stream;
    const pdf::PdfSaveResult saved = document.SaveWithEvidence(stream, {}, pdf::PdfWriter::CreateWriteStep());
    const auto output = saved.PipelineReport().Output();
    pages += output && output->PageCount() ? *output->PageCount() : 0;
    benchmark::DoNotOptimize(stream.Bytes().size());
  }
  state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
  state.counters["peak_KiB"] = bench::PeakResidentKiB();
}
BENCHMARK(BM_PagesWithRunningContent)
    ->ArgsProduct({{50, 200, 500}, {0, 1}})
    ->ArgNames({"pages", "running"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
