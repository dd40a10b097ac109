// The package safety scan as the Word package opener runs it: the scan with
// records, then the payload check of every entry, over the largest corpus
// package (from MARLUNE_SHARED_DIR) and over a package of 65,535 empty
// entries, whose saturated count also makes the scan search the whole archive
// for an earlier ZIP64 locator.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/io/MemoryStream.h"
#include "core/package/OfficeArchiveSafety.h"

namespace {

using namespace marlune::core;

// The environment variable takes precedence over the folder set at build time. A folder that
// cannot be opened puts its failure in the error code and leaves the loop without entries, so the
// result is empty and the benchmark is skipped.
std::vector<std::uint8_t> LargestCorpusPackage() {
  const char* shared = std::getenv("MARLUNE_SHARED_DIR");
  const std::filesystem::path folder =
      std::filesystem::path(shared ? shared : MARLUNE_DEFAULT_SHARED_DIR) / "corpus" / "docx";
  std::filesystem::path largest;
  std::uintmax_t largestSize = 0;
  std::error_code error;
  for (const auto& file : std::filesystem::directory_iterator(folder, error)) {
    // The strict comparison keeps the first of several equally large files and passes over empty
    // ones, since the search starts from size 0.
    if (file.path().extension() == ".docx" && file.file_size() > largestSize) {
      largest = file.path();
      largestSize = file.file_size();
    }
  }
  if (largest.empty()) return {};
  std::ifstream in(largest, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes the low byte first, as ZIP stores its numbers: 0x04034b50 in four bytes becomes 50 4B 03
// 04.
void Append(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// 65,535 stored empty entries named "a".
std::vector<std::uint8_t> SaturatedPackage() {
  constexpr std::uint32_t kEntries = 65'535;
  std::vector<std::uint8_t> out;
  for (std::uint32_t i = 0; i < kEntries; ++i) {
    Append(out, 0x04034b50, 4);
    Append(out, 20, 2);
    Append(out, 0, 20);
    Append(out, 1, 2);
    Append(out, 0, 2);
    out.push_back('a');
  }
  const std::size_t central = out.size();
  for (std::uint32_t i = 0; i < kEntries; ++i) {
    Append(out, 0x02014b50, 4);
    Append(out, 20, 2);
    Append(out, 20, 2);
    Append(out, 0, 20);
    Append(out, 1, 2);
    Append(out, 0, 12);
    // Offset of the matching local header. Each local entry takes 31 bytes, a 30-byte header and
    // the one-byte name, so entry 2 starts at 62. Changing the name length above means changing
    // this factor too.
    Append(out, i * 31, 4);
    out.push_back('a');
  }
  const std::size_t size = out.size() - central;
  Append(out, 0x06054b50, 4);
  Append(out, 0, 4);
  // 65,535 is the largest value the two 16-bit entry counts can hold, which is what makes the
  // count saturated.
  Append(out, kEntries, 2);
  Append(out, kEntries, 2);
  Append(out, size, 4);
  Append(out, central, 4);
  Append(out, 0, 2);
  return out;
}

void ScanAndValidate(benchmark::State& state, const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) {
    state.SkipWithError("package missing (set MARLUNE_SHARED_DIR)");
    return;
  }
  // The stream is built once and shared by all iterations, so copying the package is not timed.
  MemoryStream stream(bytes);
  std::vector<ZipCentralDirectoryRecord> records;
  for (auto _ : state) {
    // Emptied before each scan, so the payload checks and the final entry counter see the records
    // of one pass and not a growing list.
    records.clear();
    stream.Seek(0);  // the payload checks leave the stream where they last read
    const auto result =
        OfficeArchiveSafety::ScanZipCentralDirectory(stream, stream.Length(), 65'535, {}, &records);
    if (!result.IsValid) state.SkipWithError("package refused");
    for (const auto& record : records) {
      if (OfficeArchiveSafety::HasSupportedZipFlags(record.Flags, record.CompressionMethod)) {
        // The verdict is consumed but not acted on: an entry that fails its payload check does not
        // stop the run.
        benchmark::DoNotOptimize(OfficeArchiveSafety::ValidateEntryPayload(stream, record));
      }
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
  state.counters["entries"] = static_cast<double>(records.size());
}

void BM_ScanCorpusPackage(benchmark::State& state) {
  // Static because the library may call this function several times while it settles the iteration
  // count; the folder search and the read then happen once.
  static const std::vector<std::uint8_t> bytes = LargestCorpusPackage();
  ScanAndValidate(state, bytes);
}
BENCHMARK(BM_ScanCorpusPackage);

void BM_ScanSaturatedPackage(benchmark::State& state) {
  static const std::vector<std::uint8_t> bytes = SaturatedPackage();
  ScanAndValidate(state, bytes);
}
BENCHMARK(BM_ScanSaturatedPackage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
