#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/fonts/faces/PdfNamedFontFace.h"
#include "core/fonts/outlines/GlyphOutlineFont.h"
#include "pdf/layout/glyphs/GlyphPaintFonts.h"
#include "pdf/layout/graphics/paintchecks/PaintContainment.h"
#include "pdf/layout/text/RichSegFontFace.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {

// A glyph's outline as the paint checks trace it: its contours in font
// units (y up) and their bounds, invalid for a blank glyph.
struct DiagnosticGlyphOutline {
  DiagnosticContours Contours;
  DiagnosticPaintBounds Bounds;
};

// Whether no contour has a point: a blank glyph paints nothing.
bool HasNoOutlinePoints(const DiagnosticContours& contours) noexcept;

// The glyph's outline from the font's own store, which every conversion of
// the process shares under the font's lock; read once per glyph whatever
// size it is painted at, so it is kept in font units.
DiagnosticGlyphOutline GetSharedDiagnosticGlyphOutline(const core::fonts::GlyphOutlineFont& font,
                                                       std::int32_t glyph);

// Where a glyph's outline is painted: its pen and baseline (page space, y
// up), points per font unit, the horizontal scale and the slant of a
// synthetic oblique face.
struct DiagnosticGlyphPlacement {
  double OriginX = 0;
  double OriginY = 0;
  double Unit = 0;
  double Scale = 1;
  double Shear = 0;
};

// The outline bounds of one font's glyphs in font units (y up), indexed by
// glyph id, so a line's glyphs are looked up without hashing.
class PaintDiagnosticGlyphTable {
 public:
  explicit PaintDiagnosticGlyphTable(const core::fonts::GlyphOutlineFont& font) : font_(font) {}

  // Invalid for a glyph without outline points (a blank glyph) or an id
  // no font can have.
  const DiagnosticPaintBounds& Bounds(std::int32_t glyph) {
    if (glyph < 0 || glyph > 0xFFFF) return blank_;
    const auto index = static_cast<std::size_t>(glyph);
    if (index < known_.size() && known_[index]) return bounds_[index];
    return Store(index);
  }

 private:
  const DiagnosticPaintBounds& Store(std::size_t glyph);

  const core::fonts::GlyphOutlineFont& font_;
  std::vector<DiagnosticPaintBounds> bounds_;
  std::vector<bool> known_;
  DiagnosticPaintBounds blank_;
};

// A face the paint checks have looked up: its outline font (none for a
// face painted without outlines), whether it is painted slanted or widened,
// and how far its ink and its typeset box reach from the pen, per point of
// size.
struct PaintDiagnosticFace {
  PdfStandardFont Font = PdfStandardFont::Helvetica;
  RichSegFontFace NamedFont;
  std::shared_ptr<const core::fonts::GlyphOutlineFont> Outlines;
  bool Oblique = false;
  bool Bold = false;
  // Ink: past the pen on the left and past the advance on the right (the
  // declared glyph box taken whole), below and above the baseline.
  double InkBefore = 0;
  double InkAfter = 0;
  double InkBelow = 0;
  double InkAbove = 0;
  // The face's descent and ascent.
  double SetBelow = 0;
  double SetAbove = 0;
};

// What the paint checks of one layout pass keep between paragraphs: the
// outline fonts they looked up and the outline bounds of the glyphs they
// tested, so a glyph's outline is read once however often and at whatever
// size it is painted. The bounds are forgotten with the fonts they belong
// to; those of characters whole at kLimit characters.
class PaintDiagnosticGlyphs {
 public:
  static constexpr std::size_t kLimit = 512;

  GlyphPaintFontCache Fonts;

  PaintDiagnosticGlyphTable& Table(const core::fonts::GlyphOutlineFont& font);
  const DiagnosticPaintBounds& Bounds(const core::fonts::GlyphOutlineFont& font, std::int32_t glyph) {
    return Table(font).Bounds(glyph);
  }
  // The bounds of the glyph the font's character map gives the character.
  const DiagnosticPaintBounds& CharacterBounds(const core::fonts::GlyphOutlineFont& font, char16_t character);
  // The outline of the glyph, kept for the pass (at most kLimit glyphs,
  // forgotten whole past that) once the shared store gave it.
  const DiagnosticGlyphOutline& GetDiagnosticGlyphOutline(const core::fonts::GlyphOutlineFont& font,
                                                          std::int32_t glyph);
  // The outline's contours at the placement, for the check to map in place:
  // lists the pass reuses from glyph to glyph (at most kPoolPoints points of
  // them held), or a fresh copy of an outline above kPoolContours contours
  // or kPoolPoints points. Valid until the next call.
  static constexpr std::size_t kPoolContours = 512;
  static constexpr std::size_t kPoolPoints = 65'536;
  DiagnosticContours& CopyDiagnosticGlyphForPlacement(const DiagnosticGlyphOutline& outline,
                                                      const DiagnosticGlyphPlacement& placement);
  // Forgets every outline and bound looked up and the reused lists; the
  // fonts' cache calls it when it lets the fonts go.
  void ClearDiagnosticGlyphCache() noexcept {
    tables_.clear();
    characters_.clear();
    outlines_.clear();
    pool_.clear();
    fresh_.clear();
  }

  // The faces looked up under the options, so that each paragraph does not
  // look its faces up again; forgotten when the options change, whole at
  // kFaceLimit faces.
  static constexpr std::size_t kFaceLimit = 16;
  const PaintDiagnosticFace* FindFace(const void* options, PdfStandardFont font,
                                      const RichSegFontFace& named) const;
  void AddFace(const void* options, PaintDiagnosticFace face);

  // The text-measurement snapshot the checks measure with and the options
  // it was made from (see DiagnosticTextOptions).
  std::shared_ptr<PdfCreateOptions> TextOptions;
  std::weak_ptr<const PdfCreateOptions> TextOptionsSource;

 private:
  using Key = std::pair<const core::fonts::GlyphOutlineFont*, char16_t>;
  struct KeyHash {
    std::size_t operator()(const Key& key) const noexcept {
      return std::hash<const void*>()(key.first) * 397 ^ std::hash<char16_t>()(key.second);
    }
  };

  std::unordered_map<const core::fonts::GlyphOutlineFont*, PaintDiagnosticGlyphTable> tables_;
  std::unordered_map<Key, DiagnosticPaintBounds, KeyHash> characters_;
  using GlyphKey = std::pair<const core::fonts::GlyphOutlineFont*, std::int32_t>;
  struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& key) const noexcept {
      return std::hash<const void*>()(key.first) * 397 ^ std::hash<std::int32_t>()(key.second);
    }
  };
  std::unordered_map<GlyphKey, DiagnosticGlyphOutline, GlyphKeyHash> outlines_;
  DiagnosticContours pool_;
  DiagnosticContours fresh_;
  const void* faceOptions_ = nullptr;
  std::vector<PaintDiagnosticFace> faces_;
};

}  // namespace marlune::pdf
