/*
 * Paints rich text two ways and measures the result by colour: directly onto a cairo surface, and
 * as a whole scene encoded to PNG and decoded again. Both ways end in the same grid of straight
 * colours, which is searched for pixels near a given colour to obtain a bounding box and a count.
 * The tests then compare those boxes with positions worked out from the frame, the tab stop and
 * the font size. One invoice line serves both routes, so its colours and geometry are shared by
 * the first two tests.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/OfficeDrawingRichText.h"
#include "core/drawing/raster/OfficeDrawingRasterRenderer.h"
#include "core/drawing/raster/OfficeDrawingRichTextRaster.h"
#include "core/images/codecs/PngCodec.h"
#include "core/images/raster/OfficeRasterImage.h"

namespace marlune::core::drawing {
namespace {

using text::OfficeRichTextParagraph;
using text::OfficeRichTextRun;
using text::OfficeTextAlignment;

// The text, highlight, leader and subscript each have their own colour, which lets a search by
// colour single out one part of the line. A channel differs by 255 between two of these colours,
// so no pixel can match both within the tolerance used below.
const OfficeColor kBlack(0, 0, 0);
const OfficeColor kYellow(255, 255, 0);
const OfficeColor kBlue(0, 0, 255);
const OfficeColor kRed(255, 0, 0);

// The straight colour of every pixel, row by row.
struct Pixels {
  int Width = 0;
  int Height = 0;
  std::vector<OfficeColor> Colors;

  // No bounds check: x and y must lie inside the grid, and Colors must already hold Width × Height
  // entries.
  const OfficeColor& At(int x, int y) const { return Colors[static_cast<std::size_t>(y) * Width + x]; }
};

// The pixels painted where a colour like `color` covers at least half.
struct Ink {
  // With no matching pixel the box stays inverted, Left at 1 << 30 and Right at -1, so the tests
  // check Count before they rely on the edges.
  int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
  int Count = 0;
};

bool Near(const OfficeColor& pixel, const OfficeColor& color) {
  // Antialiasing shifts edge pixels away from the pure colour, hence the wide tolerance. For black
  // a channel of 79 still matches and 80 does not.
  const auto close = [](int a, int b) { return std::abs(a - b) < 80; };
  return pixel.A() >= 128 && close(pixel.R(), color.R()) && close(pixel.G(), color.G()) &&
         close(pixel.B(), color.B());
}

// Looks only at columns from fromX up to but not including toX, clamped to the image, so that
// parts sharing a colour can be measured apart.
Ink InkOf(const Pixels& pixels, const OfficeColor& color, int fromX = 0, int toX = 1 << 30) {
  Ink ink;
  for (int y = 0; y < pixels.Height; ++y) {
    for (int x = std::max(0, fromX); x < std::min(pixels.Width, toX); ++x) {
      if (!Near(pixels.At(x, y), color)) continue;
      ++ink.Count;
      ink.Left = std::min(ink.Left, x);
      ink.Right = std::max(ink.Right, x);
      ink.Top = std::min(ink.Top, y);
      ink.Bottom = std::max(ink.Bottom, y);
    }
  }
  return ink;
}

// Paints one element without a scene or PNG and returns its pixels with the premultiplied alpha
// divided out.
Pixels Paint(const OfficeDrawingRichText& element, int width, int height) {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> target(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
  {
    // The inner block destroys the surface wrapper, the canvas and then the cairo context before
    // the pixels are read, the reverse of their declaration order.
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(target.get()), cairo_destroy);
    const CancellationToken cancellation;
    // The canvas gets an image of a single pixel because nothing is read back from it; the ink
    // measured here comes from the cairo target.
    text::OfficeRasterCanvas canvas(std::make_shared<images::OfficeRasterImage>(1, 1), nullptr, nullptr,
                                    nullptr, std::nullopt, nullptr, std::nullopt, cancellation);
    OfficeRasterTextSurface surface(cr.get(), canvas, cancellation);
    PaintRasterRichText(surface, element);
  }
  // cairo requires a flush before the pixel memory is read directly, otherwise pending drawing
  // might not be in it.
  cairo_surface_flush(target.get());
  Pixels pixels{width, height, {}};
  const unsigned char* data = cairo_image_surface_get_data(target.get());
  const int stride = cairo_image_surface_get_stride(target.get());
  for (int y = 0; y < height; ++y) {
    // The stride is in bytes and may exceed width × 4, so the row address is computed on the byte
    // pointer before the cast to pixels.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = row[x];
      const std::uint32_t a = p >> 24;
      // cairo stores each channel multiplied by alpha. A channel of 64 under alpha 128 becomes 64
      // × 255 / 128 = 127. Alpha 0 is handled first to avoid dividing by zero, and the cap keeps
      // the value from wrapping in eight bits.
      const auto straight = [a](std::uint32_t c) {
        return static_cast<std::uint8_t>(a == 0 ? 0 : std::min<std::uint32_t>(255, c * 255 / a));
      };
      pixels.Colors.emplace_back(straight((p >> 16) & 0xFF), straight((p >> 8) & 0xFF), straight(p & 0xFF),
                                 static_cast<std::uint8_t>(a));
    }
  }
  return pixels;
}

OfficeRichTextRun TextRun(std::u16string text, OfficeColor color) {
  return OfficeRichTextRun(std::move(text), 20, color, false, false, false, u"Liberation Sans");
}

// "Total", highlighted and underlined, a tab to 200 filled by a solid blue
// leader, "42" and a red subscript "2", in a frame 300 × 60 at (10, 10).
OfficeDrawingRichTextSettings InvoiceFrame() {
  OfficeDrawingRichTextSettings settings;
  settings.X = 10;
  settings.Y = 10;
  settings.Width = 300;
  settings.Height = 60;
  return settings;
}

OfficeRichTextParagraph InvoiceParagraph() {
  OfficeRichTextRun total(u"Total", 20, kBlack, false, false, true, u"Liberation Sans", false, kYellow);
  OfficeRichTextRun subscript(u"2", 20, kRed, false, false, false, u"Liberation Sans", false, std::nullopt,
                              text::OfficeTextDecorationStyle::None, text::OfficeTextDecorationStyle::None,
                              text::OfficeTextBaseline::Subscript);
  const text::OfficeTextTabLineLeader solid(text::OfficeTextTabLineLeaderStyle::Solid, false, 2 * 12700, 0.1,
                                            kBlue);
  // The stop is measured from the frame's left edge, so with the frame at x = 10 the tab ends at
  // pixel column 210.
  const text::OfficeTextTabStops stops(
      {text::OfficeTextTabStop(200, text::OfficeTextTabAlignment::Left, u".").WithLineLeader(solid)}, 36, 0);
  return OfficeRichTextParagraph({total, TextRun(u"\t42", kBlack), subscript}, OfficeTextAlignment::Left)
      .WithTabStops(stops);
}

OfficeDrawingRichText Invoice() {
  OfficeDrawingRichText element(InvoiceFrame());
  element.WithParagraphs({InvoiceParagraph()});
  return element;
}

Pixels Decode(const std::vector<std::uint8_t>& png) {
  const auto decoded = images::PngCodec::Decode(png, 1'000'000, 0, {});
  Pixels pixels;
  // A failed decode is recorded as a test failure and returns an empty grid, since a fatal
  // assertion cannot be used in a function that returns a value.
  if (!decoded) {
    ADD_FAILURE() << "not a PNG";
    return pixels;
  }
  pixels.Width = decoded->Width();
  pixels.Height = decoded->Height();
  for (int y = 0; y < pixels.Height; ++y)
    for (int x = 0; x < pixels.Width; ++x) pixels.Colors.push_back(decoded->GetPixel(x, y));
  return pixels;
}

TEST(OfficeDrawingRichTextRaster, HighlightsUnderlinesLeadersAndScriptsArePainted) {
  const Pixels pixels = Paint(Invoice(), 330, 80);
  const Ink highlight = InkOf(pixels, kYellow);
  ASSERT_GT(highlight.Count, 500) << "the highlight is painted";
  EXPECT_NEAR(highlight.Left, 10, 1);
  // 1.05 × 20 high.
  EXPECT_NEAR(highlight.Bottom - highlight.Top + 1, 21, 1.5);

  // The underline: one dark row under the whole highlighted word, 0.86 of
  // the size below the glyph box's top.
  int underlineRow = -1;
  // 0.86 × 20 puts the line about 17 rows below the highlight's top, and rows 15 to 20 bracket
  // that. Letters alone leave gaps, so a row must be dark over nine tenths of the word to count.
  for (int y = highlight.Top + 15; y <= highlight.Top + 20; ++y) {
    int dark = 0;
    for (int x = highlight.Left; x <= highlight.Right; ++x) dark += Near(pixels.At(x, y), kBlack) ? 1 : 0;
    if (dark >= (highlight.Right - highlight.Left) * 9 / 10) underlineRow = y;
  }
  EXPECT_NE(underlineRow, -1) << "an unbroken underline below the word";

  const Ink leader = InkOf(pixels, kBlue);
  ASSERT_GT(leader.Count, 100) << "the leader fills the tab gap";
  EXPECT_GT(leader.Left, highlight.Right - 2);
  EXPECT_NEAR(leader.Right, 10 + 200, 2);

  // "Total" is black as well, so the search for the digits starts just past the leader.
  const Ink digits = InkOf(pixels, kBlack, leader.Right + 1);
  const Ink script = InkOf(pixels, kRed);
  ASSERT_GT(digits.Count, 50);
  ASSERT_GT(script.Count, 10);
  EXPECT_GT(script.Left, digits.Right - 1) << "the subscript follows the digits";
  // 0.15 × 20 lower, at 0.65 of the size.
  EXPECT_NEAR(script.Bottom - digits.Bottom, 3, 1.5);
  EXPECT_LT(script.Bottom - script.Top, (digits.Bottom - digits.Top) * 0.8);
}

// The scene's own rich text, through the PNG, and a tinted copy of the
// scene, painted the same way: every colour but the highlight's alpha turns
// green, and the leader and subscript are still there.
TEST(OfficeDrawingRichTextRaster, ScenesPaintTheirRichTextIntoPngs) {
  OfficeDrawing scene(330, 80);
  scene.AddText(InvoiceFrame()).WithParagraphs({InvoiceParagraph()});
  const Pixels pixels = Decode(OfficeDrawingRasterRenderer::ToPng(scene, 1, 1'000'000, {}));
  ASSERT_EQ(pixels.Width, 330);
  const Ink highlight = InkOf(pixels, kYellow);
  const Ink leader = InkOf(pixels, kBlue);
  const Ink script = InkOf(pixels, kRed);
  EXPECT_GT(highlight.Count, 500);
  EXPECT_NEAR(leader.Right, 210, 2);
  EXPECT_GT(script.Count, 10);
  EXPECT_GT(script.Left, leader.Right);

  auto tinted = scene.Clone();
  tinted->ApplyColorTint(OfficeColor(0, 160, 0));
  const Pixels green = Decode(OfficeDrawingRasterRenderer::ToPng(*tinted, 1, 1'000'000, {}));
  // None of the three source colours may survive the tint anywhere in the picture.
  EXPECT_EQ(InkOf(green, kYellow).Count + InkOf(green, kBlue).Count + InkOf(green, kRed).Count, 0);
  // Everything is green now, so position must tell the parts apart. The columns come from the
  // untinted picture: from just past the highlight to the leader's last column, which the + 1
  // includes because the end is exclusive.
  const Ink tintedLeader = InkOf(green, OfficeColor(0, 160, 0), highlight.Right + 2, leader.Right + 1);
  EXPECT_GT(tintedLeader.Count, leader.Count * 9 / 10) << "the leader is tinted, not lost";
  // Digits and subscript now share one colour, so together they must outnumber the pixels of the
  // subscript alone.
  EXPECT_GT(InkOf(green, OfficeColor(0, 160, 0), leader.Right + 1).Count, script.Count)
      << "digits and script";
  EXPECT_EQ(InkOf(pixels, kRed).Count, script.Count) << "the source scene is untouched";
}

TEST(OfficeDrawingRichTextRaster, TurnedTextTurnsItsClipWithIt) {
  // The frame is 120 × 40 about the centre (100, 60). Turned by 90 degrees it covers x 80 to 120
  // and y 0 to 120, which still fits the 200 × 200 surface.
  const auto label = [](double rotation) {
    OfficeDrawingRichTextSettings settings;
    settings.Runs.push_back(TextRun(u"HHHH", kBlack));
    settings.X = 40;
    settings.Y = 40;
    settings.Width = 120;
    settings.Height = 40;
    settings.Alignment = OfficeTextAlignment::Center;
    settings.VerticalAlignment = text::OfficeTextVerticalAlignment::Middle;
    settings.RotationDegrees = rotation;
    return OfficeDrawingRichText(std::move(settings));
  };
  const Ink flat = InkOf(Paint(label(0), 200, 200), kBlack);
  const Ink turned = InkOf(Paint(label(90), 200, 200), kBlack);
  ASSERT_GT(flat.Count, 100);
  EXPECT_GT(flat.Right - flat.Left, 2 * (flat.Bottom - flat.Top));
  // Upright, and longer than the unturned frame is high: not cut by it.
  EXPECT_GT(turned.Bottom - turned.Top, 45);
  // The proportions swap: the text that was over twice as wide as high is now over twice as high
  // as wide.
  EXPECT_GT(turned.Bottom - turned.Top, 2 * (turned.Right - turned.Left));
  // Turned edges are antialiased differently, so the counts may differ by a tenth, while a clip
  // left unturned would remove far more.
  EXPECT_NEAR(turned.Count, flat.Count, flat.Count * 0.1) << "the same glyphs";
  EXPECT_NEAR((turned.Left + turned.Right) * 0.5, 100, 2) << "about the frame's centre";
}

}  // namespace
}  // namespace marlune::core::drawing
