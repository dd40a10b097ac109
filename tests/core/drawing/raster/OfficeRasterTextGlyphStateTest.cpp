/*
 * Checks that an outline stroke and a glyph transform set on a canvas affect text only while their
 * scope objects are active. The same two letters are drawn repeatedly through one shared canvas,
 * each time onto a fresh cairo surface, so any difference between drawings comes from the canvas
 * state. The fill is blue and the stroke red, which lets a single colour channel show whether
 * either was painted and where.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "core/FontFixture.h"
#include "core/drawing/raster/OfficeRasterTextSurface.h"
#include "core/images/raster/OfficeRasterImage.h"

namespace marlune::core::drawing {
namespace office_raster_text_glyph_state_test {
namespace {

// The box of the pixels whose colour is mostly the given channel (0 red,
// 1 green, 2 blue), and how many there are.
struct Ink {
  int Left = 1 << 30;
  int Right = -1;
  int Count = 0;
};

// Draws "HH" in blue with the canvas's current state and measures one channel. The canvas is taken
// by reference because its state must carry over from one call to the next.
Ink Draw(text::OfficeRasterCanvas& canvas, int channel) {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> target(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 240, 60), cairo_surface_destroy);
  {
    // Ends the text surface and the cairo context before the target is flushed and read.
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(target.get()), cairo_destroy);
    const CancellationToken cancellation;
    OfficeRasterTextSurface surface(cr.get(), canvas, cancellation);
    text::OfficeRasterTextStyle style;
    style.Color = OfficeColor(0, 0, 255);
    surface.DrawTextLine(u"HH", style, 40, text::OfficeTextAlignment::Left, 10, 5);
  }
  cairo_surface_flush(target.get());
  Ink ink;
  const unsigned char* data = cairo_image_surface_get_data(target.get());
  const int stride = cairo_image_surface_get_stride(target.get());
  for (int y = 0; y < 60; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < 240; ++x) {
      const std::uint32_t p = row[x];
      const int channels[] = {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                              static_cast<int>(p & 0xFF)};
      // The channels are still premultiplied, but for a pure colour that changes nothing: full
      // blue under alpha 128 is stored as 128 and passes both tests.
      if ((p >> 24) < 128 || channels[channel] < 128) continue;
      ++ink.Count;
      ink.Left = std::min(ink.Left, x);
      ink.Right = std::max(ink.Right, x);
    }
  }
  return ink;
}

TEST(RasterTextGlyphState, OutlineStrokeAndGlyphTransformApplyWithinTheirScopes) {
  const auto font = fonts::OfficeTrueTypeFont::TryLoad(
      marlune::test::LoadInstalledFont("liberation2/LiberationSans-Regular.ttf"));
  // Without the font there are no glyphs to compare, so the test is skipped rather than failed.
  if (!font) GTEST_SKIP() << "Liberation Sans is not installed";
  text::OfficeRasterCanvas canvas(std::make_shared<images::OfficeRasterImage>(1, 1), font);
  const Ink plain = Draw(canvas, 2);
  ASSERT_GT(plain.Count, 0);
  EXPECT_EQ(Draw(canvas, 0).Count, 0) << "no stroke without one set";

  {
    text::OfficeRasterCanvas::TextOutlineStrokeScope stroke(
        canvas, text::OfficeRasterCanvas::TextOutlineStroke{OfficeColor(255, 0, 0), 3});
    const Ink red = Draw(canvas, 0);
    EXPECT_GT(red.Count, 0);
    // A stroke is centred on the outline, so part of it falls outside the fill and moves the left
    // edge outwards.
    EXPECT_LT(red.Left, plain.Left) << "the stroke reaches past the filled glyphs";
    // Dispose ends the stroke before the block does. The second call below covers repeated
    // disposal, and the drawing after the block confirms that no red remains.
    stroke.Dispose();
    EXPECT_FALSE(canvas.TextOutlineStrokeSettings());
    stroke.Dispose();
  }
  EXPECT_EQ(Draw(canvas, 0).Count, 0);

  {
    // The scope needs a name: an unnamed temporary would end at the semicolon, before anything is
    // drawn.
    const text::OfficeRasterCanvas::PositionedGlyphTransformScope moved(canvas,
                                                                        OfficeTransform::Translate(100, 0));
    const Ink shifted = Draw(canvas, 2);
    // A shift by whole pixels leaves the antialiasing unchanged, so both position and count can be
    // compared exactly.
    EXPECT_EQ(shifted.Left, plain.Left + 100);
    EXPECT_EQ(shifted.Count, plain.Count);
  }
  EXPECT_FALSE(canvas.PositionedGlyphTransform());
  EXPECT_EQ(Draw(canvas, 2).Left, plain.Left);
}

}  // namespace
}  // namespace office_raster_text_glyph_state_test
}  // namespace marlune::core::drawing
