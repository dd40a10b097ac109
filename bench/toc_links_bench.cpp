// Links and tables of contents: a generated document of 300 headings on
// three levels behind a table of contents, 600 internal links and 1,000
// bookmarks over about 60 pages, converted and written in process (the
// table of contents takes two layout passes, reported); the field inventory of a
// corpus document with 225 complex fields; and the parse of a 64 KiB field
// instruction of many distinct arguments.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

#include "BenchConversion.h"
#include "BenchInputs.h"
#include "convert/WordPdfConverter.h"
#include "core/io/MemoryStream.h"
#include "pdf/layout/passes/LayoutPassLoop.h"
#include "pdf/model/PdfDocument.h"
#include "support/PackageBuilder.h"
#include "word/fields/WordFieldInventory.h"
#include "word/fields/WordFieldParser.h"
#include "word/package/WordDocument.h"

namespace {

using namespace marlune;

std::string Text(const std::string& text) {
  return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

std::string LinkedDocument() {
  std::string body =
      "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Table of Contents\"/></w:docPartObj></w:sdtPr>"
      "<w:sdtContent><w:p><w:pPr><w:pStyle w:val=\"TOCHeading\"/></w:pPr>" +
      Text("Contents") +
      "</w:p><w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> TOC \\o \"1-3\" \\h "
      "</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:fldChar "
      "w:fldCharType=\"end\"/></w:r></w:p></w:sdtContent></w:sdt>";
  int bookmark = 0;
  for (int h = 0; h < 300; ++h) {
    const int level = 1 + h % 3;
    if (h > 0 && h % 5 == 0) body += "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";
    body += "<w:p><w:pPr><w:pStyle w:val=\"Heading" + std::to_string(level) + "\"/></w:pPr>" +
            Text("Chapter " + std::to_string(h + 1) + " of the annual report") + "</w:p>";
    // Two paragraphs per heading, each with a link back to an earlier
    // bookmark, and bookmarks standing in ordinary paragraphs.
    for (int p = 0; p < 2; ++p) {
      std::string paragraph = "<w:p>";
      for (int b = 0; b < (p == 0 ? 2 : 1) && bookmark < 1000; ++b, ++bookmark)
        paragraph += "<w:bookmarkStart w:id=\"" + std::to_string(bookmark) + "\" w:name=\"mark" +
                     std::to_string(bookmark) + "\"/>";
      paragraph += Text("Figures of the quarter and the notes that explain them; see ") +
                   "<w:hyperlink w:anchor=\"mark" + std::to_string(bookmark / 2) + "\">" +
                   Text("the earlier note") + "</w:hyperlink>" + Text(".") + "</w:p>";
      body += paragraph;
    }
  }
  const std::string document =
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" + body +
      "</w:body></w:document>";
  return testsupport::MinimalDocx(document);
}

// The passes the layout takes to accept the converted document, laid out
// once outside the timed loop.
std::int32_t LayoutPassesOf(const std::string& package) {
  core::MemoryStream input(std::vector<std::uint8_t>(package.begin(), package.end()));
  const auto document = word::WordDocument::Load(&input);
  const pdf::PdfDocumentConversionResult converted = convert::ConvertToPdfWithEvidence(document.get());
  pdf::PdfDocument& pdf = *converted.Document();
  pdf::PdfWriter::LayoutResult result = pdf::LayoutBlocks(pdf.Blocks(), pdf.Options(), {});
  if (result.ContentStore) result.ContentStore->Dispose();
  document->Dispose();
  return result.LayoutPasses;
}

void BM_LinkedDocumentWithContents(benchmark::State& state) {
  const std::string package = LinkedDocument();
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = bench::ConvertedPdfSize(package);
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
  state.counters["layout_passes"] = static_cast<double>(LayoutPassesOf(package));
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_KiB"] = static_cast<double>(usage.ru_maxrss);
}
BENCHMARK(BM_LinkedDocumentWithContents)->Unit(benchmark::kMillisecond);

void BM_FieldInventoryOfACorpusDocument(benchmark::State& state) {
  const std::string package =
      bench::ReadFile(bench::SharedDir() / "corpus" / "docx" / "docx4j__Docx4j_GettingStarted.docx");
  if (package.empty()) {
    state.SkipWithError("document not available: the shared folder (MARLUNE_SHARED_DIR) is absent");
    return;
  }
  core::MemoryStream input(std::vector<std::uint8_t>(package.begin(), package.end()));
  const auto document = word::WordDocument::Load(&input);
  std::size_t fields = 0;
  for (auto _ : state) {
    fields = word::WordFieldInventory::InspectWithSource(*document).size();
    benchmark::DoNotOptimize(fields);
  }
  state.counters["fields"] = static_cast<double>(fields);
}
BENCHMARK(BM_FieldInventoryOfACorpusDocument)->Unit(benchmark::kMillisecond);

void BM_LongFieldInstruction(benchmark::State& state) {
  std::string code = "MERGEFIELD";
  for (int i = 0; code.size() < 64 * 1024; ++i) code += " a" + std::to_string(i) + "z";
  for (auto _ : state) {
    const word::WordFieldParser parser(code);
    benchmark::DoNotOptimize(parser.Arguments().size());
  }
}
BENCHMARK(BM_LongFieldInstruction)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
