#include "pdf/model/PdfEmbeddedFontFallbackCandidate.h"

#include "core/Errors.h"
#include "core/fonts/PdfFontProgramCache.h"

namespace marlune::pdf {

PdfEmbeddedFontFallbackCandidate::PdfEmbeddedFontFallbackCandidate(FamilyPtr family)
    : family_(std::move(family)) {
  if (!family_) throw core::ArgumentNullError("family", "Parameter 'family' cannot be null.");
  program_ = core::fonts::PdfFontProgramCache::GetProgram(family_->Regular(), family_->Name());
}

}  // namespace marlune::pdf
