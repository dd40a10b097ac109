#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/fonts/PdfTextDiagnosticFinding.h"
#include "core/fonts/shaping/PdfGlyphInfo.h"
#include "core/text/OfficeTextDirection.h"
#include "core/text/shaping/OfficeTextShaping.h"

namespace marlune::core::fonts {

class PdfTextShowCommand;

using PdfGlyphList = std::shared_ptr<const std::vector<PdfGlyphInfo>>;

// The glyphs of one shaped text, immutable once built.
class PdfGlyphRun {
 public:
  struct Settings {
    std::vector<PdfTextDiagnosticFinding> Diagnostics;
    std::optional<std::u16string> SourceText;  // logical text of a reordered or right-to-left run
    std::optional<std::vector<std::int32_t>> FontUnitAdjustments;
    // Kept by the external shaper for font-unit measuring.
    std::shared_ptr<const text::OfficeTextShapingResult> ProviderResult;
    text::OfficeTextDirection Direction = text::OfficeTextDirection::Auto;
    bool WritesByCluster = false;
    bool IsDefaultLatinShaped = false;
    bool IsVisualOrder = false;
    bool IsTopToBottom = false;
  };

  // Missing glyphs are an ArgumentNullError ("glyphs"). An empty source text
  // is kept as none.
  explicit PdfGlyphRun(PdfGlyphList glyphs);
  PdfGlyphRun(PdfGlyphList glyphs, Settings settings);

  const std::vector<PdfGlyphInfo>& Glyphs() const noexcept { return *glyphs_; }
  const PdfGlyphList& GlyphList() const noexcept { return glyphs_; }
  const std::vector<PdfTextDiagnosticFinding>& Diagnostics() const noexcept { return settings_.Diagnostics; }
  const std::optional<std::u16string>& SourceText() const noexcept { return settings_.SourceText; }
  const std::optional<std::vector<std::int32_t>>& FontUnitAdjustments() const noexcept {
    return settings_.FontUnitAdjustments;
  }
  const std::shared_ptr<const text::OfficeTextShapingResult>& ProviderResult() const noexcept {
    return settings_.ProviderResult;
  }
  text::OfficeTextDirection Direction() const noexcept { return settings_.Direction; }
  bool WritesByCluster() const noexcept { return settings_.WritesByCluster; }
  bool IsDefaultLatinShaped() const noexcept { return settings_.IsDefaultLatinShaped; }
  bool IsVisualOrder() const noexcept { return settings_.IsVisualOrder; }
  bool IsTopToBottom() const noexcept { return settings_.IsTopToBottom; }

  // Sum of the shaped advances; an overflow is an OverflowError.
  std::int32_t TotalAdvanceWidth1000() const;
  bool HasPositioning() const noexcept;

  // A top-to-bottom run is an InvalidOperationError: horizontal text
  // operators cannot show it.
  PdfTextShowCommand ToTextShowCommand() const;

  // Four upper-case hex digits per glyph, from the low 16 bits of its id.
  static std::string ToGlyphHex(const std::vector<PdfGlyphInfo>& glyphs);
  static void AppendGlyphHex(std::string& buffer, std::int32_t glyphId);
  static void WriteGlyphHex(char (&digits)[4], std::int32_t glyphId) noexcept;

 private:
  PdfGlyphList glyphs_;
  Settings settings_;
};

}  // namespace marlune::core::fonts
