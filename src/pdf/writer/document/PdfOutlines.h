#pragma once

#include <cstdint>
#include <vector>

#include "pdf/layout/passes/PdfLayoutResult.h"
#include "pdf/writer/objects/IPdfObjectStore.h"

namespace marlune::pdf::PdfWriter {

// Nests the pages' outline entries by level (blank titles dropped; all in
// key order when every entry has an ordering key), numbers root and items
// in pre-order and writes them. Returns the root's number, or 0 when there
// is no item.
std::int32_t BuildOutlines(IPdfObjectStore& objects, const std::vector<Page>& pages,
                           std::int32_t expansionLevel, const std::vector<std::int32_t>& pageObjectIds);

}  // namespace marlune::pdf::PdfWriter
