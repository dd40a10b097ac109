#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fonts/shaping/PdfGlyphRun.h"
#include "core/fonts/shaping/PdfTextShapingOptions.h"

namespace marlune::core::fonts {

class PdfTrueTypeFontProgram;

// Text to glyphs without OpenType shaping: each scalar through the font's
// Unicode-to-glyph map, optionally with Latin ligature presentation forms,
// and right-to-left text put into visual order by the bidi algorithm.
class PdfUnicodeScalarTextShaper {
 public:
  using GlyphCallback = std::function<void(std::int32_t glyphId, std::u16string_view text)>;

  static PdfGlyphRun ShapeText(std::u16string_view text, const PdfTextShapingOptions& options,
                               PdfTrueTypeFontProgram& font);
  // The findings ShapeText would report, without building the run.
  static std::vector<PdfTextDiagnosticFinding> AnalyzeRawDiagnostics(std::u16string_view text,
                                                                     PdfTrueTypeFontProgram& font,
                                                                     const PdfTextShapingOptions& options);
  // The summed advance in 1/1000 em; an overflow is an OverflowError.
  static std::int32_t MeasureAdvanceWidth1000(std::u16string_view text, PdfTrueTypeFontProgram& font,
                                              const GlyphCallback& callback,
                                              const PdfTextShapingOptions& options);
  // The glyphs of the text written out: four upper-case hex digits per
  // glyph in logical order, their summed advance in 1/1000 em (an overflow
  // is an OverflowError), and the actual text a right-to-left text needs
  // beside them (none when its base direction is left-to-right or the
  // logical order is kept). Glyph usage is recorded when the options ask.
  struct EncodedGlyphHex {
    std::string Hex;
    std::int32_t Width1000 = 0;
    std::optional<std::u16string> ActualText;
  };
  static EncodedGlyphHex EncodeGlyphHex(std::u16string_view text, PdfTrueTypeFontProgram& font,
                                        const PdfTextShapingOptions& options);
  static std::vector<PdfGlyphInfo> ToVisualOrder(std::u16string_view text,
                                                 const std::vector<PdfGlyphInfo>& glyphs);
  // The bidi embedding level of each glyph: that of the text unit its
  // TextIndex names (clamped into the text), the paragraph resolved with
  // the default settings. All 0 when the algorithm cannot run.
  static std::vector<std::uint8_t> ResolveGlyphLevels(std::u16string_view text,
                                                      const std::vector<PdfGlyphInfo>& glyphs);
  // The scalar at index, moving index past it; unmatched surrogates are
  // ArgumentErrors ("text").
  static char32_t ReadScalar(std::u16string_view text, std::size_t& index);
};

}  // namespace marlune::core::fonts
