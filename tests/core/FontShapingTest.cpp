/*
 * Shapes text with installed fonts and compares the glyph runs with independent sources: HarfBuzz
 * called directly, FreeType's advances, or values worked out by hand. A run comes either from the
 * OpenType provider or from a walk over the scalars, and the walk also takes over where the
 * provider declines. Results are kept in caches shared by programs made from the same font data,
 * while the record of used glyphs belongs to each program, so a cache hit has to replay that
 * record. The remaining tests cover measuring, hex encoding, text order and the substitutes for
 * missing spaces and hyphens. A test is skipped when its font is not installed.
 */
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <hb.h>

#include "FontFixture.h"
#include "core/Errors.h"
#include "core/fonts/PdfFontUnitLayoutMetrics.h"
#include "core/fonts/faces/PdfFontProgramCache.h"
#include "core/fonts/shaping/PdfExternalTextShaper.h"
#include "core/fonts/shaping/PdfUnicodeScalarTextShaper.h"
#include "core/math/Rounding.h"
#include "core/text/shaping/IOfficeTextShapingProvider.h"

namespace {

using namespace marlune::core::fonts;
using marlune::core::ArgumentError;
using marlune::core::text::OfficeTextDirection;
using marlune::core::text::PdfTextShapingMode;
using marlune::test::LoadInstalledFont;

class FontShaping : public ::testing::Test {
 protected:
  // Runs before each test, so each starts with a program whose usage record is empty. A skip here
  // also keeps the test body from running, so the bodies may use font_ without a null check.
  void SetUp() override {
    data_ = LoadInstalledFont("dejavu/DejaVuSans.ttf");
    if (!data_) GTEST_SKIP() << "DejaVu Sans not installed";
    font_ = PdfFontProgramCache::GetTrueType(data_, "");
  }

  // With throwOnMissing a character the font lacks raises ArgumentError; without it the character
  // is left out and the run carries a finding instead.
  static PdfTextShapingOptions Mode(PdfTextShapingMode mode, bool throwOnMissing = true) {
    PdfTextShapingOptions::Settings settings;
    settings.ShapingMode = mode;
    settings.ThrowOnMissingGlyph = throwOnMissing;
    return PdfTextShapingOptions(settings);
  }

  static std::vector<std::int32_t> Ids(const PdfGlyphRun& run) {
    std::vector<std::int32_t> ids;
    for (const auto& glyph : run.Glyphs()) ids.push_back(glyph.GlyphId);
    return ids;
  }

  // Returns the error text, or "shaped" when nothing was thrown, so that a missing error shows up
  // as a plain string mismatch. Exceptions of other types pass through to the test framework.
  std::string MissingGlyphMessage(std::u16string_view text, PdfTextShapingMode mode) {
    try {
      font_->ShapeText(text, Mode(mode));
    } catch (const ArgumentError& error) {
      return error.what();
    }
    return "shaped";
  }

