#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "pdf/layout/glyphs/TextShowEncoding.h"
#include "pdf/layout/text/RichTextMeasure.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "pdf/model/text/PdfTextEncodingException.h"

namespace marlune::pdf {
namespace text_show_program_encoding_test {
namespace {

constexpr PdfStandardFont kHelvetica = PdfStandardFont::Helvetica;
constexpr std::u16string_view kTurkish = u"\u015Eirket a\u011F\u0131 \u00E7\u00F6z\u00FCm";

std::shared_ptr<const core::fonts::PdfEmbeddedFontFamily> LiberationSans() {
  return core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans");
}

TextShowRequest Request(std::u16string_view text, PdfCreateOptions& options) {
  TextShowRequest request;
  request.Text = text;
  request.Font = kHelvetica;
  request.Options = &options;
  return request;
}

std::string GlyphHexOf(std::u16string_view text, const core::fonts::PdfTrueTypeFontProgram& program) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (char16_t c : text) {
    const auto glyph = static_cast<std::uint32_t>(program.CoveringGlyph(c));
    for (int shift = 12; shift >= 0; shift -= 4) hex.push_back(kDigits[(glyph >> shift) & 0xF]);
  }
  return hex;
}

TEST(TextShowProgramEncoding, SlotProgramGivesIdentityGlyphsWithTheMeasuredAdvance) {
  const auto sans = LiberationSans();
  if (!sans) GTEST_SKIP() << "Liberation fonts are not installed";
  PdfCreateOptions options;
  options.RegisterFontFamily(kHelvetica, sans);
  const auto program = options.TryGetEmbeddedStandardFontProgram(kHelvetica);
  ASSERT_TRUE(program);

  // The slot's program writes what WinAnsi cannot, but not CJK.
  const auto direction = core::text::OfficeTextDirection::Auto;
  EXPECT_FALSE(GetFirstTextEncodingDiagnostic(kTurkish, kHelvetica, false, direction, nullptr, &options));
  const auto cjk =
      GetFirstTextEncodingDiagnostic(u"ab\u4E2D", kHelvetica, false, direction, nullptr, &options);
  ASSERT_TRUE(cjk);
  EXPECT_EQ(cjk->Index(), 2);

  const auto command = EncodeTextShowCommand(Request(kTurkish, options));
  // Four hex digits per glyph, one glyph per letter of this text (no
  // ligature forms in it), and no word spacing for glyph codes.
  EXPECT_EQ(command.GlyphHex(), GlyphHexOf(kTurkish, *program));
  EXPECT_EQ(command.GlyphCount(), static_cast<std::int32_t>(kTurkish.size()));
  EXPECT_EQ(command.WordSpacingCount(), 0);
  EXPECT_FALSE(command.CodeAdjustments());
  ASSERT_TRUE(command.AdvanceWidth1000());
  // Encoded and measured advances agree, kerning pairs and ligatures included.
  for (const std::u16string_view text : {kTurkish, std::u16string_view(u"AVATAR Tay"),
                                         std::u16string_view(u"fi ffl"), std::u16string_view(u"שלום")})
    EXPECT_NEAR(*EncodeTextShowCommand(Request(text, options)).AdvanceWidth1000(),
                program->MeasureTextWidth(text, false, nullptr, std::nullopt, nullptr,
                                          options.TextShapingMode(), 1000),
                1e-9);

  // The measured width through the encoder (scaled text) agrees with the
  // program's own measurement.
  RichTextMeasureRequest measure;
  measure.Text = kTurkish;
  measure.Size = 10;
  measure.Options = &options;
  measure.HorizontalScaling = 50;
  EXPECT_NEAR(MeasureRichText(measure), *command.AdvanceWidth1000() * 10 / 1000 * 0.5, 1e-9);

  // The same spaces count as opportunities only in WinAnsi.
  EXPECT_EQ(EncodeTextShowCommand(Request(u"a b c", options)).WordSpacingCount(), 0);
  PdfCreateOptions plain;
  EXPECT_EQ(EncodeTextShowCommand(Request(u"a b c", plain)).WordSpacingCount(), 2);
}

TEST(TextShowProgramEncoding, ScaleAndFontUnitAdvanceReachTheCommand) {
  const auto sans = LiberationSans();
  if (!sans) GTEST_SKIP() << "Liberation fonts are not installed";
  PdfCreateOptions options;
  options.RegisterFontFamily(kHelvetica, sans);
  TextShowRequest request = Request(u"Fatura", options);
  request.FontMetricScale = 0.5;
  const auto scaled = EncodeTextShowCommand(request);
  EXPECT_EQ(scaled.FontMetricScale(), 0.5);
  EXPECT_FALSE(scaled.FontUnitLayoutAdvance());
  EXPECT_EQ(scaled.GlyphHex(), EncodeTextShowCommand(Request(u"Fatura", options)).GlyphHex());

  options.UseFontUnitMetrics = true;
  const auto fontUnits = EncodeTextShowCommand(Request(u"Fatura", options));
  ASSERT_TRUE(fontUnits.FontUnitLayoutAdvance());
  EXPECT_NEAR(*fontUnits.FontUnitLayoutAdvance(), *fontUnits.AdvanceWidth1000(), 1.0);
}

// A text shown or measured again is served by the program; a reset of its
// usage drops what it served, so the next show records its glyphs again.
TEST(TextShowProgramEncoding, RepeatsAreServedUntilTheUsageIsReset) {
  const auto sans = LiberationSans();
  if (!sans) GTEST_SKIP() << "Liberation fonts are not installed";
  PdfCreateOptions options;
  options.RegisterFontFamily(kHelvetica, sans);
  const auto program = options.TryGetEmbeddedStandardFontProgram(kHelvetica);
  ASSERT_TRUE(program);
  const auto first = EncodeTextShowCommand(Request(kTurkish, options));
  const auto again = EncodeTextShowCommand(Request(kTurkish, options));
  EXPECT_EQ(again.Glyphs(), first.Glyphs());
  EXPECT_EQ(again.GlyphHex(), first.GlyphHex());
  const std::vector<std::int32_t> used = program->GetUsedGlyphIds();
  ASSERT_FALSE(used.empty());

  options.ResetEmbeddedFontProgramUsage();
  ASSERT_TRUE(program->GetUsedGlyphIds().empty());
  EXPECT_EQ(EncodeTextShowCommand(Request(kTurkish, options)).GlyphHex(), first.GlyphHex());
  EXPECT_EQ(program->GetUsedGlyphIds(), used);

  const auto measure = [&] {
    return program->MeasureTextWidth(kTurkish, false, nullptr, std::nullopt, nullptr,
                                     options.TextShapingMode(), 10);
  };
  const double width = measure();
  options.ResetEmbeddedFontProgramUsage();
  EXPECT_EQ(measure(), width);
  EXPECT_EQ(program->GetUsedGlyphIds(), used);
}

TEST(TextShowProgramEncoding, NamedFamilyProgramAndItsCoverage) {
  const auto sans = LiberationSans();
  if (!sans) GTEST_SKIP() << "Liberation fonts are not installed";
  PdfCreateOptions options;
  options.RegisterNamedFontFamily(sans);
  auto report = std::make_shared<PdfConversionReport>();
  options.ReportDiagnosticsTo(report, "");
  const core::fonts::PdfNamedFontFace face(PdfCreateOptions::NormalizeNamedFontFamilyKey("Liberation Sans"),
                                           "Liberation Sans", false, false);
  const auto program = options.TryGetNamedFontProgram(face);
  ASSERT_TRUE(program);

  TextShowRequest request = Request(kTurkish, options);
  request.NamedFace = &face;
  const auto command = EncodeTextShowCommand(request);
  EXPECT_EQ(command.GlyphHex(), GlyphHexOf(kTurkish, *program));
  // Scaled text in the named face measures through the same encoder.
  RichTextMeasureRequest measure;
  measure.Text = kTurkish;
  measure.NamedFace = &face;
  measure.Size = 10;
  measure.Options = &options;
  measure.HorizontalScaling = 200;
  EXPECT_NEAR(MeasureRichText(measure), *command.AdvanceWidth1000() * 10 / 1000 * 2, 1e-9);

  // A character the family lacks, after two zero-width spaces: the index
  // counts in the caller's text and the finding reaches the report.
  const std::u16string missing = u"a\u200B\u200B\u4E2D";
  request.Text = missing;
  try {
    EncodeTextShowCommand(request);
    FAIL() << "uncovered text was encoded";
  } catch (const PdfTextEncodingException& error) {
    EXPECT_EQ(error.ParamName(), "text");
    EXPECT_EQ(error.Diagnostic().Index(), 3);
    EXPECT_EQ(error.Diagnostic().CodePoint(), "U+4E2D");
  }
  EXPECT_FALSE(report->Warnings()->empty());

  // A face the options do not know falls back to the standard face.
  const core::fonts::PdfNamedFontFace unknown("NOSUCHFAMILY", "No Such Family", false, false);
  request.NamedFace = &unknown;
  request.Text = u"AV";
  EXPECT_EQ(EncodeTextShowCommand(request).GlyphHex(), "4156");
}

}  // namespace
}  // namespace text_show_program_encoding_test
}  // namespace marlune::pdf
