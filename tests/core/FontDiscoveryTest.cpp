/*
 * Tests the parts of font discovery that need no parsed font: family keys, the walk over font
 * folders with its limits, the bounded folder listing, the system roots, the substitution and
 * alias tables, the input size limit and the substitution record. The folder tests build a tree in
 * a TempFolder and compare what the walk hands to its callback, mostly through RelativeFiles. The
 * table tests call lookup functions with literal names and check the order of the answers as well
 * as their content. Error tests compare exact message texts, so a change of wording shows up here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "FontDiscoveryFixture.h"
#include "core/Errors.h"
#include "core/fonts/discovery/BoundedFolderListing.h"
#include "core/fonts/discovery/FontFamilyKey.h"
#include "core/fonts/discovery/OfficeDocumentFontSubstitutions.h"
#include "core/fonts/discovery/OfficeSystemFontFamilyAliases.h"
#include "core/fonts/discovery/PdfFontFamilySubstitution.h"
#include "core/fonts/discovery/PdfFontInput.h"
#include "core/fonts/discovery/SystemFontFileEnumeration.h"
#include "platform/FontFolders.h"

namespace marlune::core::fonts {
namespace {

namespace fs = std::filesystem;
using fonttest::TempFolder;
using fonttest::WriteFile;
using testing::ElementsAre;

// Collects what the walk reports, in the order reported, as paths relative to root with forward
// slashes, so that one expectation fits each platform. The callback returns true to let the walk
// go on.
std::vector<std::string> RelativeFiles(const fs::path& root, const std::vector<fs::path>& roots) {
  std::vector<std::string> files;
  EnumerateSystemTrueTypeFontFiles(roots, [&](const fs::path& path) {
    files.push_back(path.lexically_relative(root).generic_string());
    return true;
  });
  return files;
}

TEST(FontDiscoveryTest, FamilyKeyKeepsLettersAndDigitsLowerCased) {
  // Spaces, hyphens and underscores vanish while letters outside ASCII stay. A name without any
  // letter or digit gives an empty key, which callers must be ready for.
  const std::pair<const char*, const char*> cases[] = {
      {"Times New Roman", "timesnewroman"},
      {"Noto Sans CJK JP", "notosanscjkjp"},
      {"Segoe_UI-Bold", "segoeuibold"},
      {"---", ""},
      {"Arial Nova 2", "arialnova2"},
      {"ÇAĞRI Sans", "çağrisans"},  // invariant mapping: I gives i, never the Turkish ı
  };
  for (const auto& [name, key] : cases) EXPECT_EQ(NormalizeFamilyKey(name), key) << name;
}

TEST(FontDiscoveryTest, EnumerationListsFontFilesDepthFirstWithoutOtherFiles) {
  TempFolder temp;
  const fs::path root = temp.Path() / "fonts";
  WriteFile(root / "a.TTF", "x");
  WriteFile(root / "b.otf", "x");
  WriteFile(root / "readme.txt", "x");
  // A file called just "ttf" has no extension, so it must not be listed; comparing the end of the
  // name without the dot would let it in.
  WriteFile(root / "ttf", "x");
  WriteFile(root / "one" / "c.ttc", "x");
  WriteFile(root / "two" / "d.ttf", "x");

  // Sub-folders are pushed in name order, so the last one is walked first.
  EXPECT_THAT(RelativeFiles(root, {root}), ElementsAre("a.TTF", "b.otf", "two/d.ttf", "one/c.ttc"));
}

TEST(FontDiscoveryTest, EnumerationSkipsRepeatedMissingAndFileRoots) {
  TempFolder temp;
  const fs::path root = temp.Path() / "fonts";
  WriteFile(root / "a.ttf", "x");
  WriteFile(temp.Path() / "plain.ttf", "x");
  // The same root appears twice but is walked once. The empty path, the missing folder and the
  // path that is a file are passed over without an error, and plain.ttf is not listed even though
  // it is a font file by name.
  const std::vector<fs::path> roots{"", root, temp.Path() / "missing", root, temp.Path() / "plain.ttf"};
  EXPECT_THAT(RelativeFiles(temp.Path(), roots), ElementsAre("fonts/a.ttf"));
}

TEST(FontDiscoveryTest, EnumerationStopsWhenTheConsumerStops) {
  TempFolder temp;
  for (int i = 0; i < 5; ++i) WriteFile(temp.Path() / ("f" + std::to_string(i) + ".ttf"), "x");
  int seen = 0;
  // The callback answers true for the first file and false for the second, so the walk ends with
  // seen at 2 although five files exist. The false result tells the caller that the walk was cut
  // short.
  EXPECT_FALSE(EnumerateTrueTypeFontFiles(temp.Path(), [&](const fs::path&) { return ++seen < 2; }));
  EXPECT_EQ(seen, 2);
}

TEST(FontDiscoveryTest, EnumerationHonoursDepthAndFolderLimits) {
  TempFolder temp;
  fs::path deep = temp.Path();
  // Puts one file at each depth from 1 to 17 and none in the root, so the number of files found
  // equals the deepest level reached.
  for (int depth = 1; depth <= 17; ++depth) {
    deep /= "d";
    WriteFile(deep / ("depth" + std::to_string(depth) + ".ttf"), "x");
  }
  const std::vector<std::string> files = RelativeFiles(temp.Path(), {temp.Path()});
  // Depth 16 is still walked and depth 17 is not, which leaves 16 files.
  ASSERT_EQ(files.size(), 16u);
  EXPECT_EQ(fs::path(files.back()).filename(), "depth16.ttf");

  // 600 folders beside each other: the root and 511 of them are visited.
  TempFolder wide;
  for (int i = 0; i < 600; ++i) {
    char name[8];
    // Zero padding makes the name order agree with the number order, from 000 to 599.
    std::snprintf(name, sizeof name, "%03d", i);
    WriteFile(wide.Path() / name / "f.ttf", "x");
  }
  // The root counts towards the limit of 512 folders but holds no file itself, so 511 files come
  // back.
  EXPECT_EQ(RelativeFiles(wide.Path(), {wide.Path()}).size(), 511u);
}

// The cap applies to entries looked at, not to entries returned, which bounds the work in a huge
// folder even if few entries match.
TEST(FontDiscoveryTest, BoundedListingCountsEveryEntry) {
  TempFolder temp;
  for (int i = 0; i < 10; ++i) WriteFile(temp.Path() / ("f" + std::to_string(i) + ".ttf"), "x");
  fs::create_directory(temp.Path() / "sub");
  EXPECT_EQ(EnumerateChildren(temp.Path(), FolderChildKind::Files, 100).size(), 10u);
  // Entries of the other kind count against the cap too.
  EXPECT_LE(EnumerateChildren(temp.Path(), FolderChildKind::Files, 4).size(), 4u);
  TempFolder onlyFiles;
  for (int i = 0; i < 10; ++i) WriteFile(onlyFiles.Path() / ("f" + std::to_string(i) + ".ttf"), "x");
  // With nothing but files in the folder the count is exact. In the mixed folder above, the order
  // of entries is up to the file system: "sub" may or may not be among the first four, leaving 3
  // or 4 files.
  EXPECT_EQ(EnumerateChildren(onlyFiles.Path(), FolderChildKind::Files, 4).size(), 4u);
  EXPECT_THAT(EnumerateChildren(temp.Path(), FolderChildKind::Folders, 100),
              ElementsAre(temp.Path() / "sub"));
  // A folder that cannot be found gives an empty list, not an exception.
  EXPECT_TRUE(EnumerateChildren(temp.Path() / "missing", FolderChildKind::Files, 100).empty());
  EXPECT_TRUE(IsOrdinaryDirectory(temp.Path() / "sub"));
  EXPECT_TRUE(IsOrdinaryFile(temp.Path() / "f1.ttf"));
  EXPECT_FALSE(IsOrdinaryFile(temp.Path() / "sub"));
}

TEST(FontDiscoveryTest, SystemRootsIncludeTheLinuxAndUserFolders) {
  const std::vector<fs::path> roots = GetSystemFontRoots();
  // Expected on each platform, since a root is listed whether or not it exists there.
  EXPECT_NE(std::find(roots.begin(), roots.end(), fs::path("/usr/share/fonts")), roots.end());
  EXPECT_NE(std::find(roots.begin(), roots.end(), fs::path("/usr/local/share/fonts")), roots.end());
  EXPECT_EQ(roots.back(), fs::path("/System/Library/Fonts"));  // no application folders off macOS
  // On Windows its own two folders come first, ahead of the roots checked above.
  if (platform::IsWindows()) {
    EXPECT_EQ(roots[0], platform::WindowsFolder() / "Fonts");
    EXPECT_EQ(roots[1], platform::LocalApplicationDataFolder() / "Microsoft" / "Windows" / "Fonts");
    EXPECT_TRUE(fs::is_directory(roots[0]));
  }
}

TEST(FontDiscoveryTest, SubstitutionChains) {
  using namespace OfficeDocumentFontSubstitutions;
  // ElementsAre compares the order too, so moving an entry within a chain counts as a change of
  // behaviour.
  EXPECT_THAT(Enumerate("Times New Roman"),
              ElementsAre("Liberation Serif", "Tinos", "Times", "Georgia", "DejaVu Serif"));
  EXPECT_THAT(Enumerate("Calibri"),
              ElementsAre("Carlito", "Aptos", "Helvetica Neue", "Arial", "Liberation Sans"));
  // Surrounding spaces and letter case do not matter for the lookup.
  EXPECT_THAT(Enumerate(" arial "), ElementsAre("Liberation Sans", "Arimo", "Helvetica Neue", "Helvetica"));
  EXPECT_THAT(Enumerate("Courier New"),
              ElementsAre("Liberation Mono", "Cousine", "Courier", "Consolas", "Menlo", "DejaVu Sans Mono"));
  EXPECT_THAT(Enumerate("Cambria"), ElementsAre("Caladea", "Georgia", "Liberation Serif", "Times New Roman"));
  EXPECT_THAT(Enumerate("Helvetica"), ElementsAre("Arial", "Liberation Sans", "Arimo", "Helvetica Neue"));
  EXPECT_THAT(Enumerate("Segoe UI"),
              ElementsAre("Aptos", "Calibri", "Carlito", "Helvetica Neue", "Arial", "Liberation Sans"));
  // Quotes around the name are removed and the hyphen counts as a space. The requested family is
  // not part of its own chain.
  EXPECT_THAT(Enumerate("'Liberation-Sans'"), ElementsAre("Arial", "Arimo", "Helvetica Neue", "Helvetica"));
  // These names get no chain. A longer name does not inherit from a shorter one: "Cambria Math" is
  // not treated as "Cambria", nor "Segoe UI Emoji" as "Segoe UI". The underscore is not taken for
  // a space here, unlike the hyphen, although NormalizeFamilyKey drops both.
  for (const char* none : {"Wingdings 3", "Segoe UI Emoji", "Cambria Math", "Symbol", "Verdana", "", " - - ",
                           "Times_New_Roman"}) {
    EXPECT_TRUE(Enumerate(none).empty()) << none;
  }
}

TEST(FontDiscoveryTest, GenericFamiliesAndCompatiblePairs) {
  using namespace OfficeDocumentFontSubstitutions;
  EXPECT_EQ(ClassifyGenericFamily("Source Code Pro"), "monospace");
  EXPECT_EQ(ClassifyGenericFamily("PT Sans Narrow"), "sans-serif");
  EXPECT_EQ(ClassifyGenericFamily("Book Antiqua"), "serif");
  EXPECT_EQ(ClassifyGenericFamily("Noto Serif"), "serif");
  // Checks just the first choice for each name. Verdana, which has no chain of its own in the test
  // above, still gets an answer here, so this lookup can serve as the fallback.
  EXPECT_EQ(EnumerateGeneric("Helvetica").front(), "Arial");
  EXPECT_EQ(EnumerateGeneric("Times Roman").front(), "Times New Roman");
  EXPECT_EQ(EnumerateGeneric("courier").front(), "Courier New");
  EXPECT_EQ(EnumerateGeneric("Menlo").front(), "Consolas");
  EXPECT_EQ(EnumerateGeneric("Garamond").front(), "Cambria");
  EXPECT_EQ(EnumerateGeneric("Verdana").front(), "Aptos");

  EXPECT_TRUE(IsIntendedCompatibleSubstitute("Times New Roman", "Liberation Serif"));
  // The relation holds in both directions for this pair.
  EXPECT_TRUE(IsIntendedCompatibleSubstitute("Liberation Serif", "Times New Roman"));
  EXPECT_TRUE(IsIntendedCompatibleSubstitute("Calibri Light", "Carlito"));
  EXPECT_TRUE(IsIntendedCompatibleSubstitute("Arial", "Liberation Sans"));
  EXPECT_TRUE(IsIntendedCompatibleSubstitute("Courier New", "Liberation Mono"));
  EXPECT_TRUE(IsIntendedCompatibleSubstitute("Cambria", "Caladea"));
  EXPECT_FALSE(IsIntendedCompatibleSubstitute("Arial", "DejaVu Sans"));
  // Being in a chain is not enough: Helvetica Neue is listed as a substitute for Arial above, yet
  // the pair does not count as compatible.
  EXPECT_FALSE(IsIntendedCompatibleSubstitute("Arial", "Helvetica Neue"));
  EXPECT_FALSE(IsIntendedCompatibleSubstitute("Aptos", "Calibri"));
}

TEST(FontDiscoveryTest, SystemUiAndMathAliases) {
  using namespace OfficeSystemFontFamilyAliases;
  if (platform::IsWindows()) {
    // The requested name stays first, spelled as the caller wrote it, and the aliases follow.
    // Segoe UI is added on Windows alone.
    EXPECT_THAT(Expand("SYSTEM-UI"), ElementsAre("SYSTEM-UI", "Segoe UI", "DejaVu Sans", "Liberation Sans"));
  } else {
    EXPECT_THAT(Expand("SYSTEM-UI"), ElementsAre("SYSTEM-UI", "DejaVu Sans", "Liberation Sans"));
  }
  EXPECT_THAT(Expand("Math"), ElementsAre("Math", "STIX Two Math", "Cambria Math", "Latin Modern Math",
                                          "DejaVu Math TeX Gyre"));
  EXPECT_THAT(Expand("Arial"), ElementsAre("Arial"));
  EXPECT_TRUE(IsSystemUi("blinkmacsystemfont"));
  // The rank equals the position in the "Math" list above, counted from 0. A family outside it
  // gets the largest int, so it sorts behind any ranked one.
  EXPECT_EQ(MathFamilyRank("cambria math"), 2);
  EXPECT_EQ(MathFamilyRank("Arial"), std::numeric_limits<int>::max());
}

TEST(FontDiscoveryTest, FontInputLimit) {
  // The limit is 128 * 1024 * 1024 bytes and is itself allowed; one byte more is refused.
  EXPECT_NO_THROW(PdfFontInput::EnsureWithinLimit(134'217'728));
  try {
    PdfFontInput::EnsureWithinLimit(134'217'729);
    FAIL();
  } catch (const InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "Font input is 134217729 bytes and exceeds the 134217728 byte limit.");
  }

  TempFolder temp;
  WriteFile(temp.Path() / "small.ttf", "abc");
  EXPECT_EQ(PdfFontInput::ReadFile(temp.Path() / "small.ttf"), "abc");
  // A sparse file over the limit is refused from its length, before any read.
  const fs::path big = temp.Path() / "big.ttf";
  WriteFile(big, "");
  // Sets the length without writing the content, which keeps the test quick even at this size.
  fs::resize_file(big, 134'217'729);
  EXPECT_THROW(PdfFontInput::ReadFile(big), InvalidDataError);
  // A file that is missing raises a different error type from one that is too large, so callers
  // can tell the two apart.
  EXPECT_THROW(PdfFontInput::ReadFile(temp.Path() / "missing.ttf"), IoError);
  try {
    // A blank path is reported as a wrong argument, with the parameter's name, rather than as a
    // failed read.
    PdfFontInput::ReadFile(" ");
    FAIL();
  } catch (const ArgumentError& error) {
    EXPECT_STREQ(error.what(), "Parameter 'path' cannot be empty or whitespace.");
    EXPECT_EQ(error.ParamName(), "path");
  }
}

TEST(FontDiscoveryTest, FamilySubstitutionRecord) {
  // Both names carry stray spaces, which the constructor strips; the clone is checked to hold the
  // stripped form as well.
  const PdfFontFamilySubstitution substitution(" Arial ", PdfFontFamilySubstitutionImpact::Compatible,
                                               "Liberation Sans ");
  EXPECT_EQ(substitution.SourceFontFamily(), "Arial");
  EXPECT_EQ(substitution.TargetFontFamily(), "Liberation Sans");
  const PdfFontFamilySubstitution copy = substitution.Clone();
  EXPECT_EQ(copy.TargetFontFamily(), "Liberation Sans");
  EXPECT_EQ(copy.Impact(), PdfFontFamilySubstitutionImpact::Compatible);

  // Runs a constructor call and turns an ArgumentError into "parameter: message", so one
  // comparison covers both parts. Without an exception it gives "no error", which matches none of
  // the expectations. An exception of another type passes through and fails the test.
  const auto paramOf = [](auto make) {
    try {
      make();
    } catch (const ArgumentError& error) {
      return error.ParamName() + ": " + error.what();
    }
    return std::string("no error");
  };
  const auto compatible = PdfFontFamilySubstitutionImpact::Compatible;
  // The names are compared after trimming and without regard to letter case, so " arial " counts
  // as the same family as "Arial".
  EXPECT_EQ(paramOf([&] { PdfFontFamilySubstitution("Arial", compatible, " arial "); }),
            "targetFontFamily: Source and target font families must be different.");
  EXPECT_EQ(paramOf([&] { PdfFontFamilySubstitution(" ", compatible, "Arial"); }),
            "sourceFontFamily: Parameter 'sourceFontFamily' cannot be empty or whitespace.");
  EXPECT_EQ(paramOf([&] { PdfFontFamilySubstitution("Arial", compatible, ""); }),
            "targetFontFamily: Parameter 'targetFontFamily' cannot be empty or whitespace.");
  // The braces build an enum value from the number 2, which the constructor has to refuse as
  // unknown, since the type system lets it through.
  EXPECT_EQ(paramOf([&] { PdfFontFamilySubstitution("Arial", PdfFontFamilySubstitutionImpact{2}, "Arimo"); }),
            "impact: Unknown font substitution impact.");
}

}  // namespace
}  // namespace marlune::core::fonts
