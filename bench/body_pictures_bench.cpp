// Pictures of body paragraphs on their way to the PDF: the acceptance letter
// with its signature through QuvoPdfOlustur in process, and generated
// documents whose paragraphs each hold text and one of four inline pictures
// (each picture shown a quarter of the times, so four XObjects), converted
// with SaveAsPdf. The time must grow linearly with the paragraphs: every
// image part is read and admitted once, however often it is shown.
#include <benchmark/benchmark.h>
#include <marlune.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "BenchConversion.h"
#include "BenchExport.h"
#include "BenchInputs.h"
#include "BenchPackages.h"
#include "core/text/Base64.h"

namespace {

using namespace marlune;
using bench::ReadFile;
using bench::SharedDir;

constexpr int kDistinctPictures = 4;

std::string InlinePicture(int index) {
  const std::string id = std::to_string(index + 1);
  return "<w:r><w:drawing><wp:inline><wp:extent cx=\"914400\" cy=\"457200\"/><wp:docPr id=\"" + id +
         "\" name=\"p\"/><a:graphic><a:graphicData "
         "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic><pic:nvPicPr><pic:cNvPr "
         "id=\"" +
         id + "\" name=\"p\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"rIdImage" + id +
         "\"/></pic:blipFill><pic:spPr/></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";
}

std::string PictureDocument(int paragraphs) {
  std::string body;
  for (int i = 0; i < paragraphs; ++i) {
    body += "<w:p><w:r><w:t xml:space=\"preserve\">Kalem " + std::to_string(i + 1) + " imza: </w:t></w:r>" +
            InlinePicture(i % kDistinctPictures) + "</w:p>";
  }
  std::vector<bench::RelatedPart> pictures;
  for (int i = 0; i < kDistinctPictures; ++i) {
    const std::string number = std::to_string(i + 1);
    pictures.push_back(
        {"media/image" + number + ".png", "rIdImage" + number, "image", "", bench::SteppedPng(i + 3)});
  }
  return bench::WordPackage(bench::DrawingDocumentXml(body), pictures);
}

void ConvertPictureParagraphs(benchmark::State& state) {
  bench::MeasureConversion(state, PictureDocument(static_cast<int>(state.range(0))));
  state.SetComplexityN(state.range(0));
}

void ExportLetterWithSignature(benchmark::State& state) {
  const std::filesystem::path dir = SharedDir() / "acceptance";
  const std::string sablon = ReadFile(dir / "mektup.docx");
  const std::string veri = ReadFile(dir / "mektup.json");
  if (sablon.empty() || veri.empty())
    return state.SkipWithError(
        "the letter is not available: the shared folder (MARLUNE_SHARED_DIR) is absent");
  bench::MeasureExportToFile(state, core::text::EncodeBase64(sablon), veri, "marlune-letter-bench.pdf");
}

}  // namespace

BENCHMARK(ConvertPictureParagraphs)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ExportLetterWithSignature)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