  // Kept beside the program so that a test can open the same bytes with FreeType or HarfBuzz, or
  // make a second program that shares the caches.
  FontBytes data_;
  std::unique_ptr<PdfTrueTypeFontProgram> font_;
};

// The provider's glyphs are HarfBuzz's own, in visual order with UTF-16
// clusters; lam-alef is one glyph standing for two letters.
TEST_F(FontShaping, ArabicShapesToTheGlyphsHarfBuzzGives) {
  // Seen, lam, alef, meem: four letters that become three glyphs, as lam and alef join.
  const std::u16string text = u"\u0633\u0644\u0627\u0645";
  const PdfGlyphRun run = font_->ShapeText(text, Mode(PdfTextShapingMode::OpenTypeShaping));

  // In read-only mode HarfBuzz refers to these bytes without copying them, so data_ has to outlive
  // the blob.
  hb_blob_t* blob = hb_blob_create(data_->data(), static_cast<unsigned>(data_->size()),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  hb_face_t* face = hb_face_create(blob, 0);
  hb_font_t* hbFont = hb_font_create(face);
  hb_buffer_t* buffer = hb_buffer_create();
  // HarfBuzz sets each cluster to the index of the UTF-16 unit, which makes the clusters
  // comparable with those of the run.
  hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.data()), 4, 0, 4);
  // Sets script and direction from the text; hb_shape needs the direction, and right-to-left is
  // what makes the output visual order.
  hb_buffer_guess_segment_properties(buffer);
  // Switches ligatures on from the first unit to the end of the text; an end of -1 is the largest
  // unsigned value.
  const hb_feature_t liga{HB_TAG('l', 'i', 'g', 'a'), 1, 0, static_cast<unsigned>(-1)};
  hb_shape(hbFont, buffer, &liga, 1);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  std::vector<std::int32_t> expectedIds, expectedClusters, clusters;
  for (unsigned i = 0; i < count; ++i) {
    // After shaping, the codepoint field holds a glyph id and no longer a character.
    expectedIds.push_back(static_cast<std::int32_t>(infos[i].codepoint));
    expectedClusters.push_back(static_cast<std::int32_t>(infos[i].cluster));
  }
  // The infos point into the buffer, so it may be released only now that ids and clusters are
  // copied.
  hb_buffer_destroy(buffer);
  hb_font_destroy(hbFont);
  hb_face_destroy(face);
  hb_blob_destroy(blob);

  for (const auto& glyph : run.Glyphs()) clusters.push_back(glyph.Cluster);
  EXPECT_EQ(Ids(run), expectedIds);
  // Fixed ids as well, so that the test does not rest on a comparison of two HarfBuzz results
  // alone. They are in visual order: meem, lam-alef, seen.
  EXPECT_EQ(Ids(run), (std::vector<std::int32_t>{1390, 5366, 5293}));
  EXPECT_EQ(clusters, expectedClusters);
  EXPECT_EQ(run.Glyphs()[1].Text, u"\u0644\u0627");
  EXPECT_EQ(run.Direction(), OfficeTextDirection::RightToLeft);
  EXPECT_FALSE(run.SourceText());  // a plain reversal needs no actual text
  EXPECT_TRUE(run.WritesByCluster());
  // Used ids are reported in ascending order, not in the order of the run.
  EXPECT_EQ(font_->GetUsedGlyphIds(), (std::vector<std::int32_t>{1390, 5293, 5366}));

  // Scalar mapping keeps one glyph per letter.
  EXPECT_EQ(font_->ShapeText(text, Mode(PdfTextShapingMode::ScalarMapping)).Glyphs().size(), 4u);
}

TEST_F(FontShaping, NominalAdvancesAreFreeTypesAdvances) {
  // Each of these letters is a single UTF-16 unit and none of them join, so glyph count and text
  // length agree below.
  const std::u16string text = u"Ğİ ğüşıöç ĞÜŞİÖÇ Tavuk";
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(data_->data()),
                               static_cast<FT_Long>(data_->size()), 0, &face),
            0);
  const PdfGlyphRun run = font_->ShapeText(text, Mode(PdfTextShapingMode::OpenTypeShaping));
  ASSERT_EQ(run.Glyphs().size(), text.size());
  std::int32_t nominalTotal = 0;
  for (const auto& glyph : run.Glyphs()) {
    // Unscaled loading leaves horiAdvance in font units, so no size has to be set on the face.
    ASSERT_EQ(FT_Load_Glyph(face, static_cast<FT_UInt>(glyph.GlyphId), FT_LOAD_NO_SCALE), 0);
    // Each advance is rounded by itself to thousandths of an em: 1000 units of a 2048-unit em are
    // 488.28, so 488.
    EXPECT_EQ(glyph.NominalAdvance1000, marlune::core::math::RoundHalfAwayFromZero(
                                            face->glyph->metrics.horiAdvance * 1000.0 / face->units_per_EM));
    // Sums the rounded values, since the scalar measurement below is expected to add rounded
    // advances and not to round the sum.
    nominalTotal += glyph.NominalAdvance1000;
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  EXPECT_TRUE(run.IsDefaultLatinShaped());
  EXPECT_TRUE(run.HasPositioning());  // kerning moves "Ta"
  // Scalar mapping applies no kerning, so its width is the plain sum of the nominal advances at
  // size 12.
  EXPECT_DOUBLE_EQ(font_->MeasureTextWidth(text, false, nullptr, std::nullopt, nullptr,
                                           PdfTextShapingMode::ScalarMapping, 12),
                   nominalTotal * 12 / 1000.0);
  // OpenType shaping includes the kerning, so this width follows the run's total and not
  // nominalTotal.
  EXPECT_DOUBLE_EQ(font_->MeasureTextWidth(text, false, nullptr, std::nullopt, nullptr,
                                           PdfTextShapingMode::OpenTypeShaping, 12),
                   run.TotalAdvanceWidth1000() * 12 / 1000.0);
  EXPECT_EQ(font_->MeasureTextWidth(u"", false, nullptr, std::nullopt, nullptr,
                                    PdfTextShapingMode::OpenTypeShaping, 12),
            0);
}

