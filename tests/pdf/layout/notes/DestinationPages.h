/*
 * Lays the blocks out and gives the zero-based page index of each named destination, so a test can
 * ask where a bookmarked unit landed.
 */
#pragma once

// The page each named destination of a layout landed on, by name.
#include <map>
#include <string>

#include "core/text/Utf.h"
#include "pdf/layout/passes/LayoutPassLoop.h"
#include "pdf/model/blocks/PdfBlocks.h"

namespace marlune::pdf::notetest {

inline std::map<std::string, std::size_t> DestinationPages(const PdfBlockList& blocks,
                                                           const PdfCreateOptionsPtr& options) {
  std::map<std::string, std::size_t> pages;
  const PdfWriter::LayoutResult result = LayoutBlocks(blocks, options, {});
  // Pages are walked in order, so a name found on several pages keeps the last one.
  for (std::size_t p = 0; p < result.Pages.size(); ++p)
    for (const auto& destination : result.Pages[p].NamedDestinations)
      pages[core::text::Utf16ToUtf8(destination.Name)] = p;
  return pages;
}

}  // namespace marlune::pdf::notetest
