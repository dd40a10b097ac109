/*
 * Reads glyph outlines from fonts, measures them and places them on the page, keeping the results
 * so that repeated glyphs cost a lookup. Bounds are kept per font by glyph id or by character,
 * whole outlines by font and glyph, and placed copies go into reused lists. The caches use the
 * font's address as key, so they must be cleared before a font is released. Returned references
 * last only until the cache behind them is cleared, grows or is refilled, so callers should use
 * them before asking again.
 */
#include "pdf/layout/graphics/paintchecks/PaintDiagnosticGlyphs.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace marlune::pdf {

namespace {

DiagnosticPaintBounds ContourBounds(const std::vector<core::fonts::GlyphOutlineFont::Contour>& contours) {
  bool any = false;
  double left = 0, bottom = 0, right = 0, top = 0;
  for (const auto& contour : contours) {
    for (const auto& point : contour) {
      // Seeding from the first point keeps the origin out of the box: a glyph spanning 100 to 500
      // would otherwise start at 0.
      if (!any) {
        left = right = point.X;
        bottom = top = point.Y;
        any = true;
      }
      left = std::min(left, point.X);
      right = std::max(right, point.X);
      bottom = std::min(bottom, point.Y);
      top = std::max(top, point.Y);
    }
  }
  return any ? DiagnosticPaintBounds{left, bottom, right, top} : DiagnosticPaintBounds{};
}

// The box of every on- and off-curve point of the glyph's outline.
DiagnosticPaintBounds OutlineBounds(const core::fonts::GlyphOutlineFont& font, std::int32_t glyph) {
  return ContourBounds(font.Outline(glyph));
}

}  // namespace

// Also true for an empty list.
bool HasNoOutlinePoints(const DiagnosticContours& contours) noexcept {
  return std::all_of(contours.begin(), contours.end(), [](const auto& contour) { return contour.empty(); });
}

DiagnosticGlyphOutline GetSharedDiagnosticGlyphOutline(const core::fonts::GlyphOutlineFont& font,
                                                       std::int32_t glyph) {
  // Bounds and points come from one read, so they always describe the same outline.
  const std::vector<core::fonts::GlyphOutlineFont::Contour> contours = font.Outline(glyph);
  DiagnosticGlyphOutline outline;
  outline.Bounds = ContourBounds(contours);
  outline.Contours.reserve(contours.size());
  for (const auto& contour : contours) {
    auto& points = outline.Contours.emplace_back();
    points.reserve(contour.size());
    for (const auto& point : contour) points.push_back({point.X, point.Y});
  }
  return outline;
}

DiagnosticContours& PaintDiagnosticGlyphs::CopyDiagnosticGlyphForPlacement(
    const DiagnosticGlyphOutline& outline, const DiagnosticGlyphPlacement& placement) {
  const std::size_t count = outline.Contours.size();
  std::size_t points = 0;
  for (const auto& contour : outline.Contours) points += contour.size();
  DiagnosticContours* target = &fresh_;
  if (count <= kPoolContours && points <= kPoolPoints) {
    // What the lists would grow by beyond what they hold already.
    std::size_t held = 0, growth = 0;
    // Counts capacity, not size, because cleared lists keep their memory.
    for (std::size_t i = 0; i < pool_.size(); ++i) held += pool_[i].capacity();
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t capacity = i < pool_.size() ? pool_[i].capacity() : 0;
      growth += outline.Contours[i].size() > capacity ? outline.Contours[i].size() - capacity : 0;
    }
    // Holding 60,000 points and needing 6,000 more would pass 65,536, so the lists are dropped and
    // only the new outline's are allocated.
    if (held + growth > kPoolPoints) pool_.clear();
    target = &pool_;
  } else {
    fresh_.clear();
  }
  DiagnosticContours& contours = *target;
  contours.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::vector<core::OfficePoint>& mapped = contours[i];
    // The caller may have changed these points in place, so each call refills them from the
    // outline.
    mapped.clear();
    mapped.reserve(outline.Contours[i].size());
    // The slant is added in font units before scaling, and the horizontal scale leaves y alone.
    // Point (500, 200) with shear 0.2, unit 0.01 and scale 1 lands 5.4 right of the origin and 2
    // above it.
    for (const core::OfficePoint& point : outline.Contours[i])
      mapped.push_back(
          {placement.OriginX + (point.X + placement.Shear * point.Y) * placement.Unit * placement.Scale,
           placement.OriginY + point.Y * placement.Unit});
  }
  return contours;
}

const DiagnosticGlyphOutline& PaintDiagnosticGlyphs::GetDiagnosticGlyphOutline(
    const core::fonts::GlyphOutlineFont& font, std::int32_t glyph) {
  const GlyphKey key{&font, glyph};
  if (const auto found = outlines_.find(key); found != outlines_.end()) return found->second;
  // Clearing before the insert keeps the new entry, but it ends every outline reference handed out
  // earlier.
  if (outlines_.size() >= kLimit) outlines_.clear();
  return outlines_.emplace(key, GetSharedDiagnosticGlyphOutline(font, glyph)).first->second;
}

// Bounds calls this on a miss. Growing the vectors can move them, so a reference from an earlier
// lookup must not be held across this one.
const DiagnosticPaintBounds& PaintDiagnosticGlyphTable::Store(std::size_t glyph) {
  if (glyph >= known_.size()) {
    known_.resize(glyph + 1, false);
    bounds_.resize(glyph + 1);
  }
  bounds_[glyph] = OutlineBounds(font_, static_cast<std::int32_t>(glyph));
  // A separate flag, since a blank glyph's bounds are invalid and would otherwise look unread each
  // time. It is set last, so a failed read leaves the glyph unknown.
  known_[glyph] = true;
  return bounds_[glyph];
}

// Other fonts can be added without moving a table, so the reference lasts until the caches are
// cleared.
PaintDiagnosticGlyphTable& PaintDiagnosticGlyphs::Table(const core::fonts::GlyphOutlineFont& font) {
  if (const auto found = tables_.find(&font); found != tables_.end()) return found->second;
  return tables_.try_emplace(&font, font).first->second;
}

const DiagnosticPaintBounds& PaintDiagnosticGlyphs::CharacterBounds(const core::fonts::GlyphOutlineFont& font,
                                                                    char16_t character) {
  const Key key{&font, character};
  if (const auto found = characters_.find(key); found != characters_.end()) return found->second;
  if (characters_.size() >= kLimit) characters_.clear();
  return characters_.emplace(key, OutlineBounds(font, font.GlyphIndex(character))).first->second;
}

const PaintDiagnosticFace* PaintDiagnosticGlyphs::FindFace(const void* options, PdfStandardFont font,
                                                           const RichSegFontFace& named) const {
  // Options are compared by address, so changing them in place does not drop the faces.
  if (options != faceOptions_) return nullptr;
  for (const PaintDiagnosticFace& face : faces_)
    if (face.Font == font && face.NamedFont == named) return &face;
  return nullptr;
}

void PaintDiagnosticGlyphs::AddFace(const void* options, PaintDiagnosticFace face) {
  // Clears before the new options are recorded, so faces found under different options never mix.
  // Pointers from FindFace do not outlive this call, and a face already present is added again,
  // not replaced.
  if (options != faceOptions_ || faces_.size() >= kFaceLimit) faces_.clear();
  faceOptions_ = options;
  faces_.push_back(std::move(face));
}

}  // namespace marlune::pdf
