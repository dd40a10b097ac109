#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "core/fonts/truetype/PdfTrueTypeParsedFont.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace marlune::core::fonts {

// The glyph outlines of a TrueType or OpenType/CFF font, read by FreeType
// straight from the font's bytes. One per font data object for the whole
// process, shared by every thread.
class GlyphOutlineFont {
 public:
  struct Point {
    double X = 0;
    double Y = 0;
  };
  using Contour = std::vector<Point>;

  // The face of the data (of a collection: face faceIndex), loaded on first
  // use and kept while the data is held elsewhere; data FreeType cannot read
  // is a NotSupportedError.
  static std::shared_ptr<const GlyphOutlineFont> ForData(const FontBytes& data, int faceIndex = 0);

  GlyphOutlineFont(const GlyphOutlineFont&) = delete;
  GlyphOutlineFont& operator=(const GlyphOutlineFont&) = delete;
  ~GlyphOutlineFont();

  std::int32_t UnitsPerEm() const noexcept { return unitsPerEm_; }
  // The box the font declares around all of its glyphs, in font units, y up.
  struct Box {
    double XMin = 0;
    double YMin = 0;
    double XMax = 0;
    double YMax = 0;
  };
  const Box& FontBounds() const noexcept { return fontBounds_; }
  // The glyph's contours in font units, y up, every on- and off-curve
  // point; none for an empty glyph or an id the font does not have.
  std::vector<Contour> Outline(std::int32_t glyphId) const;
  // The glyph the face's Unicode map gives the character; 0 when none.
  std::int32_t GlyphIndex(char32_t character) const;
  // The glyph's horizontal advance in font units; 0 for an id the font
  // does not have.
  std::int32_t AdvanceWidth(std::int32_t glyphId) const;
  // Whether the face paints the glyph from colour layers.
  bool IsColorGlyph(std::int32_t glyphId) const;

 private:
  GlyphOutlineFont(FontBytes data, int faceIndex);
  // Under the mutex.
  std::vector<Contour> LoadOutline(std::int32_t glyphId) const;

  // Text is measured and painted glyph by glyph again and again.
  static constexpr std::size_t kMaxRememberedOutlines = 1024;

  FontBytes data_;
  FT_LibraryRec_* library_ = nullptr;
  FT_FaceRec_* face_ = nullptr;
  std::int32_t unitsPerEm_ = 0;
  Box fontBounds_;
  mutable std::mutex mutex_;  // a FreeType face serves one caller at a time
  mutable std::unordered_map<std::int32_t, std::vector<Contour>> outlines_;
};

}  // namespace marlune::core::fonts
