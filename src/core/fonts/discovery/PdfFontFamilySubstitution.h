#pragma once

#include <string>

namespace marlune::core::fonts {

// How far a substitute family may change the layout.
enum class PdfFontFamilySubstitutionImpact : int { Compatible = 0, LayoutSensitive = 1 };

// The record that one font family is written with another.
class PdfFontFamilySubstitution {
 public:
  // Both families are trimmed. A blank family raises ArgumentError naming
  // sourceFontFamily or targetFontFamily; two families that differ only in
  // case raise ArgumentError "Source and target font families must be
  // different."; an impact other than 0 or 1 raises ArgumentOutOfRangeError
  // "Unknown font substitution impact.".
  PdfFontFamilySubstitution(const std::string& sourceFontFamily, PdfFontFamilySubstitutionImpact impact,
                            const std::string& targetFontFamily);

  const std::string& SourceFontFamily() const noexcept { return sourceFontFamily_; }
  const std::string& TargetFontFamily() const noexcept { return targetFontFamily_; }
  PdfFontFamilySubstitutionImpact Impact() const noexcept { return impact_; }

  // The families were checked when the record was made, so a copy needs no
  // second check.
  PdfFontFamilySubstitution Clone() const { return *this; }

 private:
  std::string sourceFontFamily_;
  PdfFontFamilySubstitutionImpact impact_;
  std::string targetFontFamily_;
};

}  // namespace marlune::core::fonts