TEST_F(FontShaping, ShortTextCacheServesRepeatsAndReplaysUsage) {
  const auto options = Mode(PdfTextShapingMode::OpenTypeShaping);
  const PdfGlyphRun first = font_->ShapeText(u"Fatura", options);
  const PdfGlyphRun second = font_->ShapeText(u"Fatura", options);
  // Equality here means the same list object, not just equal glyphs: in the memo test below, two
  // shapings of one long text compare unequal.
  EXPECT_EQ(first.GlyphList(), second.GlyphList());  // served, not shaped again
  const auto other = PdfFontProgramCache::GetTrueType(data_, "");
  // The cache belongs to the font data and not to the program, so a new program is served the list
  // the first one shaped.
  EXPECT_EQ(other->ShapeText(u"Fatura", options).GlyphList(), first.GlyphList());
  // The hit has to record the glyphs in the program that asked; otherwise this one would report
  // none, having shaped nothing itself.
  EXPECT_EQ(other->GetUsedGlyphIds(), font_->GetUsedGlyphIds());
  // Measuring repeats the same way, through the run or width caches.
  const double width = font_->MeasureTextWidth(u"Tutar", false, nullptr, std::nullopt, nullptr,
                                               PdfTextShapingMode::OpenTypeShaping, 10);
  // The first program has already measured this text, so the second is served from a cache and
  // must still record the new glyphs, which the next check compares.
  EXPECT_EQ(width, other->MeasureTextWidth(u"Tutar", false, nullptr, std::nullopt, nullptr,
                                           PdfTextShapingMode::OpenTypeShaping, 10));
  EXPECT_EQ(other->GetUsedGlyphIds(), font_->GetUsedGlyphIds());
  // Text outside printable ASCII misses the short-text cache; the shaped-run
  // memo serves it instead.
  EXPECT_EQ(font_->ShapeText(u"Fatura\u015F", options).GlyphList(),
            font_->ShapeText(u"Fatura\u015F", options).GlyphList());
}

TEST_F(FontShaping, MeasuringTextBeyondAsciiRepeatsItsWidthAndUsage) {
  // The short-text cache does not admit this text; the shaped-run memo keeps
  // it, and another instance measuring it again records the same glyphs.
  const std::u16string text = u"\u00D6deme tutar\u0131 \u015Firket";
  // Takes the program as a parameter so that both instances make exactly the same call.
  const auto measure = [&](PdfTrueTypeFontProgram& font) {
    return font.MeasureTextWidth(text, false, nullptr, std::nullopt, nullptr,
                                 PdfTextShapingMode::OpenTypeShaping, 10);
  };
  const double width = measure(*font_);
  const auto other = PdfFontProgramCache::GetTrueType(data_, "");
  EXPECT_EQ(measure(*other), width);
  EXPECT_FALSE(other->GetUsedGlyphIds().empty());
  EXPECT_EQ(other->GetUsedGlyphIds(), font_->GetUsedGlyphIds());
  // The replay covers the texts of the glyphs as well as their ids.
  EXPECT_EQ(other->GetUsedGlyphToUnicodeMappings(), font_->GetUsedGlyphToUnicodeMappings());
  EXPECT_DOUBLE_EQ(
      width, font_->ShapeText(text, Mode(PdfTextShapingMode::OpenTypeShaping)).TotalAdvanceWidth1000() * 10 /
                 1000.0);
}

