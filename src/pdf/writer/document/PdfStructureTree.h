#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "pdf/layout/passes/PdfLayoutResult.h"
#include "pdf/writer/objects/IPdfObjectStore.h"

namespace marlune::pdf::PdfWriter {

// The structure tree of a tagged document, written into the reserved root:
// one element object per structure element the pages recorded (an element
// before its children, in page order), then the parent tree, which leads
// every page's and every group's marked content and every link annotation
// back to its element. The pages, groups and links must already carry their
// structure-parents keys and object numbers; nextKey is the first key none
// of them took. Gives the object number of every element it wrote.
using StructureElementNumbers = std::unordered_map<const PageStructElement*, std::int32_t>;
StructureElementNumbers WriteStructureTree(IPdfObjectStore& objects, std::int32_t rootId,
                                           const std::vector<Page>& pages,
                                           const std::vector<std::int32_t>& pageIds, std::int32_t nextKey);

}  // namespace marlune::pdf::PdfWriter
