/*
 * Finds the painted outline of a text segment and hands it to a visitor contour by contour, with y
 * running down. EnumerateGlyphPaintContours moves a pen along the codes of the command, places
 * each glyph there and steps on by the advance from RichGlyphAdvanceReader. Fonts with a program
 * give real outlines, kept in a GlyphPaintFontCache that the caller owns; standard faces without
 * one give rectangles from their metrics. GetGlyphPaintBounds is a visitor that reduces the points
 * to one box.
 */
#include "pdf/layout/glyphs/GlyphPaintFonts.h"

#include <algorithm>
#include <utility>

#include "core/Errors.h"
#include "core/drawing/geometry/OfficeStrokeGeometry.h"
#include "core/text/WhiteSpace.h"
#include "pdf/layout/breaking/ZeroWidthSpaces.h"
#include "pdf/layout/glyphs/GlyphAdvances.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/writer/fonts/PdfStandardFontWidths.h"

namespace marlune::pdf {

// The result points into the map and is null on a miss, so it has to be used before an Add, which
// may clear the map.
const std::shared_ptr<const core::fonts::GlyphOutlineFont>* GlyphPaintFontCache::Find(
    const std::string* data) const {
  const auto found = fonts_.find(data);
  return found == fonts_.end() ? nullptr : &found->second;
}

void GlyphPaintFontCache::Add(const std::string* data,
                              std::shared_ptr<const core::fonts::GlyphOutlineFont> font,
                              const std::function<void()>& onCleared) {
  // A full cache is emptied as a whole rather than entry by entry. The callback runs after the
  // clearing and before the new entry goes in, so a caller can drop what it derived from the old
  // fonts.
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
  if (!program) program = options.TryGetEmbeddedStandardFontProgram(f.Font);
  if (!program) return nullptr;
  const core::fonts::FontBytes& data = program->Parsed().FontDataBytes();
  // The key is the address of the font bytes, not their content, so equal bytes held twice make
  // two entries.
  if (const auto* hit = cache.Find(data.get())) return *hit;
  auto font = core::fonts::GlyphOutlineFont::ForData(data);
  // The cache gets its own shared reference, so the returned font stays usable after a later
  // clearing.
  cache.Add(data.get(), font, onCleared);
  return font;
}

namespace {

using GlyphContourVisitor = std::function<void(const std::vector<GlyphPaintPlacement::Point>&)>;

// A face drawn with a synthetic bold stroke reaches beyond its outline by
// half the stroke on every side.
void VisitSyntheticBoldOutline(const std::vector<std::vector<GlyphPaintPlacement::Point>>& contours,
                               double size, const core::CancellationToken& token,
                               const GlyphContourVisitor& visit) {
  std::vector<core::drawing::OfficeFlattenedPathContour> flattened;
  flattened.reserve(contours.size());
  for (const auto& contour : contours) {
    core::drawing::OfficeFlattenedPathContour& path = flattened.emplace_back();
    // Every contour is closed, so the stroke also runs along the edge from its last point back to
    // its first.
    path.IsClosed = true;
    for (const auto& point : contour) path.Points.push_back({point.X, point.Y});
  }
  // The stroke is 1/24 of the size wide: at size 12 that is 0.5 points, which adds 0.25 on each
  // side.
  const std::vector<core::drawing::OfficeStrokePiece> pieces = core::drawing::OfficeStrokeGeometry::Create(
      flattened, core::drawing::OfficeStrokeLineCap::Flat, size / 24,
      core::drawing::OfficeStrokeLineJoin::Round, 10, {}, 0, 4, {}, nullptr, &token, false);
  // One buffer serves all pieces, so a visitor must copy the points it wants to keep after its
  // call returns.
  std::vector<GlyphPaintPlacement::Point> placed;
  for (const core::drawing::OfficeStrokePiece& piece : pieces) {
    placed.clear();
    for (const core::OfficePoint& point : piece) placed.push_back({point.X, point.Y});
    visit(placed);
  }
}

// Text in a standard font without an embedded program: each glyph's box from
// the core fonts' metrics.
void VisitStandardGlyphRectangles(const RichSeg& segment, std::u16string_view shown, double size,
                                  const core::CancellationToken& token, RichGlyphAdvanceReader& advances,
                                  const GlyphPaintPlacement& origin,
                                  const std::function<bool(const DiagnosticPaintBounds&)>& filter,
                                  const GlyphContourVisitor& visit) {
  const PdfStandardFont font = segment.Fields().Font;
  const double unit = size / 1000;
  double pen = origin.X;
  std::vector<GlyphPaintPlacement::Point> corners(4);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    token.ThrowIfCancellationRequested();
    std::int32_t left = 0, right = 0, bottom = 0, top = 0;
    // The error can come after earlier glyphs were already visited, so a visitor may have seen
    // part of the text. IncludeInlineFormPaintBounds catches it and uses the font's box instead.
    if (!PdfStandardFontWidths::TryGetHorizontalBounds1000(font, shown[i], left, right) ||
        !PdfStandardFontWidths::TryGetVerticalBounds1000(font, shown[i], bottom, top))
      throw core::NotSupportedError("The standard glyph has no qualified nominal paint metrics.");
    // A glyph with an empty box, such as one without ink, is not visited, but the pen still moves
    // past it.
    if (right > left && top > bottom) {
      // y runs down from the baseline, as the outlines are placed.
      const double x1 = pen + origin.OffsetX * origin.HorizontalScale + left * unit * origin.HorizontalScale;
      const double x2 = x1 + (right - left) * unit * origin.HorizontalScale;
      // Metrics run up and placement runs down, so they are subtracted. At size 10 with the
      // baseline at 0, a top of 700 gives -7 and a bottom of -200 gives 2.
      const double yTop = origin.Baseline + origin.OffsetY - top * unit;
      const double yBottom = origin.Baseline + origin.OffsetY - bottom * unit;
      // The filter is asked in this rectangle path only; outlines from a font program are visited
      // without it.
      if (!filter || filter(DiagnosticPaintBounds(x1, yBottom, x2, yTop))) {
        corners = {{x1, yTop}, {x2, yTop}, {x2, yBottom}, {x1, yBottom}};
        visit(corners);
      }
    }
    pen += advances.Get(i);
  }
}

}  // namespace

