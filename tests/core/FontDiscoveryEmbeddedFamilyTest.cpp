/*
 * Exercises embedded font families from construction to system lookup: validation of names and
 * face buffers, the fallback snapshot, the coverage test between two faces, and families resolved
 * from installed fonts. Comparing family or program pointers tells whether an object was reused,
 * while comparing dereferenced programs tells whether the bytes match. System lookups share a
 * cache that outlives a single call, so earlier lookups affect which object a later one returns.
 * Tests that depend on a particular font skip when it is absent.
 */
#include <gtest/gtest.h>

#include <string>

#include "FontFixture.h"
#include "core/Errors.h"
#include "core/fonts/discovery/OfficeDocumentFontSubstitutions.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"

namespace marlune::core::fonts {
namespace {

using Family = PdfEmbeddedFontFamily;

// Folds the outcome of a call into one string, so a test can check the parameter name and the
// message together. Exception types other than these two pass through and fail the test.
std::string ErrorOf(const std::function<void()>& make) {
  try {
    make();
  } catch (const ArgumentError& error) {
    return error.ParamName() + ": " + error.what();
  } catch (const InvalidDataError& error) {
    return std::string("invalid data: ") + error.what();
  }
  return "no error";
}

TEST(EmbeddedFontFamilyTest, ConstructorChecksNamesAndFaces) {
  const auto regular = test::Bytes("font bytes");
  const auto empty = test::Bytes("");
  EXPECT_EQ(Family::Create("  Body  ", regular)->Name(), "Body");
  EXPECT_EQ(ErrorOf([&] { Family::Create(" ", regular); }),
            "familyName: Parameter 'familyName' cannot be empty or whitespace.");
  EXPECT_EQ(ErrorOf([&] { Family::Create("Body", nullptr); }),
            "regular: Parameter 'regular' cannot be null.");
  EXPECT_EQ(ErrorOf([&] { Family::Create("Body", empty); }), "regular: Parameter 'regular' cannot be empty.");
  EXPECT_EQ(ErrorOf([&] { Family::Create("Body", regular, empty); }),
            "bold: Parameter 'bold' cannot be empty.");
  // Null stands for an absent bold or italic face and is accepted; a buffer that is present but
  // empty is refused.
  EXPECT_EQ(ErrorOf([&] { Family::Create("Body", regular, nullptr, nullptr, empty); }),
            "boldItalic: Parameter 'boldItalic' cannot be empty.");
  const auto copy = Family::Create("Body", regular)->WithFallbackFamilyName("Other")->WithProgramFontNames();
  EXPECT_EQ(copy->Name(), "Other");
  EXPECT_TRUE(copy->UsesProgramFontNames());
  EXPECT_EQ(copy->Regular(), regular);  // shared, not copied
}

// Only the italic buffer, which is no font at all, becomes null in the snapshot. The regular
// program passed as bold italic survives, so a face is dropped for being unusable and not for
// having the wrong style.
TEST(EmbeddedFontFamilyTest, FallbackSnapshotDropsUnusableStyledFaces) {
  const auto regular = test::LoadInstalledFont("liberation2/LiberationSans-Regular.ttf");
  const auto bold = test::LoadInstalledFont("liberation2/LiberationSans-Bold.ttf");
  if (!regular || !bold) GTEST_SKIP() << "Liberation Sans is not installed";
  const auto family = Family::Create("Sans", regular, bold, test::Bytes("not a font"), regular);
  const auto snapshot = family->CreateFallbackSnapshot();
  EXPECT_EQ(snapshot->Bold(), bold);
  EXPECT_EQ(snapshot->Italic(), nullptr);
  EXPECT_EQ(snapshot->BoldItalic(), regular);
}

TEST(EmbeddedFontFamilyTest, StyledFaceCoverage) {
  const auto sans = test::LoadInstalledFont("liberation2/LiberationSans-Regular.ttf");
  const auto dejavu = test::LoadInstalledFont("dejavu/DejaVuSans.ttf");
  if (!sans || !dejavu) GTEST_SKIP() << "Liberation Sans or DejaVu Sans is not installed";
  // Comparing a face with itself could never favour the second one, so no test object is made.
  EXPECT_FALSE(Family::CreateStyledFaceCoverageTest(sans, sans));
  const auto test = Family::CreateStyledFaceCoverageTest(sans, dejavu);
  // The result is 0 when the first face covers the text, 1 when only the second does and 2 when
  // neither does. One uncovered character decides for the whole string: "a" and "b" do not rescue
  // the ideograph between them.
  ASSERT_TRUE(test);
  EXPECT_EQ((*test)(u"Ğüşıöç"), 0);
  EXPECT_EQ((*test)(u"a\u2603"), 1);   // DejaVu has the snowman, Liberation does not
  EXPECT_EQ((*test)(u"a\u4E2Db"), 2);  // DejaVu lacks the ideograph
}

// The cache key is the trimmed name with its case kept. Surrounding spaces therefore lead to the
// same object, while capitals give a second family that carries the requested spelling but equal
// font bytes.
TEST(EmbeddedFontFamilyTest, InstalledFamiliesAreFoundOncePerKey) {
  const auto liberation = Family::TryFromSystem("Liberation Sans");
  if (!liberation) GTEST_SKIP() << "Liberation Sans is not installed";
  EXPECT_EQ(liberation->Name(), "Liberation Sans");
  EXPECT_TRUE(liberation->Bold() && liberation->Italic() && liberation->BoldItalic());
  EXPECT_EQ(Family::TryFromSystem(" Liberation Sans "), liberation);
  const auto capitals = Family::TryFromSystem("LIBERATION SANS");
  EXPECT_NE(capitals, liberation);
  EXPECT_EQ(capitals->Name(), "LIBERATION SANS");
  EXPECT_TRUE(*capitals->Regular() == *liberation->Regular());
  EXPECT_EQ(Family::TryFromSystem("Liberation Sans", "Body")->Name(), "Body");

  // A generic name resolves to some installed font yet keeps the name that was asked for. Names
  // without a match, including one made of punctuation alone, give null, whereas a blank name is
  // an argument error.
  const auto systemUi = Family::TryFromSystem("system-ui");
  ASSERT_TRUE(systemUi);
  EXPECT_EQ(systemUi->Name(), "system-ui");
  EXPECT_EQ(Family::TryFromSystem("Surely Not Installed Anywhere"), nullptr);
  EXPECT_EQ(Family::TryFromSystem("!!!"), nullptr);
  EXPECT_THROW(Family::TryFromSystem("  "), ArgumentError);
}

// OpenType/CFF files are families like TrueType ones: Cantarell's regular
// and bold faces win over its Thin, Light and Extra Bold files, which are
// families of their own by name.
TEST(EmbeddedFontFamilyTest, InstalledOpenTypeCffFamilies) {
  const auto regular = test::LoadInstalledFont("../opentype/cantarell/Cantarell-Regular.otf");
  const auto bold = test::LoadInstalledFont("../opentype/cantarell/Cantarell-Bold.otf");
  const auto light = test::LoadInstalledFont("../opentype/cantarell/Cantarell-Light.otf");
  if (!regular || !bold || !light) GTEST_SKIP() << "Cantarell is not installed";
  const auto cantarell = Family::TryFromSystem("Cantarell");
  ASSERT_TRUE(cantarell);
  EXPECT_TRUE(*cantarell->Regular() == *regular);
  ASSERT_TRUE(cantarell->Bold());
  EXPECT_TRUE(*cantarell->Bold() == *bold);
  const auto lightFamily = Family::TryFromSystem("Cantarell Light");
  ASSERT_TRUE(lightFamily);
  EXPECT_TRUE(*lightFamily->Regular() == *light);
}

TEST(EmbeddedFontFamilyTest, KeysBeyondTheCacheAreResolvedEveryTime) {
  if (!Family::TryFromSystem("Liberation Sans")) GTEST_SKIP() << "Liberation Sans is not installed";
  // The fallback name is part of the key, so these calls ask for 33 new entries besides the plain
  // one and fill the cache. "Late" then finds no room and is built anew on both calls, while
  // "Fill0", stored early, still returns one object: a full cache does not evict older entries.
  for (int i = 0; i < 33; ++i) Family::TryFromSystem("Liberation Sans", "Fill" + std::to_string(i));
  const auto first = Family::TryFromSystem("Liberation Sans", "Late");
  const auto second = Family::TryFromSystem("Liberation Sans", "Late");
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(Family::TryFromSystem("Liberation Sans", "Fill0"),
            Family::TryFromSystem("Liberation Sans", "Fill0"));
}

TEST(EmbeddedFontFamilyTest, MissingOfficeFamiliesFindTheirInstalledMetricTwins) {
  if (!Family::TryFromSystem("Liberation Sans")) GTEST_SKIP() << "the Liberation fonts are not installed";
  const std::pair<const char*, const char*> twins[] = {{"Arial", "Liberation Sans"},
                                                       {"Times New Roman", "Liberation Serif"},
                                                       {"Courier New", "Liberation Mono"},
                                                       {"Calibri", "Carlito"},
                                                       {"Cambria", "Caladea"}};
  for (const auto& [requested, twin] : twins) {
    if (Family::TryFromSystem(requested)) continue;  // the original is installed here
    std::string found;
    // Substitutes are tried in the order they are enumerated and the first installed one wins, so
    // this checks the ranking as well as the contents. If none is installed, found stays empty and
    // the comparison fails.
    for (const std::string& substitute : OfficeDocumentFontSubstitutions::Enumerate(requested)) {
      if (const auto family = Family::TryFromSystem(substitute)) {
        found = family->Name();
        break;
      }
    }
    EXPECT_EQ(found, twin) << requested;
    EXPECT_TRUE(OfficeDocumentFontSubstitutions::IsIntendedCompatibleSubstitute(requested, found))
        << requested;
  }
  EXPECT_TRUE(OfficeDocumentFontSubstitutions::Enumerate("Wingdings").empty());
}

}  // namespace
}  // namespace marlune::core::fonts
