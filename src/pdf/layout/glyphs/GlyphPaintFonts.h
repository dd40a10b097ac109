#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/CancellationToken.h"
#include "core/fonts/outlines/GlyphOutlineFont.h"
#include "core/fonts/shaping/PdfTextShowCommand.h"
#include "pdf/layout/glyphs/GlyphPaintPlacement.h"
#include "pdf/layout/graphics/paintchecks/PaintContainment.h"
#include "pdf/layout/text/RichSeg.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {

// The outline fonts one painting job has looked up, by font data; bounded,
// so a job over many fonts holds few at a time.
class GlyphPaintFontCache {
 public:
  static constexpr std::size_t kLimit = 64;

  const std::shared_ptr<const core::fonts::GlyphOutlineFont>* Find(const std::string* data) const;
  // A cache of kLimit entries is cleared first, and onCleared (may be empty)
  // told so.
  void Add(const std::string* data, std::shared_ptr<const core::fonts::GlyphOutlineFont> font,
           const std::function<void()>& onCleared);
  std::size_t Size() const noexcept { return fonts_.size(); }

 private:
  std::unordered_map<const std::string*, std::shared_ptr<const core::fonts::GlyphOutlineFont>> fonts_;
};

// The outline font of the segment's program (the named face's, else the
// standard face's embedded one); none without a program.
std::shared_ptr<const core::fonts::GlyphOutlineFont> GetGlyphPaintFont(const RichSeg& segment,
                                                                       PdfCreateOptions& options,
                                                                       const std::function<void()>& onCleared,
                                                                       GlyphPaintFontCache& cache);

// Calls visit with each contour of each glyph of the command, in page space
// (y down): glyph i is placed by the placement with X moved by the advances
// of the codes before it and its own shaped offsets, slanted by a third
// for a face drawn with a synthetic slant; a face drawn with a synthetic
// bold stroke adds that stroke's outline after each glyph. A segment
// without an outline font (a standard font without an embedded program)
// gives each glyph's box from the core fonts' metrics, NotSupportedError
// for a character they do not know. Nothing for blank text. The token is
// checked before each glyph.
void EnumerateGlyphPaintContours(
    const RichSeg& segment, std::u16string_view text, const core::CancellationToken& token,
    const core::fonts::PdfTextShowCommand& command, PdfCreateOptions& options, GlyphPaintFontCache& cache,
    const GlyphPaintPlacement& origin,
    const std::function<void(const std::vector<GlyphPaintPlacement::Point>&)>& visit);

// Where the contours of EnumerateGlyphPaintContours may come from instead,
// and which standard glyph boxes it may pass over; either may be empty.
struct GlyphPaintContourSources {
  // The placed contours of one glyph (id above 0) of the outline font at
  // the size, in place of the font's own outline.
  std::function<std::vector<std::vector<GlyphPaintPlacement::Point>>(
      const core::fonts::GlyphOutlineFont& font, const GlyphPaintPlacement& placement, double size,
      std::int32_t glyph)>
      ContourProvider;
  // Whether a standard glyph's box is wanted; the box is in the placement's
  // coordinates (y down, so its Bottom is the larger y).
  std::function<bool(const DiagnosticPaintBounds& box)> BoundsFilter;
};
void EnumerateGlyphPaintContours(
    const RichSeg& segment, std::u16string_view text, const core::CancellationToken& token,
    const GlyphPaintContourSources& sources, const core::fonts::PdfTextShowCommand& command,
    PdfCreateOptions& options, GlyphPaintFontCache& cache, const GlyphPaintPlacement& origin,
    const std::function<void(const std::vector<GlyphPaintPlacement::Point>&)>& visit);

// The box of every contour point (min x, min y, max x, max y); none without
// a point.
std::optional<std::array<double, 4>> GetGlyphPaintBounds(
    const RichSeg& segment, const core::CancellationToken& token,
    const core::fonts::PdfTextShowCommand& command, PdfCreateOptions& options, GlyphPaintFontCache& cache,
    const GlyphPaintPlacement& origin, std::u16string_view text);

}  // namespace marlune::pdf
