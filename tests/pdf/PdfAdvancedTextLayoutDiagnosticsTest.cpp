/*
 * Checks how text that needs more than simple glyph output is detected and how the findings reach
 * a conversion report. The first test calls the analyzer on short strings and compares code,
 * script and index of each finding. The second builds whole documents, runs AnalyzeTextEncoding
 * over them and reads the warning codes back, to see which findings the shaping mode removes. That
 * second test needs DejaVu Sans and is skipped without it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/model/PdfAdvancedTextLayoutDiagnostics.h"
#include "pdf/model/PdfConversionReport.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/PdfTextEncodingPreflight.h"
#include "pdf/model/RichParagraphBlock.h"

namespace marlune::pdf {
namespace {

// Turns each diagnostic into "code script index". The offset is added to the index, so a letter at
// the start of the text with offset 10 is reported at 10.
std::vector<std::string> Findings(std::u16string_view text, std::int32_t offset = 0) {
  std::vector<std::string> found;
  for (const PdfTextShapingDiagnostic& diagnostic :
       PdfTextDiagnostics::AnalyzeAdvancedTextLayout(text, "t", offset))
    found.push_back(diagnostic.Code() + " " + diagnostic.Script() + " " + std::to_string(diagnostic.Index()));
  return found;
}

TEST(PdfAdvancedTextLayoutDiagnostics, ScriptsThatTheOutputWritesSimplified) {
  struct Case {
    std::u16string Text;
    std::vector<std::string> Findings;
  };
  // Findings are compared in sequence, so the order of the kinds counts too: right-to-left,
  // complex shaping, line breaking, then marks. Greek and Cyrillic give none. One Khmer letter
  // gives two findings, under a group name for shaping and its own name for line breaking.
  const Case cases[] = {
      {u"Fatura \u03A9\u03BC\u03AD\u03B3\u03B1 \u0416\u0443\u043A", {}},
      // Only the first Hebrew letter is named.
      {u"a \u05E9\u05DC\u05D5\u05DD", {"unsupported-bidirectional-text-layout right-to-left 2"}},
      {u"\u0645\u0631\u062D\u0628\u0627",
       {"unsupported-bidirectional-text-layout right-to-left 0",
        "unsupported-complex-script-shaping Arabic 0"}},
      {u"e\u0301", {"unsupported-mark-positioning-or-joiner-shaping combining-mark-or-joiner 1"}},
      {u"\u0E01\u0E02", {"unsupported-script-specific-line-breaking Thai 0"}},
      {u"\u0E01\u0E34",
       {"unsupported-script-specific-line-breaking Thai 0",
        "unsupported-mark-positioning-or-joiner-shaping combining-mark-or-joiner 1"}},
      {u"\u1780",
       {"unsupported-complex-script-shaping Southeast Asian 0",
        "unsupported-script-specific-line-breaking Khmer 0"}},
      // A supplementary Arabic letter is one scalar at its first unit.
      {u"x\U0001EE00",
       {"unsupported-bidirectional-text-layout right-to-left 1",
        "unsupported-complex-script-shaping Arabic 1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Findings(c.Text), c.Findings);
  EXPECT_EQ(Findings(u"\u05D0", 10),
            (std::vector<std::string>{"unsupported-bidirectional-text-layout right-to-left 10"}));
  const auto thai = PdfTextDiagnostics::AnalyzeAdvancedTextLayout(u"\u0E01", "PdfParagraph");
  ASSERT_EQ(thai.size(), 1U);
  EXPECT_EQ(
      thai[0].Message(),
      "Text contains Thai scalar U+0E01 at index 0. Vantrelox.Pdf has CJK-style and callback-based break "
      "support, but not dictionary/script-specific line breaking for this script yet.");
  EXPECT_EQ(thai[0].Source(), "PdfParagraph");
}

PdfBlockPtr Paragraph(const std::u16string& text) {
  PdfRunList runs{PdfTextRun::Normal(text)};
  return std::make_shared<RichParagraphBlock>(&runs, PdfAlign::Left, std::nullopt, nullptr);
}

// With report false no sink is attached, so the list stays empty whatever the text holds.
std::vector<std::string> Reported(core::text::PdfTextShapingMode mode, bool report) {
  auto options = std::make_shared<PdfCreateOptions>();
  options->SetTextShapingMode(mode);
  const auto sans = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  // Without the font the helper carries on and the text is not shaped with an embedded program, so
  // the calling test checks for the font first.
  if (sans) options->RegisterFontFamily(PdfStandardFont::Helvetica, sans);
  auto warnings = std::make_shared<PdfConversionReport>();
  if (report) options->ReportDiagnosticsTo(warnings, "t");
  PdfDocument document(options);
  // The Thai paragraph is added twice to show that a repeated finding gives a single warning.
  document.AddBlock(Paragraph(u"\u05E9\u05DC\u05D5\u05DD"));
  document.AddBlock(Paragraph(u"\u0E01\u0E02"));
  document.AddBlock(Paragraph(u"\u0E01\u0E02"));
  // This call fills the report, so the warnings can be read only after it; no PDF has to be
  // written.
  AnalyzeTextEncoding(document, {});
  std::vector<std::string> codes;
  for (const PdfConversionWarning& warning : *warnings->Warnings()) codes.push_back(warning.Code());
  return codes;
}

TEST(PdfAdvancedTextLayoutDiagnostics, FindingsThatShapingCoversAreNotReported) {
  if (!core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans"))
    GTEST_SKIP() << "DejaVu Sans is not installed";
  using Mode = core::text::PdfTextShapingMode;
  EXPECT_TRUE(Reported(Mode::OpenTypeShaping, false).empty());
  // Shaped with the embedded program: right-to-left order is taken care
  // of; Thai line breaking is not, and is reported once.
  EXPECT_EQ(Reported(Mode::OpenTypeShaping, true),
            (std::vector<std::string>{"unsupported-script-specific-line-breaking"}));
  // Scalar mapping does not reorder text, so the Hebrew finding is reported as well, ahead of the
  // Thai one as in the document.
  EXPECT_EQ(Reported(Mode::ScalarMapping, true),
            (std::vector<std::string>{"unsupported-bidirectional-text-layout",
                                      "unsupported-script-specific-line-breaking"}));
}

}  // namespace
}  // namespace marlune::pdf
