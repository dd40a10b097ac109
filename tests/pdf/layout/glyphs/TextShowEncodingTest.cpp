/*
 * Checks how text becomes a show command when the standard fonts write it in WinAnsi, and what is
 * reported when it cannot be written. The first tests look at codes, kerning and word spacing
 * counts. The others follow the diagnostics, whose index must point into the caller's text even
 * though zero-width spaces are taken out before encoding; the index helpers that make this so are
 * tested on their own at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "core/Errors.h"
#include "pdf/layout/glyphs/TextShowEncoding.h"
#include "pdf/model/text/PdfTextEncodingException.h"
#include "pdf/writer/fonts/PdfStandardFontEstimates.h"
#include "pdf/writer/fonts/PdfStandardFontWidths.h"

namespace marlune::pdf {
namespace {

constexpr PdfStandardFont kHelvetica = PdfStandardFont::Helvetica;

TextShowRequest Request(std::u16string_view text, PdfCreateOptions* options = nullptr) {
  TextShowRequest request;
  request.Text = text;
  request.Options = options;
  return request;
}

TEST(TextShowEncoding, HelveticaKerningPairAsCodeAdjustment) {
  PdfCreateOptions options;
  const std::int32_t k = PdfStandardFontWidths::GetKerning1000(kHelvetica, u'A', u'V');
  // With a zero pair the kerned and the plain width would be equal and the test would show
  // nothing.
  ASSERT_NE(k, 0);
  const double plain = PdfWriter::EstimateSimpleTextWidth(u"AV", kHelvetica, 1000);

  TextShowRequest request = Request(u"AV", &options);
  const auto kerned = EncodeTextShowCommand(request);
  EXPECT_EQ(kerned.GlyphHex(), "4156");
  EXPECT_EQ(kerned.GlyphCount(), 2);
  ASSERT_TRUE(kerned.CodeAdjustments());
  // The pair's adjustment sits on its left letter, and the last code has no partner, so its entry
  // is 0.
  EXPECT_EQ(*kerned.CodeAdjustments(), (std::vector<std::int32_t>{k, 0}));
  EXPECT_DOUBLE_EQ(*kerned.AdvanceWidth1000(), plain + k);

  // "kern" = 0 turns it off, and so does encoding without options.
  request.Features = core::text::OfficeTextFeatureSettings().With("kern", 0);
  const auto unkerned = EncodeTextShowCommand(request);
  EXPECT_FALSE(unkerned.CodeAdjustments());
  EXPECT_DOUBLE_EQ(*unkerned.AdvanceWidth1000(), plain);
  EXPECT_FALSE(EncodeTextShowCommand(Request(u"AV")).CodeAdjustments());
  // Courier has no kerning pairs, so there is no list at all instead of a list of zeros.
  EXPECT_FALSE(GetStandardFontKerning(u"ab", PdfStandardFont::Courier).Adjustments);
  // The pair is in thousandths of the size, so at 10 pt it is k * 10 / 1000.
  EXPECT_DOUBLE_EQ(GetStandardFontKerningWidth(u"AV", kHelvetica, 10), k / 100.0);
}

TEST(TextShowEncoding, SpacesAnchorsAndZeroWidthSpaces) {
  const auto command = EncodeTextShowCommand(Request(u"a b\u00A0c d"));
  // Of the three gaps only the two plain spaces, code 20, can take word spacing. The no-break
  // space is written as A0 and does not count.
  EXPECT_EQ(command.WordSpacingCount(), 3 - 1);
  EXPECT_EQ(command.GlyphHex(), "612062A0632064");
  EXPECT_EQ(EncodeTextShowCommand(Request(u"a\u200Bb")).GlyphHex(), "6162");
  PdfCreateOptions options;
  const auto anchor = EncodeActualTextAnchor(kHelvetica, &options, 3);
  // The anchor is as many space codes as asked for, and carries no actual text of its own.
  EXPECT_EQ(anchor.GlyphHex(), "202020");
  EXPECT_FALSE(anchor.ActualText());
}

TEST(TextShowEncoding, UnencodableTextNamesItsIndexInTheCallersText) {
  try {
    EncodeTextShowCommand(Request(u"\u200B\u200B\u011F"));
    FAIL();
  } catch (const PdfTextEncodingException& error) {
    EXPECT_EQ(error.ParamName(), "text");
    // The two zero-width spaces are removed first, so the encoder meets the letter at index 0; the
    // reported index is the caller's 2.
    EXPECT_EQ(error.Diagnostic().Index(), 2);
    EXPECT_EQ(error.Diagnostic().CodePoint(), "U+011F");
    EXPECT_EQ(error.Diagnostic().Text(), "ğ");
    EXPECT_FALSE(error.Diagnostic().IsControlCharacter());
    // The finding's named data, in order; the blank location is left out.
    std::vector<std::string> keys;
    for (const auto& [key, value] : error.Data()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"code", "source", "index", "codePoint", "text",
                                              "isControlCharacter", "encoding", "remediation"}));
    // Positions 2 and 5 are the index and the control character flag in the order checked above.
    // Their values keep their types and are not turned into strings.
    EXPECT_EQ(std::get<std::int32_t>(error.Data()[2].second), 2);
    EXPECT_EQ(std::get<bool>(error.Data()[5].second), false);
  }
  // The first finding, as the encoder would refuse the text with.
  PdfCreateOptions options;
  const auto first = GetFirstTextEncodingDiagnostic(u"a\u011F\u0101", kHelvetica, false,
                                                    core::text::OfficeTextDirection::Auto, nullptr, &options);
  ASSERT_TRUE(first);
  // Both U+011F and U+0101 are outside WinAnsi, but only the first is returned, at index 1.
  EXPECT_EQ(first->Index(), 1);
  EXPECT_FALSE(GetFirstTextEncodingDiagnostic(u"abc", kHelvetica, false,
                                              core::text::OfficeTextDirection::Auto, nullptr, nullptr));
  // A supplementary character is one finding; layout controls are none; a
  // control character is flagged and has no text.
  const auto found = AnalyzeWinAnsiTextCore(u"\t\n\r\U0001F600x\u0001", "s");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].Index(), 3);
  EXPECT_EQ(found[0].CodePoint(), "U+1F600");
  // Indices count UTF-16 units. The three layout controls take 0 to 2, the supplementary character
  // 3 and 4, x takes 5, and so the control character is at 6.
  EXPECT_EQ(found[1].Index(), 6);
  EXPECT_TRUE(found[1].IsControlCharacter());
  EXPECT_EQ(found[1].Text(), "");
  EXPECT_EQ(found[1].Code(), "unsupported-control-character");
}

TEST(TextShowEncoding, IndexHelpers) {
  // A whole surrogate pair is two units long. Starting at its second half, or at a high half with
  // nothing after it, gives 1, so a walk over broken text still moves forward.
  EXPECT_EQ(GetScalarUtf16Length(u"a\U0001F600", 1), 2);
  EXPECT_EQ(GetScalarUtf16Length(u"a\U0001F600", 2), 1);
  EXPECT_EQ(GetScalarUtf16Length(u"a\xD800", 1), 1);
  EXPECT_THROW(GetScalarUtf16Length(u"ab", 2), core::ArgumentOutOfRangeError);
  EXPECT_THROW(GetScalarUtf16Length(u"ab", -1), core::ArgumentOutOfRangeError);

  // These indices refer to the text without zero-width spaces, 0 and 2. In the caller's text below
  // the same letters stand at 1 and 4.
  const auto diagnostics = AnalyzeWinAnsiTextCore(u"\u011Fa\u011F", "s");
  // Past the last visible character the index is the caller's length.
  const std::u16string caller = u"\u200B\u011Fa\u200B\u011F";
  const auto restored = RestoreOptionalBreakDiagnosticIndices(caller, diagnostics);
  EXPECT_EQ(restored[0].Index(), 1);
  EXPECT_EQ(restored[1].Index(), 4);
  // Index 5 lies beyond the single visible character, so the result is the caller's length of 2,
  // counting the zero-width space.
  EXPECT_EQ(RestoreOptionalBreakDiagnosticIndex(u"\u200Ba", diagnostics[1].WithIndex(5))->Index(), 2);
  EXPECT_EQ(RestoreOptionalBreakDiagnosticIndex(u"ab", diagnostics[1])->Index(), 2);
  // Kerning is on unless "kern" is set to 0: missing settings, another nonzero value and settings
  // for a different feature all leave it on.
  EXPECT_TRUE(IsKerningEnabled(nullptr));
  EXPECT_TRUE(IsKerningEnabled(core::text::OfficeTextFeatureSettings().With("kern", 2).get()));
  EXPECT_TRUE(IsKerningEnabled(core::text::OfficeTextFeatureSettings().With("liga", 0).get()));
}

}  // namespace
}  // namespace marlune::pdf
