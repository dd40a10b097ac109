/*
 * Tests how a font's trak table is read, where its tracking applies and how it changes measured
 * widths and show commands. The first tests feed built tables and hand-made glyphs straight to
 * OfficeOpenTypeTracking. The fixture tests then compare DejaVu Sans as installed with the same
 * font carrying an added trak table, so that the difference between the two comes from tracking
 * alone. Damaged tables must raise an error, while well-formed ones without usable data just give
 * no tracking.
 */
#include <gtest/gtest.h>

#include "FontFixture.h"
#include "core/Errors.h"
#include "core/fonts/OfficeOpenTypeTracking.h"
#include "core/fonts/faces/PdfFontProgramCache.h"
#include "core/fonts/truetype/BigEndian.h"
#include "support/TrackedFontBuilder.h"

namespace {

using namespace marlune::core::fonts;
using marlune::test::BuildTrakTable;
using marlune::test::LoadInstalledFont;
using marlune::test::WithSfntTable;

const std::vector<double> kSizes{6, 12, 24};
// A track is its track number followed by one value for each entry of kSizes. Number 0 is the
// normal track, the one that is read.
const marlune::test::TrakTrack kTight{-1, {0, -20, -80}};
const marlune::test::TrakTrack kNormal{0, {50, 0, -40}};
const marlune::test::TrakTrack kLoose{1, {100, 60, 20}};

TEST(FontTracking, NormalTrackIsInterpolatedBetweenItsSizes) {
  const auto tracking = OfficeOpenTypeTracking::Read(BuildTrakTable(kSizes, {kTight, kNormal, kLoose}));
  ASSERT_TRUE(tracking);
  // Between two sizes the value is linear: 9 lies halfway from 6 to 12, so 50 and 0 give 25, and
  // 18 lies halfway from 12 to 24, so 0 and -40 give -20. Outside the sizes the nearest end value
  // holds, as 3 and 72 show.
  const struct {
    double size, value;
  } cases[] = {{3, 50}, {6, 50}, {9, 25}, {12, 0}, {18, -20}, {24, -40}, {72, -40}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(tracking->ValueAt(c.size), c.value) << c.size << " pt";

  // With one size there is no interval to interpolate over, so its value holds at sizes below and
  // above it.
  const auto single = OfficeOpenTypeTracking::Read(BuildTrakTable({12}, {{0, {30}}}));
  ASSERT_TRUE(single);
  EXPECT_DOUBLE_EQ(single->ValueAt(5), 30);
  EXPECT_DOUBLE_EQ(single->ValueAt(50), 30);
}

TEST(FontTracking, TablesWithoutANormalHorizontalTrackGiveNone) {
  const std::string table = BuildTrakTable(kSizes, {kTight, kNormal});
  // Each copy gets one header field changed, so the rejection can be traced to that field: the
  // version at byte 0, the format at byte 4, the offset of the horizontal data at byte 6.
  std::string version2 = table, format1 = table, noHorizontal = table;
  WriteUInt32At(version2, 0, 0x00020000);
  WriteUInt16At(format1, 4, 1);
  WriteUInt16At(noHorizontal, 6, 0);
  const struct {
    const char* name;
    std::string table;
  } cases[] = {
      {"no normal track", BuildTrakTable(kSizes, {kTight, kLoose})},
      {"no sizes", BuildTrakTable({}, {{0, {}}})},
      {"version 2", version2},
      {"format 1", format1},
      {"no horizontal data", noHorizontal},
  };
  for (const auto& c : cases) EXPECT_FALSE(OfficeOpenTypeTracking::Read(c.table)) << c.name;

  try {
    // One missing byte makes the read throw instead of returning nothing, which keeps a damaged
    // table distinct from an absent track.
    OfficeOpenTypeTracking::Read(std::string_view(table).substr(0, table.size() - 1));
    ADD_FAILURE() << "a cut table was read";
  } catch (const marlune::core::NotSupportedError& error) {
    EXPECT_STREQ(error.what(), "TrueType font table data is truncated or invalid.");
  }
}

PdfGlyphInfo Glyph(std::u16string text, std::int32_t textIndex, std::int32_t cluster) {
  PdfGlyphInfo glyph;
  // Read before the text is moved away below. It takes the first UTF-16 unit, which is the whole
  // code point for the characters used here, and 0 for a glyph without text.
  glyph.CodePoint = text.empty() ? 0 : text[0];
  glyph.Text = std::move(text);
  glyph.TextIndex = textIndex;
  glyph.Cluster = cluster;
  return glyph;
}

TEST(FontTracking, BoundariesFallBetweenLettersOnly) {
  // A flag tells whether tracking follows the glyph at that index, and the last glyph gets it too.
  // In the ligature case two glyphs share cluster 0, so the first is false. A mark stays with its
  // base letter: in visual order U+05B8 precedes its base U+05D0, so the flag between those two is
  // false.
  const struct {
    const char* name;
    std::vector<PdfGlyphInfo> glyphs;
    std::vector<bool> boundaries;
  } cases[] = {
      {"three letters", {Glyph(u"a", 0, 0), Glyph(u"b", 1, 1), Glyph(u"c", 2, 2)}, {true, true, true}},
      {"ligature of a cluster",
       {Glyph(u"f", 0, 0), Glyph(u"", 1, 0), Glyph(u"x", 2, 2)},
       {false, true, true}},
      {"mark shaped on its own",
       {Glyph(u"a", 0, 0), Glyph(u"\u0301", 1, 1), Glyph(u"b", 2, 2)},
       {false, true, true}},
      {"mark in visual order",
       {Glyph(u"\u05D1", 2, 2), Glyph(u"\u05B8", 1, 1), Glyph(u"\u05D0", 0, 0)},
       {true, false, true}},
      {"one glyph", {Glyph(u"a", 0, 0)}, {true}},
      {"no glyphs", {}, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OfficeOpenTypeTracking::GetBoundaries(c.glyphs), c.boundaries) << c.name;
}

// Holds two programs made from the same font file, one with a trak table giving 100 at size 10 and
// 200 at size 20 on its normal track. Without the installed font SetUp skips the test, so the test
// bodies may use both pointers unchecked.
class TrackedProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto plain = LoadInstalledFont("dejavu/DejaVuSans.ttf");
    if (!plain) GTEST_SKIP() << "DejaVu Sans not installed";
    plain_ = PdfFontProgramCache::GetTrueType(plain, "");
    tracked_ = PdfFontProgramCache::GetTrueType(
        std::make_shared<const std::string>(
            WithSfntTable(*plain, "trak", BuildTrakTable({10, 20}, {kTight, {0, {100, 200}}}))),
        "");
  }

  static double Width(PdfTrueTypeFontProgram& program, std::u16string_view text, double size,
                      bool fontUnits = false) {
    return program.MeasureTextWidth(text, fontUnits, nullptr, std::nullopt, nullptr,
                                    marlune::core::text::PdfTextShapingMode::OpenTypeShaping, size);
  }

  std::unique_ptr<PdfTrueTypeFontProgram> plain_, tracked_;
};

TEST_F(TrackedProgram, WidthsAddTheTrackingOfTheSizeAtEachBoundary) {
  ASSERT_TRUE(tracked_->Parsed().Tracking());
  EXPECT_FALSE(plain_->Parsed().Tracking());
  // DejaVu Sans has 2048 units per em; each of three letters is tracked.
  for (const double size : {10.0, 15.0, 40.0}) {
    // ValueAt is in font units, so it is scaled by size / 2048. At 15 the value is 150, which adds
    // 150 * 15 / 2048, about 1.1, at each boundary. At 40 it stays at 200, which adds about 3.9.
    const double perBoundary = tracked_->Parsed().Tracking()->ValueAt(size) * size / 2048;
    EXPECT_NEAR(Width(*tracked_, u"AVA", size), Width(*plain_, u"AVA", size) + 3 * perBoundary, 1e-9) << size;
    EXPECT_NEAR(Width(*tracked_, u"AVA", size, true), Width(*plain_, u"AVA", size, true) + 3 * perBoundary,
                1e-9)
        << size;
  }
  // Empty text has no boundary, so a tracked font adds nothing to it.
  EXPECT_DOUBLE_EQ(Width(*tracked_, u"", 10), 0);
}

TEST_F(TrackedProgram, CommandsCarryTheTrackingTheWriterApplies) {
  const PdfTextShapingOptions options;
  const PdfGlyphRun run = tracked_->ShapeText(u"AVA", options);
  const PdfTextShowCommand tracked = tracked_->ToTextShowCommand(run);
  ASSERT_TRUE(tracked.Tracking());
  // The boundaries asked of the program for the run and those stored in the command must agree, or
  // measured and written text would drift apart.
  EXPECT_EQ(tracked_->GetTrackingBoundaries(run), *tracked.TrackingBoundaries());
  EXPECT_EQ(tracked.TrackingUnitsPerEm(), 2048);
  EXPECT_FALSE(tracked.ReverseTracking());
  EXPECT_EQ(*tracked.TrackingBoundaries(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(tracked.TrackingBoundaryCount(), 3);
  // Every glyph is written positioned, so that each carries its tracking.
  EXPECT_TRUE(tracked.HasPositioning());
  EXPECT_EQ(tracked.TextPins(), tracked_->TextPins());
  EXPECT_DOUBLE_EQ(tracked.GetIntrinsicGlyphTrackingAdvance(10), 100 * 10 / 2048.0);

  // Without a trak table the command falls back to 1000 units per em, and asking about glyph 0
  // answers false even though the boundary count is 0.
  const PdfTextShowCommand plain = plain_->ToTextShowCommand(plain_->ShapeText(u"AVA", options));
  EXPECT_FALSE(plain.Tracking());
  EXPECT_EQ(plain.TrackingUnitsPerEm(), 1000);
  EXPECT_EQ(plain.TrackingBoundaryCount(), 0);
  EXPECT_FALSE(plain.IsTrackingBoundary(0));
  EXPECT_DOUBLE_EQ(plain.GetIntrinsicGlyphTrackingAdvance(10), 0);
}

TEST_F(TrackedProgram, DamagedTrackingRefusesTheFont) {
  // Loaded again because the fixture keeps only the parsed programs. It cannot be null here, since
  // SetUp would have skipped the test.
  const auto plain = LoadInstalledFont("dejavu/DejaVuSans.ttf");
  const std::string table = BuildTrakTable({10, 20}, {{0, {100, 200}}});
  try {
    // Two bytes short, the table makes parsing fail for the whole font; the tracking is not
    // quietly dropped.
    PdfFontProgramCache::GetTrueType(
        std::make_shared<const std::string>(WithSfntTable(*plain, "trak", table.substr(0, table.size() - 2))),
        "");
    ADD_FAILURE() << "a font with a cut trak table was parsed";
  } catch (const marlune::core::NotSupportedError& error) {
    EXPECT_STREQ(error.what(), "TrueType font table data is truncated or invalid.");
  }
}

}  // namespace
