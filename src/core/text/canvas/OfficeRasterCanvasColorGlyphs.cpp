/*
 * Places the glyphs of a run of text and returns their outlines split by colour, for text holding
 * at least one colour glyph. Positions are first gathered in integer font units, from shaping when
 * it gives a result and from plain character mapping otherwise. They are then scaled onto the
 * canvas, with one layer per coloured part, or one foreground layer for a plain glyph. A false
 * result leaves the layer list empty.
 */
#include <algorithm>
#include <optional>
#include <vector>

#include "core/Errors.h"
#include "core/text/OfficeTextElements.h"
#include "core/text/canvas/OfficeRasterCanvas.h"

namespace marlune::core::text {

namespace {

// A glyph of the drawn text and its origin in font units from the pen's
// start (y up).
struct PlacedGlyph {
  std::int32_t GlyphId = 0;
  std::int64_t X = 0;
  std::int64_t Y = 0;
};

// Reads one code point and moves i past it, by two units for a surrogate pair: D83D DE00 gives
// 1F600. A lone surrogate is returned as it is. The caller must keep i inside the text.
char32_t ReadScalar(std::u16string_view text, std::size_t& i) noexcept {
  const char16_t unit = text[i++];
  if (unit >= 0xD800 && unit <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF) {
    return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i++] - 0xDC00);
  }
  return unit;
}

}  // namespace

bool OfficeRasterCanvas::TryGetResolvedColorTextContours(std::u16string_view text,
                                                         OfficeTextDirection direction,
                                                         const OfficeTextFeatureSettings* features,
                                                         double size, double baselineY, double x,
                                                         const Font& font, const OfficeColor& foreground,
                                                         std::vector<ColorLayer>& layers) {
  layers.clear();
  // Colour glyph layers are read from TrueType faces only.
  if (!font || font->HasCffOutlines()) return false;
  cancellation_.ThrowIfCancellationRequested();
  if (direction == OfficeTextDirection::Auto) direction = OfficeTextElements::ResolveBaseDirection(text);
  const fonts::GlyphOutlineFont& outlines = font->Outlines();
  if (!outlines.HasColorGlyphs()) return false;
  std::vector<PlacedGlyph> placed;
  if (const std::optional<OfficeTextShapingResult> shaped =
          TryGetShapedTextRun(text, direction, features, font)) {
    std::int64_t pen = 0;
    const std::vector<OfficeShapedGlyph>& glyphs = shaped->Glyphs();
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      const OfficeShapedGlyph& glyph = glyphs[i];
      // The offsets shift this glyph alone. They stay out of the pen, so later glyphs do not move
      // with it.
      placed.push_back({glyph.GlyphId(), pen + glyph.XOffset(), glyph.YOffset()});
      pen += (glyph.XAdvance() ? *glyph.XAdvance() : outlines.AdvanceWidth(glyph.GlyphId())) +
             shaped->GetAdvanceAdjustment(i);
    }
  } else {
    const std::u16string drawn = GetManagedTextFallback(direction, font, text);
    std::int64_t pen = 0;
    for (std::size_t i = 0; i < drawn.size();) {
      const std::int32_t glyph = outlines.GlyphIndex(ReadScalar(drawn, i));
      placed.push_back({glyph, pen, 0});
      pen += outlines.AdvanceWidth(glyph);
    }
  }

  // Gives up before an outline is built. Empty text ends here too, since none_of is true for an
  // empty list.
  if (std::none_of(placed.begin(), placed.end(),
                   [&](const PlacedGlyph& glyph) { return outlines.IsColorGlyph(glyph.GlyphId); }))
    return false;

  const double scale = size / outlines.UnitsPerEm();
  std::size_t points = 0;
  // The point count is captured by reference, so the budget covers the layers of the whole text
  // together and not one glyph at a time.
  const auto layer = [&](std::int32_t glyph, const PlacedGlyph& at, const OfficeColor& color) {
    ColorLayer& added = layers.emplace_back();
    added.Color = color;
    const double originX = x + static_cast<double>(at.X) * scale;
    const double originY = baselineY - static_cast<double>(at.Y) * scale;
    for (const fonts::GlyphOutlineFont::Contour& contour : outlines.Outline(glyph)) {
      // Comparing with what is left keeps the sum from overflowing; points never exceeds the
      // limit, so the subtraction cannot wrap.
      if (contour.size() > kMaxOutlinePoints - points)
        throw InvalidOperationError("Font outline expansion exceeded the configured point budget.");
      points += contour.size();
      std::vector<OfficePoint>& out = added.Outline.emplace_back();
      out.reserve(contour.size());
      for (const fonts::GlyphOutlineFont::Point& point : contour)
        out.push_back({originX + point.X * scale, originY - point.Y * scale});
    }
  };
  for (const PlacedGlyph& glyph : placed) {
    cancellation_.ThrowIfCancellationRequested();
    const std::vector<fonts::GlyphOutlineFont::ColorLayer> colorLayers = outlines.ColorLayers(glyph.GlyphId);
    if (colorLayers.empty()) {
      // A plain glyph among colour ones is painted in the text's colour.
      layer(glyph.GlyphId, glyph, foreground);
      continue;
    }
    for (const fonts::GlyphOutlineFont::ColorLayer& colorLayer : colorLayers) {
      // A layer without a colour of its own takes the text's colour.
      const OfficeColor color = colorLayer.Rgba ? OfficeColor((*colorLayer.Rgba)[0], (*colorLayer.Rgba)[1],
                                                              (*colorLayer.Rgba)[2], (*colorLayer.Rgba)[3])
                                                : foreground;
      // The layer is a glyph in its own right, but it sits at the base glyph's origin, so the
      // layers stack in list order.
      layer(colorLayer.GlyphId, glyph, color);
    }
  }
  return true;
}

}  // namespace marlune::core::text
