#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/fonts/cff/PdfOpenTypeCffCompactFontFile.h"
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"

namespace marlune::core::fonts {

// One use of an OpenType font with CFF outlines. Widths, metrics, coverage,
// shaping, measuring and the usage record are those of every sfnt program;
// what differs is the font file it embeds, built from the "CFF " table.
class PdfOpenTypeCffFontProgram : public PdfTrueTypeFontProgram {
 public:
  explicit PdfOpenTypeCffFontProgram(std::shared_ptr<const PdfTrueTypeParsedFont> parsed);

  // Raises NotSupportedError with the fixed text of each refusal, or an
  // ArgumentNullError ("data") for missing bytes. A blank name takes the
  // font's PostScript name.
  static std::shared_ptr<const PdfTrueTypeParsedFont> Parse(FontBytes data, std::string_view name);

  const std::array<std::int32_t, 4>& FontBBox() const noexcept { return Parsed().FontBBox(); }
  bool NoSubsetting() const noexcept { return Parsed().NoSubsetting(); }
  // The bytes of the "CFF " table, a view of the shared font data.
  std::string_view CffTable() const { return Parsed().TableData("CFF "); }

  // The font file to embed for the glyphs used so far; the writer prefers
  // the CID-keyed form.
  PdfOpenTypeCffCompactFontFile BuildCompactOpenTypeFontFilePlan(bool preferCidKeyed) const;
};

}  // namespace marlune::core::fonts
