#pragma once

#include <string>

#include "pdf/layout/pagetext/PageTextRuns.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"
#include "pdf/writer/objects/IPdfObjectStore.h"

namespace marlune::pdf::PdfWriter {

// The simple header and footer text of one page, built once its fonts are
// registered: the side's face under "F5" (header) or "F6" (footer), or its
// named face, and every face the text needs.
struct PageFurnitureText {
  std::string Header;
  std::string Footer;
  bool Empty() const noexcept { return Header.empty() && Footer.empty(); }
};

PageFurnitureText BuildPageFurnitureText(const PdfCreateOptionsPtr& options, std::int32_t variantPage,
                                         const PageTextNumbers& numbers, PdfPageFonts& pageFonts,
                                         PdfWriteFonts& fonts, IPdfObjectStore& objects);

}  // namespace marlune::pdf::PdfWriter
