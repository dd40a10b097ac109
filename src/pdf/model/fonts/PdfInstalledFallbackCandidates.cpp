#include "pdf/model/fonts/PdfInstalledFallbackCandidates.h"

#include "core/Errors.h"
#include "core/fonts/discovery/FontFamilyKey.h"
#include "core/fonts/discovery/OfficeSystemFontFamilyAliases.h"
#include "core/fonts/discovery/SystemFontMetadataIndex.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {
namespace {

// Most listed families are missing on any one machine. Asking the font
// index first keeps the missing ones out of the process-wide family cache,
// whose few places belong to the families documents load.
bool HasInstalledFiles(const std::string& name) {
  for (const std::string& alias : core::fonts::OfficeSystemFontFamilyAliases::Expand(name)) {
    const std::string key = core::fonts::NormalizeFamilyKey(alias);
    if (!key.empty() && !core::fonts::SystemFontMetadataIndex::Shared().Find(key).empty()) return true;
  }
  return false;
}

}  // namespace

PdfInstalledFallbackCandidates::PdfInstalledFallbackCandidates(const std::string& familyList,
                                                               std::set<std::string>& tried)
    : names_(PdfCreateOptions::EnumerateOfficeFontFamilyCandidates(familyList)), tried_(tried) {}

PdfEmbeddedFontFallbackCandidatePtr PdfInstalledFallbackCandidates::Next() {
  while (next_ < names_->size()) {
    const std::string& name = (*names_)[next_++];
    if (!tried_.insert(PdfCreateOptions::NormalizeNamedFontFamilyKey(name)).second) continue;
    if (!HasInstalledFiles(name)) continue;
    const auto family = core::fonts::PdfEmbeddedFontFamily::TryFromSystem(name);
    if (!family) continue;
    try {
      return std::make_shared<const PdfEmbeddedFontFallbackCandidate>(family);
    } catch (const core::Error&) {
      // An installed file that does not parse writes nothing.
    }
  }
  return nullptr;
}

}  // namespace marlune::pdf
