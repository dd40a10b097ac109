#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fonts/faces/PdfNamedFontFace.h"
#include "core/fonts/shaping/PdfTextShowCommand.h"
#include "core/text/OfficeTextDirection.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/report/PdfTextEncodingDiagnostic.h"
#include "pdf/model/text/PdfTextEncodingException.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {

// What one piece of text is encoded with.
struct TextShowRequest {
  std::u16string_view Text;
  PdfStandardFont Font = PdfStandardFont::Helvetica;
  bool ForceShaping = false;
  bool PreservePaintedGlyphs = false;
  double HorizontalScaling = 100;
  double FontMetricScale = 1;
  core::text::OfficeTextDirection Direction = core::text::OfficeTextDirection::Auto;
  PdfTextRun::FeatureSettingsPtr Features;
  // May be null: plain WinAnsi without kerning.
  PdfCreateOptions* Options = nullptr;
  // The options' shaping language (ShapingLanguageOf) when the caller
  // resolved it once for many pieces; null resolves it per piece.
  const std::optional<std::string>* Language = nullptr;
  // A named family's face; null, or a face without a program in the
  // options, encodes as the standard face.
  const core::fonts::PdfNamedFontFace* NamedFace = nullptr;
};

// The codes that show the text. A named face's program, else the program the
// options bind to the standard slot, gives glyph identifiers (see
// EncodeProgramTextShowCommand). Otherwise the codes are WinAnsi bytes in
// hex, with the face's pair kerning as code adjustments when kerning is on
// and options are given, and the spaces as word-spacing opportunities.
// Zero-width spaces are dropped. Text the font or WinAnsi cannot carry is a
// PdfTextEncodingException ("text") whose index counts in the caller's text.
core::fonts::PdfTextShowCommand EncodeTextShowCommand(const TextShowRequest& request);
// The same command without a copy: one shown again in an embedded program is
// the program's own.
std::shared_ptr<const core::fonts::PdfTextShowCommand> EncodeSharedTextShowCommand(
    const TextShowRequest& request);

// The features a text is shaped with: the request's own when it sets any,
// else the options' default features.
PdfTextRun::FeatureSettingsPtr EffectiveTextShowFeatures(const TextShowRequest& request);

// Uppercase hex, two digits per WinAnsi byte.
std::string EncodeWinAnsiHex(std::u16string_view text);
// U+0020 only.
std::int32_t CountSpaces(std::u16string_view text) noexcept;
// False only when the settings hold "kern" = 0.
bool IsKerningEnabled(const core::text::OfficeTextFeatureSettings* features);

struct StandardFontKerning {
  // One entry per UTF-16 unit, in 1/1000 em; absent when no pair kerns.
  std::optional<std::vector<std::int32_t>> Adjustments;
  std::int32_t Total = 0;
};
StandardFontKerning GetStandardFontKerning(std::u16string_view text, PdfStandardFont font);
double GetStandardFontKerningWidth(std::u16string_view text, PdfStandardFont font, double size);

// The codes of count spaces in the face, without actual text of their own.
core::fonts::PdfTextShowCommand EncodeActualTextAnchor(PdfStandardFont font, PdfCreateOptions* options,
                                                       std::int32_t count);

// The diagnostics of the characters WinAnsi cannot carry (layout controls
// and zero-width spaces are skipped); a surrogate pair is one finding.
std::vector<PdfTextEncodingDiagnostic> AnalyzeWinAnsiTextCore(std::u16string_view text,
                                                              const std::string& source);

// The first character the face cannot write the text with, its index in the
// text as given. A face the options give a program is checked as generated
// text in that program; any other face writes WinAnsi bytes, whatever
// fallbacks the options hold (run planning splits those off before).
std::optional<PdfTextEncodingDiagnostic> GetFirstTextEncodingDiagnostic(
    std::u16string_view text, PdfStandardFont font, bool preservePaintedGlyphs,
    core::text::OfficeTextDirection direction, const PdfTextRun::FeatureSettingsPtr& features,
    PdfCreateOptions* options);
// The argument error an unencodable text is refused with.
PdfTextEncodingException CreateTextEncodingException(PdfTextEncodingDiagnostic diagnostic,
                                                     std::string parameterName);

// Indexes found in the text without zero-width spaces, moved back into the
// caller's text.
std::optional<PdfTextEncodingDiagnostic> RestoreOptionalBreakDiagnosticIndex(
    std::u16string_view callerText, std::optional<PdfTextEncodingDiagnostic> diagnostic);
std::vector<PdfTextEncodingDiagnostic> RestoreOptionalBreakDiagnosticIndices(
    std::u16string_view callerText, std::vector<PdfTextEncodingDiagnostic> diagnostics);

// 2 at the start of a surrogate pair, else 1; an index outside the text is an
// ArgumentOutOfRangeError ("index").
std::int32_t GetScalarUtf16Length(std::u16string_view text, std::int64_t index);

}  // namespace marlune::pdf
