/*
 * Checks how CreateNativeOptions settles the default font of a PDF export from the caller's export
 * options and the document's default family. Two loaders build small documents whose styles part
 * names that family, one of them adding a font table with a declared alternate. The tests hand
 * document, options and a NativeFontMap to CreateNativeOptions, then read the outcome from the
 * returned options, from the map and from the conversion report. Tests whose outcome depends on
 * the machine's fonts skip when the font they need is absent.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "convert/WordPdfExportOptions.h"
#include "convert/document/NativePdfOptions.h"
#include "convert/fonts/NativeFontMap.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace {

using namespace word::fixture;

std::unique_ptr<word::WordDocument> WithDefaultFont(const std::string& family) {
  // The name is pasted into the XML unescaped, so pass plain names without quotes, ampersands or
  // angle brackets.
  return LoadBody(
      "<w:p/>",
      {{"word/styles.xml",
        "<w:styles xmlns:w=\"" + kW + "\"><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"" + family +
            "\" w:hAnsi=\"" + family + "\"/></w:rPr></w:rPrDefault></w:docDefaults></w:styles>",
        "styles", "rIdSt"}});
}

// The default family, with the alternate the font table declares for it.
std::unique_ptr<word::WordDocument> WithDeclaredAlternate(const std::string& family,
                                                          const std::string& alternate) {
  // The two extra parts need different relationship ids, rIdSt and rIdFt, because ids must be
  // unique among one part's relationships.
  return LoadBody(
      "<w:p/>",
      {{"word/styles.xml",
        "<w:styles xmlns:w=\"" + kW + "\"><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"" + family +
            "\" w:hAnsi=\"" + family + "\"/></w:rPr></w:rPrDefault></w:docDefaults></w:styles>",
        "styles", "rIdSt"},
       {"word/fontTable.xml",
        "<w:fonts xmlns:w=\"" + kW + "\"><w:font w:name=\"" + family + "\"><w:altName w:val=\"" + alternate +
            "\"/></w:font></w:fonts>",
        "fontTable", "rIdFt"}});
}

bool Installed(const std::string& family) {
  // Looks on the machine running the test, so the answer differs between hosts; the loaded family
  // itself is dropped.
  return pdf::PdfCreateOptions::TryLoadOfficeFontFamily(family) != nullptr;
}

TEST(NativePdfOptions, DeclaredAlternateOfTheDefaultFamilyLeavesTheDefaultFontAlone) {
  if (!Installed("Liberation Serif")) GTEST_SKIP() << "Liberation Serif is not installed";
  // The family itself is not installed; its declared alternate is, and
  // becomes the family's named font instead of the options' default font.
  auto document = WithDeclaredAlternate("Eski Kitap", "Liberation Serif");
  WordPdfExportOptions options;
  NativeFontMap fontMap(options.ConversionReport, document.get());
  // The map is filled during this call, so it is read only afterwards.
  const auto pdfOptions = CreateNativeOptions(*document, options, fontMap);
  EXPECT_FALSE(fontMap.DefaultFontRegistered);
  const auto named = fontMap.TryGetNamedFontFamily("Eski Kitap");
  ASSERT_TRUE(named.has_value());
  // Containment is enough here: a stored name that carries more than the family still passes.
  EXPECT_NE(named->find("Liberation Serif"), std::string::npos) << *named;
}

TEST(NativePdfOptions, CallerFontsStandAsTheDefaultUnlessTheDocumentFamilyIsAtHand) {
  // Both are needed: Liberation Serif is the alternate declared in each row, DejaVu Sans the font
  // the caller registers.
  if (!Installed("Liberation Serif") || !Installed("DejaVu Sans")) GTEST_SKIP() << "fonts not installed";
  const struct {
    const char* name;
    const char* family;
    bool callerDefaultFont;
    bool defaultRegistered;
  } cases[] = {
      // The document's family reaches an installed font through its declared alternate.
      {"declared alternate at hand", "Eski Kitap", false, false},
      // The caller embeds the document's family.
      {"family the caller embeds", "DejaVu Sans", false, false},
      // A default font the caller chose stands, whatever the document's family.
      {"caller's default font", "DejaVu Sans", true, true},
  };
  for (const auto& c : cases) {
    // The alternate is declared for DejaVu Sans too, although that family is installed itself.
    auto document = WithDeclaredAlternate(c.family, "Liberation Serif");
    WordPdfExportOptions options;
    auto configured = std::make_shared<pdf::PdfCreateOptions>();
    // The object is handed over first and changed afterwards, so the rows rely on the options
    // seeing later changes to the shared object.
    options.SetPdfOptions(configured);
    // The caller's own font: DejaVu Sans in the Courier slot.
    const auto dejaVu = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
    ASSERT_NE(dejaVu, nullptr);
    configured->RegisterFontFamily(pdf::PdfStandardFont::Courier, dejaVu);
    if (c.callerDefaultFont) configured->SetDefaultFont(pdf::PdfStandardFont::TimesRoman);
    // Guards the setup: without an explicit font configuration the rows would not test caller
    // fonts at all.
    ASSERT_TRUE(options.HasExplicitPdfFontConfiguration());
    NativeFontMap fontMap(options.ConversionReport, document.get());
    CreateNativeOptions(*document, options, fontMap);
    // The last two rows differ only in the SetDefaultFont call, so their opposite results come
    // from that call alone.
    EXPECT_EQ(fontMap.DefaultFontRegistered, c.defaultRegistered) << c.name;
  }
}

TEST(NativePdfOptions, DocumentDefaultFamilyBecomesTheDefaultFont) {
  auto document = WithDefaultFont("Calibri");
  WordPdfExportOptions options;
  NativeFontMap fontMap(options.ConversionReport, document.get());
  const auto pdfOptions = CreateNativeOptions(*document, options, fontMap);
  // Pointer equality: the map works on the very options object that is returned.
  EXPECT_EQ(fontMap.Options(), pdfOptions);
  EXPECT_TRUE(fontMap.DefaultFontRegistered);
  EXPECT_EQ(fontMap.TryGetSlot("Calibri"), pdfOptions->DefaultFont());
  const auto embedded = pdfOptions->GetEmbeddedFontFamilyName(pdfOptions->DefaultFont());
  // The checks above hold with or without an installed twin; the ones below need the embedded
  // font.
  if (!embedded) GTEST_SKIP() << "no installed metric twin of Calibri";
  EXPECT_EQ(*embedded, "Carlito");
  // The twin stands in for the family: one substitution warning names it.
  std::size_t calibriWarnings = 0;
  // The report may hold other warnings, so only this code counts. The closing quote matters:
  // 'Calibri Light' would not match 'Calibri'.
  for (const auto& warning : *options.ConversionReport->Warnings()) {
    if (warning.Code() == "font-family-substitution" &&
        warning.Message().find("'Calibri'") != std::string::npos) {
      ++calibriWarnings;
    }
  }
  EXPECT_EQ(calibriWarnings, 1u);
  // The ratio is asked for under the document's name, Calibri, although the embedded font is
  // Carlito.
  EXPECT_DOUBLE_EQ(*fontMap.TryResolveLineSpacingRatio("Calibri"), 1.220703125);
}

TEST(NativePdfOptions, CallerFamilyAndForbiddenInstalledFonts) {
  auto document = WithDefaultFont("Calibri");
  WordPdfExportOptions options;
  // With installed fonts forbidden the result no longer depends on the host, so this test needs no
  // skip.
  options.ResourcePolicy.AllowInstalledFonts = false;
  NativeFontMap fontMap(options.ConversionReport);
  const auto pdfOptions = CreateNativeOptions(*document, options, fontMap);
  EXPECT_FALSE(pdfOptions->GetEmbeddedFontFamilyName(pdfOptions->DefaultFont()).has_value());
  EXPECT_FALSE(pdfOptions->DefaultFontEmbeddingEnabled);
  // Helvetica stands in without an embedded font: the font map says so once.
  const auto warnings = options.ConversionReport->Warnings();
  // Fatal, because the next lines index the first warning.
  ASSERT_EQ(warnings->size(), 1u);
  EXPECT_EQ((*warnings)[0].Location(), "word:font[Calibri]");
  EXPECT_NE((*warnings)[0].Message().find("mapped PDF family Helvetica"), std::string::npos)
      << (*warnings)[0].Message();

  WordPdfExportOptions courier;
  // The document still names Calibri; the caller's family wins over it and selects the Courier
  // slot.
  courier.DefaultFontFamily = "Courier New";
  courier.ResourcePolicy.AllowInstalledFonts = false;
  NativeFontMap courierMap;
  const auto courierOptions = CreateNativeOptions(*document, courier, courierMap);
  EXPECT_EQ(courierOptions->DefaultFont(), pdf::PdfStandardFont::Courier);
  EXPECT_EQ(courierMap.TryGetSlot("Courier New"), pdf::PdfStandardFont::Courier);
}

TEST(NativePdfOptions, FallbacksInForceLeaveOnlyTheDefaultSlotToDefaultFamilies) {
  // Hebrew beside Latin needs a fallback font; once that set is in force,
  // default embedding backs only the default font's slot.
  auto document = LoadBody("<w:p><w:r><w:t>Merhaba \u05E9\u05DC\u05D5\u05DD</w:t></w:r></w:p>");
  WordPdfExportOptions options;
  NativeFontMap fontMap(options.ConversionReport, document.get());
  const auto pdfOptions = CreateNativeOptions(*document, options, fontMap);
  if (!pdfOptions->EmbeddedFontFallbacks()) GTEST_SKIP() << "no installed fallback family for Hebrew";
  // Rounds a face down to a multiple of four, treating the enumeration as blocks of four faces per
  // family: 5, 6 and 7 all give 4.
  const auto slotOf = [](pdf::PdfStandardFont face) { return static_cast<int>(face) / 4 * 4; };
  const int defaultSlot = slotOf(pdfOptions->DefaultFont());
  const auto& fallbackSlots = pdfOptions->EmbeddedFontFallbacks()->FontSlots();
  // Courier is left out: the monospace fallback list may fill it.
  for (const pdf::PdfStandardFont slot :
       {pdf::PdfStandardFont::Helvetica, pdf::PdfStandardFont::TimesRoman}) {
    const bool heldByFallbacks =
        std::find(fallbackSlots.begin(), fallbackSlots.end(), static_cast<int>(slot)) != fallbackSlots.end();
    // Slots that may rightly hold an embedded font are passed over. The slot is compared without
    // slotOf, which relies on both listed faces being the first of their block.
    if (heldByFallbacks || static_cast<int>(slot) == defaultSlot) continue;
    EXPECT_EQ(pdfOptions->TryGetEmbeddedStandardFont(slot), nullptr) << static_cast<int>(slot);
  }
}

}  // namespace
}  // namespace marlune::convert
