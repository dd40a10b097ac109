/*
 * Turns a piece of text into the command that shows it, either through a font program bound in the
 * options or as WinAnsi bytes in hex. EncodeSharedTextShowCommand is the centre: it strips
 * zero-width spaces, settles the features, tries the named face's program, then the standard
 * slot's, and falls back to WinAnsi after a check that throws on the first character it cannot
 * carry. Checks run on the stripped text, so their indexes pass through the Restore functions
 * before a caller sees them. The other encoders wrap this path, and the kerning and diagnostic
 * helpers serve it.
 */
#include "pdf/layout/glyphs/TextShowEncoding.h"

#include <algorithm>

#include "core/Errors.h"
#include "core/text/PdfWinAnsiEncoding.h"
#include "core/text/Utf.h"
#include "pdf/layout/breaking/ZeroWidthSpaces.h"
#include "pdf/layout/glyphs/TextShowProgramEncoding.h"
#include "pdf/model/report/PdfTextDiagnostics.h"
#include "pdf/writer/fonts/PdfStandardFontEstimates.h"
#include "pdf/writer/fonts/PdfStandardFontWidths.h"

namespace marlune::pdf {

namespace {

constexpr char16_t kZeroWidthSpace = u'\u200B';
constexpr const char* kGeneratedText = "generated text";

bool IsLayoutControl(char16_t c) noexcept {
  return c == u'\t' || c == u'\n' || c == u'\r';
}
bool IsHighSurrogate(char16_t c) noexcept {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) noexcept {
  return c >= 0xDC00 && c <= 0xDFFF;
}

std::string CodePointText(char32_t scalar) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  // Runs on until there are at least four digits, so 0x41 gives U+0041 and zero gives U+0000,
  // while 0x1F600 keeps its five digits.
  for (char32_t rest = scalar; rest != 0 || hex.size() < 4; rest >>= 4)
    hex.insert(hex.begin(), kDigits[rest & 0xF]);
  return "U+" + hex;
}

PdfTextEncodingDiagnostic WinAnsiDiagnostic(std::u16string_view text, std::size_t index,
                                            const std::string& source) {
  const char16_t unit = text[index];
  const bool pair = IsHighSurrogate(unit) && index + 1 < text.size() && IsLowSurrogate(text[index + 1]);
  // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A surrogate without its partner
  // is reported under its own value.
  const char32_t scalar =
      pair ? 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[index + 1] - 0xDC00) : unit;
  const bool control = unit < 0x20 || unit == 0x7F;
  const std::string remediation =
      control
          ? "Use paragraphs, line breaks, tables, or spacing primitives for layout instead of literal "
            "control "
            "characters."
          : "Embedded Unicode fonts are required for this text: call PdfOptions.UseTextFallbacks() (add "
            "PdfTextFallbackFeatures.MultilingualFonts for CJK and complex scripts) or UseFontFamily(...).";
  const std::string encoding = control ? "PDF text output" : "PDF WinAnsiEncoding";
  // A control character has no printable form to quote, so its text stays empty and the code point
  // alone names it.
  const std::string characterText =
      control ? std::string() : core::text::Utf16ToUtf8(text.substr(index, pair ? 2 : 1));
  return PdfTextEncodingDiagnostic(source, {}, std::nullopt, std::nullopt, std::nullopt, std::nullopt, {},
                                   remediation, encoding, control, characterText, CodePointText(scalar),
                                   static_cast<std::int32_t>(index));
}

}  // namespace

// Settings that are present but empty count as unset here, so they do not hide the options'
// defaults. The result can still be null or empty when there are no defaults either.
PdfTextRun::FeatureSettingsPtr EffectiveTextShowFeatures(const TextShowRequest& request) {
  if (request.Features && request.Features->Count() > 0) return request.Features;
  if (request.Options && request.Options->DefaultFontFeatureSettings())
    return request.Options->DefaultFontFeatureSettings();
  return request.Features;
}

std::string EncodeWinAnsiHex(std::u16string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const std::string bytes = core::text::PdfWinAnsiEncoding::Encode(text, core::CancellationToken());
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char byte : bytes) {
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0xF]);
  }
  return hex;
}

std::int32_t CountSpaces(std::u16string_view text) noexcept {
  return static_cast<std::int32_t>(std::count(text.begin(), text.end(), u' '));
}

