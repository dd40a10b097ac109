#pragma once

#include <string>
#include <vector>

#include "core/CancellationToken.h"
#include "pdf/layout/passes/PdfLayoutResult.h"
#include "pdf/writer/document/PdfPageDictionaryBuilder.h"
#include "pdf/writer/objects/IPdfObjectStore.h"

namespace marlune::pdf::PdfWriter {

// The content of each of the page's transparency groups, in list order.
std::vector<std::string> ReadEffectGroupContents(PdfPageContentStore& store, const Page& page);

// Writes the page's groups in list order as transparency-group forms
// "Fx1", "Fx2" ...: each group's content (its picture placeholders already
// completed) gets the placeholders of the groups before it completed and
// the resources it names from the page's lists as they stand; a masked
// group first gets the ExtGState "GM" k that installs its mask group as a
// soft mask. Each form and mask state is appended to the page's lists.
// Each group records the marked-content ids its completed content holds;
// given the write's structure-parents counter (tagged output), a group
// that holds some and has no structure-parents key takes the next one.
void WritePageEffectGroups(IPdfObjectStore& objects, Page& page, const std::vector<std::string>& contents,
                           PdfPageDictionaryBuilder::PageResources& resources, std::int32_t* structParents,
                           const core::CancellationToken& token);

}  // namespace marlune::pdf::PdfWriter
