/*
 * Tests what happens when font data cannot be embedded as it stands. The leading bytes of the data
 * choose a diagnostic, the options turn it into a warning in the attached report, and a lookup
 * made for writing throws. A failure is marked per face, so repeated lookups report once until new
 * data is registered, and snapshots made for measuring text stay silent. The last case is about a
 * usable OpenType/CFF font that is embedded whole and draws a warning for it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "core/Errors.h"
#include "core/fonts/cff/PdfOpenTypeCffFontFilePlan.h"
#include "core/fonts/cff/PdfOpenTypeCffFontProgram.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "pdf/model/report/PdfFontEmbeddingDiagnostic.h"

namespace {

using namespace marlune;
using pdf::PdfCreateOptions;
using pdf::PdfStandardFont;
namespace Diagnostics = pdf::PdfFontDiagnostics;

// Moves the text into shared constant storage, the form in which the font functions take their
// data.
std::shared_ptr<const std::string> Bytes(std::string text) {
  return std::make_shared<const std::string>(std::move(text));
}

// A TrueType header followed by nothing a parser can use.
std::string BrokenTrueType(char filler) {
  // The length of 4 is needed because the literal starts with a zero byte: without it the string
  // would come out empty. With 20 filler bytes the data is 24 bytes long.
  return std::string("\0\1\0\0", 4) + std::string(20, filler);
}

TEST(PdfFontEmbeddingDiagnosticTest, FailureKindFromTheScalerType) {
  struct Case {
    std::string data;
    const char* code;
    const char* format;
  };
  // Eleven bytes are reported as unusable data of unknown format, while a tag with eight zeros, 12
  // bytes in all, is classed by the tag. An unsupported tag is shown in hex: w, O, F, F are 77,
  // 4F, 46, 46, which gives 0x774F4646.
  const std::vector<Case> cases{
      {std::string(11, 'x'), "unsupported-embedded-font-data", "Unknown"},
      {"ttcf" + std::string(8, '\0'), "unsupported-truetype-collection-font", "TrueType Collection"},
      {"wOFF" + std::string(8, '\0'), "unsupported-embedded-font-format", "0x774F4646"},
      {"OTTO" + std::string(8, '\0'), "unsupported-opentype-cff-font", "OpenType/CFF"},
      {BrokenTrueType('\0'), "unsupported-truetype-font", "TrueType"},
  };
  for (const auto& c : cases) {
    // No caught error is passed, and the font name is blank, so the general name "embedded font"
    // takes its place.
    const auto found =
        Diagnostics::AnalyzeEmbeddedFontFailure(Bytes(c.data), "embedded-font:Courier", nullptr, " ");
    ASSERT_EQ(found.size(), 1u) << c.code;
    EXPECT_EQ(found[0].Code, c.code);
    EXPECT_EQ(found[0].Format, c.format);
    EXPECT_EQ(found[0].FontName, "embedded font");
    EXPECT_EQ(found[0].Source, "embedded-font:Courier");
  }
  EXPECT_EQ(
      Diagnostics::AnalyzeEmbeddedFontFailure(Bytes("wOFF" + std::string(8, '\0')), "k", nullptr, "")[0]
          .Message,
      "Embedded font data uses unsupported scaler type 0x774F4646. Use a single-face TrueType font with glyf "
      "outlines or OpenType/CFF font with an OTTO scaler.");
  // An error passed by the caller supplies the message in place of the one derived from the tag.
  const core::NotSupportedError callers("the caller's reason");
  EXPECT_EQ(
      Diagnostics::AnalyzeEmbeddedFontFailure(Bytes(BrokenTrueType('\0')), "k", &callers, "F")[0].Message,
      "the caller's reason");
  // Null data is a mistake of the caller and throws, while broken data yields a diagnostic.
  EXPECT_THROW(Diagnostics::AnalyzeEmbeddedFontFailure(nullptr, "k", nullptr, ""), core::ArgumentNullError);

  // A sound font must give no diagnostic. This part runs only where the file is installed; the
  // checks above do not need it.
  std::ifstream in("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", std::ios::binary);
  if (in) {
    // istreambuf_iterator reads raw bytes and skips no white space, which binary data requires.
    const auto font = Bytes({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    EXPECT_TRUE(Diagnostics::AnalyzeEmbeddedFontFailure(font, "k", nullptr, "").empty());
  }
}

TEST(PdfFontEmbeddingDiagnosticTest, FontProgramErrorKinds) {
  EXPECT_TRUE(Diagnostics::IsFontProgramException(core::NotSupportedError("x")));
  EXPECT_TRUE(Diagnostics::IsFontProgramException(core::ArgumentOutOfRangeError("p", "x")));
  EXPECT_TRUE(Diagnostics::IsFontProgramException(core::OverflowError("x")));
  EXPECT_TRUE(Diagnostics::IsFontProgramException(core::InvalidOperationError("x")));
  // The font input limit and I/O failures are not the program's fault.
  EXPECT_FALSE(Diagnostics::IsFontProgramException(core::InvalidDataError("Font input is too large.")));
  EXPECT_FALSE(Diagnostics::IsFontProgramException(core::IoError("x")));
}

TEST(PdfFontEmbeddingDiagnosticTest, BrokenProgramIsReportedOnceAndStopsTheWrite) {
  PdfCreateOptions options;
  auto report = std::make_shared<pdf::PdfConversionReport>();
  options.ReportDiagnosticsTo(report, "Test");
  // Registration accepts the broken data; the failure shows only when the program is looked up.
  options.RegisterEmbeddedFont(std::make_shared<const pdf::PdfEmbeddedFont>(
      PdfStandardFont::HelveticaBold, Bytes(BrokenTrueType('a')), std::string("Broken-Bold")));
  // Asked twice on purpose: both lookups come back empty, but only one warning may result.
  EXPECT_FALSE(options.TryGetEmbeddedStandardFontProgram(PdfStandardFont::HelveticaBold));
  EXPECT_FALSE(options.TryGetEmbeddedStandardFontProgram(PdfStandardFont::HelveticaBold));
  // The lookup for generation throws instead of returning nothing, and it adds no second warning,
  // as the count below shows.
  EXPECT_THROW(options.TryGetEmbeddedStandardFontProgramForGeneration(PdfStandardFont::HelveticaBold),
               core::NotSupportedError);
  auto warnings = report->Warnings();
  ASSERT_EQ(warnings->size(), 1u);
  const auto& warning = warnings->front();
  EXPECT_EQ(warning.Code(), "unsupported-truetype-font");
  EXPECT_EQ(warning.Location(), "embedded-font:HelveticaBold");
  EXPECT_EQ(warning.Severity(), pdf::PdfConversionWarningSeverity::Error);
  EXPECT_EQ(*warning.Detail("fontName"), "Broken-Bold");
  EXPECT_EQ(*warning.Detail("format"), "TrueType");
  ASSERT_TRUE(warning.LayoutDiagnostic());

  // New data for the face clears the mark, so its failure is reported again.
  options.RegisterEmbeddedFont(std::make_shared<const pdf::PdfEmbeddedFont>(
      PdfStandardFont::HelveticaBold, Bytes(BrokenTrueType('b')), std::string("Broken-Bold")));
  // The filler b instead of a makes the bytes differ, while the slot and the font name stay the
  // same.
  EXPECT_FALSE(options.TryGetEmbeddedStandardFontProgram(PdfStandardFont::HelveticaBold));
  EXPECT_EQ(report->Warnings()->size(), 2u);
}

TEST(PdfFontEmbeddingDiagnosticTest, MeasurementSnapshotsNeverReport) {
  auto options = std::make_shared<PdfCreateOptions>();
  auto report = std::make_shared<pdf::PdfConversionReport>();
  options->ReportDiagnosticsTo(report, "Test");
  options->RegisterEmbeddedFont(std::make_shared<const pdf::PdfEmbeddedFont>(
      PdfStandardFont::HelveticaBold, Bytes(BrokenTrueType('a')), std::string("Broken-Bold")));
  // Taken after the broken font is registered, so the snapshot meets the same failure as the
  // options would.
  const auto snapshot = options->CreateTextMeasurementSnapshot();
  EXPECT_TRUE(snapshot->DiagnosticsSuppressed());
  EXPECT_FALSE(options->DiagnosticsSuppressed());
  EXPECT_FALSE(snapshot->TryGetEmbeddedStandardFontProgram(PdfStandardFont::HelveticaBold));
  // The messages "measured", "attached" and "copied" differ, so a warning that did reach the
  // report would show which way it got in.
  snapshot->AddUnassessedLayoutWarning("code", "here", "measured");
  // Attaching a report later, or copying the snapshot, does not make it report.
  snapshot->ReportDiagnosticsTo(report, "Again");
  snapshot->AddUnassessedLayoutWarning("code", "here", "attached");
  const auto copy = snapshot->Clone();
  EXPECT_TRUE(copy->DiagnosticsSuppressed());
  copy->AddUnassessedLayoutWarning("code", "here", "copied");
  EXPECT_TRUE(report->Warnings()->empty());
  // The snapshot's failure mark is its own: the options still report once.
  EXPECT_FALSE(options->TryGetEmbeddedStandardFontProgram(PdfStandardFont::HelveticaBold));
  // Had the snapshot's failed lookup marked the face in the options as well, this count would be
  // 0.
  EXPECT_EQ(report->Warnings()->size(), 1u);
}

}  // namespace

namespace {

// Returns null when the font is not installed, which the test turns into a skip.
std::shared_ptr<const std::string> ReadCantarell() {
  std::ifstream in("/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf", std::ios::binary);
  if (!in) return nullptr;
  // The empty braces stand for the end-of-stream iterator, so the whole file is read.
  return Bytes(std::string(std::istreambuf_iterator<char>(in), {}));
}

// A font embedded whole keeps every glyph program: the warning says so, with
// the first 16 of its 20 used glyphs.
TEST(PdfFontEmbeddingDiagnosticTest, OpenTypeCffFontEmbeddedWithoutSubsetting) {
  const auto data = ReadCantarell();
  if (!data) GTEST_SKIP() << "Cantarell not installed";
  core::fonts::PdfOpenTypeCffFontProgram font(core::fonts::PdfOpenTypeCffFontProgram::Parse(data, ""));
  // Twenty glyphs are more than the 16 the preview holds, so the preview has to be cut and marked
  // as truncated.
  for (std::int32_t glyph = 1; glyph <= 20; ++glyph) font.RecordGlyphUsage(glyph, U'a');
  const auto whole = core::fonts::PdfOpenTypeCffFontFilePlan::BuildWhole(font.Parsed());
  const auto found = Diagnostics::AnalyzeOpenTypeCffCompactEmbedding(font, "named-font:CANTARELL|0", whole);
  ASSERT_EQ(found.size(), 1u);
  const auto& diagnostic = found[0];
  EXPECT_EQ(diagnostic.Code, "opentype-cff-charstrings-not-subset");
  EXPECT_EQ(diagnostic.Severity, pdf::PdfConversionWarningSeverity::Warning);
  EXPECT_EQ(diagnostic.Kind, pdf::PdfLayoutDiagnosticKind::SimplifiedContent);
  EXPECT_EQ(
      diagnostic.Message,
      "OpenType/CFF font 'Cantarell-Regular' is embedded as a full /FontFile3 OpenType stream without "
      "charstring subsetting because the font did not contain any unused glyph programs. Used-glyph widths "
      "and /ToUnicode mappings remain limited to the generated glyph usage.");
  // The map allows lookup by key, and at() throws for an absent key, which fails the test. The
  // position of the first entry is checked on the original list, since the map sorts its keys.
  const std::map<std::string, std::string> details(diagnostic.Details.begin(), diagnostic.Details.end());
  EXPECT_EQ(diagnostic.Details.front().first, "glyphCount");
  EXPECT_EQ(details.at("glyphCount"), "1322");
  EXPECT_EQ(details.at("usedGlyphCount"), "20");
  // All glyphs less the used ones: 1322 - 20 = 1302.
  EXPECT_EQ(details.at("unusedCffGlyphCount"), "1302");
  EXPECT_EQ(details.at("embeddingMode"), "full-opentype-cff");
  EXPECT_EQ(details.at("openTypeTablesRemoved"), "");
  EXPECT_EQ(details.at("openTypeLayoutTablesEmbedded"), "unchanged");
  EXPECT_EQ(details.at("usedGlyphIdsPreview"), "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
  EXPECT_EQ(details.at("usedGlyphIdsPreviewTruncated"), "true");

  const auto subset =
      core::fonts::PdfOpenTypeCffFontFilePlan::Build(font.Parsed(), font.GetUsedGlyphIds(), true);
  // A plan that subsets the same font for the same glyphs leaves nothing to warn about.
  EXPECT_TRUE(
      Diagnostics::AnalyzeOpenTypeCffCompactEmbedding(font, "named-font:CANTARELL|0", subset).empty());
}

}  // namespace
