// A generated document of 6,000 and 24,000 CJK characters that no installed
// font covers, merged and converted as the export does: the conversion ends
// with the text-encoding refusal, which names every uncovered character.
// The figure is the whole call until the refusal; four times the characters
// may take about four times as long. Counter: characters per second.
#include <benchmark/benchmark.h>

#include <string>

#include "report/EksikAlanlar.h"
#include "report/PdfRapor.h"
#include "report/RaporHatasi.h"
#include "support/PackageBuilder.h"

namespace {

constexpr int kCharactersPerParagraph = 60;

// Paragraphs of ideographs from U+54C8 on, as a Chinese text has them.
std::string UncoveredPackage(int characters) {
  std::string body;
  for (int start = 0; start < characters; start += kCharactersPerParagraph) {
    body += "<w:p><w:r><w:t>";
    for (int i = start; i < characters && i < start + kCharactersPerParagraph; ++i) {
      const char32_t scalar = U'\u54C8' + static_cast<char32_t>(i % 4000);
      body += static_cast<char>(0xE0 | (scalar >> 12));
      body += static_cast<char>(0x80 | ((scalar >> 6) & 0x3F));
      body += static_cast<char>(0x80 | (scalar & 0x3F));
    }
    body += "</w:t></w:r></w:p>";
  }
  return marlune::testsupport::MinimalDocx(marlune::testsupport::DocumentXml(body));
}

void UncoveredTextRefusal(benchmark::State& state) {
  const std::string package = UncoveredPackage(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    marlune::report::EksikAlanlar missing;
    try {
      marlune::report::PdfRapor::PdfUret(package, "{}", missing, false);
      return state.SkipWithError("the text was covered: a font for these characters is installed");
    } catch (const marlune::report::RaporHatasi& refusal) {
      if (refusal.Kod() != -3) return state.SkipWithError(refusal.what());
    }
  }
  state.counters["characters/s"] =
      benchmark::Counter(static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(UncoveredTextRefusal)->Arg(6'000)->Arg(24'000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
