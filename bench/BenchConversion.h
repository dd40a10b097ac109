#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "convert/WordPdfConverter.h"
#include "core/io/MemoryStream.h"
#include "word/package/WordDocument.h"

namespace marlune::bench {

// Loads the package, saves it as a PDF and answers the PDF's size in bytes.
inline std::size_t ConvertedPdfSize(const std::string& package) {
  core::MemoryStream input(std::vector<std::uint8_t>(package.begin(), package.end()));
  const auto document = word::WordDocument::Load(&input);
  core::MemoryStream output;
  convert::SaveAsPdf(document.get(), &output);
  document->Dispose();
  return output.Bytes().size();
}

// Converts the package once an iteration and sets the counter pdf_bytes.
inline void MeasureConversion(benchmark::State& state, const std::string& package) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = ConvertedPdfSize(package);
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
}

}  // namespace marlune::bench
