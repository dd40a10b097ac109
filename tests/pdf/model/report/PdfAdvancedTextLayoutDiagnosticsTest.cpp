/*
 * Checks which text layout features are reported as simplified in the PDF output, and when such a
 * finding reaches a conversion report. The same analysis is driven at three depths: on a bare
 * string, on a string together with a font program, and through a whole document that is either
 * analysed or saved. Small helpers flatten the findings into strings, so that one comparison
 * covers code, script, index and order. The tests that depend on an installed font skip themselves
 * when it is absent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/fonts/cff/PdfOpenTypeCffFontProgram.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "core/io/MemoryStream.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/report/PdfAdvancedTextLayoutDiagnostics.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "pdf/model/text/PdfTextEncodingPreflight.h"
#include "pdf/model/text/RichParagraphBlock.h"
#include "pdf/writer/PdfWriterDriver.h"

namespace marlune::pdf {
namespace {

// Flattens each finding to "code script index", in the order the analysis gives them. The offset
// is added to the reported index, which lets a caller place a piece of text within a longer one.
std::vector<std::string> Findings(std::u16string_view text, std::int32_t offset = 0) {
  std::vector<std::string> found;
  for (const PdfTextShapingDiagnostic& diagnostic :
       PdfTextDiagnostics::AnalyzeAdvancedTextLayout(text, "t", offset))
    found.push_back(diagnostic.Code() + " " + diagnostic.Script() + " " + std::to_string(diagnostic.Index()));
  return found;
}

TEST(PdfAdvancedTextLayoutDiagnostics, ScriptsThatTheOutputWritesSimplified) {
  // The member Findings shares its name with the helper above. In the loop below, the unqualified
  // call still means the function, and c.Findings the expected list.
  struct Case {
    std::u16string Text;
    std::vector<std::string> Findings;
  };
  // Indexes count UTF-16 units. In the second case "a" is 0 and the space 1, so the first Hebrew
  // letter is at 2. One text can give several findings, and the expected lists fix their order
  // too: for the Thai letter with a vowel sign, line breaking at 0 comes before the mark at 1.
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
  // The letter is at 0 of the text, so with the offset of 10 it is reported at 10.
  EXPECT_EQ(Findings(u"\u05D0", 10),
            (std::vector<std::string>{"unsupported-bidirectional-text-layout right-to-left 10"}));
  // Called without an offset, so the index in the message counts from the start of the text
  // itself.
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

// Runs the text analysis over a document without saving it and returns the codes of the warnings
// that arrived. The one Hebrew and two equal Thai paragraphs make it visible whether a repeated
// finding is reported again. With report false the warnings object is never connected to the
// options and the result stays empty.
std::vector<std::string> Reported(core::text::PdfTextShapingMode mode, bool report) {
  auto options = std::make_shared<PdfCreateOptions>();
  options->SetTextShapingMode(mode);
  const auto sans = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  // Shaping needs an embedded program, so the family is put in place of the standard Helvetica
  // face. Without the font the document simply keeps the standard face; the test that calls this
  // has already skipped in that case.
  if (sans) options->RegisterFontFamily(PdfStandardFont::Helvetica, sans);
  auto warnings = std::make_shared<PdfConversionReport>();
  if (report) options->ReportDiagnosticsTo(warnings, "t");
  PdfDocument document(options);
  document.AddBlock(Paragraph(u"\u05E9\u05DC\u05D5\u05DD"));
  document.AddBlock(Paragraph(u"\u0E01\u0E02"));
  document.AddBlock(Paragraph(u"\u0E01\u0E02"));
  AnalyzeTextEncoding(document, {});
  std::vector<std::string> codes;
  for (const PdfConversionWarning& warning : *warnings->Warnings()) codes.push_back(warning.Code());
  return codes;
}

TEST(PdfAdvancedTextLayoutDiagnostics, FindingsThatShapingCoversAreNotReported) {
  if (!core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans"))
    GTEST_SKIP() << "DejaVu Sans is not installed";
  using Mode = core::text::PdfTextShapingMode;
  // Without a report attached the analysis must run through and leave nothing behind.
  EXPECT_TRUE(Reported(Mode::OpenTypeShaping, false).empty());
  // Shaped with the embedded program: right-to-left order is taken care
  // of; Thai line breaking is not, and is reported once.
  EXPECT_EQ(Reported(Mode::OpenTypeShaping, true),
            (std::vector<std::string>{"unsupported-script-specific-line-breaking"}));
  // Nothing reorders the Hebrew text in this mode, so its finding comes back, ahead of the Thai
  // one as in the document.
  EXPECT_EQ(Reported(Mode::ScalarMapping, true),
            (std::vector<std::string>{"unsupported-bidirectional-text-layout",
                                      "unsupported-script-specific-line-breaking"}));
}

// Reads the whole file as bytes, or returns null when it cannot be opened. The callers take null
// to mean that the font is not installed and skip.
std::shared_ptr<const std::string> ReadFont(const std::string& path) {
  std::ifstream in("/usr/share/fonts/" + path, std::ios::binary);
  if (!in) return nullptr;
  return std::make_shared<const std::string>(std::istreambuf_iterator<char>(in),
                                             std::istreambuf_iterator<char>());
}

// The font-aware counterpart of Findings. It passes a fixed offset of 5, so every index expected
// from it is 5 higher than the position in the text. The suffix " form" marks findings for which
// the font has a presentation form.
std::vector<std::string> FontFindings(std::u16string_view text,
                                      const core::fonts::PdfTrueTypeFontProgram& program,
                                      const core::text::OfficeTextFeatureSettings* settings = nullptr) {
  std::vector<std::string> found;
  for (const PdfTextShapingDiagnostic& diagnostic :
       PdfTextDiagnostics::AnalyzeAdvancedTextLayout(text, program, settings, 5, "t"))
    found.push_back(diagnostic.Code() + " " + diagnostic.Script() + " " + std::to_string(diagnostic.Index()) +
                    (diagnostic.FontHasPresentationForm() ? " form" : ""));
  return found;
}

// The codes of the findings that saving a paragraph in DejaVu Sans reports.
std::vector<std::string> SavedFindings(core::text::PdfTextShapingMode mode, const std::u16string& text) {
  auto options = std::make_shared<PdfCreateOptions>();
  options->SetTextShapingMode(mode);
  // The lookup result is passed on unchecked, so a test has to make sure that the font is
  // installed before it calls this helper.
  options->RegisterFontFamily(PdfStandardFont::Helvetica,
                              core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans"));
  auto warnings = std::make_shared<PdfConversionReport>();
  options->ReportDiagnosticsTo(warnings, "t");
  PdfDocument document(options);
  document.AddBlock(Paragraph(text));
  core::MemoryStream stream;
  // The font checks looked for here are made while the pages are written, so the document has to
  // be saved for real, into memory.
  document.SaveWithEvidence(stream, {}, PdfWriter::CreateWriteStep());
  std::vector<std::string> codes;
  // Script findings can land in the same report; the prefix keeps just those that come from the
  // font's own layout tables.
  for (const PdfConversionWarning& warning : *warnings->Warnings())
    if (warning.Code().starts_with("unsupported-font")) codes.push_back(warning.Code());
  return codes;
}

TEST(PdfAdvancedTextLayoutDiagnostics, TheWriterReportsTheFontChecksOfWhatItWritesGlyphByGlyph) {
  if (!core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans"))
    GTEST_SKIP() << "DejaVu Sans is not installed";
  using Mode = core::text::PdfTextShapingMode;
  EXPECT_EQ(SavedFindings(Mode::ScalarMapping, u"office"),
            std::vector<std::string>{"unsupported-font-ligature-substitution"});
  // Searched for rather than compared as a whole list, so that other font findings for the same
  // text do not fail the test.
  const auto marks = SavedFindings(Mode::ScalarMapping, u"e\u0301");
  EXPECT_NE(std::find(marks.begin(), marks.end(), "unsupported-font-mark-positioning"), marks.end());
  // Mode 1 writes the ligature's presentation form.
  EXPECT_EQ(SavedFindings(Mode::ScalarMappingWithLatinLigatures, u"office"), std::vector<std::string>{});
  // Shaping applies them.
  EXPECT_EQ(SavedFindings(Mode::OpenTypeShaping, u"office e\u0301"), std::vector<std::string>{});
}

TEST(PdfAdvancedTextLayoutDiagnostics, FontLayoutFeaturesTheGlyphByGlyphOutputLeavesOut) {
  // The program is built from the file itself here, not from a family lookup, because the analysis
  // is called on it directly.
  const auto data = ReadFont("truetype/dejavu/DejaVuSans.ttf");
  if (!data) GTEST_SKIP() << "DejaVu Sans is not installed";
  const auto parsed = core::fonts::PdfTrueTypeParsedFont::Parse(data, "");
  const core::fonts::PdfTrueTypeFontProgram sans(parsed);
  // "liga": the "ffi" of "office", with the font's presentation form.
  EXPECT_EQ(
      FontFindings(u"office", sans),
      (std::vector<std::string>{"unsupported-font-ligature-substitution OpenType GSUB ligature 6 form"}));
  // The same font and path with a text that has no ligature sequence: the font's having the
  // feature is not enough for a finding.
  EXPECT_TRUE(FontFindings(u"Fatura", sans).empty());
  // "mark": the script finding and the font's, both at the mark.
  EXPECT_EQ(
      FontFindings(u"e\u0301", sans),
      (std::vector<std::string>{"unsupported-mark-positioning-or-joiner-shaping combining-mark-or-joiner 6",
                                "unsupported-font-mark-positioning OpenType GPOS mark 6"}));
  // With an offset of 0 the index is that of the text: "o" is 0, so the "ffi" starts at 1. The
  // helper above reported the same place as 6.
  const auto messages = PdfTextDiagnostics::AnalyzeAdvancedTextLayout(u"office", sans, nullptr, 0, "t");
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_EQ(
      messages[0].Message(),
      "Text contains a Latin ligature sequence at index 1, and embedded font 'DejaVuSans' advertises default "
      "Latin GSUB ligature features that this output path has not applied. Generated output may be visually "
      "simplified.");
  // The programs of one font read its layout information once.
  const core::fonts::PdfTrueTypeFontProgram again(parsed);
  // Both programs wrap the same parsed font, and the layout information must compare equal for the
  // two.
  EXPECT_EQ(PdfTextDiagnostics::GetLayoutInfo(sans), PdfTextDiagnostics::GetLayoutInfo(again));
}

TEST(PdfAdvancedTextLayoutDiagnostics, SubstitutionsOutsideTheLatinDefaultsThatReachTheText) {
  const auto data = ReadFont("truetype/dejavu/DejaVuSans.ttf");
  if (!data) GTEST_SKIP() << "DejaVu Sans is not installed";
  const core::fonts::PdfTrueTypeFontProgram sans(core::fonts::PdfTrueTypeParsedFont::Parse(data, ""));
  // Arabic joining forms come from lookups of the Arabic script's features.
  const auto arabic = FontFindings(u"\u0645\u0631", sans);
  // The first letter is at 0 and the helper adds 5. A search is used since the script findings for
  // Arabic appear in the list as well.
  EXPECT_NE(std::find(arabic.begin(), arabic.end(), "unsupported-font-ligature-substitution OpenType GSUB 5"),
            arabic.end());
}

TEST(PdfAdvancedTextLayoutDiagnostics, FontChecksOfAnOpenTypeCffProgram) {
  const auto data = ReadFont("opentype/cantarell/Cantarell-Regular.otf");
  if (!data) GTEST_SKIP() << "Cantarell is not installed";
  const core::fonts::PdfOpenTypeCffFontProgram cantarell(
      core::fonts::PdfOpenTypeCffFontProgram::Parse(data, ""));
  // A CFF program goes through the same helper as the TrueType ones. The list must be checked for
  // being empty first, as the next check reads its first entry.
  const auto found = FontFindings(u"office", cantarell);
  ASSERT_FALSE(found.empty());
  // Cuts the entry at its first space and compares the code alone, leaving script name, index and
  // suffix of this font open.
  EXPECT_EQ(found[0].substr(0, found[0].find(' ')), "unsupported-font-ligature-substitution");
}

}  // namespace
}  // namespace marlune::pdf
