/*
 * Exercises NativeFontMap on its own: names are registered and looked up again, a loaded
 * document's font table is read for alternates, warnings go to a report, and line spacing ratios
 * come from attached options. Each test builds its own map, so no state passes from one to the
 * next. Registration comes before lookup, and a ratio also needs AttachResolvedOptions to have
 * run. The tests that compare with the metrics of real fonts skip when those fonts are not
 * installed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "convert/fonts/NativeFontMap.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/fonts/faces/PdfFontProgramCache.h"
#include "pdf/model/fonts/PdfEmbeddedFontFallbackCandidate.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace {

using namespace word::fixture;
using pdf::PdfStandardFont;

TEST(NativeFontMap, KeysIgnoreSpacesHyphensAndCase) {
  NativeFontMap map;
  // A slot stands for a family, not for one of its faces: TimesBold goes in and TimesRoman comes
  // out, just as CourierOblique below comes out as Courier.
  map.Register(" Times-New Roman ", PdfStandardFont::TimesBold);
  EXPECT_EQ(map.TryGetSlot("timesnewroman"), PdfStandardFont::TimesRoman);
  EXPECT_EQ(map.TryGetSlot("Times New Roman"), PdfStandardFont::TimesRoman);
  map.Register("Arial Narrow", PdfStandardFont::HelveticaBold);
  EXPECT_EQ(map.TryGetSlot("Arial Narrow"), PdfStandardFont::Helvetica);
  // Both spellings reduce to the same key, so this later registration replaces Helvetica with
  // Courier.
  map.Register("arialnarrow", PdfStandardFont::CourierOblique);
  EXPECT_EQ(map.TryGetSlot("Arial Narrow"), PdfStandardFont::Courier);
  // Without its spaces the name leaves an empty key, and nothing is stored under that.
  map.Register("  ", PdfStandardFont::Courier);
  EXPECT_FALSE(map.TryGetSlot("  ").has_value());
  // Keys fold case per code point, never by a Turkish rule.
  map.Register("Bitstream İnce", PdfStandardFont::Courier);
  // The dotted capital İ does not turn into the plain i of "ince", so the two keys differ and the
  // lookup finds nothing.
  EXPECT_FALSE(map.TryGetSlot("bitstreamince").has_value());
}

TEST(NativeFontMap, NamedFamiliesComeBackQuoted) {
  NativeFontMap map;
  // The family is trimmed, then wrapped in double quotes, and a quote inside the name gets a
  // backslash. The lookup returns this finished text, not the registered one.
  map.RegisterNamed("Open Sans", " Open Sans ");
  map.RegisterNamed("Odd", "Say \"Hi\"");
  // A blank family leaves its key without an entry, so the lookup gives no value rather than a
  // pair of empty quotes.
  map.RegisterNamed("Blank", " ");
  EXPECT_EQ(map.TryGetNamedFontFamily("opensans"), "\"Open Sans\"");
  EXPECT_EQ(map.TryGetNamedFontFamily("Odd"), "\"Say \\\"Hi\\\"\"");
  EXPECT_FALSE(map.TryGetNamedFontFamily("Blank").has_value());
  EXPECT_FALSE(map.TryGetNamedFontFamily("").has_value());
}

// The elements are pasted in as they are, so callers pass complete w:font markup such as Font()
// builds.
std::unique_ptr<word::WordDocument> WithFontTable(const std::string& fonts) {
  return LoadBody("<w:p/>", {{"word/fontTable.xml", "<w:fonts xmlns:w=\"" + kW + "\">" + fonts + "</w:fonts>",
                              "fontTable", "rIdF"}});
}

std::string Font(const std::string& name, const std::string& alternate) {
  return "<w:font w:name=\"" + name + "\"><w:altName w:val=\"" + alternate + "\"/></w:font>";
}

TEST(NativeFontMap, DeclaredAlternatesWholeTextThenNames) {
  std::string longList;
  for (int i = 0; i < 40; ++i)
    longList += (i ? ", " : "") + std::string("Family Number ") + std::to_string(i);
  // Foo is declared twice and the first declaration counts: "Other" never appears. Its alternates
  // are the whole text, then the single names Bar and Baz; Foo itself is left out of its own list.
  auto document = WithFontTable(Font("Foo", "Bar, Baz, Foo") + Font("Foo", "Other") + Font("Long", longList) +
                                Font("", "Bar") + Font("Lone", " "));
  NativeFontMap map(nullptr, document.get());
  EXPECT_EQ(map.GetDeclaredFontAlternates("foo"), (std::vector<std::string>{"Bar, Baz, Foo", "Bar", "Baz"}));
  const auto& alternates = map.GetDeclaredFontAlternates("Long");
  // The list is cut: of the names 0 to 39 those from 0 to 30 remain, which makes 31. The front
  // entry is a single name, so here the whole text does not lead the list as it does for Foo.
  ASSERT_EQ(alternates.size(), 31u);
  EXPECT_EQ(alternates.front(), "Family Number 0");
  EXPECT_EQ(alternates.back(), "Family Number 30");
  EXPECT_TRUE(map.GetDeclaredFontAlternates("Lone").empty());
  EXPECT_TRUE(map.GetDeclaredFontAlternates("").empty());
  // The temporary document lives until the end of the full expression, so it still exists while
  // the map is asked.
  EXPECT_TRUE(NativeFontMap(nullptr, LoadBody("<w:p/>").get()).GetDeclaredFontAlternates("Foo").empty());
}

TEST(NativeFontMap, FontWarningsOncePerFamily) {
  auto report = std::make_shared<pdf::PdfConversionReport>();
  NativeFontMap map(report);
  pdf::PdfCreateOptions options;
  map.ReportFontSubstitution(options, "Calibri", PdfStandardFont::Helvetica, true, "Carlito", true,
                             std::nullopt);
  map.ReportFontSubstitution(options, "calibri", PdfStandardFont::Helvetica, true, "Carlito", true,
                             std::nullopt);
  // This has the same key as Calibri, and both kinds of warning share one record of warned
  // families. Of the five calls, the three with a new family leave a warning.
  map.ReportSlotExhaustion("Cal-ibri", std::nullopt, PdfStandardFont::Helvetica);
  // The slot is reported by its family, so TimesBold appears as TimesRoman in both the message and
  // the fallbackSlot detail.
  map.ReportSlotExhaustion("Garamond", "Carlito", PdfStandardFont::TimesBold);
  map.ReportSlotExhaustion("Verdana", std::nullopt, PdfStandardFont::Courier);
  const auto warnings = report->Warnings();
  ASSERT_EQ(warnings->size(), 3u);
  EXPECT_EQ((*warnings)[0].Code(), "font-family-substitution");
  EXPECT_EQ((*warnings)[0].Location(), "word:font[Calibri]");
  EXPECT_EQ((*warnings)[1].Code(), "native-font-family-slot-exhausted");
  EXPECT_EQ(
      (*warnings)[1].Message(),
      "The installed font family could not receive a distinct embedded PDF family slot because all "
      "standard-family slots are occupied; runs use the occupying embedded family 'Carlito' in the logical "
      "TimesRoman slot.");
  ASSERT_NE((*warnings)[1].Detail("occupyingFontFamily"), nullptr);
  EXPECT_EQ(*(*warnings)[1].Detail("fallbackSlot"), "TimesRoman");
  EXPECT_EQ((*warnings)[2].Message(),
            "The installed font family could not receive a distinct embedded PDF family slot because all "
            "standard-family slots are occupied; runs use the mapped PDF family Courier.");
  // With no occupying family the detail is absent altogether, not empty, and the message names the
  // mapped PDF family instead.
  EXPECT_EQ((*warnings)[2].Detail("occupyingFontFamily"), nullptr);

  // A map without a report must accept the call and drop the warning.
  NativeFontMap silent;
  silent.ReportSlotExhaustion("Calibri", std::nullopt, PdfStandardFont::Helvetica);
}

TEST(NativeFontMap, LineSpacingRatiosNeedAttachedOptions) {
  NativeFontMap map;
  map.Register("Mapped", PdfStandardFont::Courier);
  // The mapping alone is not enough: a registered family has no ratio until options are attached.
  EXPECT_FALSE(map.TryResolveLineSpacingRatio("Mapped").has_value());
  EXPECT_FALSE(map.TryResolveDefaultLineSpacingRatio().has_value());
  EXPECT_FALSE(map.DefaultFontSize().has_value());
  EXPECT_THROW(map.AttachResolvedOptions(nullptr), core::ArgumentNullError);

  auto options = std::make_shared<pdf::PdfCreateOptions>();
  // With default embedding off the slots hold no font program, so the expected ratio does not
  // depend on the fonts of the machine.
  options->DefaultFontEmbeddingEnabled = false;
  // The size is stored as a length of 11 points and must come back from the map as 11.0.
  options->SetDefaultFontSize(core::OfficeLength(11 * core::OfficeLength::kEmuPerPoint));
  map.AttachResolvedOptions(options);
  EXPECT_EQ(map.DefaultFontSize(), 11.0);
  // No embedded program in the slot: the plain single-line ratio.
  EXPECT_EQ(map.TryResolveLineSpacingRatio("Mapped"), 1.15);
  // This family was never registered in the map and still gets the ratio, unlike the unknown and
  // the blank name below.
  EXPECT_EQ(map.TryResolveLineSpacingRatio("Courier New"), 1.15);
  EXPECT_EQ(map.TryResolveDefaultLineSpacingRatio(), 1.15);
  EXPECT_FALSE(map.TryResolveLineSpacingRatio("No Such Family").has_value());
  EXPECT_FALSE(map.TryResolveLineSpacingRatio(" ").has_value());
}

// A named OpenType/CFF family steps by its own line metrics.
TEST(NativeFontMap, LineSpacingRatioOfAnOpenTypeCffFamily) {
  const auto cantarell = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Cantarell");
  if (!cantarell) GTEST_SKIP() << "Cantarell is not installed";
  auto options = std::make_shared<pdf::PdfCreateOptions>();
  options->RegisterNamedFontFamily(cantarell);
  NativeFontMap map;
  map.RegisterNamed("Cantarell", "Cantarell");
  map.AttachResolvedOptions(options);
  const auto program = core::fonts::PdfFontProgramCache::GetProgram(cantarell->Regular(), "");
  ASSERT_TRUE(program->Parsed().LineMetrics().Present);
  EXPECT_EQ(map.TryResolveLineSpacingRatio("Cantarell"), program->Parsed().LineMetrics().LineHeight);
  // Rules out the plain ratio, which would mean that the font's own metrics were not used.
  EXPECT_NE(map.TryResolveLineSpacingRatio("Cantarell"), 1.15);
}

// A family only a rendering profile serves steps by the tallest of the
// profile's fallbacks; a family the profile does not know has no named ratio.
TEST(NativeFontMap, LineSpacingRatioOfARenderingProfileFamily) {
  const auto dejavu = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  const auto carlito = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Carlito");
  if (!dejavu || !carlito) GTEST_SKIP() << "DejaVu Sans or Carlito is not installed";
  const auto ratio = [](const core::fonts::PdfEmbeddedFontFamily& family) {
    return core::fonts::PdfFontProgramCache::GetProgram(family.Regular(), "")
        ->Parsed()
        .LineMetrics()
        .LineHeight;
  };
  // If both heights were equal, the comparison with the larger one could not tell which fallback
  // was used.
  ASSERT_NE(ratio(*dejavu), ratio(*carlito));
  auto options = std::make_shared<pdf::PdfCreateOptions>();
  options->SetRenderingProfileFamilyFallbacks(
      "Corp Sans", {std::make_shared<const pdf::PdfEmbeddedFontFallbackCandidate>(carlito, "Corp Sans"),
                    std::make_shared<const pdf::PdfEmbeddedFontFallbackCandidate>(dejavu, "Corp Sans")});
  NativeFontMap map;
  map.RegisterNamed("Corp Sans", "Corp Sans");
  // Registered by name like Corp Sans, but the options have no fonts for it, so its ratio stays
  // empty.
  map.RegisterNamed("Other", "Other");
  map.AttachResolvedOptions(options);
  EXPECT_EQ(map.TryResolveLineSpacingRatio("Corp Sans"), std::max(ratio(*dejavu), ratio(*carlito)));
  EXPECT_FALSE(map.TryResolveLineSpacingRatio("Other").has_value());
}

}  // namespace
}  // namespace marlune::convert
