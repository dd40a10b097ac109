// The floor of a conversion: what reading a .docx and writing a PDF of it
// cost with the libraries the converter uses, and so the cost below which no
// converter built on them can go. Per document: inflate every package entry
// (libzip over zlib), parse every XML part with pugixml, and deflate (with
// the writer's own encoder) an output of the PDF's size, made of the package's
// own XML text so that it compresses like page content. The PDF's size is
// that of the PDF Word made of the document where the shared folder has one
// (caseN.word.pdf), else that of the PDF this converter writes.
// Counters: the inflated bytes, the XML parts and the deflated output size.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "BenchConversion.h"
#include "BenchInputs.h"
#include "core/compression/PdfFlateEncoder.h"

namespace {

using namespace marlune;
using bench::ReadFile;
using bench::SharedDir;

struct Entry {
  std::string Name;
  std::string Bytes;
};

// Every entry of the package, inflated; empty when libzip cannot open it.
std::vector<Entry> InflateEntries(const std::string& package) {
  std::vector<Entry> entries;
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(package.data(), package.size(), 0, &error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  if (!archive) {
    if (source) zip_source_free(source);
    zip_error_fini(&error);
    return entries;
  }
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0) continue;
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    if (!file) continue;
    Entry entry{stat.name, std::string(static_cast<std::size_t>(stat.size), '\0')};
    const zip_int64_t read = zip_fread(file, entry.Bytes.data(), stat.size);
    zip_fclose(file);
    entry.Bytes.resize(read < 0 ? 0 : static_cast<std::size_t>(read));
    entries.push_back(std::move(entry));
  }
  zip_close(archive);
  zip_error_fini(&error);
  return entries;
}

bool IsXmlPart(const std::string& name) {
  const auto endsWith = [&](std::string_view suffix) {
    return name.size() >= suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
  };
  return endsWith(".xml") || endsWith(".rels");
}

// A text of the given size cycling through the package's XML parts.
std::string OutputOfSize(const std::vector<Entry>& entries, std::size_t size) {
  std::string xml;
  for (const Entry& entry : entries)
    if (IsXmlPart(entry.Name)) xml += entry.Bytes;
  std::string output;
  output.reserve(size);
  while (!xml.empty() && output.size() < size)
    output.append(xml, 0, std::min(xml.size(), size - output.size()));
  return output;
}

void Floor(benchmark::State& state, const std::filesystem::path& docx) {
  const std::string package = ReadFile(docx);
  if (package.empty())
    return state.SkipWithError("document not available: the shared folder (MARLUNE_SHARED_DIR) is absent");
  std::filesystem::path wordPdf = docx;
  wordPdf.replace_extension(".word.pdf");
  const std::string reference = ReadFile(wordPdf);
  const std::size_t pdfSize = reference.empty() ? bench::ConvertedPdfSize(package) : reference.size();
  const std::string output = OutputOfSize(InflateEntries(package), pdfSize);

  std::size_t inflated = 0;
  std::size_t parts = 0;
  for (auto _ : state) {
    inflated = 0;
    parts = 0;
    const std::vector<Entry> entries = InflateEntries(package);
    for (const Entry& entry : entries) {
      inflated += entry.Bytes.size();
      if (!IsXmlPart(entry.Name)) continue;
      pugi::xml_document xml;
      benchmark::DoNotOptimize(xml.load_buffer(entry.Bytes.data(), entry.Bytes.size(),
                                               pugi::parse_default | pugi::parse_ws_pcdata));
      ++parts;
    }
    benchmark::DoNotOptimize(core::compression::PdfFlateEncoder().Compress(output, {}));
  }
  state.counters["inflated_bytes"] = static_cast<double>(inflated);
  state.counters["xml_parts"] = static_cast<double>(parts);
  state.counters["output_bytes"] = static_cast<double>(output.size());
}

}  // namespace

BENCHMARK_CAPTURE(Floor, Invoice, std::filesystem::path(MARLUNE_EXAMPLES_DIR) / "fatura.docx")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Floor, CorpusLicence, SharedDir() / "corpus" / "docx" / "openxml-sdk__MSDN_-_EULA.docx")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Floor, Case13, SharedDir() / "fidelity" / "case13.docx")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
