/*
 * Keeps a list of font usages free of repeats by scanning it before each append. Each overload
 * also requires the other kind's field to be empty, so a standard face and a named face never
 * match each other.
 */
#include "pdf/writer/fonts/PdfGeneratedFontUsage.h"

#include <algorithm>

namespace marlune::pdf::PdfWriter {

void AddGeneratedFontUsage(std::vector<PdfGeneratedFontComplianceEvidence>& usages, PdfStandardFont face,
                           const std::shared_ptr<PdfCreateOptions>& options) {
  const bool known = std::any_of(usages.begin(), usages.end(), [&](const auto& usage) {
    // Options are compared as pointers, so two option objects with equal contents give two
    // entries.
    return usage.Font == face && !usage.NamedFont && usage.Options == options;
  });
  if (!known) usages.emplace_back(options, face);
}

void AddGeneratedFontUsage(std::vector<PdfGeneratedFontComplianceEvidence>& usages,
                           const std::shared_ptr<PdfCreateOptions>& options,
                           const core::fonts::PdfNamedFontFace& face) {
  const bool known = std::any_of(usages.begin(), usages.end(), [&](const auto& usage) {
    // NamedFont is tested first because the comparisons after it dereference it.
    return usage.NamedFont && usage.NamedFont->FamilyKey() == face.FamilyKey() &&
           usage.NamedFont->Bold() == face.Bold() && usage.NamedFont->Italic() == face.Italic() &&
           !usage.Font && usage.Options == options;
  });
  if (!known) usages.emplace_back(options, face);
}

}  // namespace marlune::pdf::PdfWriter
