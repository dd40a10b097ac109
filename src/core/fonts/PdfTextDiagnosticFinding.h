#pragma once

#include <cstdint>
#include <string>

namespace marlune::core::fonts {

// What shaping found that the text's font cannot write: the facts only. The
// PDF layer turns each finding into its text-encoding diagnostic record.
struct PdfTextDiagnosticFinding {
  // UnretainedNonPaintingControl: an invisible control that default OpenType
  // shaping could not keep as a verified blank glyph.
  enum class Kind : std::int32_t { MissingEmbeddedFontGlyph, ControlCharacter, UnretainedNonPaintingControl };

  Kind FindingKind = Kind::MissingEmbeddedFontGlyph;
  std::int32_t Index = 0;  // UTF-16 index in the shaped text
  char32_t Scalar = 0;
  std::string FontName;  // the font that lacks the glyph
  std::string Context;   // the options' diagnostic context

  friend bool operator==(const PdfTextDiagnosticFinding&, const PdfTextDiagnosticFinding&) = default;
};

}  // namespace marlune::core::fonts
