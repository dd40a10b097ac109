#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fonts/PdfTrueTypeFontProgram.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"

namespace marlune::pdf {

class PdfEmbeddedFontFallbackCandidate;
using PdfEmbeddedFontFallbackCandidatePtr = std::shared_ptr<const PdfEmbeddedFontFallbackCandidate>;

// A stretch of a text in one face of a candidate: its styled face, or the
// regular face where the styled face lacks a character the regular has.
struct PdfStyledFacePiece {
  std::u16string_view Text;
  bool NeedsRegularFace = false;
};

// An installed family that writes the characters a run's own face lacks.
// It is registered as a named family under FontName, and the runs planned
// onto it name that family.
class PdfEmbeddedFontFallbackCandidate {
 public:
  using FamilyPtr = std::shared_ptr<const core::fonts::PdfEmbeddedFontFamily>;

  // The regular face is parsed once here, so a family whose regular face
  // does not parse raises its parse error instead of becoming a candidate.
  // A family with styled faces gets its coverage tests and its regular-face
  // companion here too. A null family is an ArgumentNullError ("family").
  explicit PdfEmbeddedFontFallbackCandidate(FamilyPtr family);

  const FamilyPtr& Family() const noexcept { return family_; }
  const std::string& FontName() const noexcept { return family_->Name(); }
  // The regular face maps the scalar to a glyph above 0.
  bool Covers(char32_t scalar) const { return program_->CoveringGlyph(scalar) > 0; }

  // The face that writes text of the style: bold italic falls back to the
  // bold face, then the italic one; any style falls back to the regular.
  const core::fonts::PdfEmbeddedFontFamily::Bytes& GetSlotFace(bool bold, bool italic) const;
  // The text element by element in the style's face, the elements that face
  // lacks (and the regular face has) in pieces of their own; one piece when
  // the style's face is the regular one.
  std::vector<PdfStyledFacePiece> SplitByStyledFaceCoverage(std::u16string_view text, bool bold,
                                                            bool italic) const;
  // The regular face alone as a family named "<name> Regular Face", which
  // writes what a styled face lacks with synthetic styles; null for a family
  // without styled faces and for a companion itself.
  const PdfEmbeddedFontFallbackCandidatePtr& RegularFaceCompanion() const noexcept { return companion_; }
  // The same candidate without a companion.
  PdfEmbeddedFontFallbackCandidatePtr WithoutRegularFaceCompanion() const;

 private:
  using CoverageTest = core::fonts::PdfEmbeddedFontFamily::CoverageTest;
  const std::optional<CoverageTest>& SlotCoverage(bool bold, bool italic) const;

  FamilyPtr family_;
  std::shared_ptr<const core::fonts::PdfTrueTypeFontProgram> program_;
  // Bold, italic and bold italic.
  std::optional<CoverageTest> coverage_[3];
  PdfEmbeddedFontFallbackCandidatePtr companion_;
};

// The candidates in the order they are tried.
using PdfEmbeddedFontFallbackSet = std::vector<PdfEmbeddedFontFallbackCandidatePtr>;

}  // namespace marlune::pdf
