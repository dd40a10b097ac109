#pragma once

#include <cstdint>
#include <vector>

#include "pdf/layout/passes/PdfLayoutResult.h"

namespace marlune::pdf::PdfWriter {

struct PageNumberInfo {
  std::int32_t VariantPageNumber = 0;
  std::int32_t PageNumber = 0;
  std::int32_t TotalPages = 0;
  std::int32_t SectionPageCount = 0;
};

// One entry per page: the visible number (restarting where a section sets
// its own first number), the last number of its run, and the position and
// page count within its section or running-content section. Linear in the
// page count.
std::vector<PageNumberInfo> BuildPageNumberInfos(const std::vector<Page>& pages);

}  // namespace marlune::pdf::PdfWriter