TEST_F(FontShaping, ShapedRunMemoKeepsTextsUpTo1024Units) {
  const auto options = Mode(PdfTextShapingMode::OpenTypeShaping);
  std::u16string thousand, twoThousand;
  // Ten units a hundred times are 1000, just within the limit of 1024; doubled they are 2000 and
  // beyond it. The Ö keeps the text out of the short-text cache, so only the memo can serve it.
  for (int i = 0; i < 100; ++i) thousand += u"Ödeme tut ";
  twoThousand = thousand + thousand;
  // The second call gets the stored list, while the longer text below is shaped anew and gets
  // another list each time.
  EXPECT_EQ(font_->ShapeText(thousand, options).GlyphList(), font_->ShapeText(thousand, options).GlyphList());
  EXPECT_NE(font_->ShapeText(twoThousand, options).GlyphList(),
            font_->ShapeText(twoThousand, options).GlyphList());
  // A memo hit replays the captured usage into another instance.
  const auto other = PdfFontProgramCache::GetTrueType(data_, "");
  other->ShapeText(thousand, options);
  // The doubled text used the same letters, so font_ has no glyphs beyond those of the single one.
  EXPECT_EQ(other->GetUsedGlyphIds(), font_->GetUsedGlyphIds());
  EXPECT_EQ(other->GetUsedGlyphToUnicodeMappings(), font_->GetUsedGlyphToUnicodeMappings());
}

TEST_F(FontShaping, FailedShapingStillRecordsItsGlyphs) {
  // The third character is missing, but a and b were already mapped when the error is thrown, and
  // they stay recorded.
  EXPECT_THROW(font_->ShapeText(u"ab\u4E2D", Mode(PdfTextShapingMode::ScalarMapping)), ArgumentError);
  EXPECT_EQ(font_->GetUsedGlyphIds(),
            (std::vector<std::int32_t>{font_->CoveringGlyph(U'a'), font_->CoveringGlyph(U'b')}));
  // Runs with findings are neither memoised nor cached.
  const auto quiet = Mode(PdfTextShapingMode::ScalarMapping, false);
  // Without throwing, each call shapes again, so the two lists are different objects although the
  // text is the same.
  EXPECT_NE(font_->ShapeText(u"x\u4E2D", quiet).GlyphList(), font_->ShapeText(u"x\u4E2D", quiet).GlyphList());
}

TEST_F(FontShaping, ScalarMappingWithLigatures) {
  EXPECT_EQ(font_->ShapeText(u"office", Mode(PdfTextShapingMode::ScalarMapping)).Glyphs().size(), 6u);
  const PdfGlyphRun ligated =
      font_->ShapeText(u"office", Mode(PdfTextShapingMode::ScalarMappingWithLatinLigatures));
  // The glyphs are o, ffi, c and e.
  ASSERT_EQ(ligated.Glyphs().size(), 4u);
  // The glyph comes from U+FB03, yet its text is the three letters, so the word reads back as
  // typed.
  EXPECT_EQ(ligated.Glyphs()[1].Text, u"ffi");
  EXPECT_EQ(ligated.Glyphs()[1].GlyphId, font_->CoveringGlyph(0xFB03));
  // The ligature starts at index 1 and covers three units, so the c after it is at 4.
  EXPECT_EQ(ligated.Glyphs()[2].TextIndex, 4);
}

