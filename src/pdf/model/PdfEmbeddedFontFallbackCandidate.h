#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/fonts/PdfTrueTypeFontProgram.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"

namespace marlune::pdf {

// An installed family that writes the characters a run's own face lacks.
// It is registered as a named family under FontName, and the runs planned
// onto it name that family.
class PdfEmbeddedFontFallbackCandidate {
 public:
  using FamilyPtr = std::shared_ptr<const core::fonts::PdfEmbeddedFontFamily>;

  // The regular face is parsed once here, so a family whose regular face
  // does not parse raises its parse error instead of becoming a candidate.
  // A null family is an ArgumentNullError ("family").
  explicit PdfEmbeddedFontFallbackCandidate(FamilyPtr family);

  const FamilyPtr& Family() const noexcept { return family_; }
  const std::string& FontName() const noexcept { return family_->Name(); }
  // The regular face maps the scalar to a glyph above 0.
  bool Covers(char32_t scalar) const { return program_->CoveringGlyph(scalar) > 0; }

 private:
  FamilyPtr family_;
  std::shared_ptr<const core::fonts::PdfTrueTypeFontProgram> program_;
};

using PdfEmbeddedFontFallbackCandidatePtr = std::shared_ptr<const PdfEmbeddedFontFallbackCandidate>;
// The candidates in the order they are tried.
using PdfEmbeddedFontFallbackSet = std::vector<PdfEmbeddedFontFallbackCandidatePtr>;

}  // namespace marlune::pdf
