#pragma once

#include <vector>

#include "pdf/model/report/PdfGeneratedFontComplianceEvidence.h"

namespace marlune::pdf::PdfWriter {

// Appends a usage unless the same face is recorded for the same options
// object already; named faces compare by family key and style.
void AddGeneratedFontUsage(std::vector<PdfGeneratedFontComplianceEvidence>& usages, PdfStandardFont face,
                           const std::shared_ptr<PdfCreateOptions>& options);
void AddGeneratedFontUsage(std::vector<PdfGeneratedFontComplianceEvidence>& usages,
                           const std::shared_ptr<PdfCreateOptions>& options,
                           const core::fonts::PdfNamedFontFace& face);

}  // namespace marlune::pdf::PdfWriter
