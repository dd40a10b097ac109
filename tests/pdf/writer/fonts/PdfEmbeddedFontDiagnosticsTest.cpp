/*
 * Checks how findings gathered while shaping text become diagnostics with a code, position and
 * message, and how the separate shaping diagnostic turns into a conversion warning. Most tests
 * shape or analyze text that holds a character the font lacks. With throwing switched off, the
 * findings stay on the run, and FromFindings joins them with the font, whose kind and name appear
 * in the wording. Fonts are read from fixed system paths, and a test is skipped when its file is
 * absent.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/Errors.h"
#include "core/fonts/faces/PdfFontProgramCache.h"
#include "core/fonts/shaping/PdfExternalTextShaper.h"
#include "core/fonts/shaping/PdfUnicodeScalarTextShaper.h"
#include "core/text/shaping/IOfficeTextShapingProvider.h"
#include "pdf/model/report/PdfTextDiagnostics.h"
#include "pdf/writer/fonts/PdfEmbeddedFontDiagnostics.h"
#include "pdf/writer/fonts/PdfTextShapingDiagnostic.h"

namespace {

using namespace marlune;
using core::fonts::PdfTextShapingOptions;

TEST(PdfEmbeddedFontDiagnostics, MissingGlyphsAndControlsFromScalarShaping) {
  std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  if (!in) GTEST_SKIP() << "DejaVu Sans not installed";
  // The stream buffer iterators copy the bytes unchanged; formatted reading would drop those that
  // look like white space.
  const auto data = std::make_shared<const std::string>(std::istreambuf_iterator<char>(in),
                                                        std::istreambuf_iterator<char>());
  const auto font = core::fonts::PdfFontProgramCache::GetTrueType(data, "");
  PdfTextShapingOptions::Settings settings;
  settings.ShapingMode = core::text::PdfTextShapingMode::ScalarMapping;
  // With throwing off, a missing glyph becomes a finding and shaping goes on to the end of the
  // text.
  settings.ThrowOnMissingGlyph = false;
  settings.ReportControlCharacters = true;
  settings.DiagnosticContext = "Paragraph 2";
  const auto run = font->ShapeText(u"a\u4E2D\u0001b", PdfTextShapingOptions(settings));
  EXPECT_EQ(run.Glyphs().size(), 2u);
  const auto diagnostics = pdf::PdfEmbeddedFontDiagnostics::FromFindings(run.Diagnostics(), *font);
  ASSERT_EQ(diagnostics.size(), 2u);
  EXPECT_EQ(diagnostics[0].Code(), "missing-embedded-font-glyph");
  EXPECT_EQ(diagnostics[0].Source(), "Paragraph 2");
  EXPECT_EQ(
      diagnostics[0].Message(),
      "Text contains character U+4E2D '\u4E2D' at index 1 that is not covered by embedded TrueType font "
      "'DejaVuSans'. Configure a font that contains this glyph or split the run to a fallback font.");
  // The index is part of the message, so WithIndex has to reword it as well as change the number.
  EXPECT_NE(diagnostics[0].WithIndex(7).Message().find("at index 7 "), std::string::npos);
  EXPECT_EQ(diagnostics[1].Code(), "unsupported-control-character");
  EXPECT_EQ(diagnostics[1].CodePoint(), "U+0001");
  // The control character itself is not repeated as text; the code point identifies it.
  EXPECT_EQ(diagnostics[1].Text(), "");
  EXPECT_EQ(diagnostics[1].Encoding(), "PDF text output");
  // The index counts positions in the source text, not glyphs, so the missing character before it
  // is counted too.
  EXPECT_EQ(diagnostics[1].Index(), 2);
  // The analysis on its own must report exactly what shaping reports, in the same order, so
  // callers can rely on either.
  EXPECT_EQ(core::fonts::PdfUnicodeScalarTextShaper::AnalyzeRawDiagnostics(u"a\u4E2D\u0001b", *font,
                                                                           PdfTextShapingOptions(settings)),
            run.Diagnostics());
}

// A word joiner in text that default OpenType shaping cannot shape (here
// because of a character the font lacks) is never left to the cmap walk: it
// is refused, or kept as a run without glyphs that reports the control.
TEST(PdfEmbeddedFontDiagnostics, UnshapedNonPaintingControls) {
  std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  if (!in) GTEST_SKIP() << "DejaVu Sans not installed";
  const auto data = std::make_shared<const std::string>(std::istreambuf_iterator<char>(in),
                                                        std::istreambuf_iterator<char>());
  const auto font = core::fonts::PdfFontProgramCache::GetTrueType(data, "");
  // A provider of the caller's own that shapes nothing.
  struct Declining : core::text::IOfficeTextShapingProvider {
    // An empty result means that the provider declines the request. The three overrides all do so,
    // which forces the shaper onto its own fallback.
    std::optional<core::text::OfficeTextShapingResult> Shape(
        const core::text::OfficeTextShapingRequest&) const override {
      return std::nullopt;
    }
    std::optional<core::text::OfficeTextShapingResult> ShapeDiagnosedFallback(
        const core::text::OfficeTextShapingRequest&) const override {
      return std::nullopt;
    }
    std::optional<core::text::OfficeDefaultLatinTokens> ShapeDefaultLatinTokens(
        const core::text::OfficeTextShapingRequest&) const override {
      return std::nullopt;
    }
  };
  const auto declining = std::make_shared<const Declining>();
  // The rows vary mode, provider and text. Kept is true only where OpenType shaping is asked for
  // and the text holds the word joiner U+2060.
  struct Case {
    std::u16string Text;
    core::text::PdfTextShapingMode Mode;
    std::shared_ptr<const core::text::IOfficeTextShapingProvider> Provider;
    bool Kept;  // a glyph-less run rather than a decline
  };
  const Case cases[] = {
      {u"\u2060\u4E00", core::text::PdfTextShapingMode::OpenTypeShaping, nullptr, true},
      // The caller's provider fails, the default one retried fails too.
      {u"\u2060\u4E00", core::text::PdfTextShapingMode::OpenTypeShaping, declining, true},
      // Without OpenType shaping nothing retries with the default provider.
      {u"\u2060\u4E00", core::text::PdfTextShapingMode::ScalarMapping, declining, false},
      // No invisible control: the cmap walk reports the missing glyph.
      {u"a\u4E00", core::text::PdfTextShapingMode::OpenTypeShaping, nullptr, false},
  };
  for (const Case& c : cases) {
    PdfTextShapingOptions::Settings settings;
    settings.ShapingMode = c.Mode;
    settings.ShapingProvider = c.Provider;
    settings.ThrowOnMissingGlyph = false;
    settings.DiagnosticContext = "Header";
    const auto run =
        core::fonts::PdfExternalTextShaper::TryShapeText(c.Text, *font, PdfTextShapingOptions(settings));
    // An empty result leaves the text to the caller's cmap walk, whereas a run without glyphs
    // settles it here. The two must not be confused.
    ASSERT_EQ(run.has_value(), c.Kept) << static_cast<int>(c.Mode);
    if (!run) continue;
    EXPECT_TRUE(run->Glyphs().empty());
    const auto diagnostics = pdf::PdfEmbeddedFontDiagnostics::FromFindings(run->Diagnostics(), *font);
    // U+4E00 is missing from the font as well, but the unshaped run reports only the word joiner
    // at index 0.
    ASSERT_EQ(diagnostics.size(), 1u);
    EXPECT_EQ(diagnostics[0].Index(), 0);
    EXPECT_EQ(diagnostics[0].CodePoint(), "U+2060");
    EXPECT_EQ(diagnostics[0].Source(), "Header");
    EXPECT_EQ(diagnostics[0].Encoding(), "bounded OpenType shaping for font 'DejaVuSans'");
    EXPECT_EQ(diagnostics[0].Remediation(),
              "Non-painting controls require verified blank glyphs and complete source retention.");
    // The word joiner is a format character, so it does not count as a control character although
    // it paints nothing.
    EXPECT_FALSE(diagnostics[0].IsControlCharacter());
    // The options are built again from the changed settings. The same text that gave a run above
    // must now be refused with an error.
    settings.ThrowOnMissingGlyph = true;
    try {
      core::fonts::PdfExternalTextShaper::TryShapeText(c.Text, *font, PdfTextShapingOptions(settings));
      ADD_FAILURE() << "no error";
    } catch (const core::ArgumentError& error) {
      EXPECT_EQ(error.ParamName(), "text");
      EXPECT_STREQ(error.what(),
                   "Default OpenType shaping could not retain non-painting controls with verified blank "
                   "glyphs and complete source.");
    }
  }
}

// Messages name the font's real kind, for the shaping findings and for the
// encoding text of the analysis alike.
TEST(PdfEmbeddedFontDiagnostics, MessagesNameTheKindOfTheFont) {
  struct Case {
    const char* Path;
    const char* Kind;
  };
  for (const Case& c : {Case{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "TrueType"},
                        Case{"/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf", "OpenType/CFF"}}) {
    std::ifstream in(c.Path, std::ios::binary);
    if (!in) GTEST_SKIP() << c.Path << " not installed";
    const auto data = std::make_shared<const std::string>(std::istreambuf_iterator<char>(in),
                                                          std::istreambuf_iterator<char>());
    // GetProgram is used in place of GetTrueType because the second file holds CFF outlines.
    const auto font = core::fonts::PdfFontProgramCache::GetProgram(data, "");
    // This phrase, such as "embedded TrueType font 'DejaVuSans'", has to appear in both routes
    // below, so they cannot drift apart in naming the font.
    const std::string named = std::string("embedded ") + c.Kind + " font '" + font->FontName() + "'";
    const auto shaped = pdf::PdfTextDiagnostics::AnalyzeEmbeddedFontTextCore(
        u"a\u4E2D", *font, core::text::PdfTextShapingMode::ScalarMapping, "");
    ASSERT_EQ(shaped.size(), 1u) << c.Kind;
    // The full stop directly after the name shows that the phrase ends the sentence.
    EXPECT_NE(shaped[0].Message().find("not covered by " + named + "."), std::string::npos)
        << shaped[0].Message();
    PdfTextShapingOptions::Settings settings;
    settings.ShapingMode = core::text::PdfTextShapingMode::ScalarMapping;
    // This route takes whole shaping options and puts the same phrase in the encoding field, where
    // the route above puts it in the message.
    const auto scanned = pdf::PdfTextDiagnostics::AnalyzeEmbeddedFontText(
        u"a\u4E2D", *font, PdfTextShapingOptions(settings), std::nullopt, "");
    ASSERT_EQ(scanned.size(), 1u) << c.Kind;
    EXPECT_EQ(scanned[0].Encoding(), named);
  }
}

TEST(PdfTextShapingDiagnostic, RecordAndWarning) {
  // The code point is given as a number and the index comes last. Code, display form and text are
  // derived from them.
  const pdf::PdfTextShapingDiagnostic diagnostic("Header", false, "Arabic text is written unshaped.", " ",
                                                 "Arab", 0x0633, 4);
  EXPECT_EQ(diagnostic.Code(), "unsupported-text-shaping");
  EXPECT_EQ(diagnostic.CodePoint(), "U+0633");
  EXPECT_EQ(diagnostic.Text(), "\u0633");
  // U+001F is a control character, so its text is empty, just as for the embedded-font
  // diagnostics.
  EXPECT_EQ(pdf::PdfTextShapingDiagnostic("", false, "", "", "", 0x1F, 0).Text(), "");
  // Code points are padded to at least four hex digits, as in U+0633, and longer ones are not cut.
  EXPECT_EQ(pdf::PdfTextShapingDiagnostic("", false, "", "", "", 0x1F600, 0).CodePoint(), "U+1F600");
  const auto warning = diagnostic.ToConversionWarning("report");
  EXPECT_EQ(warning.Code(), "unsupported-text-shaping");
  // The warning's location is the diagnostic's own source, not the "report" name passed to the
  // conversion.
  EXPECT_EQ(warning.Location(), "Header");
  EXPECT_EQ(warning.Severity(), pdf::PdfConversionWarningSeverity::Warning);
}

}  // namespace
