// A generated Hebrew and Arabic document of about sixty pages through the
// converter (right-to-left paragraphs, justified, first-line indents, bold
// words, digits and English names), and the same document in Latin
// transliteration without right-to-left paragraphs. Counters: pages and
// milliseconds per page.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "convert/WordPdfConverter.h"
#include "core/io/MemoryStream.h"
#include "support/PackageBuilder.h"
#include "word/package/WordDocument.h"

namespace {

using namespace marlune;

// One language's wording for the generated document. Hebrew and Arabic must end in a space,
// because GeneratedDocument joins them with nothing between. Direction is pasted into the
// paragraph properties as it stands, so it is a complete XML element or empty.
struct Words {
  std::string Hebrew;
  std::string Arabic;
  std::string Bold;
  std::string Tail;
  std::string Direction;
};

const Words kRightToLeft{
    "\xD7\x9E\xD7\xA2\xD7\x91\xD7\x93 \xD7\xAA\xD7\x9E\xD7\x9C\xD7\x99\xD7\x9C\xD7\x99\xD7\x9D "
    "\xD7\x94\xD7\x95\xD7\x90 \xD7\xAA\xD7\x95\xD7\x9B\xD7\xA0\xD7\x94 ",
    "\xD8\xA7\xD9\x84\xD8\xB3\xD8\xB9\xD8\xB1 \xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 "
    "\xD8\xA8\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA7\xD9\x84\xD9\x85 ",
    "\xD7\xA9\xD7\xAA\xD7\x99\xD7\x99\xD7\x9D", " Microsoft Word 250 \xD7\xA8\xD7\x99\xD7\x90\xD7\x9C. ",
    "<w:bidi/>"};
const Words kLatin{"maavad tamlilim hu tochna ", "alsier marhaban bialealam ", "shtayim",
                   " Microsoft Word 250 rial. ", ""};

// Text and properties enter the XML unescaped, so a plain "&" or "<" in the wording would break
// the document. The preserved space keeps the gaps at run edges, where the bold word meets its
// neighbours.
std::string Run(const std::string& properties, const std::string& text) {
  return "<w:r><w:rPr><w:rFonts w:ascii=\"DejaVu Sans\" w:hAnsi=\"DejaVu Sans\" w:cs=\"DejaVu Sans\"/>" +
         properties + "</w:rPr><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

std::string GeneratedDocument(const Words& words, int paragraphs) {
  std::string body;
  for (int i = 0; i < paragraphs; ++i) {
    std::string text;
    for (int k = 0; k < 3; ++k) text += words.Hebrew + words.Arabic;
    // The properties keep the schema's order: bidi, then ind, then jc. With i = 0 the last run
    // reads Tail, "1", a space and the six phrases again.
    body += "<w:p><w:pPr>" + words.Direction + "<w:ind w:firstLine=\"284\"/><w:jc w:val=\"both\"/></w:pPr>" +
            Run("", text) + Run("<w:b/>", words.Bold) +
            Run("", words.Tail + std::to_string(i + 1) + " " + text) + "</w:p>";
  }
  const std::string document =
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" + body +
      "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
      "w:bottom=\"1440\" w:left=\"1440\"/></w:sectPr></w:body></w:document>";
  return testsupport::MinimalDocx(document);
}

// Pages of a PDF: its /Type /Page objects.
int CountPages(const std::vector<std::uint8_t>& pdf) {
  const std::string text(pdf.begin(), pdf.end());
  int pages = 0;
  for (std::size_t at = text.find("/Type /Page"); at != std::string::npos;
       at = text.find("/Type /Page", at + 1)) {
    // The search also finds the page tree's "/Type /Pages", which is twelve characters long and is
    // left out here. At the very end of the file compare sees fewer characters, so a page found
    // there still counts.
    if (text.compare(at, 12, "/Type /Pages") != 0) ++pages;
  }
  return pages;
}

void Convert(benchmark::State& state, const std::string& package) {
  int pages = 0;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    core::MemoryStream input(std::vector<std::uint8_t>(package.begin(), package.end()));
    const auto document = word::WordDocument::Load(&input);
    core::MemoryStream output;
    convert::SaveAsPdf(document.get(), &output);
    document->Dispose();
    // The clock stops before CountPages, so the text search stays out of ms_per_page, though not
    // out of the benchmark's own time.
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    pages = CountPages(output.Bytes());
  }
  state.counters["pages"] = pages;
  // Three seconds over 2 iterations of 60 pages give 25 ms. No pages gives 0 instead of a division
  // by zero.
  state.counters["ms_per_page"] =
      pages > 0 ? seconds * 1000 / static_cast<double>(pages) / static_cast<double>(state.iterations()) : 0;
}

}  // namespace

// About sixty pages of the right-to-left text: twelve paragraphs fill a page.
BENCHMARK_CAPTURE(Convert, RightToLeft, GeneratedDocument(kRightToLeft, 720))->Unit(benchmark::kMillisecond);
// The captured arguments are evaluated inside the benchmark call but before its state loop, so
// generating the document is not timed.
BENCHMARK_CAPTURE(Convert, Transliterated, GeneratedDocument(kLatin, 720))->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
