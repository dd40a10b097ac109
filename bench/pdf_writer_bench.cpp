// Writing prepared text pages into a PDF: the layout step only stores ready
// content in the page-content store, so the figures are the writer's own
// (fonts, content streams, Flate, object store, assembly). Counters: pages
// per second, the peak object and page-content bytes held in memory, and
// the process's peak resident size. With small budgets both stores spill,
// and the held bytes stay at the budgets whatever the page count.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <string>
#include <vector>

#include "core/fonts/shaping/PdfTextShowCommand.h"
#include "core/io/MemoryStream.h"
#include "core/text/PdfWinAnsiEncoding.h"
#include "core/text/Utf.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/writer/PdfWriterDriver.h"
#include "pdf/writer/content/ContentStreamBuilder.h"
#include "pdf/writer/content/PdfIntegerText.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"

namespace {

using namespace marlune;

// A page of 45 lines of invoice-like text and a few rules.
std::string PageContent(int pageIndex) {
  std::string content;
  pdf::ContentStreamBuilder builder(content);
  builder.BeginText().Font("F1", 10).TextMatrixApplied(1, 0, 0, 1, 56, 780);
  for (int line = 0; line < 45; ++line) {
    const std::u16string text = u"Kalem " + core::text::Utf8ToUtf16(pdf::IntegerText(pageIndex * 45 + line)) +
                                u"  Birim fiyat 1.234,56 TL  Miktar 3  Tutar 3.703,68 TL";
    const std::string hex =
        pdf::PdfSyntaxEscaper::HexString(core::text::PdfWinAnsiEncoding::Encode(text, {}));
    builder.ShowText(core::fonts::PdfTextShowCommand(hex.substr(1, hex.size() - 2), {}), 10);
    builder.TextMatrixApplied(1, 0, 0, 1, 56, 780 - 16.0 * (line + 1));
  }
  builder.EndText();
  for (int rule = 0; rule < 5; ++rule) {
    builder.MoveTo(56, 60 + rule * 140).LineTo(540, 60 + rule * 140);
    content.append(" S\n");
  }
  return content;
}

void WritePreparedPages(benchmark::State& state) {
  const int pageCount = static_cast<int>(state.range(0));
  const std::int64_t objectBudget = state.range(1);
  const std::int64_t contentBudget = state.range(2);
  std::vector<std::string> contents;
  for (int i = 0; i < pageCount; ++i) contents.push_back(PageContent(i));

  auto options = std::make_shared<pdf::PdfCreateOptions>();
  options->SetObjectBufferMemoryLimitBytes(objectBudget);
  options->SetPageContentMemoryLimitBytes(contentBudget);
  const pdf::PdfWriter::LayoutStep layout = [&](pdf::PdfDocument&, const pdf::PdfCreateOptions& layoutOptions,
                                                const core::CancellationToken&) {
    pdf::PdfWriter::LayoutResult result;
    result.ContentStore =
        std::make_shared<pdf::PdfPageContentStore>(layoutOptions.PageContentMemoryLimitBytes());
    for (const std::string& content : contents) {
      pdf::PdfWriter::Page page;
      page.Content = result.ContentStore->Store(content);
      page.UsedFonts.Add(pdf::PdfStandardFont::Helvetica);
      result.Pages.push_back(std::move(page));
    }
    return result;
  };

  std::int64_t bytes = 0;
  std::int64_t peakObjects = 0;
  std::int64_t peakContent = 0;
  for (auto _ : state) {
    pdf::PdfDocument document(options);
    core::MemoryStream output;
    const pdf::PdfWriteOutcome outcome = pdf::PdfWriter::WriteCore(output, document, layout, {});
    bytes = outcome.BytesWritten;
    peakObjects = outcome.SerializationReport->PeakBufferedObjectBytes;
    peakContent = outcome.SerializationReport->PeakBufferedPageContentBytes;
    benchmark::DoNotOptimize(output.Bytes().data());
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["pages_per_second"] =
      benchmark::Counter(static_cast<double>(pageCount), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["file_bytes"] = static_cast<double>(bytes);
  state.counters["peak_object_bytes"] = static_cast<double>(peakObjects);
  state.counters["peak_content_bytes"] = static_cast<double>(peakContent);
  state.counters["peak_rss_kib"] = static_cast<double>(usage.ru_maxrss);
}

// 500 pages with the default budgets (16 MiB objects, 4 MiB content), then
// 500 and 2,000 pages with budgets of 256 KiB each.
BENCHMARK(WritePreparedPages)
    ->Args({500, 16 << 20, 4 << 20})
    ->Args({500, 256 << 10, 256 << 10})
    ->Args({2000, 256 << 10, 256 << 10})
    ->Unit(benchmark::kMillisecond);

// The content-stream number text: coordinates repeat, so most come from the
// per-thread cache.
void FormatContentNumbers(benchmark::State& state) {
  std::string buffer;
  std::int64_t numbers = 0;
  for (auto _ : state) {
    buffer.clear();
    for (int i = 0; i < 4096; ++i) {
      pdf::ContentStreamBuilder::AppendF(buffer, 56 + (i % 97) * 0.5);
      buffer.push_back(' ');
    }
    numbers += 4096;
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["numbers_per_second"] =
      benchmark::Counter(static_cast<double>(numbers), benchmark::Counter::kIsRate);
}
BENCHMARK(FormatContentNumbers);

}  // namespace

BENCHMARK_MAIN();
