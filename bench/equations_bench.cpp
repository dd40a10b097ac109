// About 20 pages of paragraphs, each with an inline equation between two
// runs, converted in process (SaveAsPdf): every paragraph's equations are
// found once and each equation's linear text read once. Beside it, 50
// SmartArt diagrams of one document collected and drawn as scenes (their
// data parts parsed once per diagram), and the same document converted,
// its diagrams laid out and painted with their node texts.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchConversion.h"
#include "convert/runs/NativeContentRuns.h"
#include "convert/smartart/NativeSmartArt.h"
#include "support/PackageBuilder.h"
#include "word/drawings/smartart/SmartArtFixture.h"
#include "word/paragraphs/WordParagraph.h"

namespace {

using namespace marlune;

// Builds Word documents in memory and times them at two depths. The equation benchmark and the
// last SmartArt benchmark hand package bytes to ConvertedPdfSize, so each iteration covers the
// conversion from package to PDF. The middle one loads its document once and repeats only the
// collecting of runs and the preparing of diagrams, which lets that stage be compared with the
// full conversion of the same diagrams. The benchmark argument sets how many paragraphs or
// diagrams the body holds.
const std::string kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const std::string kM = "http://schemas.openxmlformats.org/officeDocument/2006/math";

std::string EquationPackage(int paragraphs) {
  std::string body;
  for (int i = 0; i < paragraphs; ++i) {
    // The equation is a sibling of the two text runs, not inside one, so it has to be found
    // between them. It mixes plain text, a superscript and a fraction: A=πr² + a/b. The number in
    // the first run makes the paragraphs differ.
    body +=
        "<w:p><w:r><w:t xml:space=\"preserve\">Madde " + std::to_string(i) +
        ": alanın formülü </w:t></w:r><m:oMath><m:r><m:t>A=π</m:t></m:r><m:sSup><m:e><m:r><m:t>r</m:t></m:r>"
        "</m:e><m:sup><m:r><m:t>2</m:t></m:r></m:sup></m:sSup><m:r><m:t>+</m:t></m:r><m:f><m:num><m:r><m:t>a"
        "</m:t></m:r></m:num><m:den><m:r><m:t>b</m:t></m:r></m:den></m:f></m:oMath><w:r><w:t xml:space="
        "\"preserve\"> olarak hesaplanır ve sözleşmenin ekinde ayrıca açıklanır; taraflar bu hesabı kabul "
        "eder.</w:t></w:r></w:p>";
  }
  // Both prefixes used in the body must be declared on the root, or its elements would have no
  // namespace. Page sizes are in twentieths of a point: 12240 by 15840 is 612 by 792 points, and
  // margins of 1440 leave a text area of 468 by 648.
  const std::string document = "<w:document xmlns:w=\"" + kW + "\" xmlns:m=\"" + kM + "\"><w:body>" + body +
                               "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" "
                               "w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" "
                               "w:footer=\"720\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>";
  return testsupport::MinimalDocx(document);
}

void BM_EquationParagraphs(benchmark::State& state) {
  const std::string package = EquationPackage(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(bench::ConvertedPdfSize(package));
}
BENCHMARK(BM_EquationParagraphs)->Arg(430)->Unit(benchmark::kMillisecond);

void BM_SmartArtDiagrams(benchmark::State& state) {
  namespace sf = word::smartart_fixture;
  std::string body;
  // The extent is in EMU, 12,700 to the point, so each diagram is 432 by 144 points.
  for (int i = 0; i < state.range(0); ++i) body += sf::Paragraph("cx=\"5486400\" cy=\"1828800\"");
  auto document = sf::Load({sf::Data(sf::Nodes({"Teklif", "Onay", "Sevkiyat", "Fatura"})),
                            "urn:microsoft.com/office/officeart/2005/8/layout/process6"},
                           body);
  std::vector<word::WordParagraph> paragraphs;
  // A pugixml node is only a handle into the tree that the document owns, so the document must
  // outlive these paragraphs. Only direct children of the body are taken.
  for (pugi::xml_node p : document->BodyRoot().children("w:p")) paragraphs.emplace_back(*document, p);
  for (auto _ : state) {
    std::size_t drawings = 0;
    for (const word::WordParagraph& paragraph : paragraphs) {
      // The runs are collected again in each iteration, so that step is timed along with the
      // drawing; summing the sizes uses every result.
      drawings += convert::PrepareNativeRunSmartArt(paragraph, convert::CollectNativeContentRuns(paragraph),
                                                    nullptr, "body paragraph SmartArt", false, false)
                      .size();
    }
    benchmark::DoNotOptimize(drawings);
  }
}
BENCHMARK(BM_SmartArtDiagrams)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_SmartArtDocument(benchmark::State& state) {
  namespace sf = word::smartart_fixture;
  std::string body;
  for (int i = 0; i < state.range(0); ++i) body += sf::Paragraph("cx=\"5486400\" cy=\"1828800\"");
  // The content matches the benchmark above, but as package bytes, so reading the package is
  // repeated and timed in each iteration.
  const std::string package = sf::Package({sf::Data(sf::Nodes({"Teklif", "Onay", "Sevkiyat", "Fatura"})),
                                           "urn:microsoft.com/office/officeart/2005/8/layout/process6"},
                                          body);
  for (auto _ : state) benchmark::DoNotOptimize(bench::ConvertedPdfSize(package));
}
BENCHMARK(BM_SmartArtDocument)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
