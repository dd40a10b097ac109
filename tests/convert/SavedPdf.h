#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "convert/WordPdfConverter.h"
#include "core/io/MemoryStream.h"
#include "support/PdfFontResources.h"
#include "word/package/WordDocument.h"

namespace marlune::convert::testing {

// Saves a converted PDF as a file of the test's temporary folder, for the
// poppler tools to read; empty when the file cannot be written. Every font
// its content selects must be in the resources there.
inline std::string SaveBytesToTempFile(const core::MemoryStream& stream, const std::string& fileName) {
  const std::string path = ::testing::TempDir() + fileName;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return {};
  std::fwrite(stream.Bytes().data(), 1, stream.Bytes().size(), file);
  std::fclose(file);
  testsupport::ExpectPdfFontsDeclared(path);
  return path;
}

// Converts the document and saves the PDF that way.
inline std::string SavePdfToTempFile(word::WordDocument& document, const std::string& fileName,
                                     const WordPdfExportOptions* options = nullptr) {
  core::MemoryStream stream;
  SaveAsPdf(&document, &stream, options);
  return SaveBytesToTempFile(stream, fileName);
}

}  // namespace marlune::convert::testing
