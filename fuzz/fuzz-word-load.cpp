// Loads arbitrary bytes as a Word package and walks its sections; any
// failure must be one of the library's own errors, never a crash.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Errors.h"
#include "core/io/MemoryStream.h"
#include "word/package/WordDocument.h"
#include "word/sections/WordMargins.h"
#include "word/sections/WordPageSizes.h"
#include "word/sections/WordSection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace marlune;
  core::MemoryStream stream(std::vector<std::uint8_t>(data, data + size));
  try {
    auto document = word::WordDocument::Load(&stream);
    for (const auto& section : document->Sections()) {
      section->PageSizes().PageSize();
      section->Margins().Top();
      section->BodyElements();
      section->ColumnDefinitions();
      section->ResolveHeader("default");
    }
    document->Dispose();
  } catch (const core::Error&) {
  }
  return 0;
}