TEST_F(FontShaping, ScalarWalkErrorsAndControls) {
  EXPECT_EQ(MissingGlyphMessage(u"ab\xD800", PdfTextShapingMode::ScalarMapping),
            "Text contains an unmatched high surrogate at index 2.");
  EXPECT_EQ(MissingGlyphMessage(u"\xDC00", PdfTextShapingMode::ScalarMapping),
            "Text contains an unmatched low surrogate at index 0.");
  // The message names a control character by its code alone, in hex without padding; a printable
  // one is also quoted, as below.
  EXPECT_EQ(MissingGlyphMessage(u"a\tb", PdfTextShapingMode::ScalarMapping),
            "Text contains character U+9 at index 1 that is not covered by the embedded TrueType font.");
  // HarfBuzz gives .notdef for a missing character: the provider declines and
  // the scalar walk reports the character.
  EXPECT_EQ(MissingGlyphMessage(u"\u4E2D", PdfTextShapingMode::OpenTypeShaping),
            "Text contains character U+4E2D '\u4E2D' at index 0 that is not covered by the embedded TrueType "
            "font.");
  PdfTextShapingOptions::Settings skip;
  skip.ShapingMode = PdfTextShapingMode::ScalarMapping;
  skip.SkipLineControls = true;
  // With line controls skipped, the tab is dropped without an error and the two letters remain.
  EXPECT_EQ(font_->ShapeText(u"a\tb", PdfTextShapingOptions(skip)).Glyphs().size(), 2u);
  // With throwing off, a missing character gives no glyph at all, not even .notdef.
  EXPECT_EQ(font_->ShapeText(u"a\u4E2Db", Mode(PdfTextShapingMode::ScalarMapping, false)).Glyphs().size(),
            2u);
}

// Liberation Mono has a space but no em space: an em space or em quad is
// drawn as that space one em wide, measured so, and reported nowhere; other
// missing characters still are.
TEST(FontEmSpaceSynthesis, MissingEmSpacesAreOneEmSpaces) {
  const auto data = LoadInstalledFont("liberation2/LiberationMono-Regular.ttf");
  if (!data) GTEST_SKIP() << "Liberation Mono not installed";
  const auto font = PdfFontProgramCache::GetTrueType(data, "");
  // The precondition of the test: zero or less means that the font does not cover the character. A
  // font with its own em space would not reach the substitution.
  ASSERT_LE(font->CoveringGlyph(0x2003), 0);
  PdfTextShapingOptions::Settings settings;
  settings.ShapingMode = PdfTextShapingMode::ScalarMapping;
  const PdfTextShapingOptions options(settings);
  const std::int32_t space = font->CoveringGlyph(U' ');
  for (const std::u16string text : {u"a\u2003b", u"a\u2001b"}) {
    const PdfGlyphRun run = font->ShapeText(text, options);
    ASSERT_EQ(run.Glyphs().size(), 3u);
    EXPECT_EQ(run.Glyphs()[1].GlyphId, space);
    // The glyph keeps the character that was typed, not the ordinary space that draws it.
    EXPECT_EQ(run.Glyphs()[1].Text, text.substr(1, 1));
    EXPECT_EQ(run.Glyphs()[1].Advance1000, 1000);
    // Only the advance becomes one em; the nominal advance stays that of the space glyph.
    EXPECT_EQ(run.Glyphs()[1].NominalAdvance1000, font->GetGlyphWidth1000(space));
    EXPECT_TRUE(run.Diagnostics().empty());
    // Measuring without building a run has to apply the same substitution, or text would be laid
    // out at another width than it is drawn.
    EXPECT_EQ(PdfUnicodeScalarTextShaper::MeasureAdvanceWidth1000(text, *font, nullptr, options),
              run.TotalAdvanceWidth1000());
  }
  // The en space is not synthesised.
  EXPECT_THROW(font->ShapeText(u"a\u2002b", options), ArgumentError);
}

