/*
 * Holds the widths used in layout against figures reached by other routes: the advance of the
 * encoded show command, the writer's plain estimate and the font program's own measurement.
 * Further tests follow what measuring does besides returning a width, namely asking the shaping
 * provider and reporting text that writing will simplify or cannot show. Tests with an embedded
 * family skip where that font is not installed.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/Errors.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "core/text/shaping/IOfficeTextShapingProvider.h"
#include "pdf/layout/glyphs/TextShowEncoding.h"
#include "pdf/layout/text/RichTextMeasure.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "pdf/writer/fonts/PdfStandardFontEstimates.h"

namespace marlune::pdf {
namespace {

constexpr PdfStandardFont kHelvetica = PdfStandardFont::Helvetica;

// The request keeps a view of the text and a bare pointer to the options, so both must outlive it;
// the callers pass string literals and local options. Null options leave the request without any
// registered font.
RichTextMeasureRequest Request(std::u16string_view text, double size, PdfCreateOptions* options = nullptr) {
  RichTextMeasureRequest request;
  request.Text = text;
  request.Size = size;
  request.Options = options;
  return request;
}

// This estimate leaves out pair kerning. It suits texts measured without options, and it is an
// upper mark for a kerned word such as "AVATAR".
double Plain(std::u16string_view text, double size) {
  return PdfWriter::EstimateSimpleTextWidth(text, kHelvetica, size);
}

TEST(RichTextMeasure, MeasuredWidthMatchesTheEncodedAdvance) {
  PdfCreateOptions options;
  // Kerned on both paths, so a kerned pair measures as it is painted.
  TextShowRequest encode;
  encode.Text = u"AVATAR";
  encode.Options = &options;
  // The command states its advance in thousandths of an em, so an advance of 4000 at size 12 would
  // be 4000 * 12 / 1000 = 48 points.
  const double painted = *EncodeTextShowCommand(encode).AdvanceWidth1000() * 12 / 1000;
  EXPECT_NEAR(MeasureRichText(Request(u"AVATAR", 12, &options)), painted, 1e-9);
  EXPECT_LT(painted, Plain(u"AVATAR", 12));
  RichTextMeasureRequest spaced = Request(u"AVATAR", 12, &options);
  spaced.CharacterSpacing = 0.5;
  // Spacing is added once for each of the six letters, the last included, which makes 6 * 0.5 = 3
  // points more.
  EXPECT_NEAR(MeasureRichText(spaced), painted + 6 * 0.5, 1e-9);
  // The spacing is taken back first, so that the next check sees the horizontal scale alone. The
  // scale is a percentage: 50 halves the width.
  spaced.CharacterSpacing = 0;
  spaced.HorizontalScaling = 50;
  EXPECT_NEAR(MeasureRichText(spaced), painted / 2, 1e-9);
}

// A text of several lines is as wide as its widest line. The carriage return with line feed and
// the lone carriage return both end a line here, and a zero-width space adds nothing.
TEST(RichTextMeasure, LineBreaksZeroWidthSpacesAndSuperscript) {
  RichTextMeasureRequest request = Request(u"ab\r\nlonger line\rc\u200B", 10);
  // The fast path measures the widest line too.
  EXPECT_NEAR(MeasureRichText(request), Plain(u"longer line", 10), 1e-9);
  request.CharacterSpacing = 1;
  // Only the spacing of the widest line counts: "longer line" has 11 characters, the blank
  // included, at 1 point each.
  EXPECT_NEAR(MeasureRichText(request), Plain(u"longer line", 10) + 11, 1e-9);
  EXPECT_NEAR(MeasureRichText(Request(u"a\u200B\u200Bb", 10)), Plain(u"ab", 10), 1e-9);
  RichTextMeasureRequest sup = Request(u"2", 10);
  sup.Baseline = PdfTextBaseline::Superscript;
  // A superscript is measured at 0.65 of the size, so 10 becomes 6.5.
  EXPECT_NEAR(MeasureRichText(sup), Plain(u"2", 6.5), 1e-9);
  RichTextMeasureRequest huge = Request(u"ab", 10);
  // An infinite spacing would make the width infinite as well. It has to end in an error, since
  // line breaking cannot work with such a number.
  huge.CharacterSpacing = std::numeric_limits<double>::infinity();
  try {
    MeasureRichText(huge);
    FAIL();
  } catch (const core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(),
                 "The requested glyph width and character spacing produce an invalid text advance.");
  }
}

TEST(RichTextMeasure, NamedFamilyMeasuresWithItsProgram) {
  const auto dejavu = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!dejavu) GTEST_SKIP() << "DejaVu Sans is not installed";
  PdfCreateOptions options;
  options.RegisterNamedFontFamily(dejavu);
  const core::fonts::PdfNamedFontFace face(PdfCreateOptions::NormalizeNamedFontFamilyKey("DejaVu Sans"),
                                           "DejaVu Sans", false, false);
  RichTextMeasureRequest request = Request(u"\u015Eirket", 10, &options);
  request.NamedFace = &face;
  const double width = MeasureRichText(request);
  // Checked apart from the comparison below, which two zero widths would also satisfy.
  EXPECT_GT(width, 0);
  EXPECT_NEAR(width,
              options.TryGetNamedFontProgram(face)->MeasureTextWidth(
                  u"\u015Eirket", false, nullptr, std::nullopt, nullptr, options.TextShapingMode(), 10),
              1e-9);
}

// A provider that counts what it is asked and shapes nothing.
class CountingShaper final : public core::text::IOfficeTextShapingProvider {
 public:
  // An empty result declines the request, and the caller goes on without shaped glyphs. Only the
  // fact of being asked is recorded.
  std::optional<core::text::OfficeTextShapingResult> Shape(
      const core::text::OfficeTextShapingRequest&) const override {
    ++Calls;
    return std::nullopt;
  }
  std::optional<core::text::OfficeTextShapingResult> ShapeDiagnosedFallback(
      const core::text::OfficeTextShapingRequest&) const override {
    ++Calls;
    return std::nullopt;
  }
  std::optional<core::text::OfficeDefaultLatinTokens> ShapeDefaultLatinTokens(
      const core::text::OfficeTextShapingRequest&) const override {
    ++Calls;
    return std::nullopt;
  }
  // Mutable because the interface's methods are const and still have to count.
  mutable int Calls = 0;
};

// The provider declines everything, so the width alone would not tell whether it was asked; the
// call count does. The width must then equal what the program measures when given the same
// provider.
TEST(RichTextMeasure, TheWritersShapingProviderMeasuresAsItWrites) {
  const auto sans = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans");
  if (!sans) GTEST_SKIP() << "Liberation Sans is not installed";
  PdfCreateOptions options;
  options.RegisterFontFamily(kHelvetica, sans);
  // Kept by its concrete type, so that the count can be read after the options hold it as a plain
  // provider.
  const auto shaper = std::make_shared<CountingShaper>();
  options.TextShapingProvider = shaper;
  const std::u16string text = u"\u05E9\u05DC\u05D5\u05DD";
  const double width = EstimateSimpleTextWidthForOptions(text, kHelvetica, nullptr, 10, &options, nullptr);
  EXPECT_GT(shaper->Calls, 0);
  EXPECT_NEAR(
      width,
      options.TryGetEmbeddedStandardFontProgram(kHelvetica)
          ->MeasureTextWidth(text, false, nullptr, std::nullopt, shaper, options.TextShapingMode(), 10),
      1e-9);
}

// Counts one code and passes over the rest, so other warnings in the same report do not disturb
// the expected numbers.
std::size_t CountCode(const PdfConversionReport& report, const std::string& code) {
  std::size_t count = 0;
  for (const auto& warning : *report.Warnings()) count += warning.Code() == code ? 1 : 0;
  return count;
}

// Measuring with a program and a report tells the report what writing the
// text will simplify or miss, once per text measured anew.
TEST(RichTextMeasure, ProgramMeasurementReportsWhatWritingWillSimplifyOrMiss) {
  const auto sans = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans");
  if (!sans) GTEST_SKIP() << "Liberation Sans is not installed";
  const std::u16string hebrew = u"\u05E9\u05DC\u05D5\u05DD";
  // The letter is ordinary and the ideograph is one the face has no glyph for, so this text yields
  // the missing-glyph finding.
  const std::u16string ideograph = u"a\u4E00";
  using Mode = core::text::PdfTextShapingMode;
  // The last two members are the numbers of warnings expected after both texts have been measured.
  struct Case {
    const char* name;
    bool report;
    Mode mode;
    bool provider;
    std::size_t bidirectional;
    std::size_t missing;
  };
  // Shaping (OpenType or a provider) takes care of right-to-left order; a
  // missing glyph it cannot.
  for (const Case& c : {Case{"scalar mapping", true, Mode::ScalarMapping, false, 1, 1},
                        Case{"no report", false, Mode::ScalarMapping, false, 0, 0},
                        Case{"OpenType shaping", true, Mode::OpenTypeShaping, false, 0, 1},
                        Case{"shaping provider", true, Mode::ScalarMapping, true, 0, 1}}) {
    SCOPED_TRACE(c.name);
    PdfCreateOptions options;
    options.RegisterFontFamily(kHelvetica, sans);
    options.SetTextShapingMode(c.mode);
    // The report is created in each case but attached only where the case asks for it, so without
    // a report the counts are read from an object nothing was written to.
    const auto report = std::make_shared<PdfConversionReport>();
    if (c.report) options.ReportDiagnosticsTo(report, "t");
    if (c.provider) options.TextShapingProvider = std::make_shared<CountingShaper>();
    const double first = EstimateSimpleTextWidthForOptions(hebrew, kHelvetica, nullptr, 10, &options, nullptr);
    const std::size_t findings = report->Warnings()->size();
    // The same text again is answered from the width memo: no second analysis.
    EXPECT_EQ(EstimateSimpleTextWidthForOptions(hebrew, kHelvetica, nullptr, 10, &options, nullptr), first);
    EXPECT_EQ(report->Warnings()->size(), findings);
    // The program's own refusal passes through, after the finding is told.
    EXPECT_THROW(EstimateSimpleTextWidthForOptions(ideograph, kHelvetica, nullptr, 10, &options, nullptr),
                 core::ArgumentError);
    // The Hebrew word accounts for the first count and the ideograph for the second. In the
    // provider case the first is 0 although the provider declines to shape: having one set is
    // enough to drop the warning.
    EXPECT_EQ(CountCode(*report, "unsupported-bidirectional-text-layout"), c.bidirectional);
    EXPECT_EQ(CountCode(*report, "missing-embedded-font-glyph"), c.missing);
  }
}

}  // namespace
}  // namespace marlune::pdf
