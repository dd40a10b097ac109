// The glyph outlines the paint checks trace where bounds do not decide:
// read once per pass, placed where the glyph is painted.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "pdf/layout/graphics/paintchecks/PaintDiagnosticGlyphs.h"

namespace marlune::pdf {
namespace {

using core::fonts::GlyphOutlineFont;

TEST(PaintDiagnosticGlyphs, OutlinesAreKeptForThePassAndPlacedAsPainted) {
  std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  if (!in) GTEST_SKIP() << "DejaVu Sans is not installed";
  const auto data = std::make_shared<const std::string>(std::istreambuf_iterator<char>(in),
                                                        std::istreambuf_iterator<char>());
  const auto font = GlyphOutlineFont::ForData(data);
  const std::int32_t l = font->GlyphIndex(U'l');
  const std::int32_t space = font->GlyphIndex(U' ');

  PaintDiagnosticGlyphs glyphs;
  const DiagnosticGlyphOutline& outline = glyphs.GetDiagnosticGlyphOutline(*font, l);
  ASSERT_TRUE(outline.Bounds.IsValid);
  EXPECT_FALSE(HasNoOutlinePoints(outline.Contours));
  EXPECT_EQ(&glyphs.GetDiagnosticGlyphOutline(*font, l), &outline) << "kept, not read again";
  const DiagnosticGlyphOutline& blank = glyphs.GetDiagnosticGlyphOutline(*font, space);
  EXPECT_TRUE(HasNoOutlinePoints(blank.Contours));
  EXPECT_FALSE(blank.Bounds.IsValid);
  EXPECT_TRUE(HasNoOutlinePoints({}));

  // At 10 pt of a 2048-unit font, pen at (100, 50), twice as wide, slanted
  // by a third: every point moves as the painter moves it.
  const double unit = 10.0 / font->UnitsPerEm();
  const DiagnosticGlyphPlacement placement{100, 50, unit, 2, 1.0 / 3};
  const DiagnosticContours placed = glyphs.CopyDiagnosticGlyphForPlacement(outline, placement);
  ASSERT_EQ(placed.size(), outline.Contours.size());
  const core::OfficePoint source = outline.Contours[0][0];
  EXPECT_DOUBLE_EQ(placed[0][0].X, 100 + (source.X + source.Y / 3) * unit * 2);
  EXPECT_DOUBLE_EQ(placed[0][0].Y, 50 + source.Y * unit);
  // The lists are the pass's own, reused for the next glyph placed.
  const DiagnosticContours& reused = glyphs.CopyDiagnosticGlyphForPlacement(outline, {0, 0, 1, 1, 0});
  EXPECT_EQ(&reused, &glyphs.CopyDiagnosticGlyphForPlacement(outline, {0, 0, 1, 1, 0}));
  EXPECT_DOUBLE_EQ(reused[0][0].X, source.X);

  // Clearing forgets what the pass kept: the same glyph is read again.
  const DiagnosticPaintBounds kept = outline.Bounds;
  glyphs.ClearDiagnosticGlyphCache();
  const DiagnosticGlyphOutline& again = glyphs.GetDiagnosticGlyphOutline(*font, l);
  EXPECT_EQ(again.Bounds.Left, kept.Left);
  EXPECT_EQ(again.Bounds.Top, kept.Top);
}

}  // namespace
}  // namespace marlune::pdf
