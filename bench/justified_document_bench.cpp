// A justified document written end to end: layout with line breaking and
// paragraph painting, serialisation and the font subset of an embedded
// face. Counters: pages per second and the process's peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <string>

#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/io/MemoryStream.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/text/PdfParagraph.h"
#include "pdf/writer/PdfWriterDriver.h"

namespace {

using namespace marlune;

const std::u16string kBody =
    u"Fatura tarihi itibar\u0131yla \u00F6denmemi\u015F bakiyeler i\u00E7in gecikme faizi uygulan\u0131r; "
    u"ayr\u0131nt\u0131lar s\u00F6zle\u015Fmenin ekinde yer al\u0131r ve her d\u00F6nem sonunda yeniden "
    u"hesaplan\u0131r. \u00D6deme plan\u0131 de\u011Fi\u015Fiklikleri yaz\u0131l\u0131 olarak bildirilir. ";

// Enough justified paragraphs for about the given number of pages.
std::int32_t WriteDocument(const std::shared_ptr<const core::fonts::PdfEmbeddedFontFamily>& family,
                           int paragraphs, std::int64_t& bytes) {
  auto options = std::make_shared<pdf::PdfCreateOptions>();
  if (family) options->RegisterFontFamily(pdf::PdfStandardFont::Helvetica, family);
  pdf::PdfDocument document(options);
  std::u16string text;
  for (int k = 0; k < 4; ++k) text += kBody;
  for (int i = 0; i < paragraphs; ++i) {
    document.AddParagraph([&](pdf::PdfParagraph& paragraph) { paragraph.AddRun(paragraph.CreateRun(text)); },
                          nullptr, pdf::PdfAlign::Justify);
  }
  core::MemoryStream stream;
  const pdf::PdfSaveResult result = document.SaveWithEvidence(stream, {}, pdf::PdfWriter::CreateWriteStep());
  bytes = static_cast<std::int64_t>(stream.Bytes().size());
  const auto artifact = result.PipelineReport().Output();
  return artifact && artifact->PageCount() ? *artifact->PageCount() : 0;
}

void BM_JustifiedDocument(benchmark::State& state) {
  const auto family = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!family) {
    state.SkipWithError("DejaVu fonts are not installed");
    return;
  }
  std::int64_t bytes = 0;
  std::int32_t pages = 0;
  for (auto _ : state) pages = WriteDocument(family, static_cast<int>(state.range(0)), bytes);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["pages"] = pages;
  state.counters["pages/s"] = benchmark::Counter(
      static_cast<double>(pages) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
// About 100 pages: four paragraphs of this text fill a page.
BENCHMARK(BM_JustifiedDocument)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
