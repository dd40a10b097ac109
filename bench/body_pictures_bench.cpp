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
#include <utility>
#include <vector>

#include "BenchConversion.h"
#include "BenchInputs.h"
#include "core/text/Base64.h"
#include "support/ImageFixtures.h"
#include "support/PackageBuilder.h"

namespace {

using namespace marlune;
using bench::ReadFile;
using bench::SharedDir;

constexpr int kDistinctPictures = 4;

std::string Picture(int index) {
  testsupport::images::PngSpec spec;
  spec.Width = 120;
  spec.Height = 60;
  spec.Samples.resize(static_cast<std::size_t>(spec.Width * spec.Height * 3));
  for (std::size_t i = 0; i < spec.Samples.size(); ++i)
    spec.Samples[i] = static_cast<std::uint8_t>(i * (index + 3));
  const testsupport::images::Bytes png = testsupport::images::Png(spec);
  return std::string(png.begin(), png.end());
}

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
  const std::string document =
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
      "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
      "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
      "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><w:body>" +
      body + "</w:body></w:document>";
  std::string relationships =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  std::vector<std::pair<std::string, std::string>> entries = {
      {"[Content_Types].xml",
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"rels\" "
       "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
       "<Default Extension=\"xml\" ContentType=\"application/xml\"/><Default Extension=\"png\" "
       "ContentType=\"image/png\"/><Override PartName=\"/word/document.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
       "</Types>"},
      {"_rels/.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
       "Id=\"rId1\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
       "Target=\"word/document.xml\"/></Relationships>"},
      {"word/document.xml", document}};
  for (int i = 0; i < kDistinctPictures; ++i) {
    const std::string name = "media/image" + std::to_string(i + 1) + ".png";
    relationships += "<Relationship Id=\"rIdImage" + std::to_string(i + 1) +
                     "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
                     "Target=\"" +
                     name + "\"/>";
    entries.emplace_back("word/" + name, Picture(i));
  }
  entries.emplace_back("word/_rels/document.xml.rels", relationships + "</Relationships>");
  return testsupport::BuildPackage(entries);
}

void ConvertPictureParagraphs(benchmark::State& state) {
  const std::string package = PictureDocument(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = bench::ConvertedPdfSize(package);
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
  state.SetComplexityN(state.range(0));
}

void ExportLetterWithSignature(benchmark::State& state) {
  const std::filesystem::path dir = SharedDir() / "acceptance";
  const std::string sablon = ReadFile(dir / "mektup.docx");
  const std::string veri = ReadFile(dir / "mektup.json");
  if (sablon.empty() || veri.empty())
    return state.SkipWithError(
        "the letter is not available: the shared folder (MARLUNE_SHARED_DIR) is absent");
  const std::string base64 = core::text::EncodeBase64(sablon);
  const std::filesystem::path output = std::filesystem::temp_directory_path() / "marlune-letter-bench.pdf";
  const std::string path = output.string();
  for (auto _ : state) {
    const int status = QuvoPdfOlustur(base64.c_str(), veri.c_str(), path.c_str());
    if (status != 0)
      return state.SkipWithError(("QuvoPdfOlustur returned " + std::to_string(status)).c_str());
  }
  std::error_code error;
  state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(output, error));
  std::filesystem::remove(output, error);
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