bool IsKerningEnabled(const core::text::OfficeTextFeatureSettings* features) {
  if (!features) return true;
  const auto kern = features->TryGetValue("kern");
  // A missing "kern" entry leaves kerning on, as missing settings do; any value but 0 does too.
  return !kern || *kern != 0;
}

StandardFontKerning GetStandardFontKerning(std::u16string_view text, PdfStandardFont font) {
  StandardFontKerning kerning;
  // Written as i + 1 < size because size() − 1 would wrap around for an empty text.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const std::int32_t k = PdfStandardFontWidths::GetKerning1000(font, text[i], text[i + 1]);
    if (k == 0) continue;
    // The vector is made at the first kerning pair, so text without one leaves it absent. Entry i
    // belongs to the gap after unit i: in a three-unit text only entries 0 and 1 can be set, and
    // the last stays 0.
    if (!kerning.Adjustments) kerning.Adjustments.emplace(text.size(), 0);
    (*kerning.Adjustments)[i] = k;
    kerning.Total += k;
  }
  return kerning;
}

double GetStandardFontKerningWidth(std::u16string_view text, PdfStandardFont font, double size) {
  if (text.empty()) return 0;
  // Thousandths of an em become a width at the given size: a total of −80 at size 12 gives −0.96.
  // Negative totals pull the text together.
  return GetStandardFontKerning(text, font).Total * size / 1000;
}

std::vector<PdfTextEncodingDiagnostic> AnalyzeWinAnsiTextCore(std::u16string_view text,
                                                              const std::string& source) {
  std::vector<PdfTextEncodingDiagnostic> diagnostics;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (IsLayoutControl(c) || c == kZeroWidthSpace || core::text::PdfWinAnsiEncoding::TryGetByte(c)) continue;
    diagnostics.push_back(WinAnsiDiagnostic(text, i, source));
    // Steps over the low half, which WinAnsi cannot carry either and which would otherwise be
    // reported a second time.
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
  }
  return diagnostics;
}

std::optional<PdfTextEncodingDiagnostic> GetFirstTextEncodingDiagnostic(
    std::u16string_view text, PdfStandardFont font, bool preservePaintedGlyphs,
    core::text::OfficeTextDirection direction, const PdfTextRun::FeatureSettingsPtr& features,
    PdfCreateOptions* options) {
  // Null options choose the WinAnsi check whatever the font. EncodeSharedTextShowCommand relies on
  // this and passes null once it has found no program.
  std::vector<PdfTextEncodingDiagnostic> found =
      options && options->TryGetEmbeddedStandardFontProgram(font)
          ? PdfTextDiagnostics::AnalyzeGeneratedEncoding(text, *options, preservePaintedGlyphs, direction,
                                                         features, kGeneratedText, font)
          : AnalyzeWinAnsiTextCore(text, kGeneratedText);
  if (found.empty()) return std::nullopt;
  return std::move(found.front());
}

PdfTextEncodingException CreateTextEncodingException(PdfTextEncodingDiagnostic diagnostic,
                                                     std::string parameterName) {
  return PdfTextEncodingException(std::move(diagnostic), std::move(parameterName));
}

std::optional<PdfTextEncodingDiagnostic> RestoreOptionalBreakDiagnosticIndex(
    std::u16string_view callerText, std::optional<PdfTextEncodingDiagnostic> diagnostic) {
  // Without a zero-width space in the caller's text both texts are the same, so the index already
  // fits.
  if (!diagnostic || callerText.find(kZeroWidthSpace) == std::u16string_view::npos) return diagnostic;
  // Counts the kept units up to and including the one reported. For "a", U+200B, "b" and index 1
  // the count starts at 2, "a" takes it to 1, U+200B is passed over, and "b" at position 2 takes
  // it to 0, so the index becomes 2.
  std::int64_t remaining = static_cast<std::int64_t>(diagnostic->Index()) + 1;
  std::size_t position = 0;
  for (; position < callerText.size(); ++position) {
    if (callerText[position] != kZeroWidthSpace && --remaining == 0) break;
  }
  return diagnostic->WithIndex(static_cast<std::int32_t>(position));
}

std::vector<PdfTextEncodingDiagnostic> RestoreOptionalBreakDiagnosticIndices(
    std::u16string_view callerText, std::vector<PdfTextEncodingDiagnostic> diagnostics) {
  if (diagnostics.empty() || callerText.find(kZeroWidthSpace) == std::u16string_view::npos)
    return diagnostics;
  for (auto& diagnostic : diagnostics)
    diagnostic = *RestoreOptionalBreakDiagnosticIndex(callerText, diagnostic);
  return diagnostics;
}

