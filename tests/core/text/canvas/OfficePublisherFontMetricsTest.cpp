/*
 * Checks line heights computed from a font's own tables, both for installed fonts and for tables
 * assembled byte by byte. Reading the tables chooses between Windows and typographic metrics,
 * sizing turns font units into points and device pixels, and a union merges the fonts of one line.
 * Expected values list ascent, descent, baseline offset, grid ascent and grid descent in that
 * order.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/FontFixture.h"
#include "core/fonts/discovery/OfficeTrueTypeFont.h"
#include "core/text/canvas/OfficePublisherFontMetrics.h"

using marlune::core::InvalidDataError;
using marlune::core::fonts::OfficeTrueTypeFont;
using marlune::core::text::OfficePublisherFontMetrics;

namespace {

using LineMetrics = OfficePublisherFontMetrics::LineMetrics;

OfficeTrueTypeFont::Face Installed(const std::string& path) {
  const OfficeTrueTypeFont::Face face = OfficeTrueTypeFont::TryLoad(marlune::test::LoadInstalledFont(path));
  // A missing font is recorded as a failure but the empty face is still returned, so callers must
  // assert on it before they dereference it.
  EXPECT_TRUE(face) << path;
  return face;
}

void ExpectMetrics(const std::optional<LineMetrics>& actual, const LineMetrics& expected) {
  ASSERT_TRUE(actual);
  EXPECT_DOUBLE_EQ(actual->Ascent, expected.Ascent);
  EXPECT_DOUBLE_EQ(actual->Descent, expected.Descent);
  EXPECT_NEAR(actual->BaselineOffset, expected.BaselineOffset, 1e-12);
  EXPECT_NEAR(actual->GridAscent, expected.GridAscent, 1e-12);
  EXPECT_NEAR(actual->GridDescent, expected.GridDescent, 1e-12);
}

// Font tables store numbers with the high byte first. Negative values are masked to 16 bits by the
// caller, so -200 becomes 0xFF38.
std::string U16(int value) {
  return {static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)};
}

// A GSUB or GPOS table whose "latn" default language system lists one feature.
std::string LayoutTable(std::string_view feature) {
  // The offsets must agree with the lengths of the parts: 10 bytes of header, 8 of script list, 4
  // of script and 8 of language system put the feature list at 30. The feature record points to
  // the end of the table, so the tag alone decides.
  std::string table =
      U16(1) + U16(0) + U16(10) + U16(30) + U16(0);  // header, script and feature lists at 10 and 30
  table += U16(1) + "latn" + U16(8);                 // script list: one record, script at 10 + 8
  table += U16(4) + U16(0);                          // script: default language system at 4
  table += U16(0) + U16(0xFFFF) + U16(1) + U16(0);   // language system: feature 0
  table += U16(1) + std::string(feature) + U16(8);   // feature list
  return table;
}

}  // namespace

TEST(OfficePublisherFontMetrics, WindowsAndTypographicMetricsOfInstalledFonts) {
  // Liberation Sans lists no typographic feature for Latin text: usWin
  // metrics with the hhea excess as line gap, the grid ascent without it.
  const auto liberation = Installed("liberation2/LiberationSans-Regular.ttf");
  ASSERT_TRUE(liberation);
  EXPECT_FALSE(liberation->PublisherMetrics().UsesTypographicMetrics);
  ExpectMetrics(OfficePublisherFontMetrics::Resolve(*liberation, 12),
                {11.255859375, 2.54296875, 10.92, 10.92, 2.52});
  EXPECT_EQ(OfficePublisherFontMetrics::PixelsPerEm(9), 75);
  // Points become pixels at 600 per inch: 9 * 600 / 72 = 75. A size of 0.05 would round to 0 and
  // is raised to 1.
  EXPECT_EQ(OfficePublisherFontMetrics::PixelsPerEm(0.05), 1);

  // Carlito's Latin GSUB holds "liga": typographic metrics.
  const auto carlito = Installed("crosextra/Carlito-Regular.ttf");
  ASSERT_TRUE(carlito);
  EXPECT_TRUE(carlito->PublisherMetrics().UsesTypographicMetrics);
  ExpectMetrics(OfficePublisherFontMetrics::Resolve(*carlito, 11),
                {10.677734375, 2.75, 10.677734375, 10.68, 2.76});
}

TEST(OfficePublisherFontMetrics, TablesDecideTheMetricsAndTheDeviceHeights) {
  EXPECT_TRUE(OfficePublisherFontMetrics::HasTypographicFeature(LayoutTable("liga")));
  EXPECT_TRUE(OfficePublisherFontMetrics::HasTypographicFeature(LayoutTable("tnum")));
  EXPECT_FALSE(OfficePublisherFontMetrics::HasTypographicFeature(LayoutTable("kern")));
  EXPECT_FALSE(OfficePublisherFontMetrics::HasTypographicFeature({}));

  std::string os2(78, '\0');
  // The typographic ascender, descender and line gap start at byte 68 and the Windows pair at 74,
  // which ends the table at 78 bytes.
  os2.replace(68, 6, U16(800) + U16(-200 & 0xFFFF) + U16(100));  // typographic
  os2.replace(74, 4, U16(900) + U16(300));                       // Windows
  const std::string head = std::string(18, '\0') + U16(1024);
  const std::string hhea = std::string(4, '\0') + U16(900) + U16(-300 & 0xFFFF) + U16(50);
  // One ratio group for every aspect ratio with heights at 100 pixels.
  const std::string vdmx = U16(1) + U16(1) + U16(1) + std::string(4, '\0') + U16(12) + U16(1) +
                           std::string(2, '\0') + U16(100) + U16(95) + U16(-31 & 0xFFFF);
  std::map<std::string_view, std::string> tables{
      {"OS/2", os2}, {"head", head}, {"hhea", hhea}, {"VDMX", vdmx}};
  // The lookup reads the map by reference, so a later change to a table is seen by the next Read.
  // An absent table comes back as an empty view.
  const auto source = [&](std::string_view tag) {
    const auto table = tables.find(tag);
    return table == tables.end() ? std::string_view() : std::string_view(table->second);
  };

  OfficePublisherFontMetrics::FontMetrics metrics = OfficePublisherFontMetrics::Read(source);
  EXPECT_EQ(metrics.Ascent, 900);
  // The hhea heights add up to 900 + 300 + 50 = 1250 and the Windows ones to 1200, which leaves a
  // gap of 50. At 12 points the ascent is (900 + 50) * 12 / 1024 = 11.1328125.
  EXPECT_EQ(metrics.LineGap, 50);
  // 12 pt is 100 pixels: the device heights; 6 pt computes its own.
  ExpectMetrics(metrics.AtSize(12), {11.1328125, 3.515625, 95 * 0.12, 95 * 0.12, 31 * 0.12});
  // VDMX has no entry for 50 pixels, so the heights are rounded from the outline: 900 * 50 / 1024
  // gives 44 and 300 * 50 / 1024 gives 15. One pixel is 0.12 points.
  ExpectMetrics(metrics.AtSize(6), {5.56640625, 1.7578125, 44 * 0.12, 44 * 0.12, 15 * 0.12});

  tables["GSUB"] = LayoutTable("smcp");
  metrics = OfficePublisherFontMetrics::Read(source);
  EXPECT_TRUE(metrics.UsesTypographicMetrics);
  // Typographic metrics pass over the VDMX heights, and their grid ascent includes the line gap:
  // (800 + 100) * 100 / 1024 rounds to 88.
  ExpectMetrics(metrics.AtSize(12), {10.546875, 2.34375, 10.546875, 88 * 0.12, 20 * 0.12});

  // One byte short, the last Windows value is incomplete. That gives no metrics, whereas an empty
  // head table throws.
  tables["OS/2"] = os2.substr(0, 77);
  EXPECT_FALSE(OfficePublisherFontMetrics::Read(source).AtSize(12));
  tables["OS/2"] = os2;
  tables["head"] = "";
  EXPECT_THROW(OfficePublisherFontMetrics::Read(source), InvalidDataError);
}

TEST(OfficePublisherFontMetrics, AUnionCountsDefaultsOnlyBesideAFontWithMetrics) {
  OfficePublisherFontMetrics::Union none;
  none.Include(std::nullopt, 12);
  EXPECT_FALSE(none.Value());

  OfficePublisherFontMetrics::Union both;
  // A font without metrics counts as 0.84 of its size above the baseline and 0.16 below, here 16.8
  // and 3.2. It is included first, so the union has to remember it until a font with metrics
  // arrives.
  both.Include(std::nullopt, 20);
  both.Include(LineMetrics{10, 5, 9, 9.6, 2.4}, 12);
  // The larger value wins field by field: descent 5 comes from the real font, and grid descent 3.2
  // from the default.
  ExpectMetrics(both.Value(), {16.8, 5, 16.8, 16.8, 3.2});
  ExpectMetrics(OfficePublisherFontMetrics::Scale(LineMetrics{10, 5, 9, 9.6, 2.4}, 0.5),
                {5, 2.5, 4.5, 4.8, 1.2});
}
