#pragma once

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

}  // namespace marlune::bench
