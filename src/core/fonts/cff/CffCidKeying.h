#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/fonts/cff/CffStructures.h"

namespace marlune::core::fonts::cff {

// Whether a CID-keyed CFF font (its Top DICT is top) gives some glyph a CID
// other than its glyph id. Viewers find the glyphs of such a font through
// its charset, so the PDF's glyph-id codes reach the right glyphs only in a
// copy re-keyed by glyph id. Bad data raises NotSupportedError.
bool KeysGlyphsByOtherCids(std::string_view cff, const CffDict& top, std::int32_t glyphCount);

// Why a font keyed by other CIDs cannot be embedded: the re-keyed copy
// refuses its structure (several Top DICTs, a synthetic font, a charstring
// type other than 2, a missing or unreadable FDArray or FDSelect) and no
// other form shows its glyphs. None for every other font, and for data the
// check cannot read (the file plan then deals with it).
std::optional<std::string> FindUnembeddableCidKeying(std::string_view cff, std::int32_t glyphCount);

}  // namespace marlune::core::fonts::cff
