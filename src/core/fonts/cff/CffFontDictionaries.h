#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/fonts/cff/CffStructures.h"

namespace marlune::core::fonts::cff {

// One font dictionary of a CFF font: its FD DICT (empty for a name-keyed
// font), its Private DICT and local subroutines, and which of those a walk
// of the kept glyphs reached.
struct CffFontDictionary {
  CffDict Entries;
  CffDict Private;
  CffIndex Subrs;
  std::vector<bool> SubrUsed;
};

// The font dictionaries of a CFF font and the one each glyph selects.
struct CffFontDictionaries {
  bool CidKeyed = false;
  std::vector<CffFontDictionary> Dictionaries;  // unread (empty) where no kept glyph selects it
  std::vector<std::uint8_t> GlyphDictionary;    // per glyph
};

// Reads the dictionaries of a font whose Top DICT is top and whose
// CharStrings hold glyphCount programs; only those that a kept glyph
// (ascending ids) selects are read. Bad data raises NotSupportedError.
CffFontDictionaries ReadFontDictionaries(std::string_view cff, const CffDict& top, std::int32_t glyphCount,
                                         const std::vector<std::int32_t>& keptGlyphs);

}  // namespace marlune::core::fonts::cff