std::int32_t GetScalarUtf16Length(std::u16string_view text, std::int64_t index) {
  // Tested while still signed, as a negative index cast to size_t would turn into a huge one.
  if (index < 0 || index >= static_cast<std::int64_t>(text.size()))
    throw core::ArgumentOutOfRangeError("index", "Text scalar index must be inside the string.");
  const auto i = static_cast<std::size_t>(index);
  // A lone surrogate, or an index on the low half of a pair, counts as 1, so stepping by the
  // result moves forward through malformed text too.
  return IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]) ? 2 : 1;
}

std::shared_ptr<const core::fonts::PdfTextShowCommand> EncodeSharedTextShowCommand(
    const TextShowRequest& request) {
  // Must live as long as text, which can be a view into it.
  std::u16string storage;
  const std::u16string_view text = WithoutZeroWidthSpaces(request.Text, storage);
  const PdfTextRun::FeatureSettingsPtr features = EffectiveTextShowFeatures(request);
  if (request.Options) {
    // A named face without a program falls through to the standard slot below. The last argument
    // differs on purpose of the two paths: findings for the named face are added to the options
    // before the exception, those for the standard slot travel in the exception alone.
    if (request.NamedFace)
      if (auto program = request.Options->TryGetNamedFontProgramForGeneration(*request.NamedFace))
        return EncodeProgramTextShowCommand(text, request, features, *program, true);
    if (auto program = request.Options->TryGetEmbeddedStandardFontProgramForGeneration(request.Font))
      return EncodeProgramTextShowCommand(text, request, features, *program, false);
  }

  // No program writes this face: its check is the WinAnsi one.
  if (auto first = GetFirstTextEncodingDiagnostic(text, request.Font, request.PreservePaintedGlyphs,
                                                  request.Direction, features, nullptr))
    throw CreateTextEncodingException(*RestoreOptionalBreakDiagnosticIndex(request.Text, std::move(first)),
                                      "text");

  core::fonts::PdfTextShowCommand::Settings settings;
  StandardFontKerning kerning;
  // When kerning is skipped the struct keeps its defaults: no adjustments and a total of 0, which
  // leaves the width below unchanged.
  if (request.Options && IsKerningEnabled(features.get()))
    kerning = GetStandardFontKerning(text, request.Font);
  std::string hex = EncodeWinAnsiHex(text);
  // Two hex digits stand for one byte, and each byte shows one glyph: "Hi" becomes 4869, four
  // digits and two glyphs.
  settings.GlyphCount = static_cast<std::int32_t>(hex.size() / 2);
  settings.CodeAdjustments = std::move(kerning.Adjustments);
  settings.WordSpacingCount = CountSpaces(text);
  // Measuring at size 1000 gives thousandths of an em, the unit of kerning.Total, so the two can
  // be added. Total is still good here because only the adjustments were moved out.
  settings.AdvanceWidth1000 = PdfWriter::EstimateSimpleTextWidth(text, request.Font, 1000) + kerning.Total;
  settings.FontMetricScale = 1;
  return std::make_shared<const core::fonts::PdfTextShowCommand>(std::move(hex), std::move(settings));
}

// Hands the caller a copy of its own, so changing it cannot reach a command the program keeps for
// later use.
core::fonts::PdfTextShowCommand EncodeTextShowCommand(const TextShowRequest& request) {
  return *EncodeSharedTextShowCommand(request);
}

core::fonts::PdfTextShowCommand EncodeActualTextAnchor(PdfStandardFont font, PdfCreateOptions* options,
                                                       std::int32_t count) {
  // A negative count is taken as 0 and gives an empty text instead of a huge length.
  const std::u16string spaces(static_cast<std::size_t>(std::max(count, 0)), u' ');
  TextShowRequest request;
  // Only a view of the local string, which therefore has to outlive the encoding call at the end.
  request.Text = spaces;
  request.Font = font;
  request.PreservePaintedGlyphs = true;
  request.Direction = core::text::OfficeTextDirection::Auto;
  request.Options = options;
  // The WinAnsi form never carries actual text.
  return EncodeTextShowCommand(request);
}

}  // namespace marlune::pdf
