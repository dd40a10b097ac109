#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf::PdfCatalogDictionaryBuilder {

// The objects and settings the catalog names; 0 or none leaves an entry out.
struct CatalogEntries {
  std::int32_t PagesId = 0;
  std::int32_t OutlinesId = 0;
  std::int32_t NamedDestinationsId = 0;
  std::int32_t AcroFormId = 0;
  std::int32_t PageLabelsId = 0;
  std::int32_t ViewerPreferencesId = 0;
  std::optional<std::string> PageMode;
  std::optional<std::string> PageLayout;
  std::optional<std::u16string> Language;
  std::optional<std::u16string> CatalogUriBase;
};

// "<< /Type /Catalog /Pages n 0 R ... >>\n". With outlines and no page mode
// the page mode is UseOutlines. Negative numbers and blank texts are refused
// with their messages.
std::string BuildGeneratedCatalogDictionary(const CatalogEntries& entries);

std::string_view GetPageModeName(PdfCatalogPageMode pageMode);
std::string_view GetPageLayoutName(PdfCatalogPageLayout pageLayout);

}  // namespace marlune::pdf::PdfCatalogDictionaryBuilder
