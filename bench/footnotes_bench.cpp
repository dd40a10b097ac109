// About 40 pages citing 300 footnotes of one to eight lines, converted in
// process (SaveAsPdf): every note is cut into units, reserved below its
// citing line and, when long, continued on the next page. The same notes as
// endnotes follow the text as one continued story cut over pages.
//
// The corpus's poi__stress004 (138 footnotes over 18 sections, numbered
// without their page restarts): converted into the PDF model, and saved
// end to end where the fonts its text needs are installed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BenchConversion.h"
#include "BenchInputs.h"
#include "BenchPackages.h"
#include "convert/WordPdfConverter.h"
#include "core/Errors.h"
#include "core/io/MemoryStream.h"
#include "support/PackageBuilder.h"
#include "word/package/WordDocument.h"

namespace {

using namespace marlune;

const std::string kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const std::string kSentence = "Dipnot metni, sözleşmenin ilgili maddesini açıklar ve kaynağını gösterir. ";

std::string Text(const std::string& text) {
  return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// kind: "footnote" or "endnote".
std::string NotePackage(int notes, const std::string& kind) {
  std::string body;
  std::string notesPart =
      "<w:" + kind + "s xmlns:w=\"" + kW + "\"><w:" + kind +
      " w:type=\"separator\" w:id=\"-1\"><w:p><w:r><w:separator/></w:r></w:p></w:" + kind + "><w:" + kind +
      " w:type=\"continuationSeparator\" w:id=\"0\"><w:p><w:r>"
      "<w:continuationSeparator/></w:r></w:p></w:" +
      kind + ">";
  for (int i = 1; i <= notes; ++i) {
    const std::string id = std::to_string(i);
    body += "<w:p>" +
            Text("Madde " + id + ": taraflar bu maddenin hükümlerini kabul eder ve ödemeyi otuz gün " +
                 "içinde yapar; gecikme halinde faiz uygulanır") +
            "<w:r><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr><w:" + kind + "Reference w:id=\"" + id +
            "\"/></w:r></w:p>";
    std::string text;
    for (int line = 0; line < 1 + (i - 1) % 8; ++line) text += kSentence;
    notesPart += "<w:" + kind + " w:id=\"" + id +
                 "\"><w:p><w:r><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr>" + "<w:" + kind +
                 "Ref/></w:r>" + Text(" " + text) + "</w:p></w:" + kind + ">";
  }
  notesPart += "</w:" + kind + "s>";
  const std::string section =
      "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
      "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
  return bench::WordPackage(
      "<w:document xmlns:w=\"" + kW + "\"><w:body>" + body + section + "</w:body></w:document>",
      {{kind + "s.xml", "rIdF", kind + "s",
        "application/vnd.openxmlformats-officedocument.wordprocessingml." + kind + "s+xml", notesPart}});
}

// A note's table of rows rows, two columns.
std::string NoteTable(int rows) {
  const std::string cell = "<w:tc><w:tcPr><w:tcW w:w=\"4000\" w:type=\"dxa\"/></w:tcPr><w:p>";
  std::string table =
      "<w:tbl><w:tblGrid><w:gridCol w:w=\"4000\"/><w:gridCol w:w=\"4000\"/></w:tblGrid><w:tr><w:trPr>"
      "<w:tblHeader/></w:trPr>" +
      cell + Text("Kalem") + "</w:p></w:tc>" + cell + Text("Tutar") + "</w:p></w:tc></w:tr>";
  for (int row = 0; row < rows; ++row)
    table += "<w:tr>" + cell + Text("Kalem " + std::to_string(row)) + "</w:p></w:tc>" + cell +
             Text(std::to_string(100 * row) + " TL") + "</w:p></w:tc></w:tr>";
  return table + "</w:tbl>";
}

// pages pages, each of body text citing one footnote and ending in a page
// break; every tenth note holds a table of 40 rows that goes on over pages.
std::string PageNotesPackage(int pages) {
  std::string body;
  std::string notesPart = "<w:footnotes xmlns:w=\"" + kW +
                          "\"><w:footnote w:type=\"separator\" w:id=\"-1\"><w:p><w:r><w:separator/></w:r>"
                          "</w:p></w:footnote><w:footnote w:type=\"continuationSeparator\" w:id=\"0\"><w:p>"
                          "<w:r><w:continuationSeparator/></w:r></w:p></w:footnote>";
  std::string paragraph;
  for (int i = 0; i < 4; ++i) paragraph += kSentence;
  for (int page = 1; page <= pages; ++page) {
    const std::string id = std::to_string(page);
    for (int i = 0; i < 6; ++i) body += "<w:p>" + Text(paragraph) + "</w:p>";
    body += "<w:p>" + Text(paragraph) + "<w:r><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr>" +
            "<w:footnoteReference w:id=\"" + id + "\"/></w:r>" + Text(paragraph) +
            "<w:r><w:br w:type=\"page\"/></w:r></w:p>";
    notesPart += "<w:footnote w:id=\"" + id +
                 "\"><w:p><w:r><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr>" +
                 "<w:footnoteRef/></w:r>" + Text(" " + kSentence) + "</w:p>" +
                 (page % 10 == 0 ? NoteTable(40) + "<w:p/>" : "") + "</w:footnote>";
  }
  notesPart += "</w:footnotes>";
  const std::string section =
      "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
      "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
  return bench::WordPackage(
      "<w:document xmlns:w=\"" + kW + "\"><w:body>" + body + section + "</w:body></w:document>",
      {{"footnotes.xml", "rIdF", "footnotes",
        "application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml", notesPart}});
}

void Convert(benchmark::State& state, const std::string& kind) {
  bench::MeasureConversion(state, NotePackage(300, kind));
}

}  // namespace

void ConvertThreeHundredFootnotes(benchmark::State& state) {
  Convert(state, "footnote");
}

void ConvertThreeHundredEndnotes(benchmark::State& state) {
  Convert(state, "endnote");
}

// About a hundred pages, a note at the foot of each, a few of them tables
// cut between their rows over the following pages.
void ConvertHundredPagesOfNotes(benchmark::State& state) {
  bench::MeasureConversion(state, PageNotesPackage(100));
}

const std::string& Stress004() {
  static const std::string package =
      bench::ReadFile(bench::SharedDir() / "corpus" / "docx" / "poi__stress004.docx");
  return package;
}

// Load and conversion into the PDF model: numbering, collection and the
// page-note preparation of every section.
void ConvertStress004ToPdfModel(benchmark::State& state) {
  if (Stress004().empty()) return state.SkipWithError("the shared corpus is missing");
  for (auto _ : state) {
    core::MemoryStream input(std::vector<std::uint8_t>(Stress004().begin(), Stress004().end()));
    const auto document = word::WordDocument::Load(&input);
    benchmark::DoNotOptimize(convert::ConvertToPdfWithEvidence(document.get()));
    document->Dispose();
  }
}

// The whole road to the written PDF. Skipped where no installed font covers
// the document's Arabic and Persian text: the save refuses it then.
void SaveStress004(benchmark::State& state) {
  if (Stress004().empty()) return state.SkipWithError("the shared corpus is missing");
  try {
    bench::ConvertedPdfSize(Stress004());
  } catch (const core::Error& error) {
    return state.SkipWithError(error.what());
  }
  bench::MeasureConversion(state, Stress004());
}

BENCHMARK(ConvertThreeHundredFootnotes)->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertThreeHundredEndnotes)->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertHundredPagesOfNotes)->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertStress004ToPdfModel)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveStress004)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
