#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/shaping/OfficeTextFeatureSettings.h"

struct hb_face_t;
struct hb_font_t;
struct hb_set_t;

namespace marlune::core::text {

// What a font's OpenType layout tables say about text the output writes
// glyph by glyph: which ligature and mark features it advertises, and
// whether substitutions outside the Latin default features could change the
// glyphs of a text. The info reads the font bytes in place: use it only while
// the bytes it was made from live.
class PdfOpenTypeFontInfo {
 public:
  // None when the bytes hold no font HarfBuzz can read.
  static std::shared_ptr<const PdfOpenTypeFontInfo> Inspect(std::string_view bytes, std::string fontName);

  PdfOpenTypeFontInfo(const PdfOpenTypeFontInfo&) = delete;
  PdfOpenTypeFontInfo& operator=(const PdfOpenTypeFontInfo&) = delete;
  ~PdfOpenTypeFontInfo();

  const std::string& FontName() const noexcept { return fontName_; }
  bool HasSubstitutions() const noexcept { return hasSubstitutions_; }
  // "liga", "clig" or "rlig" among the GSUB features.
  bool HasLatinLigatureFeatures() const noexcept { return hasLatinLigatures_; }
  bool HasDiscretionaryLigatures() const noexcept { return hasDiscretionaryLigatures_; }
  // "mark" or "mkmk" among the GPOS features.
  bool HasMarkPositioning() const noexcept { return hasMarkPositioning_; }
  // The glyph the character map gives the scalar, 0 for none.
  std::uint32_t GlyphFor(char32_t scalar) const noexcept;
  // The position of the first glyph that a GSUB lookup takes as input which
  // a shaper would apply under the settings (for any script) and the Latin
  // default features do not reach.
  std::optional<std::size_t> FindDeclinedLookupGlyph(const std::vector<std::uint32_t>& glyphs,
                                                     const OfficeTextFeatureSettings& settings) const;

 private:
  PdfOpenTypeFontInfo(hb_face_t* face, std::string fontName);
  // The input glyphs of every such lookup.
  hb_set_t* CollectDeclinedInput(const OfficeTextFeatureSettings& settings) const;

  hb_face_t* face_;
  hb_font_t* font_;
  std::string fontName_;
  bool hasSubstitutions_ = false;
  bool hasLatinLigatures_ = false;
  bool hasDiscretionaryLigatures_ = false;
  bool hasMarkPositioning_ = false;
  // For the default settings, made on first use.
  mutable std::once_flag defaultDeclinedOnce_;
  mutable hb_set_t* defaultDeclined_ = nullptr;
};

}  // namespace marlune::core::text
