/*
 * Checks the bounds and contours computed for the glyphs a text show command paints. Each test
 * encodes a short text, hands the command to GetGlyphPaintBounds or EnumerateGlyphPaintContours
 * along with a font cache, and compares the result with an independent source: FreeType's own
 * boxes, the same letter encoded another way, or standard glyph boxes scaled by hand. Coordinates
 * are in points with y pointing down, so a glyph's top has the smaller value. Other tests cover
 * the identity of outline fonts, the cache limit, caller-supplied contours and synthetic italic
 * and bold. Tests that need an installed font skip without it.
 */
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/layout/glyphs/GlyphPaintFonts.h"
#include "pdf/layout/glyphs/TextShowEncoding.h"

namespace marlune::pdf {
namespace {

using core::fonts::GlyphOutlineFont;

// The face's key is the normalized family name, made by the same function the options offer, so
// that a family registered under its own name is found again. The family name is kept as given
// beside it.
RichSeg NamedSegment(const std::string& family, std::u16string text, bool bold = false, bool italic = false) {
  RichSegFields fields;
  fields.Text = std::make_shared<const std::u16string>(std::move(text));
  fields.FontSize = 10;
  fields.NamedFont = core::fonts::PdfNamedFontFace(PdfCreateOptions::NormalizeNamedFontFamilyKey(family),
                                                   family, bold, italic);
  return RichSeg(std::move(fields));
}

// FreeType's control box of each glyph, placed at the pen the shaped
// advances give it, in page space (y down).
std::array<double, 4> FreeTypeBounds(const std::string& data, const core::fonts::PdfTextShowCommand& command,
                                     double size, double x, double baseline) {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  EXPECT_EQ(FT_Init_FreeType(&library), 0);
  // FreeType reads from this buffer without copying it, so the data must stay alive until the face
  // is released.
  EXPECT_EQ(FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(data.data()),
                               static_cast<FT_Long>(data.size()), 0, &face),
            0);
  const double unit = size / face->units_per_EM;
  // The box starts inside out, so the first glyph sets all four sides whatever its coordinates
  // are.
  std::array<double, 4> box{1e9, 1e9, -1e9, -1e9};
  double pen = x;
  for (const core::fonts::PdfGlyphInfo& glyph : *command.Glyphs()) {
    // Unscaled loading leaves the outline in font units, with no hinting or rounding to pixels.
    // Multiplying by size / units per em then gives exact points, which is what allows the tight
    // tolerance of the comparison.
    FT_Load_Glyph(face, static_cast<FT_UInt>(glyph.GlyphId), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
    FT_BBox cbox;
    FT_Outline_Get_CBox(&face->glyph->outline, &cbox);
    // Font outlines have y pointing up and the page has it pointing down, so yMax gives the top
    // edge and yMin the bottom one.
    box = {std::min(box[0], pen + cbox.xMin * unit), std::min(box[1], baseline - cbox.yMax * unit),
           std::max(box[2], pen + cbox.xMax * unit), std::max(box[3], baseline - cbox.yMin * unit)};
    // The pen follows the command's shaped advances and not the widths FreeType knows, so kerning
    // between the glyphs is taken into account.
    pen += glyph.Advance1000 * size / 1000;
  }
  // The face belongs to the library and is released before it.
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return box;
}

TEST(GlyphPaintFonts, BoundsOfTrueTypeAndCffGlyphsAreTheirOutlinesAtTheirPens) {
  int families = 0;
  // One family is meant to bring TrueType outlines and the other CFF ones. Either may be missing;
  // the test is skipped only when neither was found, so one installed family is enough for it to
  // count.
  for (const char* family : {"DejaVu Sans", "Cantarell"}) {
    SCOPED_TRACE(family);
    const auto installed = core::fonts::PdfEmbeddedFontFamily::TryFromSystem(family);
    if (!installed) continue;
    ++families;
    PdfCreateOptions options;
    options.RegisterNamedFontFamily(installed);
    const RichSeg segment = NamedSegment(family, u"Ag");
    TextShowRequest show;
    show.Text = segment.Text();
    show.Options = &options;
    show.NamedFace = &*segment.Fields().NamedFont;
    const auto command = EncodeTextShowCommand(show);
    ASSERT_TRUE(command.Glyphs());
    ASSERT_EQ(command.Glyphs()->size(), 2u);
    GlyphPaintFontCache cache;
    // An origin away from zero shows that both coordinates are really added: the left edge lies
    // near 100 and the top above the baseline, at less than 700.
    GlyphPaintPlacement origin;
    origin.X = 100;
    origin.Baseline = 700;
    const auto bounds = GetGlyphPaintBounds(segment, {}, command, options, cache, origin, segment.Text());
    ASSERT_TRUE(bounds);
    const auto program = options.TryGetNamedFontProgram(*segment.Fields().NamedFont);
    const auto expected = FreeTypeBounds(program->Parsed().FontData(), command, 10, 100, 700);
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR((*bounds)[k], expected[k], 1e-9) << k;
    // Both glyphs come from one font program and share a single cache entry.
    EXPECT_EQ(cache.Size(), 1u);
  }
  if (families == 0) GTEST_SKIP() << "neither DejaVu Sans nor Cantarell is installed";
}

TEST(GlyphPaintFonts, SingleByteCodesAreTheOutlinesOfTheirCharacters) {
  const auto installed = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!installed) GTEST_SKIP() << "DejaVu Sans is not installed";
  PdfCreateOptions options;
  options.RegisterNamedFontFamily(installed);
  const RichSeg segment = NamedSegment("DejaVu Sans", u"g");
  TextShowRequest show;
  show.Text = segment.Text();
  show.Options = &options;
  show.NamedFace = &*segment.Fields().NamedFont;
  GlyphPaintFontCache cache;
  // The reference is the same letter encoded as a glyph code through the named face, with the
  // default placement as its origin.
  const auto expected =
      GetGlyphPaintBounds(segment, {}, EncodeTextShowCommand(show), options, cache, {}, u"g");
  ASSERT_TRUE(expected);
  // The same character as a WinAnsi code, behind a zero-width space the
  // code leaves out.
  TextShowRequest winAnsi;
  winAnsi.Text = u"\u200Bg";
  // This request names no face and no options, so the letter is written as the single byte 67. The
  // bounds are still asked for with the named segment, so the outline must be found from the
  // character and not from a glyph number.
  const core::fonts::PdfTextShowCommand simple = EncodeTextShowCommand(winAnsi);
  ASSERT_EQ(simple.GlyphHex(), "67");
  // The text passed along still has the zero-width space although the command has no code for it.
  // Pairing codes and characters by plain index would look up the space for code 0 and miss the g.
  const auto bounds = GetGlyphPaintBounds(segment, {}, simple, options, cache, {}, u"\u200Bg");
  ASSERT_TRUE(bounds);
  for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR((*bounds)[k], (*expected)[k], 1e-9) << k;
}

TEST(GlyphPaintFonts, OneFontPerDataAndABoundedJobCache) {
  std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  if (!in) GTEST_SKIP() << "DejaVu Sans is not installed";
  const auto data = std::make_shared<const std::string>(std::istreambuf_iterator<char>(in),
                                                        std::istreambuf_iterator<char>());
  const auto font = GlyphOutlineFont::ForData(data);
  // The same shared data object gives back the same font object, so its outlines need not be
  // parsed again.
  EXPECT_EQ(GlyphOutlineFont::ForData(data), font);
  EXPECT_NE(GlyphOutlineFont::ForData(std::make_shared<const std::string>(*data)), font)
      << "equal bytes in another object are another font";
  // A glyph number the font does not have gives an empty outline and no error.
  EXPECT_TRUE(font->Outline(65535).empty());
  try {
    GlyphOutlineFont::ForData(std::make_shared<const std::string>("not a font"));
    ADD_FAILURE() << "bytes that are no font gave outlines";
  } catch (const core::NotSupportedError& error) {
    EXPECT_STREQ(error.what(), "The selected PDF font has no inspectable outline program.");
  }

  GlyphPaintFontCache cache;
  // The cache tells its keys apart by address, since these strings are all equal. The vector has
  // its full size from the start, because growing it would move the strings and change their
  // addresses.
  std::vector<std::string> keys(GlyphPaintFontCache::kLimit + 1);
  int cleared = 0;
  // One font more than the limit is added. That last addition empties the whole cache, calls the
  // callback once and then stores its own entry, so one entry remains and it is the newest.
  for (const std::string& key : keys) cache.Add(&key, font, [&] { ++cleared; });
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(cache.Size(), 1u);
  EXPECT_TRUE(cache.Find(&keys.back()));
}

TEST(GlyphPaintFonts, AStandardFaceWithoutAProgramPaintsItsGlyphBoxes) {
  // Helvetica's A (14 0 654 718, advance 667) and g (40 -220 499 538) at
  // 10 pt, y down from the baseline.
  PdfCreateOptions options;
  GlyphPaintFontCache cache;
  RichSegFields fields;
  fields.Text = std::make_shared<const std::u16string>(u"Ag");
  fields.FontSize = 10;
  const RichSeg standard(fields);
  // No program is registered for the standard face, so there is no outline font to return. The
  // bounds below must come from the built-in glyph boxes.
  EXPECT_FALSE(GetGlyphPaintFont(standard, options, {}, cache));
  TextShowRequest show;
  show.Text = standard.Text();
  const auto bounds =
      GetGlyphPaintBounds(standard, {}, EncodeTextShowCommand(show), options, cache, {}, standard.Text());
  ASSERT_TRUE(bounds);
  // The left edge is A's 14 / 100 = 0.14 and the top its height of 718, so -7.18. The right edge
  // is g's 499 placed after A's advance, 6.67 + 4.99 = 11.66, and the bottom is g's depth of 220,
  // so 2.2.
  const std::array<double, 4> expected{0.14, -7.18, 6.67 + 4.99, 2.2};
  for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR((*bounds)[k], expected[k], 1e-9) << k;
  // Spaces paint nothing.
  show.Text = u"  ";
  // The empty result lets a caller tell text that paints nothing from a box of zero size.
  EXPECT_FALSE(GetGlyphPaintBounds(standard, {}, EncodeTextShowCommand(show), options, cache, {}, u"  "));
}

TEST(GlyphPaintFonts, AProviderGivesTheContoursAndAFilterDropsStandardBoxes) {
  PdfCreateOptions options;
  GlyphPaintFontCache cache;
  RichSegFields fields;
  fields.Text = std::make_shared<const std::u16string>(u"Ag");
  fields.FontSize = 10;
  const RichSeg standard(fields);
  TextShowRequest show;
  show.Text = standard.Text();
  const auto command = EncodeTextShowCommand(show);
  std::vector<double> lefts;
  GlyphPaintContourSources sources;
  // Only boxes that reach below the baseline (y down: Bottom above 0): g.
  sources.BoundsFilter = [](const DiagnosticPaintBounds& box) { return box.Bottom > 0; };
  EnumerateGlyphPaintContours(standard, standard.Text(), {}, sources, command, options, cache, {},
                              [&](const auto& contour) { lefts.push_back(contour[0].X); });
  // A rests on the baseline, so its Bottom is 0 and the filter drops it. The dropped glyph still
  // moves the pen: g's left edge is A's advance of 6.67 plus its own 0.4.
  ASSERT_EQ(lefts.size(), 1u);
  EXPECT_NEAR(lefts[0], 6.67 + 0.4, 1e-9);

  const auto installed = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  // The standard face has been checked by now, so a missing font skips only the provider half.
  if (!installed) GTEST_SKIP() << "DejaVu Sans is not installed";
  options.RegisterNamedFontFamily(installed);
  const RichSeg named = NamedSegment("DejaVu Sans", u"Ag");
  TextShowRequest namedShow;
  namedShow.Text = named.Text();
  namedShow.Options = &options;
  namedShow.NamedFace = &*named.Fields().NamedFont;
  std::vector<std::int32_t> asked;
  std::vector<double> pens;
  GlyphPaintContourSources provider;
  // The provider replaces the font's own outline and is asked once per glyph. It answers with a
  // single point at the pen position, so the contours that come out show directly where each glyph
  // was placed.
  provider.ContourProvider = [&](const GlyphOutlineFont&, const GlyphPaintPlacement& placement, double size,
                                 std::int32_t glyph) {
    asked.push_back(glyph);
    EXPECT_EQ(size, 10);
    return std::vector<std::vector<GlyphPaintPlacement::Point>>{{{placement.X, 0}}};
  };
  std::size_t contours = 0;
  const auto shaped = EncodeTextShowCommand(namedShow);
  EnumerateGlyphPaintContours(named, named.Text(), {}, provider, shaped, options, cache, {},
                              [&](const auto& contour) {
                                ++contours;
                                pens.push_back(contour[0].X);
                              });
  ASSERT_EQ(asked.size(), 2u);
  // The provider is given the glyph number from the command, in the order of the text.
  EXPECT_EQ(asked[0], (*shaped.Glyphs())[0].GlyphId);
  EXPECT_EQ(contours, 2u);
  // The first glyph starts at 0, so the second one's pen is exactly the first one's shaped advance
  // at 10 pt.
  EXPECT_NEAR(pens[1], (*shaped.Glyphs())[0].Advance1000 * 10.0 / 1000, 1e-9);
}

TEST(GlyphPaintFonts, SyntheticSlantAndWeightReachBeyondTheOutline) {
  // A family of one regular face draws its italic slanted and its bold
  // stroked.
  const auto installed = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Math TeX Gyre");
  if (!installed) GTEST_SKIP() << "DejaVu Math TeX Gyre is not installed";
  PdfCreateOptions options;
  options.RegisterNamedFontFamily(installed);
  // A fresh cache for each call keeps the three variants apart, so no result can come from a font
  // stored for another style.
  const auto bounds = [&](bool bold, bool italic) {
    const RichSeg segment = NamedSegment("DejaVu Math TeX Gyre", u"H", bold, italic);
    TextShowRequest show;
    show.Text = segment.Text();
    show.Options = &options;
    show.NamedFace = &*segment.Fields().NamedFont;
    GlyphPaintFontCache cache;
    return *GetGlyphPaintBounds(segment, {}, EncodeTextShowCommand(show), options, cache, {}, u"H");
  };
  // The baseline is at 0 and y points down, so plain[1] is negative and -plain[1] is the height of
  // the H.
  const auto plain = bounds(false, false);
  const auto slanted = bounds(false, true);
  // The stroke is 10 / 24 = 0.417 pt wide and half of it, 0.208 pt, falls outside the outline.
  // Left and top therefore get smaller by that much, and right and bottom larger.
  const auto heavy = bounds(true, false);
  // The top moves right by a third of the cap height.
  EXPECT_NEAR(slanted[2] - plain[2], -plain[1] / 3, 0.01);
  // The slant shifts points sideways in proportion to their height and leaves the heights alone.
  EXPECT_NEAR(slanted[1], plain[1], 1e-9);
  // Half a stroke of a 24th of the size on every side.
  for (std::size_t k = 0; k < 2; ++k) EXPECT_NEAR(plain[k] - heavy[k], 10.0 / 48, 0.01) << k;
  for (std::size_t k = 2; k < 4; ++k) EXPECT_NEAR(heavy[k] - plain[k], 10.0 / 48, 0.01) << k;
}

}  // namespace
}  // namespace marlune::pdf
