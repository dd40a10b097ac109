// Converting Word documents to PDF in process (SaveAsPdf): the merged
// acceptance invoice (its body paragraphs; the items table is left out), a
// generated document of styled paragraphs with tabs over some twenty pages
// (without and with fonts named on every run), and a licence text of the
// shared corpus that fills fourteen pages. The counter gives the output size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchConversion.h"
#include "BenchInputs.h"
#include "report/AlanVerisi.h"
#include "report/EksikAlanlar.h"
#include "report/PdfRapor.h"
#include "support/PackageBuilder.h"

namespace {

using namespace marlune;
using bench::ReadFile;
using bench::SharedDir;

std::string MergedInvoice() {
  const std::filesystem::path dir = SharedDir() / "acceptance";
  const std::string sablon = ReadFile(dir / "fatura.docx");
  const std::string veri = ReadFile(dir / "fatura.json");
  if (sablon.empty()) return {};
  report::EksikAlanlar eksik;
  return report::PdfRapor::BirlesikPaket(sablon, report::AlanVerisi::BaytlariCoz(veri), eksik, false);
}

// A real document of many pages; empty when the shared folder is absent.
std::string CorpusDocument() {
  return ReadFile(SharedDir() / "corpus" / "docx" / "openxml-sdk__MSDN_-_EULA.docx");
}

// A package whose body holds of many paragraphs, each with plain, bold and
// italic runs and a right-aligned dot-leader tab; every run's properties
// start with the given text (a w:rFonts, as Word writes on most runs).
std::string GeneratedDocument(int paragraphs, const std::string& runFonts = "") {
  const auto run = [&](const std::string& properties, const std::string& content) {
    const std::string all = runFonts + properties;
    return "<w:r>" + (all.empty() ? "" : "<w:rPr>" + all + "</w:rPr>") + content + "</w:r>";
  };
  std::string body;
  for (int i = 0; i < paragraphs; ++i) {
    body +=
        "<w:p><w:pPr><w:tabs><w:tab w:val=\"right\" w:leader=\"dot\" w:pos=\"9000\"/></w:tabs>"
        "<w:spacing w:after=\"120\"/><w:jc w:val=\"both\"/></w:pPr>" +
        run("", "<w:t xml:space=\"preserve\">Madde " + std::to_string(i + 1) +
                    ": Taraflar işbu sözleşmenin hükümlerine uymayı kabul eder; </w:t>") +
        run("<w:b/>", "<w:t xml:space=\"preserve\">ödeme otuz gün içinde </w:t>") +
        run("<w:i/><w:color w:val=\"1F3864\"/>", "<w:t>yapılır</w:t>") +
        run("", "<w:tab/><w:t>1.250,00 TL</w:t>") + "</w:p>";
  }
  const std::string document =
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" + body +
      "</w:body></w:document>";
  return testsupport::MinimalDocx(document);
}

void Convert(benchmark::State& state, const std::string& package) {
  if (package.empty()) {
    state.SkipWithError("document not available: the shared folder (MARLUNE_SHARED_DIR) is absent");
    return;
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = bench::ConvertedPdfSize(package);
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
}

}  // namespace

BENCHMARK_CAPTURE(Convert, MergedInvoice, MergedInvoice())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Convert, GeneratedParagraphs, GeneratedDocument(600))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Convert, GeneratedParagraphsWithRunFonts,
                  GeneratedDocument(600,
                                    "<w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\" "
                                    "w:eastAsia=\"Times New Roman\" w:cs=\"Times New Roman\"/>"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Convert, CorpusFourteenPages, CorpusDocument())->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
