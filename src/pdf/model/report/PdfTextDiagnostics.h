#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fonts/shaping/PdfTextShapingOptions.h"
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/report/PdfTextEncodingDiagnostic.h"
#include "pdf/model/text/PdfParagraph.h"

// Whether the fonts that will write generated text can show every
// character of it. Findings are results, not failures: the callers decide.
// Text the selected font lacks is a finding unless a fallback candidate of
// the options writes it.
namespace marlune::pdf::PdfTextDiagnostics {

// Where a run sits: its index in its list and the location text.
struct RunLocation {
  std::int32_t RunIndex = 0;
  std::string Location;
};

// Every unit printable ASCII, a tab or line break, or a WinAnsi byte.
bool IsWinAnsiText(std::u16string_view text);
// A unit other than printable ASCII, a tab or a line break. WinAnsi alone
// does not tell: the standard slots are written by installed stand-ins,
// which may lack characters WinAnsi has (Carlito has no U+00A0).
bool RequiresEmbeddedUnicodeFont(std::u16string_view text);
// The fallback features (PdfTextFallbackFeatures flags) when any of the
// texts requires an embedded Unicode font, else 0.
std::uint32_t ResolveRequiredFallbackFeatures(std::uint32_t features,
                                              const std::vector<std::u16string>& texts);

// The characters WinAnsi cannot carry, each with the standard WinAnsi or
// control-character texts; zero-width spaces are skipped.
std::vector<PdfTextEncodingDiagnostic> AnalyzeWinAnsiTextCore(std::u16string_view text,
                                                              const std::string& source,
                                                              const std::optional<RunLocation>& run);

// The settings text is shaped with to be checked: the options' shaping
// mode, provider and language, the run's direction, painted-glyph
// preservation and features (else the options' default features), control
// characters reported, nothing recorded, nothing thrown.
core::fonts::PdfTextShapingOptions ForEncodingDiagnostics(const PdfCreateOptions& options,
                                                          const PdfTextRun* run, const std::string& source,
                                                          const std::string& fontName);

// Text whose marks or invisible format characters only OpenType shaping
// resolves (a base letter and its mark may be one precomposed glyph) is
// checked by shaping it whole with the default shaper: none when that does
// not apply (another mode or provider, recorded usage, logical order, no
// such character, a control character, shaping that fails). With
// layoutSegments, a text holding tabs and line breaks is checked piece by
// piece between them; past 100,000 of them an InvalidDataError.
std::optional<std::vector<PdfTextEncodingDiagnostic>> AnalyzeCompleteRun(
    std::u16string_view text, core::fonts::PdfTrueTypeFontProgram& program,
    const core::fonts::PdfTextShapingOptions& shaping, bool layoutSegments,
    const std::optional<RunLocation>& run, const std::string& source);

// The scalars the embedded program has no glyph for, with its name in the
// encoding text (the whole-run check first, with layout segments);
// indexes count in the text with its zero-width spaces.
std::vector<PdfTextEncodingDiagnostic> AnalyzeEmbeddedFontText(
    std::u16string_view text, core::fonts::PdfTrueTypeFontProgram& program,
    const core::fonts::PdfTextShapingOptions& shaping, const std::optional<RunLocation>& run,
    const std::string& source);

// The writer's check of text it encodes with an embedded program:
// "missing-embedded-font-glyph" findings and control characters, after the
// whole-run check where that applies.
std::vector<PdfTextEncodingDiagnostic> AnalyzeEmbeddedFontTextCore(
    std::u16string_view text, core::fonts::PdfTrueTypeFontProgram& program,
    core::text::PdfTextShapingMode mode, const std::string& source);

// Text in a standard slot: nothing for WinAnsi text without a program in
// the slot, the program's analysis with one, else the WinAnsi scan; with
// the options' fallbacks, what the slot's font lacks is looked for in them.
std::vector<PdfTextEncodingDiagnostic> AnalyzeGeneratedTextCore(std::u16string_view text,
                                                                PdfCreateOptions& options,
                                                                const std::optional<RunLocation>& run,
                                                                const std::string& source,
                                                                PdfStandardFont slot);

// The same for a run (its direction, painted-glyph preservation and
// features shape the check) and with the fallbacks given (none: the
// options' own).
std::vector<PdfTextEncodingDiagnostic> AnalyzeGeneratedTextCore(
    std::u16string_view text, PdfCreateOptions& options, const PdfTextRun* textRun,
    const PdfEmbeddedFontFallbackCandidates* fallbacks, const std::optional<RunLocation>& run,
    const std::string& source, PdfStandardFont slot);

// Whether the selected font writes the text element at the index; the
// element's length either way.
using CoverageCallback =
    std::function<bool(std::u16string_view text, std::size_t index, std::size_t& length)>;

// The text in the selected font, what it lacks in the fallback candidates
// (the one last used first for white space): control characters and spans
// no candidate writes whole are findings; tabs, line breaks and zero-width
// spaces are skipped.
std::vector<PdfTextEncodingDiagnostic> AnalyzeGeneratedTextWithFallback(
    std::u16string_view text, const CoverageCallback& covers,
    const PdfEmbeddedFontFallbackCandidates& candidates, core::text::PdfTextShapingMode mode,
    const std::optional<RunLocation>& run, const std::string& source);

// Each run of the list (a run planned for a named fallback split into the
// pieces its faces write) in the face that will write it: the fallbacks the
// rendering profile gives its family when they write all of it, else a
// registered named family's program, else its styled standard slot. Missing runs and single
// tab or line-break runs are skipped; locations are prefix + ".Run[i]".
// With the options' fallbacks, only what neither the face nor a fallback
// writes is a finding.
std::vector<PdfTextEncodingDiagnostic> AnalyzeGeneratedTextRuns(const PdfRunList& runs,
                                                                PdfCreateOptions& options,
                                                                const std::string& locationPrefix,
                                                                const std::string& source,
                                                                PdfStandardFont defaultSlot);

// Generated text written in a standard slot: the slot's check, or, for
// text that only whole-run shaping resolves, the check of one run holding
// it with the given direction, painted-glyph preservation and features
// (else the options' default features).
std::vector<PdfTextEncodingDiagnostic> AnalyzeGeneratedEncoding(
    std::u16string_view text, PdfCreateOptions& options, bool preservePaintedGlyphs,
    core::text::OfficeTextDirection direction, const PdfTextRun::FeatureSettingsPtr& features,
    const std::string& source, PdfStandardFont slot);

}  // namespace marlune::pdf::PdfTextDiagnostics
