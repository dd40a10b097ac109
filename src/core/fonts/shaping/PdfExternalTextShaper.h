#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/fonts/shaping/PdfGlyphRun.h"
#include "core/fonts/shaping/PdfTextShapingOptions.h"
#include "core/fonts/shaping/PdfTextShowCommand.h"
#include "core/text/shaping/OfficeTextShaping.h"

namespace marlune::core::fonts {

class PdfTrueTypeFontProgram;
}  // namespace marlune::core::fonts

namespace marlune::core::text {
class OfficePreparedTextShaping;
}

namespace marlune::core::fonts {

// The bridge from embedded font programs to the OpenType shaping facility:
// which provider shapes a text, with which features and direction, and how its
// glyphs become a glyph run in 1/1000 em with the program's own widths.
// Stateless. A text it declines is mapped scalar by scalar by the caller.
class PdfExternalTextShaper {
 public:
  static std::optional<PdfGlyphRun> TryShapeText(std::u16string_view text, PdfTrueTypeFontProgram& font,
                                                 const PdfTextShapingOptions& options);
  // Whether TryShapeCacheableDefaultLatinText takes the default Latin path
  // for the text, which is then what TryShapeText shapes it with too.
  static bool IsCacheableDefaultLatinText(std::u16string_view text,
                                          const PdfTextShapingOptions& options) noexcept;
  // The default Latin path alone, for texts that the short-text cache admits.
  static std::optional<PdfGlyphRun> TryShapeCacheableDefaultLatinText(std::u16string_view text,
                                                                      PdfTrueTypeFontProgram& font,
                                                                      const PdfTextShapingOptions& options);

  static bool ContainsRightToLeftCharacter(std::u16string_view text) noexcept;
  static bool RequiresCompleteDefaultLatinShaping(std::u16string_view text) noexcept;
  static bool UsesDefaultLatinShaping(std::u16string_view text,
                                      const PdfTextShapingOptions& options) noexcept;
  static bool IsReversedLogicalRun(std::u16string_view text,
                                   const std::vector<PdfGlyphInfo>& glyphs) noexcept;
  // Whether glyphs prepared for drawing text were shaped with the very font
  // the program writes: a face read from the same bytes, not one taken out
  // of a collection, with the same units per em.
  static bool MatchesPreparedFont(const text::OfficePreparedTextShaping& prepared,
                                  const PdfTrueTypeFontProgram& program);
  // The text-show command of glyphs prepared for drawing text, written with
  // the program's widths, its glyph usage recorded, laid out at the
  // prepared advance at the size. Glyphs of another font are an
  // InvalidOperationError; a cancelled preparation raises
  // OperationCanceledError.
  static PdfTextShowCommand BuildPreparedTextCommand(const text::OfficePreparedTextShaping& prepared,
                                                     PdfTrueTypeFontProgram& program, double size);
  // v × 1000 / unitsPerEm, halves away from zero; an overflow is an
  // OverflowError.
  static std::int32_t ScaleToPdfUnits(std::int64_t value, std::int32_t unitsPerEm);
};

}  // namespace marlune::core::fonts
