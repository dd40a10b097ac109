#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "pdf/layout/passes/PdfLayoutResult.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/report/PdfGeneratedFontComplianceEvidence.h"

namespace marlune::pdf::PdfWriter {

// What the file about to be written will contain, collected after the layout
// and before any object: the fonts follow the writer's own choice of page
// font resources, so the usages name exactly the fonts the file holds.
struct PdfGeneratedDocumentComplianceEvidence {
  // The distinct standard faces used anywhere, in ascending face order.
  std::vector<PdfStandardFont> StandardFonts;
  // In the order first recorded.
  std::vector<PdfGeneratedFontComplianceEvidence> FontUsages;
  std::int32_t PageCount = 0;
  PdfFileVersion EffectiveFileVersion = PdfFileVersion::Pdf14;
};

// Walks the pages in order with each page's options (else the document's):
// the default family's faces whose names F1 to F4 the content uses, the
// page's standard faces, then its named faces. Null options raise
// ArgumentNullError "options"; content the layout result has no store for
// raises InvalidOperationError.
PdfGeneratedDocumentComplianceEvidence CollectGeneratedComplianceEvidence(
    LayoutResult& layout, const std::shared_ptr<PdfCreateOptions>& options);

}  // namespace marlune::pdf::PdfWriter
