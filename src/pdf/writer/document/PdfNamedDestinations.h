#pragma once

#include <cstdint>
#include <vector>

#include "pdf/layout/passes/PdfLayoutResult.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/writer/document/PdfStructureTree.h"
#include "pdf/writer/objects/IPdfObjectStore.h"

namespace marlune::pdf::PdfWriter {

// Destination names are unique ("PDF bookmark names must be unique.") and
// every internal link finds its target ("PDF bookmark link target '" + name
// + "' was not found."). ArgumentErrors, before any object is written.
void ValidateNamedDestinationLinks(const std::vector<Page>& pages);
// Every URI link parses; a relative one needs the catalog URI base.
void ValidateUriActionLinks(const std::vector<Page>& pages, const PdfCreateOptions& options);

// The page's links as annotation objects (numbers recorded on the links and
// returned in order). A link with neither target is refused. With structure
// destinations a link to a named destination only has its number reserved:
// it also names its target's structure element, which is numbered after the
// pages (CompleteStructureDestinationLinks).
std::vector<std::int32_t> AddLinkAnnotations(IPdfObjectStore& objects, Page& page,
                                             bool structureDestinations = false);
void CompleteStructureDestinationLinks(IPdfObjectStore& objects, const std::vector<Page>& pages,
                                       const StructureElementNumbers& elements);

// The /Dests name tree, one flat /Names array in key order; 0 when there is
// no destination. With structure elements given, a destination bound to one
// of them also names it.
std::int32_t BuildNamedDestinations(IPdfObjectStore& objects, const std::vector<Page>& pages,
                                    const StructureElementNumbers* structureDestinations,
                                    const std::vector<std::int32_t>& pageObjectIds);

}  // namespace marlune::pdf::PdfWriter
