#pragma once

#include <benchmark/benchmark.h>
#include <marlune.h>

#include <filesystem>
#include <string>
#include <system_error>

// The host's road through the export: base64 template and JSON field data
// into a PDF file in the temporary folder.
namespace marlune::bench {

// Calls QuvoPdfOlustur once an iteration, then sets the counter pdf_bytes
// to the file's size and removes the file; a failed call ends the
// benchmark with its status.
inline void MeasureExportToFile(benchmark::State& state, const std::string& base64, const std::string& data,
                                const std::string& fileName) {
  const std::filesystem::path output = std::filesystem::temp_directory_path() / fileName;
  const std::string path = output.string();
  for (auto _ : state) {
    const int status = QuvoPdfOlustur(base64.c_str(), data.c_str(), path.c_str());
    if (status != 0)
      return state.SkipWithError(("QuvoPdfOlustur returned " + std::to_string(status)).c_str());
  }
  std::error_code error;
  state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(output, error));
  std::filesystem::remove(output, error);
}

}  // namespace marlune::bench
