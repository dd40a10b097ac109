#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace marlune::core::fonts {

// A CFF table prepared for embedding: the bytes, whether glyph programs were
// really left out and, when not, why.
struct PdfCffCharStringSubset {
  std::string Data;  // always the result's own bytes
  bool IsSubset = false;
  std::optional<std::string> UnsupportedReason;  // none also when every glyph was used
  // The source numbered its glyphs by other CIDs and this copy by glyph id.
  bool RekeysCids = false;
  std::int32_t GlyphCount = 0;
  std::int32_t RetainedGlyphCount = 0;
  std::int32_t BlankedGlyphCount = 0;
  std::int64_t SourceCharStringDataLength = 0;
  std::int64_t SubsetCharStringDataLength = 0;
  std::int64_t SourceCharStringIndexLength = 0;
  std::int64_t SubsetCharStringIndexLength = 0;

  // The input kept whole, with the reason and every count 0.
  static PdfCffCharStringSubset Unsupported(std::string_view cff, std::string reason) {
    PdfCffCharStringSubset result;
    result.Data = std::string(cff);
    result.UnsupportedReason = std::move(reason);
    return result;
  }
};

}  // namespace marlune::core::fonts
