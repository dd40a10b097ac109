#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/fonts/PdfTextDiagnosticFinding.h"
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "pdf/model/report/PdfTextEncodingDiagnostic.h"

namespace marlune::pdf::PdfEmbeddedFontDiagnostics {

// What messages call the program's kind of font: "TrueType", or
// "OpenType/CFF" for a program with CFF outlines.
std::string FontKindName(const core::fonts::PdfTrueTypeFontProgram& program);

// "missing-embedded-font-glyph": a scalar the embedded font of the kind
// ("TrueType", "OpenType/CFF") does not cover. The message follows the
// record's index when it is moved.
PdfTextEncodingDiagnostic CreateEmbeddedFontGlyphDiagnostic(const std::string& source, std::int32_t index,
                                                            char32_t scalar, const std::string& fontName,
                                                            const std::string& fontKind);
// The standard diagnostic of a control character, with its default encoding
// and remediation.
PdfTextEncodingDiagnostic CreateControlCharacterDiagnostic(const std::string& source, std::int32_t index,
                                                           char32_t scalar);
// An invisible control that default OpenType shaping could not keep: the
// shaping context and its font name as what cannot write it.
PdfTextEncodingDiagnostic CreateUnretainedControlDiagnostic(const std::string& source, std::int32_t index,
                                                            char32_t scalar, const std::string& fontName);
// The record of each finding of shaping with the program, in order.
std::vector<PdfTextEncodingDiagnostic> FromFindings(
    const std::vector<core::fonts::PdfTextDiagnosticFinding>& findings,
    const core::fonts::PdfTrueTypeFontProgram& program);

// "U+" and at least four upper-case hex digits.
std::string FormatCodePoint(char32_t scalar);
// The scalar as UTF-8; empty below U+0020, for U+007F, surrogates and values
// above U+10FFFF.
std::string CharacterText(char32_t scalar);

}  // namespace marlune::pdf::PdfEmbeddedFontDiagnostics
