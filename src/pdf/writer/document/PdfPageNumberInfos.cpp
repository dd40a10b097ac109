#include "pdf/writer/document/PdfPageNumberInfos.h"

#include <unordered_map>

namespace marlune::pdf::PdfWriter {

std::vector<PageNumberInfo> BuildPageNumberInfos(const std::vector<Page>& pages) {
  std::unordered_map<std::int32_t, std::int32_t> idTotals;
  for (const Page& page : pages) {
    for (const std::int32_t id : page.RunningContentSections) ++idTotals[id];
  }
  std::unordered_map<std::int32_t, std::int32_t> sectionCounts;
  std::unordered_map<std::int32_t, std::int32_t> idCounts;
  std::vector<std::int32_t> runOfPage(pages.size());
  std::vector<std::int32_t> runTotals;
  std::vector<PageNumberInfo> infos(pages.size());
  std::int32_t previous = 0;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const Page& page = pages[i];
    const std::int32_t inSection = ++sectionCounts[page.SectionIndex];
    const bool explicitStart = page.Options && page.Options->HasExplicitPageNumberStart();
    const bool opensRun = i == 0 || (inSection == 1 && explicitStart);
    if (opensRun) runTotals.push_back(0);
    runOfPage[i] = static_cast<std::int32_t>(runTotals.size()) - 1;
    const std::int32_t number =
        opensRun ? (explicitStart ? page.Options->PageNumberStart() : 1) : previous + 1;
    previous = number;
    runTotals.back() = number;
    for (const std::int32_t id : page.RunningContentSections) ++idCounts[id];
    infos[i].PageNumber = number;
    const auto counted =
        page.RunningContentSection ? idCounts.find(*page.RunningContentSection) : idCounts.end();
    infos[i].VariantPageNumber = counted != idCounts.end() ? counted->second : inSection;
  }
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const Page& page = pages[i];
    infos[i].TotalPages = runTotals[static_cast<std::size_t>(runOfPage[i])];
    const auto total =
        page.RunningContentSection ? idTotals.find(*page.RunningContentSection) : idTotals.end();
    infos[i].SectionPageCount = total != idTotals.end() ? total->second : sectionCounts[page.SectionIndex];
  }
  return infos;
}

}  // namespace marlune::pdf::PdfWriter