// Carlito has neither U+2011 nor U+2010: a non-breaking hyphen is its
// hyphen-minus, whether the text is mapped glyph by glyph or shaped whole
// by HarfBuzz (a combining mark asks for that).
TEST(FontNonBreakingHyphen, AFaceWithoutOneDrawsItsHyphenMinus) {
  const auto data = LoadInstalledFont("crosextra/Carlito-Regular.ttf");
  if (!data) GTEST_SKIP() << "Carlito not installed";
  const auto font = PdfFontProgramCache::GetTrueType(data, "");
  const std::int32_t hyphen = font->CoveringGlyph(U'-');
  // Without a covered hyphen-minus there would be nothing to draw instead, and the search below
  // would look for an invalid id.
  ASSERT_GT(hyphen, 0);
  const std::pair<PdfTextShapingMode, std::u16string> cases[] = {
      {PdfTextShapingMode::ScalarMapping, u"a\u2011x"},
      {PdfTextShapingMode::OpenTypeShaping, u"e\u0301\u2011x"},
  };
  for (const auto& [mode, text] : cases) {
    PdfTextShapingOptions::Settings settings;
    settings.ShapingMode = mode;
    settings.ThrowOnMissingGlyph = true;
    const PdfGlyphRun run = font->ShapeText(text, PdfTextShapingOptions(settings));
    EXPECT_TRUE(run.Diagnostics().empty());
    std::vector<std::int32_t> ids;
    for (const auto& glyph : run.Glyphs()) ids.push_back(glyph.GlyphId);
    // Looks for the hyphen anywhere in the run, because e with its accent may come out as one
    // glyph or two, which moves the position.
    EXPECT_NE(std::find(ids.begin(), ids.end(), hyphen), ids.end());
  }
}

TEST_F(FontShaping, RightToLeftScalarRuns) {
  const PdfGlyphRun hebrew =
      font_->ShapeText(u"\u05E9\u05DC\u05D5\u05DD", Mode(PdfTextShapingMode::ScalarMapping));
  EXPECT_EQ(hebrew.Direction(), OfficeTextDirection::RightToLeft);
  EXPECT_FALSE(hebrew.SourceText());
  // Glyphs are in visual order, so the leftmost one is the last of the four letters.
  EXPECT_EQ(hebrew.Glyphs().front().TextIndex, 3);
  const std::u16string mixed = u"ab \u05E9\u05DC";
  const PdfGlyphRun run = font_->ShapeText(mixed, Mode(PdfTextShapingMode::ScalarMapping));
  EXPECT_TRUE(run.IsVisualOrder());
  // Only part of the text is reversed, so unlike the purely Hebrew run this one carries its source
  // text.
  EXPECT_EQ(run.SourceText(), mixed);
  std::vector<std::int32_t> order;
  for (const auto& glyph : run.Glyphs()) order.push_back(glyph.TextIndex);
  // "ab " keeps indices 0 to 2, while the two Hebrew letters at 3 and 4 change places.
  EXPECT_EQ(order, (std::vector<std::int32_t>{0, 1, 2, 4, 3}));
}

// The hex of a text is that of the glyphs the walk gives, in logical order,
// with their advance; right-to-left text carries itself as actual text
// unless the logical order is kept.
TEST_F(FontShaping, GlyphHexOfScalarText) {
  const PdfTextShapingOptions ligated = Mode(PdfTextShapingMode::ScalarMappingWithLatinLigatures);
  const PdfGlyphRun run = font_->ShapeText(u"office", ligated);
  const auto encoded = PdfUnicodeScalarTextShaper::EncodeGlyphHex(u"office", *font_, ligated);
  EXPECT_EQ(encoded.Hex, PdfGlyphRun::ToGlyphHex(run.Glyphs()));
  // Each glyph id takes four hex digits, so 4 x 4 = 16.
  EXPECT_EQ(encoded.Hex.size(), 16u) << "four glyphs, the ffi ligature one of them";
  EXPECT_EQ(encoded.Width1000, run.TotalAdvanceWidth1000());
  EXPECT_FALSE(encoded.ActualText);

  const std::u16string hebrew = u"\u05E9\u05DC";
  const auto rtl =
      PdfUnicodeScalarTextShaper::EncodeGlyphHex(hebrew, *font_, Mode(PdfTextShapingMode::ScalarMapping));
  ASSERT_EQ(rtl.Hex.size(), 8u);
  // Room for exactly four digits and no terminator, so the string below is built with an explicit
  // length.
  char first[4];
  PdfGlyphRun::WriteGlyphHex(first, font_->CoveringGlyph(0x05E9));
  EXPECT_EQ(rtl.Hex.substr(0, 4), std::string(first, 4)) << "logical order";
  // The hex follows the logical order here, so the right-to-left text is handed along as actual
  // text.
  EXPECT_EQ(rtl.ActualText, hebrew);
  PdfTextShapingOptions::Settings logical;
  logical.ShapingMode = PdfTextShapingMode::ScalarMapping;
  logical.PreserveLogicalOrder = true;
  EXPECT_FALSE(
      PdfUnicodeScalarTextShaper::EncodeGlyphHex(hebrew, *font_, PdfTextShapingOptions(logical)).ActualText);
  // A missing character fails here just as it does when shaping.
  EXPECT_THROW(
      PdfUnicodeScalarTextShaper::EncodeGlyphHex(u"a\u4E2D", *font_, Mode(PdfTextShapingMode::ScalarMapping)),
      ArgumentError);
}

