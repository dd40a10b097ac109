#pragma once

#include <cstdint>
#include <vector>

#include "pdf/layout/passes/PdfLayoutResult.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/writer/objects/IPdfObjectStore.h"

namespace marlune::pdf::PdfWriter {

// Destination names are unique ("PDF bookmark names must be unique.") and
// every internal link finds its target ("PDF bookmark link target '" + name
// + "' was not found."). ArgumentErrors, before any object is written.
void ValidateNamedDestinationLinks(const std::vector<Page>& pages);
// Every URI link parses; a relative one needs the catalog URI base.
void ValidateUriActionLinks(const std::vector<Page>& pages, const PdfCreateOptions& options);

// The page's links as annotation objects (numbers recorded on the links and
// returned in order). A link with neither target is refused.
std::vector<std::int32_t> AddLinkAnnotations(IPdfObjectStore& objects, Page& page);

// The /Dests name tree, one flat /Names array in key order; 0 when there is
// no destination.
std::int32_t BuildNamedDestinations(IPdfObjectStore& objects, const std::vector<Page>& pages,
                                    const std::vector<std::int32_t>& pageObjectIds);

}  // namespace marlune::pdf::PdfWriter
