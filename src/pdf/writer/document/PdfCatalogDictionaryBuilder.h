#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/writer/document/PdfOpenActionDestination.h"

namespace marlune::pdf::PdfCatalogDictionaryBuilder {

// The objects and settings the catalog names; 0 or none leaves an entry out.
struct CatalogEntries {
  std::int32_t PagesId = 0;
  std::int32_t OutlinesId = 0;
  std::int32_t NamedDestinationsId = 0;
  std::int32_t AcroFormId = 0;
  std::int32_t PageLabelsId = 0;
  std::int32_t ViewerPreferencesId = 0;
  // Written only by tagged, XMP, compliance, embedded-file and portfolio
  // output, which no conversion asks for.
  std::int32_t MetadataId = 0;
  std::int32_t OutputIntentId = 0;
  std::int32_t EmbeddedFilesNameTreeId = 0;
  std::int32_t StructTreeRootId = 0;
  std::int32_t PortfolioId = 0;
  std::int32_t OptionalContentPropertiesId = 0;
  std::vector<std::int32_t> AssociatedFileIds;
  bool Marked = false;
  // The open action as written, for example a destination array from
  // BuildGeneratedOpenActionDestination.
  std::optional<std::string> OpenAction;
  std::optional<std::string> PageMode;
  std::optional<std::string> PageLayout;
  std::optional<std::u16string> Language;
  std::optional<std::u16string> CatalogUriBase;
};

// "<< /Type /Catalog /Pages n 0 R ... >>\n". With outlines and no page mode
// the page mode is UseOutlines. Negative numbers, associated-file numbers
// below 1 and blank texts are refused with their messages.
std::string BuildGeneratedCatalogDictionary(const CatalogEntries& entries);

std::string_view GetPageModeName(PdfCatalogPageMode pageMode);
std::string_view GetPageLayoutName(PdfCatalogPageLayout pageLayout);

}  // namespace marlune::pdf::PdfCatalogDictionaryBuilder
