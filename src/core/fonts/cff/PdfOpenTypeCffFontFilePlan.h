#pragma once

#include <cstdint>
#include <vector>

#include "core/fonts/cff/PdfOpenTypeCffCompactFontFile.h"
#include "core/fonts/truetype/PdfTrueTypeParsedFont.h"

namespace marlune::core::fonts {

// Chooses what an OpenType/CFF font embeds for the glyphs a document used:
// a CID-keyed CFF font of just those glyphs (when preferred and smaller), a
// compact OpenType file of the nine tables a viewer needs with the unused
// glyph programs blanked, or the whole font when that is not smaller or the
// font forbids subsetting. A font whose CFF numbers its glyphs by other CIDs
// always embeds its CID-keyed copy, renumbered by glyph id, which alone
// shows its glyphs under glyph-id codes. Subsetting problems never fail the
// plan.
class PdfOpenTypeCffFontFilePlan {
 public:
  static PdfOpenTypeCffCompactFontFile Build(const PdfTrueTypeParsedFont& font,
                                             const std::vector<std::int32_t>& usedGlyphIds,
                                             bool preferCidKeyed);
  static PdfOpenTypeCffCompactFontFile BuildWhole(const PdfTrueTypeParsedFont& font);

 private:
  static PdfOpenTypeCffCompactFontFile BuildCidKeyed(const PdfTrueTypeParsedFont& font,
                                                     PdfCffCharStringSubset subset);
};

}  // namespace marlune::core::fonts
