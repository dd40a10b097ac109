/*
 * Turns the glyphs of a text show command into placed outline contours, and those into a bounding
 * box. GetGlyphPaintFont finds the segment's font program and keeps the outline font built from it
 * in the caller's cache, keyed by the address of the font bytes. EnumerateGlyphPaintContours then
 * walks the command's glyphs with a pen that starts at the origin, and GetGlyphPaintBounds
 * collects the points it visits. A segment without an embedded program yields no contours and so
 * no bounds.
 */
#include "pdf/layout/GlyphPaintFonts.h"

#include <algorithm>

#include "pdf/layout/GlyphAdvances.h"
#include "pdf/layout/RichLineMetrics.h"
#include "pdf/layout/ZeroWidthSpaces.h"

namespace marlune::pdf {

const std::shared_ptr<const core::fonts::GlyphOutlineFont>* GlyphPaintFontCache::Find(
    const std::string* data) const {
  // The result points into the cache, so an Add that clears it leaves the pointer dangling; copy
  // the shared pointer before adding.
  const auto found = fonts_.find(data);
  return found == fonts_.end() ? nullptr : &found->second;
}

void GlyphPaintFontCache::Add(const std::string* data,
                              std::shared_ptr<const core::fonts::GlyphOutlineFont> font,
                              const std::function<void()>& onCleared) {
  // A full cache is emptied as a whole, and the callback runs before the new font goes in. Fonts
  // already handed out live on through their shared pointers.
  if (fonts_.size() >= kLimit) {
    fonts_.clear();
    if (onCleared) onCleared();
  }
  fonts_.emplace(data, std::move(font));
}

std::shared_ptr<const core::fonts::GlyphOutlineFont> GetGlyphPaintFont(const RichSeg& segment,
                                                                       PdfCreateOptions& options,
                                                                       const std::function<void()>& onCleared,
                                                                       GlyphPaintFontCache& cache) {
  const RichSegFields& f = segment.Fields();
  PdfCreateOptions::TrueTypeProgramPtr program;
  if (f.NamedFont) program = options.TryGetNamedFontProgram(*f.NamedFont);
  // The named family wins; the standard face's embedded program is tried only when that gives
  // none.
  if (!program) program = options.TryGetEmbeddedStandardFontProgram(f.Font);
  if (!program) return nullptr;
  const core::fonts::FontBytes& data = program->Parsed().FontDataBytes();
  if (const auto* hit = cache.Find(data.get())) return *hit;
  auto font = core::fonts::GlyphOutlineFont::ForData(data);
  cache.Add(data.get(), font, onCleared);
  return font;
}

void EnumerateGlyphPaintContours(
    const RichSeg& segment, std::u16string_view text, const core::CancellationToken& token,
    const core::fonts::PdfTextShowCommand& command, PdfCreateOptions& options, GlyphPaintFontCache& cache,
    const GlyphPaintPlacement& origin,
    const std::function<void(const std::vector<GlyphPaintPlacement::Point>&)>& visit) {
  const auto font = GetGlyphPaintFont(segment, options, {}, cache);
  if (!font) return;
  const RichSegFields& f = segment.Fields();
  const double size = EffectiveRichFontSize(f.Baseline, f.FontSize);
  // Scales font units to the text size: at size 12 with 1000 units per em, a coordinate of 500
  // becomes 6.
  const double unit = size / font->UnitsPerEm();
  const auto& glyphs = command.Glyphs();
  // Single-byte codes stand for the characters of the text the encoder
  // wrote, which leaves out zero-width spaces; wider codes are glyph ids.
  std::u16string storage;
  const std::u16string_view shown = WithoutZeroWidthSpaces(text, storage);
  const std::size_t count = static_cast<std::size_t>(command.GlyphCount());
  // Two hex digits per glyph mean single-byte codes: 3 glyphs in 6 digits. Otherwise a code takes
  // four digits, so glyph 2 starts at digit 8.
  const bool singleByte = command.GlyphHex().size() == 2 * count;
  RichGlyphAdvanceReader advances(segment, shown, command, &options);
  double pen = origin.X;
  std::vector<GlyphPaintPlacement::Point> placed;
  for (std::size_t i = 0; i < count; ++i) {
    token.ThrowIfCancellationRequested();
    // Starting from a fresh copy of the origin keeps one glyph's offsets from carrying over to the
    // next; only the pen accumulates.
    GlyphPaintPlacement placement = origin;
    placement.X = pen;
    std::int32_t glyph = 0;
    if (glyphs && i < glyphs->size()) {
      const core::fonts::PdfGlyphInfo& info = (*glyphs)[i];
      glyph = info.GlyphId;
      // Offsets are in thousandths of the font size: 50 at size 12 shifts by 0.6.
      placement.OffsetX += info.XOffset1000 * size / 1000;
      placement.OffsetY -= info.YOffset1000 * size / 1000;
    } else if (singleByte) {
      // A code beyond the end of the shown text falls back to glyph 0.
      glyph = i < shown.size() ? font->GlyphIndex(shown[i]) : 0;
    } else {
      glyph = GetGlyphPaintId(command.GlyphHex(), 4 * i);
    }
    for (const auto& contour : font->Outline(glyph)) {
      placed.clear();
      for (const auto& point : contour)
        placed.push_back(placement.TransformPoint({point.X * unit, point.Y * unit}));
      // The buffer is reused for the next contour, so a visitor must copy the points it wants to
      // keep.
      visit(placed);
    }
    // The pen also moves for glyphs without contours, such as a space.
    pen += advances.Get(i);
  }
}

std::optional<std::array<double, 4>> GetGlyphPaintBounds(
    const RichSeg& segment, const core::CancellationToken& token,
    const core::fonts::PdfTextShowCommand& command, PdfCreateOptions& options, GlyphPaintFontCache& cache,
    const GlyphPaintPlacement& origin, std::u16string_view text) {
  std::optional<std::array<double, 4>> bounds;
  EnumerateGlyphPaintContours(segment, text, token, command, options, cache, origin,
                              [&](const auto& contour) {
                                for (const auto& point : contour) {
                                  // The first point seeds the box, so (0, 0) is not drawn into it:
                                  // points (2, 5) and (4, 1) give {2, 1, 4, 5}.
                                  if (!bounds)
                                    bounds = std::array<double, 4>{point.X, point.Y, point.X, point.Y};
                                  auto& box = *bounds;
                                  box = {std::min(box[0], point.X), std::min(box[1], point.Y),
                                         std::max(box[2], point.X), std::max(box[3], point.Y)};
                                }
                              });
  return bounds;
}

}  // namespace marlune::pdf
