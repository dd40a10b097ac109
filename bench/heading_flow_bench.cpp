// Headings that keep with their paragraphs, written end to end: layout,
// serialisation and fonts. Every heading measures the paragraph it keeps
// with before it is placed, so the figure shows whether that look-ahead
// stays linear in the number of headings.
// Counters: pages per second; peak resident memory of the process (KiB).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchSaving.h"
#include "core/io/MemoryStream.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/writer/PdfWriterDriver.h"

namespace {

using namespace marlune;

// Standard faces write WinAnsi only, so the text keeps to it.
const std::u16string kBody =
    u"Fatura tarihi itibariyla odenmemis bakiyeler icin gecikme faizi uygulanir; ayrintilar sozlesmenin "
    u"ekinde yer alir ve her donem sonunda yeniden hesaplanir. Odeme plani degisiklikleri yazili olarak "
    u"bildirilir. ";

void BM_KeptHeadingsWithParagraphsWritten(benchmark::State& state) {
  std::u16string body;
  for (int i = 0; i < 6; ++i) body += kBody;
  double pages = 0;
  for (auto _ : state) {
    auto options = std::make_shared<pdf::PdfCreateOptions>();
    options->OutlinesFromHeadings = true;
    pdf::PdfDocument document(options);
    for (int i = 0; i < state.range(0); ++i) {
      const std::u16string title = u"Madde " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26));
      document.Heading(2, title, [&](pdf::PdfParagraph& p) { p.AddRun(p.CreateRun(title)); });
      document.AddParagraph([&](pdf::PdfParagraph& p) { p.AddRun(p.CreateRun(body)); });
    }
    core::MemoryStream stream;
    const pdf::PdfSaveResult saved = document.SaveWithEvidence(stream, {}, pdf::PdfWriter::CreateWriteStep());
    const auto output = saved.PipelineReport().Output();
    pages += output && output->PageCount() ? *output->PageCount() : 0;
    benchmark::DoNotOptimize(stream.Bytes().size());
  }
  state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
  state.counters["peak_KiB"] = bench::PeakResidentKiB();
}
BENCHMARK(BM_KeptHeadingsWithParagraphsWritten)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