// TryShapeText reports a declined text by returning nothing and does not throw; ShapeText then
// goes on with the scalar walk.
TEST_F(FontShaping, ExternalShaperDeclines) {
  PdfTextShapingOptions::Settings logical;
  logical.PreserveLogicalOrder = true;
  EXPECT_FALSE(PdfExternalTextShaper::TryShapeText(u"office", *font_, PdfTextShapingOptions(logical)));
  PdfTextShapingOptions::Settings controls;
  controls.ReportControlCharacters = true;
  // The bell is a control character that was asked to be reported, so the shaper leaves the text
  // alone.
  EXPECT_FALSE(PdfExternalTextShaper::TryShapeText(u"a\u0007b", *font_, PdfTextShapingOptions(controls)));
  // HarfBuzz would draw the tab as .notdef: the shaper declines and the
  // scalar walk drops the tab.
  controls.SkipLineControls = true;
  EXPECT_FALSE(PdfExternalTextShaper::TryShapeText(u"a\tb", *font_, PdfTextShapingOptions(controls)));
  EXPECT_EQ(font_->ShapeText(u"a\tb", PdfTextShapingOptions(controls)).Glyphs().size(), 2u);
  PdfTextShapingOptions::Settings feature;
  // Naming a feature explicitly, even to switch it off, means that the run no longer counts as
  // default Latin shaping.
  feature.FeatureSettings = marlune::core::text::OfficeTextFeatureSettings::Default()->With("liga", 0);
  const auto explicitRun =
      PdfExternalTextShaper::TryShapeText(u"office", *font_, PdfTextShapingOptions(feature));
  ASSERT_TRUE(explicitRun);
  EXPECT_EQ(explicitRun->Glyphs().size(), 6u);  // ligatures switched off
  EXPECT_FALSE(explicitRun->IsDefaultLatinShaped());
}

