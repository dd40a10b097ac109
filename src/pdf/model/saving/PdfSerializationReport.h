#pragma once

#include <cstdint>
#include <optional>

namespace marlune::pdf {

// The writer's statistics of one write: output size, page count, the memory
// budgets and peaks of the object and page-content stores, and which
// storage paths it took.
struct PdfSerializationReport {
  std::int64_t OutputBytes = 0;
  std::optional<std::int32_t> PageCount;
  std::int64_t ObjectBufferMemoryLimitBytes = 0;
  std::int64_t PageContentMemoryLimitBytes = 0;
  std::int64_t PeakBufferedObjectBytes = 0;
  std::int64_t PeakBufferedPageContentBytes = 0;
  std::int64_t LargestObjectBytes = 0;
  bool UsedObjectSpillStorage = false;
  bool UsedPageContentSpillStorage = false;
  // The file was produced as an array rather than into a caller's stream.
  bool InMemoryResult = false;
  bool UsedForwardOnlySerialization = false;
};

}  // namespace marlune::pdf
