// Converting a document of about twenty pages whose text holds 500 check
// boxes, 200 date pickers and 200 combo boxes (half of these long enough to
// wrap onto the next line), against the same document with the controls'
// text as plain text. Counters: the PDF size and the peak resident memory
// (KiB).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

#include "BenchConversion.h"
#include "support/PackageBuilder.h"

namespace {

using namespace marlune;

std::string Run(const std::string& text) {
  return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// The control's text: short, or long enough to wrap.
std::string Shown(int i) {
  return i % 2 == 0 ? "14 Ocak 2025"
                    : "on dört Ocak iki bin yirmi beş tarihinde onaylanan ve yürürlüğe giren sözleşme günü";
}

std::string Field(int i, bool asControls) {
  if (!asControls) return Run(Shown(i));
  const std::string kind = i % 4 < 2
                               ? "<w:date w:fullDate=\"2025-01-14T00:00:00Z\"/>"
                               : "<w:comboBox><w:listItem w:value=\"a\" w:displayText=\"" + Shown(i) +
                                     "\"/><w:listItem w:value=\"b\" w:displayText=\"Diğer\"/></w:comboBox>";
  return "<w:sdt><w:sdtPr>" + kind + "</w:sdtPr><w:sdtContent>" + Run(Shown(i)) + "</w:sdtContent></w:sdt>";
}

std::string CheckBox(int i, bool asControls) {
  const std::string glyph = i % 3 == 0 ? "☒" : "☐";
  if (!asControls) return Run(glyph);
  return "<w:sdt><w:sdtPr><w14:checkbox><w14:checked w14:val=\"" + std::string(i % 3 == 0 ? "1" : "0") +
         "\"/><w14:checkedState w14:val=\"2612\"/><w14:uncheckedState w14:val=\"2610\"/></w14:checkbox>"
         "</w:sdtPr><w:sdtContent>" +
         Run(glyph) + "</w:sdtContent></w:sdt>";
}

std::string Document(bool asControls) {
  std::string body;
  for (int i = 0; i < 500; i += 2) {
    body += "<w:p><w:pPr><w:spacing w:after=\"120\"/></w:pPr>" + CheckBox(i, asControls) +
            Run(" Madde " + std::to_string(i + 1) + ": Taraflar işbu sözleşmeyi ");
    if (i < 400) body += Field(i, asControls) + Run(" tarihinde imzalamış ve ") + Field(i + 1, asControls);
    body += Run(" itibarıyla uygulamayı kabul etmiştir. ") + CheckBox(i + 1, asControls) + "</w:p>";
  }
  return testsupport::MinimalDocx(
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
      "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"><w:body>" +
      body + "</w:body></w:document>");
}

void Convert(benchmark::State& state, const std::string& package) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = bench::ConvertedPdfSize(package);
    benchmark::DoNotOptimize(bytes);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
  state.counters["peak_KiB"] = static_cast<double>(usage.ru_maxrss);
}

}  // namespace

BENCHMARK_CAPTURE(Convert, InlineFields, Document(true))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Convert, PlainText, Document(false))->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
