// Pictures: admission of the corpus media set (pictures and megabytes per
// second, each picture prepared uncached), and a 200-page document with the
// same 450 x 150 RGBA PNG on every page plus a 2,000 x 1,500 RGBA PNG and a
// 1,050 x 700 progressive JPEG, laid out and written (time and the process's
// peak resident size). The repeated picture is admitted and written once.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BenchInputs.h"
#include "core/Errors.h"
#include "core/io/MemoryStream.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/images/PdfImagePreparation.h"
#include "pdf/writer/PdfWriterDriver.h"
#include "support/ImageFixtures.h"
#include "support/PackageBuilder.h"

namespace {

using namespace marlune;
namespace fx = testsupport::images;

// Gathers the word/media/ entries of each .docx lying directly in the corpus folder; subfolders
// are not entered. A missing folder gives an empty list, which BM_AdmitCorpusMedia reports as a
// skip.
std::vector<core::images::ImageBytes> CorpusMedia() {
  std::vector<core::images::ImageBytes> media;
  const auto dir = bench::SharedDir() / "corpus" / "docx";
  if (!std::filesystem::exists(dir)) return media;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".docx") continue;
    // The try sits inside the loop, so a package that throws ends only its own reading and the
    // scan goes on with the next file.
    try {
      for (const auto& [name, bytes] : testsupport::ReadPackage(bench::ReadFile(entry.path())))
        if (name.starts_with("word/media/")) media.push_back(core::images::MakeImageBytes(bytes));
    } catch (const std::exception&) {
      // packages the corpus keeps broken on purpose
    }
  }
  return media;
}

void BM_AdmitCorpusMedia(benchmark::State& state) {
  const std::vector<core::images::ImageBytes> media = CorpusMedia();
  if (media.empty()) {
    state.SkipWithError("shared corpus not found");
    return;
  }
  // Bytes of one pass over the set, summed before timing starts. Refused pictures count here and
  // in media.size(), so both rates cover the whole set.
  std::int64_t bytes = 0;
  for (const auto& picture : media) bytes += static_cast<std::int64_t>(picture->size());
  for (auto _ : state) {
    for (const auto& picture : media) {
      // Only NotSupportedError is swallowed; another exception type leaves the benchmark.
      try {
        benchmark::DoNotOptimize(pdf::PdfImagePreparation::PrepareImageBytesCore(picture, {}));
      } catch (const core::NotSupportedError&) {
        // vector pictures are refused until their readers exist
      }
    }
  }
  state.counters["pictures/s"] =
      benchmark::Counter(static_cast<double>(media.size()) * state.iterations(), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(bytes * state.iterations());
}
BENCHMARK(BM_AdmitCorpusMedia)->Unit(benchmark::kMillisecond);

core::images::ImageBytes RgbaPng(int width, int height) {
  fx::PngSpec spec;
  spec.Width = width;
  spec.Height = height;
  // Colour type 6 is RGBA in PNG, hence four samples a pixel below. The cast comes first so that
  // the product is computed in size_t: 2,000 x 1,500 gives 12,000,000 bytes.
  spec.ColourType = 6;
  spec.Samples.resize(static_cast<std::size_t>(width) * height * 4);
  // A fixed pattern, the same in each run: samples start 0, 3, 7, 11 and repeat after 2,048 bytes,
  // since 2,048 * 31 / 8 is a multiple of 256.
  for (std::size_t i = 0; i < spec.Samples.size(); ++i)
    spec.Samples[i] = static_cast<std::uint8_t>((i * 31) >> 3);
  spec.Filter = 1;
  return core::images::MakeImageBytes(fx::Png(spec));
}

core::OfficeLength Points(double value) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), value);
}

// The pictures are built once, outside the timing; document and stream are new in each iteration.
void BM_WriteDocumentWithPictures(benchmark::State& state) {
  const core::images::ImageBytes logo = RgbaPng(450, 150);
  const core::images::ImageBytes large = RgbaPng(2000, 1500);
  fx::JpegSpec jpeg;
  jpeg.Width = 1050;
  jpeg.Height = 700;
  jpeg.Progressive = true;
  const core::images::ImageBytes photo = core::images::MakeImageBytes(fx::Jpeg(jpeg));
  std::int64_t written = 0;
  for (auto _ : state) {
    pdf::PdfDocument document;
    document.AddImage(large, Points(400), Points(300));
    document.AddImage(photo, Points(420), Points(280));
    for (int page = 0; page < 200; ++page) {
      // The break precedes the logo, so the two large pictures come before the first break and no
      // two logos share a page.
      document.AddBlock(std::make_shared<pdf::PageBreakBlock>(true));
      document.AddImage(logo, Points(225), Points(75));
    }
    core::MemoryStream stream;
    document.SaveWithEvidence(stream, {}, pdf::PdfWriter::CreateWriteStep());
    written = static_cast<std::int64_t>(stream.Bytes().size());
  }
  // ru_maxrss is the peak of the whole process, so it includes what BM_AdmitCorpusMedia used if
  // that ran earlier. Linux gives it in KiB, hence 1024 below, while the file size uses decimal
  // megabytes.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["file MB"] = static_cast<double>(written) / 1e6;
  state.counters["peak RSS MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_WriteDocumentWithPictures)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
