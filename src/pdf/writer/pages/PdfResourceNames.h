#pragma once

#include <set>
#include <string>
#include <string_view>

#include "pdf/writer/pages/PdfResourceEntry.h"

namespace marlune::pdf::PdfWriter {

// Every name that follows a "/" in content bytes and ends at white space or
// the end (a name ending at another "/" does not count). One scan.
std::set<std::string, std::less<>> CollectPdfResourceNames(std::string_view content);
// The entries, in list order, whose name (one leading "/" dropped) is used.
PdfResourceList FilterPdfResources(const std::set<std::string, std::less<>>& names,
                                   const PdfResourceList& list);
// The same for the names a content text uses; an empty content or list
// uses nothing.
PdfResourceList FilterPdfResources(std::string_view content, const PdfResourceList& list);

}  // namespace marlune::pdf::PdfWriter
