#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

// Puts text at an offset of the current page's content without moving what
// follows now: it is spliced in when the page is stored, before what earlier
// insertions put at the same offset (so an enclosing panel's fill, finished
// after the inner one, lies under it).
void InsertUnderPageContent(LayoutContext& context, std::size_t offset, std::string text);

// The content with the insertions spliced in, in one pass.
std::string SplicePageContent(std::string content, std::vector<PageContentInsertion>& insertions);

}  // namespace marlune::pdf