void EnumerateGlyphPaintContours(const RichSeg& segment, std::u16string_view text,
                                 const core::CancellationToken& token,
                                 const core::fonts::PdfTextShowCommand& command, PdfCreateOptions& options,
                                 GlyphPaintFontCache& cache, const GlyphPaintPlacement& origin,
                                 const GlyphContourVisitor& visit) {
  EnumerateGlyphPaintContours(segment, text, token, {}, command, options, cache, origin, visit);
}

void EnumerateGlyphPaintContours(const RichSeg& segment, std::u16string_view text,
                                 const core::CancellationToken& token,
                                 const GlyphPaintContourSources& sources,
                                 const core::fonts::PdfTextShowCommand& command, PdfCreateOptions& options,
                                 GlyphPaintFontCache& cache, const GlyphPaintPlacement& origin,
                                 const GlyphContourVisitor& visit) {
  // Blank text has no ink, so nothing is visited and GetGlyphPaintBounds returns no box.
  if (core::text::IsBlank(text)) return;
  const RichSegFields& f = segment.Fields();
  const double size = EffectiveRichFontSize(f.Baseline, f.FontSize);
  // Single-byte codes stand for the characters of the text the encoder
  // wrote, which leaves out zero-width spaces; wider codes are glyph ids.
  std::u16string storage;
  // The view may refer to storage, which therefore has to live as long as the view does.
  const std::u16string_view shown = WithoutZeroWidthSpaces(text, storage);
  RichGlyphAdvanceReader advances(segment, shown, command, &options);
  const auto font = GetGlyphPaintFont(segment, options, {}, cache);
  if (!font) {
    VisitStandardGlyphRectangles(segment, shown, size, token, advances, origin, sources.BoundsFilter, visit);
    return;
  }
  const double unit = size / font->UnitsPerEm();
  const auto& glyphs = command.Glyphs();
  const std::size_t count = static_cast<std::size_t>(command.GlyphCount());
  const bool singleByte = command.GlyphHex().size() == 2 * count;
  std::optional<std::pair<double, bool>> synthetic;
  double pen = origin.X;
  std::vector<std::vector<GlyphPaintPlacement::Point>> placed;
  for (std::size_t i = 0; i < count; ++i) {
    token.ThrowIfCancellationRequested();
    // Each glyph starts from a fresh copy of the origin, so one glyph's offsets do not carry over
    // to the next; only the pen accumulates.
    GlyphPaintPlacement placement = origin;
    placement.X = pen;
    std::int32_t glyph = 0;
    if (glyphs && i < glyphs->size()) {
      const core::fonts::PdfGlyphInfo& info = (*glyphs)[i];
      glyph = info.GlyphId;
      placement.OffsetX += info.XOffset1000 * size / 1000;
      // A positive offset raises the glyph, which means a smaller y here: 200 at size 10 moves it
      // 2 points up.
      placement.OffsetY -= info.YOffset1000 * size / 1000;
    } else if (singleByte) {
      // Single-byte codes are looked up through the character at the same index; past the end of
      // the text the glyph is 0.
      glyph = i < shown.size() ? font->GlyphIndex(shown[i]) : 0;
    } else {
      glyph = GetGlyphPaintId(command.GlyphHex(), 4 * i);
    }
    // Glyph 0 is not drawn, yet its advance below still counts, so later glyphs keep their places.
    if (glyph > 0) {
      // The face's synthetic slant and weight, asked once for the text.
      if (!synthetic) {
        const bool oblique =
            f.NamedFont ? options.NeedsSyntheticOblique(*f.NamedFont) : options.NeedsSyntheticOblique(f.Font);
        const bool bold =
            f.NamedFont ? options.NeedsSyntheticBold(*f.NamedFont) : options.NeedsSyntheticBold(f.Font);
        // An oblique face made from an upright one is sheared by a third.
        synthetic.emplace(oblique ? 1.0 / 3 : 0, bold);
      }
      placement.Shear = synthetic->first;
      placement.SyntheticBold = synthetic->second;
      placed.clear();
      // A provider replaces the font's own outlines. Either branch must leave the contours in the
      // buffer, since the bold stroke is built from them.
      if (sources.ContourProvider) {
        placed = sources.ContourProvider(*font, placement, size, glyph);
        for (const auto& points : placed) visit(points);
      } else {
        for (const auto& contour : font->Outline(glyph)) {
          std::vector<GlyphPaintPlacement::Point>& points = placed.emplace_back();
          // Font units become points before placement: with 2048 units per em at size 12, a
          // coordinate of 1024 is 6 points.
          for (const auto& point : contour)
            points.push_back(placement.TransformPoint({point.X * unit, point.Y * unit}));
          visit(points);
        }
      }
      // The stroke comes in addition to the plain outline already visited, so visitors receive
      // both.
      if (placement.SyntheticBold) VisitSyntheticBoldOutline(placed, size, token, visit);
    }
    pen += advances.Get(i);
  }
}

std::optional<std::array<double, 4>> GetGlyphPaintBounds(
    const RichSeg& segment, const core::CancellationToken& token,
    const core::fonts::PdfTextShowCommand& command, PdfCreateOptions& options, GlyphPaintFontCache& cache,
    const GlyphPaintPlacement& origin, std::u16string_view text) {
  // The box stays empty until the first point arrives and then starts at that point, so the origin
  // is never counted as ink. Its order is left, smallest y, right, largest y, and with y down the
  // second value is the upper edge.
  std::optional<std::array<double, 4>> bounds;
  EnumerateGlyphPaintContours(segment, text, token, command, options, cache, origin,
                              [&](const auto& contour) {
                                for (const auto& point : contour) {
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
