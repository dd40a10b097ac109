/*
 * Narrows a resource list to the entries whose names occur in a content stream: a scan gathers the
 * names that follow slashes, and the filter looks each entry up among them.
 */
#include "pdf/writer/pages/PdfResourceNames.h"

#include "pdf/writer/objects/PdfObjectBytes.h"

namespace marlune::pdf::PdfWriter {

std::set<std::string, std::less<>> CollectPdfResourceNames(std::string_view content) {
  std::set<std::string, std::less<>> names;
  std::size_t at = content.find('/');
  while (at != std::string_view::npos) {
    std::size_t end = at + 1;
    while (end < content.size() && content[end] != '/' && !PdfObjectBytes::IsWhiteSpaceByte(content[end]))
      ++end;
    // A name that runs to the end of the content counts too, while a lone slash adds nothing.
    if (end == content.size() || content[end] != '/') {
      if (end > at + 1) names.emplace(content.substr(at + 1, end - at - 1));
      at = content.find('/', end);
    } else {
      at = end;
    }
  }
  return names;
}

PdfResourceList FilterPdfResources(const std::set<std::string, std::less<>>& names,
                                   const PdfResourceList& list) {
  PdfResourceList used;
  for (const PdfResourceEntry& entry : list) {
    std::string_view name = entry.Name;
    // Collected names have no slash, so an entry's own is ignored for the lookup; the entry itself
    // is copied unchanged and in list order.
    if (name.starts_with('/')) name.remove_prefix(1);
    if (names.find(name) != names.end()) used.push_back(entry);
  }
  return used;
}

PdfResourceList FilterPdfResources(std::string_view content, const PdfResourceList& list) {
  if (content.empty() || list.empty()) return {};
  return FilterPdfResources(CollectPdfResourceNames(content), list);
}

}  // namespace marlune::pdf::PdfWriter
