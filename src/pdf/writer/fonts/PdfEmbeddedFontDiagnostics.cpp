/*
 * Turns the findings of text shaping into diagnostic records that name the character, its index
 * and the font concerned. The list function picks one of three record builders by the kind of each
 * finding, and those builders share the two helpers that render a scalar as a code point label and
 * as UTF-8 text. Nothing is kept between calls.
 */
#include "pdf/writer/fonts/PdfEmbeddedFontDiagnostics.h"

#include "core/text/Utf.h"

namespace marlune::pdf::PdfEmbeddedFontDiagnostics {

std::string FormatCodePoint(char32_t scalar) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string digits;
  // Digits are taken from the low end and put in front. The loop goes on until the value is used
  // up and four digits exist, so 0x41 gives U+0041, 0x1F600 gives U+1F600 and 0 gives U+0000.
  for (char32_t value = scalar; value != 0 || digits.size() < 4; value >>= 4)
    digits.insert(digits.begin(), kHex[value & 0xF]);
  return "U+" + digits;
}

std::string CharacterText(char32_t scalar) {
  // The empty result tells the glyph message to leave out the quoted character. U+0080 to U+009F
  // are not refused and come back as text.
  if (scalar < 0x20 || scalar == 0x7F || scalar > 0x10FFFF || (scalar >= 0xD800 && scalar <= 0xDFFF))
    return {};
  std::u16string utf16;
  if (scalar < 0x10000) {
    utf16.push_back(static_cast<char16_t>(scalar));
  } else {
    // Above U+FFFF a surrogate pair is needed. U+1F600 less 0x10000 is 0xF600, whose upper bits
    // 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00.
    utf16.push_back(static_cast<char16_t>(0xD800 + ((scalar - 0x10000) >> 10)));
    utf16.push_back(static_cast<char16_t>(0xDC00 + ((scalar - 0x10000) & 0x3FF)));
  }
  return core::text::Utf16ToUtf8(utf16);
}

std::string FontKindName(const core::fonts::PdfTrueTypeFontProgram& program) {
  return program.Parsed().HasCffOutlines() ? "OpenType/CFF" : "TrueType";
}

PdfTextEncodingDiagnostic CreateEmbeddedFontGlyphDiagnostic(const std::string& source, std::int32_t index,
                                                            char32_t scalar, const std::string& fontName,
                                                            const std::string& fontKind) {
  const std::string codePoint = FormatCodePoint(scalar);
  const std::string text = CharacterText(scalar);
  const std::string quoted = text.empty() ? std::string() : " '" + text + "'";
  // The strings are captured by copy because the record receives this function and may outlive the
  // locals. Only the index is left open, so the same text can be produced again for another
  // position.
  auto message = [codePoint, quoted, fontName, fontKind](std::int32_t at) {
    return "Text contains character " + codePoint + quoted + " at index " + std::to_string(at) +
           " that is not covered by embedded " + fontKind + " font '" + fontName +
           "'. Configure a font that contains this glyph or split the run to a fallback font.";
  };
  return PdfTextEncodingDiagnostic(source, message, "missing-embedded-font-glyph", false, text, codePoint,
                                   index);
}

PdfTextEncodingDiagnostic CreateControlCharacterDiagnostic(const std::string& source, std::int32_t index,
                                                           char32_t scalar) {
  // The character's text is left empty even for a scalar that CharacterText would render; the code
  // point label identifies it.
  return PdfTextEncodingDiagnostic(source, "", std::nullopt, std::nullopt, std::nullopt, std::nullopt, "",
                                   "Use paragraphs, line breaks, tables, or spacing primitives for layout "
                                   "instead of literal control characters.",
                                   "PDF text output", true, "", FormatCodePoint(scalar), index);
}

PdfTextEncodingDiagnostic CreateUnretainedControlDiagnostic(const std::string& source, std::int32_t index,
                                                            char32_t scalar, const std::string& fontName) {
  // CharacterText refuses only the low controls, U+007F, surrogates and out-of-range values, so a
  // format control such as U+200D still arrives here as text, though it is invisible.
  return PdfTextEncodingDiagnostic(source, "", std::nullopt, std::nullopt, std::nullopt, std::nullopt, "",
                                   "Non-painting controls require verified blank glyphs and complete source "
                                   "retention.",
                                   "bounded OpenType shaping for font '" + fontName + "'", false,
                                   CharacterText(scalar), FormatCodePoint(scalar), index);
}

std::vector<PdfTextEncodingDiagnostic> FromFindings(
    const std::vector<core::fonts::PdfTextDiagnosticFinding>& findings,
    const core::fonts::PdfTrueTypeFontProgram& program) {
  // Worked out once, since every finding is matched with this one program; the font's name comes
  // from the finding itself.
  const std::string kind = FontKindName(program);
  std::vector<PdfTextEncodingDiagnostic> diagnostics;
  diagnostics.reserve(findings.size());
  for (const auto& finding : findings) {
    if (finding.FindingKind == core::fonts::PdfTextDiagnosticFinding::Kind::ControlCharacter) {
      diagnostics.push_back(CreateControlCharacterDiagnostic(finding.Context, finding.Index, finding.Scalar));
    } else if (finding.FindingKind ==
               core::fonts::PdfTextDiagnosticFinding::Kind::UnretainedNonPaintingControl) {
      diagnostics.push_back(CreateUnretainedControlDiagnostic(finding.Context, finding.Index, finding.Scalar,
                                                              finding.FontName));
    } else {
      // This is the fallback branch: a finding of any kind not tested above is reported as a
      // missing glyph, so a new kind needs its own branch.
      diagnostics.push_back(CreateEmbeddedFontGlyphDiagnostic(finding.Context, finding.Index, finding.Scalar,
                                                              finding.FontName, kind));
    }
  }
  return diagnostics;
}

}  // namespace marlune::pdf::PdfEmbeddedFontDiagnostics