TEST_F(FontShaping, FontUnitMeasurementKeepsUnroundedAdvances) {
  const std::u16string text = u"Tavuk";
  const PdfGlyphRun run = font_->ShapeText(text, Mode(PdfTextShapingMode::OpenTypeShaping));
  double units = 0;
  // The exact width is the font's own advance plus the kerning adjustment of each glyph. The
  // adjustments run parallel to the glyphs, so one index serves both.
  for (std::size_t i = 0; i < run.Glyphs().size(); ++i)
    units += font_->Parsed().GetGlyphAdvanceUnits(run.Glyphs()[i].GlyphId) + (*run.FontUnitAdjustments())[i];
  // 2048 is the em size of this font. Dividing once at the end avoids the rounding of each glyph
  // that the values in thousandths have.
  EXPECT_DOUBLE_EQ(PdfFontUnitLayoutMetrics(font_->Parsed()).MeasureAdvanceWidth1000(run, 100),
                   units * 1000.0 / 2048);
  // The second argument selects measuring in font units, so the result follows the exact sum and
  // not the rounded advances.
  EXPECT_DOUBLE_EQ(font_->MeasureTextWidth(text, true, nullptr, std::nullopt, nullptr,
                                           PdfTextShapingMode::OpenTypeShaping, 12),
                   units * 1000.0 / 2048 * 12 / 1000.0);
  // A run shaped in full keeps the provider's kerned advances.
  PdfTextShapingOptions::Settings feature;
  // Asking for liga explicitly makes the run keep the provider's result, which the default run is
  // not relied on for here.
  feature.FeatureSettings = marlune::core::text::OfficeTextFeatureSettings::Default()->With("liga", 1);
  const PdfGlyphRun full = font_->ShapeText(text, PdfTextShapingOptions(feature));
  ASSERT_TRUE(full.ProviderResult());
  double kerned = 0;
  for (const auto& glyph : full.ProviderResult()->Glyphs()) kerned += *glyph.XAdvance();
  EXPECT_DOUBLE_EQ(PdfFontUnitLayoutMetrics(font_->Parsed()).MeasureAdvanceWidth1000(full, 100),
                   kerned * 1000.0 / 2048);
  // Both routes give the same total: the provider's kerned advances, and the plain advances with
  // their adjustments.
  EXPECT_DOUBLE_EQ(kerned, units);
  // The second argument is a percentage and the result is cut toward zero: 1001 x 50 / 100 = 500.5
  // gives 500, and its negative gives -500.
  EXPECT_EQ(PdfFontUnitLayoutMetrics::ScaleAdvance(1001, 50), 500);
  EXPECT_EQ(PdfFontUnitLayoutMetrics::ScaleAdvance(-1001, 50), -500);
  EXPECT_EQ(PdfFontUnitLayoutMetrics::ScaleAdvance(7, 100), 7);
}

TEST(FontExternalShaper, ReversedLogicalRunsAndScaling) {
  // Makes a glyph from its text and one index used for both position fields; the glyph id and the
  // zero metrics are placeholders.
  auto glyph = [](std::u16string text, std::int32_t index) {
    return PdfGlyphInfo{text, 1, text[0], index, index, 0, 0, 0, 0, 0};
  };
  const std::u16string arabic = u"\u0633\u0644\u0627";
  // The indices run 2, 1, 0, so reading the glyphs backwards gives the source text.
  EXPECT_TRUE(PdfExternalTextShaper::IsReversedLogicalRun(
      arabic, {glyph(u"\u0627", 2), glyph(u"\u0644", 1), glyph(u"\u0633", 0)}));
  EXPECT_FALSE(PdfExternalTextShaper::IsReversedLogicalRun(
      arabic, {glyph(u"\u0633", 0), glyph(u"\u0644", 1), glyph(u"\u0627", 2)}));
  // The indices are reversed here too, but a digit is not a right-to-left letter, so the order
  // alone is not enough.
  EXPECT_FALSE(
      PdfExternalTextShaper::IsReversedLogicalRun(u"\u0633"
                                                  u"1",
                                                  {glyph(u"1", 1), glyph(u"\u0633", 0)}));
  // The right-to-left mark is only a formatting character and does not count; a Hebrew letter
  // does, even after Latin text.
  EXPECT_FALSE(PdfExternalTextShaper::ContainsRightToLeftCharacter(u"a\u200F"));
  EXPECT_TRUE(PdfExternalTextShaper::ContainsRightToLeftCharacter(u"a\u05D0"));
  // Converts font units to thousandths of an em: 1024 x 1000 / 2048 = 500.
  EXPECT_EQ(PdfExternalTextShaper::ScaleToPdfUnits(1024, 2048), 500);
  EXPECT_EQ(PdfExternalTextShaper::ScaleToPdfUnits(-3, 2000), -2);  // -1.5 away from zero
  // The result would be 2^40, too large for 32 bits, and has to throw instead of wrapping. The
  // 64-bit literal keeps the shift itself from overflowing.
  EXPECT_THROW(PdfExternalTextShaper::ScaleToPdfUnits(std::int64_t{1} << 40, 1000),
               marlune::core::OverflowError);
}

}  // namespace
