/*
 * Renders scenes with a single plain text element to PNG, decodes them and measures the box of the
 * pixels that are at least half opaque. The tests compare that box with the text frame for left,
 * right and clipped layouts, then compare decorated text with the same text undecorated. All of
 * them start from one red label, so a difference between two boxes comes from the setting that was
 * changed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/raster/OfficeDrawingRasterRenderer.h"
#include "core/images/codecs/PngCodec.h"

namespace marlune::core::drawing {
namespace office_drawing_text_raster_test {
namespace {

struct Ink {
  int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
  int Pixels = 0;
};

// At scale 1 a scene unit is one pixel, so the edges returned here compare directly with the
// frame's coordinates.
Ink InkOf(const OfficeDrawing& scene) {
  const std::vector<std::uint8_t> png = OfficeDrawingRasterRenderer::ToPng(scene, 1, 16'000'000, {});
  const auto decoded = images::PngCodec::Decode(png, 1'000'000, 0, {});
  EXPECT_TRUE(decoded);
  Ink ink;
  // The expectation above does not stop the function, so this return keeps a failed decode from
  // being dereferenced.
  if (!decoded) return ink;
  for (int y = 0; y < decoded->Height(); ++y) {
    for (int x = 0; x < decoded->Width(); ++x) {
      const OfficeColor pixel = decoded->GetPixel(x, y);
      // Faint antialiased fringes are skipped, which keeps the box close to the glyphs' real
      // edges.
      if (pixel.A() < 128) continue;
      EXPECT_GT(pixel.R(), 200) << "text in its own colour";
      ++ink.Pixels;
      ink.Left = std::min(ink.Left, x);
      ink.Right = std::max(ink.Right, x);
      ink.Top = std::min(ink.Top, y);
      ink.Bottom = std::max(ink.Bottom, y);
    }
  }
  return ink;
}

OfficeDrawingTextSettings Label(text::OfficeTextAlignment alignment) {
  OfficeDrawingTextSettings settings;
  settings.Text = u"HHH";
  settings.X = 20;
  settings.Y = 10;
  settings.Width = 100;
  settings.Height = 30;
  settings.Font = fonts::OfficeFontInfo{u"Liberation Sans", 20, 0, {}};
  settings.Color = OfficeColor(255, 0, 0);
  settings.Alignment = alignment;
  return settings;
}

TEST(OfficeDrawingTextRaster, PlainTextInkLiesInItsFrameWhereItsAlignmentPutsIt) {
  OfficeDrawing left(200, 60);
  left.AddText(Label(text::OfficeTextAlignment::Left));
  const Ink l = InkOf(left);
  ASSERT_GT(l.Pixels, 100) << "the words are drawn";
  // The frame starts at 20, and up to three pixels are allowed for the blank space before the
  // first letter's stem.
  EXPECT_GE(l.Left, 20);
  EXPECT_LE(l.Left, 23);
  EXPECT_GE(l.Top, 10);
  EXPECT_LE(l.Bottom, 40);
  // Capitals stand on the baseline 0.84 of the size below the line top.
  EXPECT_NEAR(l.Bottom, 10 + 0.84 * 20, 1.5);

  OfficeDrawing right(200, 60);
  right.AddText(Label(text::OfficeTextAlignment::Right));
  const Ink r = InkOf(right);
  // The frame's right edge is 20 + 100 = 120, again with a few pixels allowed for the space beside
  // the letter.
  EXPECT_LE(r.Right, 120);
  EXPECT_GE(r.Right, 116);
  EXPECT_EQ(r.Right - r.Left, l.Right - l.Left) << "the same glyphs, moved";

  OfficeDrawingTextSettings clipped = Label(text::OfficeTextAlignment::Left);
  // Three capitals at size 20 are wider than this frame, so the clip has something to cut, and its
  // edge lies at 20 + 20 = 40.
  clipped.Width = 20;
  clipped.OverflowBehavior = text::OfficeTextOverflowBehavior::Clip;
  OfficeDrawing narrow(200, 60);
  narrow.AddText(clipped);
  const Ink n = InkOf(narrow);
  EXPECT_GT(n.Pixels, 0);
  EXPECT_LE(n.Right, 40) << "cut at the frame";
}

TEST(OfficeDrawingTextRaster, UnderlinesAndStrikethroughsSpanTheLine) {
  // The undecorated label is the baseline that each decorated one is measured against.
  const Ink plain = [] {
    OfficeDrawing scene(200, 60);
    scene.AddText(Label(text::OfficeTextAlignment::Left));
    return InkOf(scene);
  }();
  struct Case {
    text::OfficeTextDecorationStyle Underline;
    text::OfficeTextDecorationStyle Strikethrough;
    int Below;  // how far the ink reaches past the capitals' baseline
  };
  for (const Case c :
       {Case{text::OfficeTextDecorationStyle::Single, text::OfficeTextDecorationStyle::None, 1},
        Case{text::OfficeTextDecorationStyle::Double, text::OfficeTextDecorationStyle::None, 2},
        Case{text::OfficeTextDecorationStyle::None, text::OfficeTextDecorationStyle::Single, 0}}) {
    OfficeDrawingTextSettings settings = Label(text::OfficeTextAlignment::Left);
    settings.UnderlineStyle = c.Underline;
    settings.StrikethroughStyle = c.Strikethrough;
    OfficeDrawing scene(200, 60);
    scene.AddText(settings);
    const Ink decorated = InkOf(scene);
    // The range is two pixels wide to allow for rounding: a double underline must reach 2 to 4
    // rows below the plain ink, and a strikethrough 0 to 2, since it crosses the letters.
    EXPECT_GE(decorated.Bottom - plain.Bottom, c.Below) << static_cast<int>(c.Underline);
    EXPECT_LE(decorated.Bottom - plain.Bottom, c.Below + 2) << static_cast<int>(c.Underline);
    // A solid line fills the gaps between the letters.
    EXPECT_GT(decorated.Pixels, plain.Pixels + 30) << static_cast<int>(c.Underline);
    // The line begins at or before the first letter's stem, so it may not start inside the word.
    EXPECT_LE(decorated.Left, plain.Left);
  }
}

}  // namespace
}  // namespace office_drawing_text_raster_test
}  // namespace marlune::core::drawing
