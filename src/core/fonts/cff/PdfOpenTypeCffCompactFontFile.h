#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/fonts/cff/PdfCffCharStringSubset.h"

namespace marlune::core::fonts {

// The font file an OpenType/CFF font embeds as its /FontFile3 stream, with
// the tables it kept and left out for the embedding report.
struct PdfOpenTypeCffCompactFontFile {
  std::string Data;
  std::string FontFileSubtype;  // "OpenType" or "CIDFontType0C"
  // The CFF rewrite behind Data; none for the whole font.
  std::optional<PdfCffCharStringSubset> CharStringSubset;
  std::vector<std::string> OriginalTables;
  std::vector<std::string> EmbeddedTables;
  std::vector<std::string> RemovedTables;
  std::vector<std::string> RemovedLayoutTables;
  bool IsCompact = false;

  bool IsRealSubset() const noexcept { return CharStringSubset && CharStringSubset->IsSubset; }
};

}  // namespace marlune::core::fonts
