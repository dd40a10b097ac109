#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/Errors.h"
#include "pdf/model/PdfConversionReport.h"
#include "pdf/model/PdfCreateOptions.h"
#include "pdf/model/PdfFontEmbeddingDiagnostic.h"

namespace {

using namespace marlune;
using pdf::PdfCreateOptions;
using pdf::PdfStandardFont;
namespace Diagnostics = pdf::PdfFontDiagnostics;

std::shared_ptr<const std::string> Bytes(std::string text) {
  return std::make_shared<const std::string>(std::move(text));
}

// A TrueType header followed by nothing a parser can use.
std::string BrokenTrueType(char filler) {
  return std::string("\0\1\0\0", 4) + std::string(20, filler);
}

TEST(PdfFontEmbeddingDiagnosticTest, FailureKindFromTheScalerType) {
  struct Case {
    std::string data;
    const char* code;
    const char* format;
  };
  const std::vector<Case> cases{
      {std::string(11, 'x'), "unsupported-embedded-font-data", "Unknown"},
      {"ttcf" + std::string(8, '\0'), "unsupported-truetype-collection-font", "TrueType Collection"},
      {"wOFF" + std::string(8, '\0'), "unsupported-embedded-font-format", "0x774F4646"},
      {"OTTO" + std::string(8, '\0'), "unsupported-opentype-cff-font", "OpenType/CFF"},
      {BrokenTrueType('\0'), "unsupported-truetype-font", "TrueType"},
  };
  for (const auto& c : cases) {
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
  const core::NotSupportedError callers("the caller's reason");
  EXPECT_EQ(
      Diagnostics::AnalyzeEmbeddedFontFailure(Bytes(BrokenTrueType('\0')), "k", &callers, "F")[0].Message,
      "the caller's reason");
  EXPECT_THROW(Diagnostics::AnalyzeEmbeddedFontFailure(nullptr, "k", nullptr, ""), core::ArgumentNullError);

  std::ifstream in("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", std::ios::binary);
  if (in) {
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
  options.RegisterEmbeddedFont(std::make_shared<const pdf::PdfEmbeddedFont>(
      PdfStandardFont::HelveticaBold, Bytes(BrokenTrueType('a')), std::string("Broken-Bold")));
  EXPECT_FALSE(options.TryGetEmbeddedStandardFontProgram(PdfStandardFont::HelveticaBold));
  EXPECT_FALSE(options.TryGetEmbeddedStandardFontProgram(PdfStandardFont::HelveticaBold));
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
  EXPECT_FALSE(options.TryGetEmbeddedStandardFontProgram(PdfStandardFont::HelveticaBold));
  EXPECT_EQ(report->Warnings()->size(), 2u);
}

TEST(PdfFontEmbeddingDiagnosticTest, MeasurementSnapshotsNeverReport) {
  auto options = std::make_shared<PdfCreateOptions>();
  auto report = std::make_shared<pdf::PdfConversionReport>();
  options->ReportDiagnosticsTo(report, "Test");
  options->RegisterEmbeddedFont(std::make_shared<const pdf::PdfEmbeddedFont>(
      PdfStandardFont::HelveticaBold, Bytes(BrokenTrueType('a')), std::string("Broken-Bold")));
  const auto snapshot = options->CreateTextMeasurementSnapshot();
  EXPECT_TRUE(snapshot->DiagnosticsSuppressed());
  EXPECT_FALSE(options->DiagnosticsSuppressed());
  EXPECT_FALSE(snapshot->TryGetEmbeddedStandardFontProgram(PdfStandardFont::HelveticaBold));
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
  EXPECT_EQ(report->Warnings()->size(), 1u);
}

}  // namespace
