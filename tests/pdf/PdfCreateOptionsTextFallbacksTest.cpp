/*
 * Checks how creation options pick up embedded fallback fonts for text that needs them.
 * UseTextFallbacks looks through installed families and keeps those that add coverage, while
 * RegisterEmbeddedFontFallbacks takes a ready set; both show their result in
 * EmbeddedFontFallbacks(), and accepted families also take up named family places. Tests that need
 * a real font use DejaVu Sans and are skipped without it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Errors.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/model/PdfCreateOptions.h"

namespace marlune::pdf {
namespace {

constexpr PdfTextFallbackFeatures kUnicodeFonts =
    PdfTextFallbackFeatures::MultilingualFonts | PdfTextFallbackFeatures::SymbolFonts;

TEST(PdfCreateOptionsTextFallbacks, RequiredLengthCountsOnlyElementsWithSomethingToShow) {
  struct Case {
    std::u16string Text;
    std::size_t Length;
  };
  // Lengths are in UTF-16 units, so the one ideograph U+20BB7 counts 2. Spaces, the no-break
  // space, tabs, newlines and the control character U+0007 count nothing: "a b" gives 2.
  for (const Case& c : {Case{u"a b", 2}, Case{u" \u00A0\t\n", 0}, Case{u"e\u0301", 2}, Case{u"\U00020BB7", 2},
                        Case{u"a\u0007", 1}}) {
    EXPECT_EQ(PdfCreateOptions::CountRequiredFallbackTextLength(c.Text), c.Length);
  }
}

TEST(PdfCreateOptionsTextFallbacks, NothingIsSearchedWithoutEmbeddingFeaturesOrText) {
  const PdfCreateOptions::FontSlotSet slots;
  PdfCreateOptions options;
  // Each of the three calls lacks one thing: embedding, then features, then text. The fallback set
  // must remain null, not become an empty set.
  options.UseTextFallbacks(kUnicodeFonts, u"\u20BA", false, false, &slots);
  options.UseTextFallbacks(PdfTextFallbackFeatures::None, u"\u20BA", false, true, &slots);
  options.UseTextFallbacks(kUnicodeFonts, u"", false, true, &slots);
  EXPECT_EQ(options.EmbeddedFontFallbacks(), nullptr);
  EXPECT_TRUE(options.NamedFontFamilies().empty());
  // Caught by hand because the parameter name is compared as well as the error type.
  try {
    options.UseTextFallbacks(kUnicodeFonts, u"\u20BA", false, true, nullptr);
    ADD_FAILURE() << "a null slot set was taken";
  } catch (const core::ArgumentNullError& error) {
    EXPECT_EQ(error.ParamName(), "reservedFontSlots");
  }
}

TEST(PdfCreateOptionsTextFallbacks, InstalledFamiliesStayOnlyWhileTheyAddCoverage) {
  if (!core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans"))
    GTEST_SKIP() << "DejaVu Sans is not installed";
  const PdfCreateOptions::FontSlotSet slots;
  PdfCreateOptions options;
  // DejaVu Sans writes the lira sign; no installed family adds the ideograph,
  // so every later candidate is dropped again.
  options.UseTextFallbacks(kUnicodeFonts, u"Toplam \u20BA \u6F22", false, true, &slots);
  ASSERT_NE(options.EmbeddedFontFallbacks(), nullptr);
  ASSERT_EQ(options.EmbeddedFontFallbacks()->Candidates().size(), 1u);
  EXPECT_EQ(options.EmbeddedFontFallbacks()->Candidates()[0]->FontName(), "DejaVu Sans");
  // Keeping a fallback also registers its family by name.
  EXPECT_NE(options.TryGetNamedFontFamily("DejaVu Sans", false), nullptr);
  // Installed fallbacks stay; copies carry them.
  options.UseTextFallbacks(kUnicodeFonts, u"\u6F22", false, true, &slots);
  EXPECT_EQ(options.EmbeddedFontFallbacks()->Candidates().size(), 1u);
  ASSERT_NE(options.Clone()->EmbeddedFontFallbacks(), nullptr);
  EXPECT_EQ(options.Clone()->EmbeddedFontFallbacks()->Candidates().size(), 1u);
}

TEST(PdfCreateOptionsTextFallbacks, FallbacksBeyondTheNamedFamilyLimitChangeNothing) {
  const auto dejavu = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!dejavu) GTEST_SKIP() << "DejaVu Sans is not installed";
  PdfCreateOptions options;
  // Takes up every named family place with one font under different names, "Family 0" onwards.
  for (std::size_t i = 0; i < PdfCreateOptions::kMaxNamedFontFamilies; ++i)
    options.RegisterNamedFontFamily(dejavu->WithFallbackFamilyName("Family " + std::to_string(i)));
  // "DejaVu Sans" is not among those names, so it would need one place more than the limit. The
  // refusal must come without storing the set, as the null check after it shows.
  EXPECT_THROW(options.RegisterEmbeddedFontFallbacks(PdfEmbeddedFontFallbackSet(
                   {std::make_shared<const PdfEmbeddedFontFallbackCandidate>(dejavu)})),
               core::InvalidOperationError);
  EXPECT_EQ(options.EmbeddedFontFallbacks(), nullptr);
  // A family held already takes no new place.
  options.RegisterEmbeddedFontFallbacks(
      PdfEmbeddedFontFallbackSet({std::make_shared<const PdfEmbeddedFontFallbackCandidate>(
          dejavu->WithFallbackFamilyName("Family 3"))}));
  ASSERT_NE(options.EmbeddedFontFallbacks(), nullptr);
  // "Family 3" came from the loop above, so the set is accepted while the count stays at the
  // limit.
  EXPECT_EQ(options.NamedFontFamilies().size(), PdfCreateOptions::kMaxNamedFontFamilies);
}

}  // namespace
}  // namespace marlune::pdf
