#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/fonts/cff/OfficeCffOperationBudget.h"
#include "core/fonts/truetype/PdfTrueTypeParsedFont.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace marlune::core::fonts {

namespace cff {
class CffCharStringOperationCounter;
}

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
  // point; none for an empty glyph or an id the font does not have. With a
  // budget, a CFF glyph is first charged the charstring operators its
  // program runs (every time, remembered outline or not, so the charge does
  // not depend on what was outlined before); a program the budget cannot
  // pay for raises its InvalidDataError and is not outlined.
  std::vector<Contour> Outline(std::int32_t glyphId, OfficeCffOperationBudget* budget = nullptr) const;
  // The charstring operators outlining the glyph runs: 0 for a TrueType
  // glyph; for a CFF table the counter cannot read, 1 per glyph.
  std::int64_t CffOperations(std::int32_t glyphId) const;
  // The glyph the face's Unicode map gives the character; 0 when none.
  std::int32_t GlyphIndex(char32_t character) const;
  // The glyph's horizontal advance in font units; 0 for an id the font
  // does not have.
  std::int32_t AdvanceWidth(std::int32_t glyphId) const;
  // Whether the face paints the glyph from colour layers.
  bool IsColorGlyph(std::int32_t glyphId) const;
  // Whether the face has colour glyph tables at all: without them no glyph
  // is a colour glyph, and callers skip the glyph-by-glyph test.
  bool HasColorGlyphs() const;
  // One layer of a colour glyph: the glyph drawn, and its colour from the
  // face's default palette (red, green, blue, alpha), or none where the
  // layer takes the text's colour.
  struct ColorLayer {
    std::int32_t GlyphId = 0;
    std::optional<std::array<std::uint8_t, 4>> Rgba;
  };
  // The glyph's colour layers in drawing order; none for a plain glyph.
  std::vector<ColorLayer> ColorLayers(std::int32_t glyphId) const;

 private:
  GlyphOutlineFont(FontBytes data, int faceIndex);
  // Under the mutex.
  std::vector<Contour> LoadOutline(std::int32_t glyphId) const;
  std::int64_t CountCffOperations(std::int32_t glyphId) const;

  // A glyph that runs past a whole default budget is charged as that much.
  static constexpr std::int64_t kMaxCountedOperations = OfficeCffOperationBudget::kDefaultLimit;

  // Text is measured and painted glyph by glyph again and again.
  static constexpr std::size_t kMaxRememberedOutlines = 1024;

  FontBytes data_;
  FT_LibraryRec_* library_ = nullptr;
  FT_FaceRec_* face_ = nullptr;
  std::int32_t unitsPerEm_ = 0;
  Box fontBounds_;
  mutable std::mutex mutex_;  // a FreeType face serves one caller at a time
  struct Remembered {
    std::vector<Contour> Contours;
    std::int64_t CffOperations = -1;  // not counted yet
  };
  mutable std::unordered_map<std::int32_t, Remembered> outlines_;
  bool hasCff_ = false;
  // Read on the first CFF count; null when the table cannot be read.
  mutable bool cffCounterRead_ = false;
  mutable std::unique_ptr<const cff::CffCharStringOperationCounter> cffCounter_;
};

}  // namespace marlune::core::fonts
