/*
 * Pins down the ordered lists of font file paths and family names built for a requested family.
 * The first test passes a made-up Windows folder, or none, and compares paths; the second feeds in
 * comma-separated family lists and compares the expanded names. Order counts in both, since the
 * vectors are compared element by element.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/fonts/discovery/OfficeTrueTypeFont.h"
#include "core/fonts/discovery/OfficeSystemFontFamilyAliases.h"

namespace {

using candidates = marlune::core::fonts::OfficeTrueTypeFont;
using Paths = std::vector<std::filesystem::path>;
using Names = std::vector<std::string>;

TEST(FamilyFileCandidates, StyledPathsOfKnownFamilies) {
  const std::filesystem::path windows = "W";
  const std::filesystem::path fonts = windows / "Fonts";
  // With a Windows folder, style 3 of arial lists the bold italic file first, then bold, italic
  // and regular, and the fixed macOS paths last. With an empty folder just the fixed paths remain,
  // which for calibri means none.
  const struct {
    const char* key;
    int style;
    std::filesystem::path windows;
    Paths paths;
  } cases[] = {
      {"arial",
       3,
       windows,
       {fonts / "arialbi.ttf", fonts / "arialbd.ttf", fonts / "ariali.ttf", fonts / "arial.ttf",
        "/Library/Fonts/Arial.ttf", "/System/Library/Fonts/Supplemental/Arial.ttf"}},
      {"tahoma", 2, windows, {fonts / "tahoma.ttf"}},
      {"calibri", 0, {}, {}},
      {"arial", 0, {}, {"/Library/Fonts/Arial.ttf", "/System/Library/Fonts/Supplemental/Arial.ttf"}},
      {"notosanscjkjp",
       1,
       {},
       {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc"}},
      {"yugothic", 0, windows, {fonts / "YuGothR.ttc"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.style));
    EXPECT_EQ(candidates::CandidateStyledFamilyPaths(c.key, c.style, {}, c.windows), c.paths);
  }
  EXPECT_EQ(candidates::SegoeUiWeightPaths({}), Paths{});
  EXPECT_EQ(candidates::SegoeUiWeightPaths(windows).size(), 8u);
  EXPECT_EQ(candidates::CandidatePaths({}).size(), 8u);
  EXPECT_EQ(candidates::CandidatePaths(windows).back(), fonts / "segoeui.ttf");
}

TEST(FamilyFileCandidates, GenericAndStandardNamesExpand) {
  // Names are matched without regard to case and kept once: COURIER NEW adds nothing after Courier
  // has brought in Courier New. A semicolon is no separator, so "monospace; x" stays one name and
  // is not expanded.
  const struct {
    const char* list;
    Names names;
  } cases[] = {
      {"sans-serif, Arial", {"Aptos", "Calibri", "Arial", "Segoe UI", "Liberation Sans", "DejaVu Sans"}},
      {"STSong", {"STSong", "Songti SC", "SimSun", "Arial Unicode MS", "Noto Serif CJK SC", "Noto Serif SC"}},
      {"STSong-Light", {"STSong-Light"}},
      {"Helvetica", {"Helvetica", "Arial", "Liberation Sans"}},
      {"monospace; x", {"monospace; x"}},
      {"Courier, COURIER NEW", {"Courier", "Courier New", "Liberation Mono"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    EXPECT_EQ(candidates::ExpandFontFamilyFallbacks(c.list), c.names);
  }
  EXPECT_EQ(candidates::ExpandGenericFontFamily("MATH"),
            marlune::core::fonts::OfficeSystemFontFamilyAliases::Expand("MATH"));
  EXPECT_TRUE(candidates::CjkSubstituteFamilies("heiseiminw3").empty());

  // Forty distinct names, F0 to F39, go in and 32 come out, so the expanded list is capped.
  std::string forty;
  for (int i = 0; i < 40; ++i) forty += (i ? ", F" : "F") + std::to_string(i);
  EXPECT_EQ(candidates::ExpandFontFamilyFallbacks(forty).size(), 32u);
}

}  // namespace
