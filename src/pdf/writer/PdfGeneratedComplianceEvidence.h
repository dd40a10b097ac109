#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/layout/passes/PdfLayoutResult.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/report/PdfGeneratedFontComplianceEvidence.h"
#include "pdf/model/report/PdfGeneratedFormAccessibilityEvidence.h"

namespace marlune::pdf::PdfWriter {

// What the file about to be written will contain, collected after the layout
// and before any object: the fonts follow the writer's own choice of page
// font resources, so the usages name exactly the fonts the file holds.
struct PdfGeneratedDocumentComplianceEvidence {
  // The distinct standard faces used anywhere, in ascending face order.
  std::vector<PdfStandardFont> StandardFonts;
  // In the order first recorded.
  std::vector<PdfGeneratedFontComplianceEvidence> FontUsages;
  // Per picture: whether it carries a non-blank alternate text, whether it
  // is marked as an artifact.
  struct Picture {
    bool HasAlternateText = false;
    bool IsArtifact = false;
  };
  std::vector<Picture> Pictures;
  std::vector<PdfGeneratedFormAccessibilityEvidence> FormFields;
  std::int32_t PageCount = 0;
  // Links, note annotations, form widgets and, unless visual annotations
  // are flattened, free-text and highlight annotations over all pages; and
  // the links among them that carry a non-blank description.
  std::int32_t AnnotationCount = 0;
  std::int32_t DescribedAnnotationCount = 0;
  // The pages' structure elements in page order (tagged output only): each
  // one's type and whether it carries a non-blank alternate text; and the
  // formulas among them without one.
  struct StructureItem {
    std::u16string StructureType;
    bool HasAlternateText = false;
  };
  std::vector<StructureItem> StructureItems;
  std::int32_t UntaggedFormulaCount = 0;
  PdfFileVersion EffectiveFileVersion = PdfFileVersion::Pdf14;
};

// Walks the pages in order with each page's options (else the document's):
// the default family's faces whose names F1 to F4 the content uses, the
// page's standard faces, its named faces, the face of its text watermark,
// the faces of its header and footer text, and Helvetica for its form
// fields (recorded for the document's options too); then the evidence of
// its form fields and pictures (its own, its header and footer pictures,
// its image watermark), its annotation counts and its structure elements.
// Null options raise
// ArgumentNullError "options"; content the layout result has no store for
// raises InvalidOperationError.
PdfGeneratedDocumentComplianceEvidence CollectGeneratedComplianceEvidence(
    LayoutResult& layout, const std::shared_ptr<PdfCreateOptions>& options);

// Whether the page's content, or the content of one of its effect groups,
// uses the resource name.
bool UsesLayoutFontResource(LayoutResult& layout, const Page& page, std::string_view resourceName,
                            std::string_view pageContent);

}  // namespace marlune::pdf::PdfWriter
