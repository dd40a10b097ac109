/*
 * Admits only fonts that have CFF outlines and can be embedded, and leaves the choice of the font
 * file to PdfOpenTypeCffFontFilePlan.
 */
#include "core/fonts/cff/PdfOpenTypeCffFontProgram.h"

#include <utility>

#include "core/Errors.h"
#include "core/fonts/cff/CffCidKeying.h"
#include "core/fonts/cff/PdfOpenTypeCffFontFilePlan.h"

namespace marlune::core::fonts {

PdfOpenTypeCffFontProgram::PdfOpenTypeCffFontProgram(std::shared_ptr<const PdfTrueTypeParsedFont> parsed)
    : PdfTrueTypeFontProgram(std::move(parsed)) {
  if (!Parsed().HasCffOutlines())
    throw InvalidOperationError("An OpenType/CFF font program needs a font with CFF outlines.");
}

std::shared_ptr<const PdfTrueTypeParsedFont> PdfOpenTypeCffFontProgram::Parse(FontBytes data,
                                                                              std::string_view name) {
  auto parsed = PdfTrueTypeParsedFont::ParseOpenTypeCff(std::move(data), name);
  // Checked while parsing, so a font whose CID keying cannot be embedded is refused before any
  // text uses it.
  if (auto refusal = cff::FindUnembeddableCidKeying(parsed->TableData("CFF "), parsed->GlyphCount()))
    throw NotSupportedError(*refusal);
  return parsed;
}

PdfOpenTypeCffCompactFontFile PdfOpenTypeCffFontProgram::BuildCompactOpenTypeFontFilePlan(
    bool preferCidKeyed) const {
  // The plan covers the glyphs recorded up to this call; ones used later need a new plan.
  return PdfOpenTypeCffFontFilePlan::Build(Parsed(), GetUsedGlyphIds(), preferCidKeyed);
}

}  // namespace marlune::core::fonts
