/*
 * Finds the parts of a text that the font chosen to write it cannot encode, and returns them as
 * findings. For a run, the font is sought first in the rendering profile, then among the
 * registered named families, then in a standard slot, which is either an embedded program or
 * WinAnsi. The choice leads to a whole-run shaping check, a lookup per character, or a walk that
 * tries fallback fonts where the main font falls short. Indexes are UTF-16 offsets, so checks on
 * segments or on text without zero-width spaces map them back.
 */
#include "pdf/model/report/PdfTextDiagnostics.h"

#include <algorithm>

#include "core/Errors.h"
#include "core/fonts/shaping/PdfExternalTextShaper.h"
#include "core/fonts/shaping/PdfTextShapingOptions.h"
#include "core/fonts/shaping/PdfUnicodeScalarTextShaper.h"
#include "core/text/OfficeTextElements.h"
#include "core/text/PdfWinAnsiEncoding.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "core/text/shaping/IOfficeTextShapingProvider.h"
#include "core/text/shaping/OfficeTextLigatures.h"
#include "pdf/layout/breaking/ZeroWidthSpaces.h"
#include "pdf/layout/glyphs/TextShowEncoding.h"
#include "pdf/layout/text/ShapingLanguage.h"
#include "pdf/model/fonts/PdfFallbackFontSearch.h"
#include "pdf/writer/fonts/PdfEmbeddedFontDiagnostics.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf::PdfTextDiagnostics {
namespace {

constexpr std::size_t kMaxLayoutControls = 100'000;

constexpr const char* kEmbeddedRemediation =
    "Choose a font that contains this glyph or configure a fallback before rendering.";

// The three controls that the checks pass over without asking for a glyph.
bool IsLayoutControl(char16_t c) noexcept {
  return c == u'\t' || c == u'\n' || c == u'\r';
}

// One scalar at index: a surrogate pair is two units, anything else one.
char32_t ScalarAt(std::u16string_view text, std::size_t index, std::size_t& length) {
  const char16_t unit = text[index];
  if (unit >= 0xD800 && unit <= 0xDBFF && index + 1 < text.size() && text[index + 1] >= 0xDC00 &&
      text[index + 1] <= 0xDFFF) {
    length = 2;
    // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[index + 1] - 0xDC00);
  }
  // A lone surrogate is returned as it stands with length 1, so loops over malformed text still
  // advance.
  length = 1;
  return unit;
}

// Stamps the run's place on every finding and keeps their order; without a run they pass through
// unmarked.
std::vector<PdfTextEncodingDiagnostic> WithRun(std::vector<PdfTextEncodingDiagnostic> diagnostics,
                                               const std::optional<RunLocation>& run) {
  if (!run) return diagnostics;
  for (auto& diagnostic : diagnostics)
    diagnostic = std::move(diagnostic).WithRunLocation(run->Location, run->RunIndex);
  return diagnostics;
}

// "Paragraph[3]" and index 1 give "Paragraph[3].Run[1]". A blank prefix gives an empty location
// and not a bare ".Run[1]".
std::string RunLocationText(const std::string& prefix, std::size_t index) {
  if (core::text::IsBlank(core::text::Utf8ToUtf16(prefix))) return {};
  return prefix + ".Run[" + std::to_string(index) + "]";
}

// Adds the run's bold and italic to the style the slot already has. That style is found by
// comparing the slot with the variants of its own family. A bold slot with an italic run becomes
// bold italic, and a run that is not bold leaves a bold slot bold.
PdfStandardFont StyledSlot(PdfStandardFont slot, const PdfTextRun& run) {
  const PdfStandardFont base = PdfWriter::ChooseNormal(slot);
  const bool bold =
      run.Bold() || slot == PdfWriter::ChooseBold(slot) || slot == PdfWriter::ChooseBoldItalic(slot);
  const bool italic =
      run.Italic() || slot == PdfWriter::ChooseItalic(slot) || slot == PdfWriter::ChooseBoldItalic(slot);
  if (bold && italic) return PdfWriter::ChooseBoldItalic(base);
  if (bold) return PdfWriter::ChooseBold(base);
  if (italic) return PdfWriter::ChooseItalic(base);
  return base;
}

std::size_t ElementLength(std::u16string_view text, std::size_t index) {
  const std::u16string_view element = core::text::OfficeTextElements::NextTextElement(text, index);
  // When no text element is found, one scalar is taken, so the result is at least 1 and callers
  // move forward.
  if (!element.empty()) return element.size();
  std::size_t length = 1;
  ScalarAt(text, index, length);
  return length;
}

// WinAnsi encodes the whole element.
bool CoveredByWinAnsi(std::u16string_view text, std::size_t index, std::size_t& length) {
  length = ElementLength(text, index);
  // A letter and its combining mark are judged together: if WinAnsi lacks the mark, the letter
  // goes to the fallback with it.
  return core::text::PdfWinAnsiEncoding::CanEncode(text.substr(index, length), core::CancellationToken());
}

// The program maps each scalar of the element to a glyph; with Latin
// ligatures on, a ligature sequence whose form it has counts whole.
CoverageCallback ProgramCoverage(const core::fonts::PdfTrueTypeFontProgram& program,
                                 core::text::PdfTextShapingMode mode) {
  // The callback holds the program by reference, so the program must outlive it.
  return [&program, mode](std::u16string_view text, std::size_t index, std::size_t& length) {
    if (mode == core::text::PdfTextShapingMode::ScalarMappingWithLatinLigatures) {
      length = core::text::CoveredLatinLigatureLength(
          text, index, [&program](char32_t form) { return program.CoveringGlyph(form) > 0; });
      if (length > 0) return true;
    }
    length = ElementLength(text, index);
    // One unmapped scalar fails the whole element, but length already covers all of it, so the
    // caller knows how far the gap reaches.
    for (std::size_t i = index; i < index + length;) {
      std::size_t scalarLength = 1;
      if (program.CoveringGlyph(ScalarAt(text, i, scalarLength)) <= 0) return false;
      i += scalarLength;
    }
    return true;
  };
}

const PdfEmbeddedFontFallbackCandidates* FallbacksOf(const PdfCreateOptions& options) {
  const PdfEmbeddedFontFallbackSet* set = options.EmbeddedFontFallbacks();
  return set ? &set->Candidates() : nullptr;
}

// The program's analysis, or the fallback-aware one when there are
// fallbacks; a preferred font answers with the whole-run check where it
// applies.
std::vector<PdfTextEncodingDiagnostic> AnalyzeGeneratedSelectedFont(
    std::u16string_view text, core::fonts::PdfTrueTypeFontProgram& program, bool preferred,
    const core::fonts::PdfTextShapingOptions& shaping, const PdfEmbeddedFontFallbackCandidates* fallbacks,
    const std::optional<RunLocation>& run, const std::string& source) {
  if (!fallbacks) return AnalyzeEmbeddedFontText(text, program, shaping, run, source);
  if (preferred) {
    // Where the whole-run check applies, its answer is final for a preferred font: even when it
    // has findings, the fallbacks are not tried.
    if (auto whole = AnalyzeCompleteRun(text, program, shaping, true, run, source)) return std::move(*whole);
  }
  const core::text::PdfTextShapingMode mode = shaping.ShapingMode();
  return AnalyzeGeneratedTextWithFallback(text, ProgramCoverage(program, mode), *fallbacks, mode, run,
                                          source);
}

bool IsLayoutControlOrControl(char16_t c) noexcept {
  return c < 0x20 || c == 0x7F;
}

// The shaped run's findings with the raw scan's where the shaper left the
// run incomplete: by index, the shaper's first at equal indexes.
std::vector<PdfTextEncodingDiagnostic> MergeByIndex(std::vector<PdfTextEncodingDiagnostic> shaped,
                                                    std::vector<PdfTextEncodingDiagnostic> raw) {
  // Both lists must already be in index order. Shaped findings at 2 and 5 with raw ones at 2 and 3
  // give 2, 3, 5, where only the 3 is raw.
  std::vector<PdfTextEncodingDiagnostic> merged;
  merged.reserve(shaped.size() + raw.size());
  std::size_t s = 0;
  std::size_t r = 0;
  while (s < shaped.size() || r < raw.size()) {
    if (r == raw.size() || (s < shaped.size() && shaped[s].Index() <= raw[r].Index())) {
      // On a tie the raw finding is dropped, so the same character is not reported twice.
      if (r < raw.size() && raw[r].Index() == shaped[s].Index()) ++r;
      merged.push_back(std::move(shaped[s++]));
    } else {
      merged.push_back(std::move(raw[r++]));
    }
  }
  return merged;
}

}  // namespace

bool IsWinAnsiText(std::u16string_view text) {
  for (const char16_t c : text) {
    // Printable ASCII and the layout controls pass without a table lookup; the first other unit
    // that has no WinAnsi byte ends the scan.
    if ((c >= 0x20 && c <= 0x7E) || IsLayoutControl(c)) continue;
    if (!core::text::PdfWinAnsiEncoding::TryGetByte(c)) return false;
  }
  return true;
}

bool RequiresEmbeddedUnicodeFont(std::u16string_view text) {
  // Stricter than IsWinAnsiText: "é" has a WinAnsi byte and passes there, but it lies above 0x7E
  // and so asks for an embedded font here.
  return std::ranges::any_of(text, [](char16_t c) { return (c < 0x20 || c > 0x7E) && !IsLayoutControl(c); });
}

std::uint32_t ResolveRequiredFallbackFeatures(std::uint32_t features,
                                              const std::vector<std::u16string>& texts) {
  if (features == 0) return 0;
  // All or nothing: a single text beyond printable ASCII keeps the whole mask, otherwise the
  // result is 0.
  return std::ranges::any_of(texts, RequiresEmbeddedUnicodeFont) ? features : 0;
}

std::vector<PdfTextEncodingDiagnostic> AnalyzeWinAnsiTextCore(std::u16string_view text,
                                                              const std::string& source,
                                                              const std::optional<RunLocation>& run) {
  // The qualifier selects the two-argument function of the enclosing namespace, which the function
  // of the same name here would otherwise hide.
  return WithRun(pdf::AnalyzeWinAnsiTextCore(text, source), run);
}

core::fonts::PdfTextShapingOptions ForEncodingDiagnostics(const PdfCreateOptions& options,
                                                          const PdfTextRun* run, const std::string& source,
                                                          const std::string& fontName) {
  core::fonts::PdfTextShapingOptions::Settings settings;
  settings.DiagnosticContext = source;
  settings.FontName = fontName;
  settings.ShapingMode = options.TextShapingMode();
  settings.ShapingProvider = options.TextShapingProvider;
  settings.Language = ShapingLanguageOf(options);
  // A run with an empty feature list counts as having none, so the options' default applies to it.
  settings.FeatureSettings = run && run->FeatureSettings() && run->FeatureSettings()->Count() > 0
                                 ? run->FeatureSettings()
                                 : options.DefaultFontFeatureSettings();
  // A run that preserves its painted glyphs sets this, and AnalyzeCompleteRun then steps aside for
  // it.
  settings.PreserveLogicalOrder = run && run->PreservePaintedGlyphs();
  settings.Direction = run ? run->TextDirection() : core::text::OfficeTextDirection::Auto;
  settings.ReportControlCharacters = true;
  settings.SkipLineControls = true;
  // AnalyzeCompleteRun declines settings that record usage or throw on a missing glyph. Both must
  // stay off here, or the whole-run check would never apply.
  settings.RecordUsage = false;
  settings.ThrowOnMissingGlyph = false;
  return core::fonts::PdfTextShapingOptions(std::move(settings));
}

// No value means that the check does not apply and the caller must use another one; an empty list
// means that it ran and found nothing. Mixing the two up would hide gaps or repeat work.
std::optional<std::vector<PdfTextEncodingDiagnostic>> AnalyzeCompleteRun(
    std::u16string_view text, core::fonts::PdfTrueTypeFontProgram& program,
    const core::fonts::PdfTextShapingOptions& shaping, bool layoutSegments,
    const std::optional<RunLocation>& run, const std::string& source) {
  using core::fonts::PdfExternalTextShaper;
  // The check applies only to OpenType shaping with no provider or the default one, and only to
  // text that needs complete Latin shaping. Another provider may shape differently, so its runs
  // are left to the caller.
  if (shaping.ShapingMode() != core::text::PdfTextShapingMode::OpenTypeShaping ||
      (shaping.ShapingProvider() &&
       shaping.ShapingProvider() != core::text::IOfficeTextShapingProvider::Default()) ||
      shaping.RecordUsage() || shaping.ThrowOnMissingGlyph() || shaping.PreserveLogicalOrder() ||
      !PdfExternalTextShaper::RequiresCompleteDefaultLatinShaping(text))
    return std::nullopt;
  const bool segmented = std::any_of(text.begin(), text.end(), IsLayoutControl);
  if (layoutSegments && segmented) {
    std::vector<PdfTextEncodingDiagnostic> diagnostics;
    std::size_t separators = 0;
    for (std::size_t start = 0; start <= text.size();) {
      std::size_t end = start;
      while (end < text.size() && !IsLayoutControl(text[end])) ++end;
      if (end > start) {
        // A segment holds no layout control, so the nested call does not enter this branch again
        // and the recursion ends after one level. The run is left out because it is stamped once
        // on the joined list.
        for (PdfTextEncodingDiagnostic& diagnostic : AnalyzeEmbeddedFontText(
                 text.substr(start, end - start), program, shaping, std::nullopt, source)) {
          // Indexes count from the segment's start: a finding at 2 in a segment that begins at 10
          // moves to 12.
          const std::int32_t index = diagnostic.Index() + static_cast<std::int32_t>(start);
          diagnostics.push_back(std::move(diagnostic).WithIndex(index));
        }
      }
      if (end == text.size()) break;
      // Each separator can lead to another shaping call, so their number is capped; the 100,001st
      // throws.
      if (++separators > kMaxLayoutControls)
        throw core::InvalidDataError("PDF text exceeds the 100,000-layout-control limit.");
      // CR LF is stepped over as one separator. In "A", CR, LF, "B" the first segment ends at 1
      // and the next starts at 3.
      start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
    return WithRun(std::move(diagnostics), run);
  }
  // Declines text with any other control character. When segmenting is off, this also catches tabs
  // and line breaks, which are below 0x20 too.
  if (std::any_of(text.begin(), text.end(), IsLayoutControlOrControl)) return std::nullopt;
  const std::optional<core::fonts::PdfGlyphRun> shaped =
      PdfExternalTextShaper::TryShapeText(text, program, shaping);
  if (!shaped) return std::nullopt;
  std::vector<PdfTextEncodingDiagnostic> found =
      PdfEmbeddedFontDiagnostics::FromFindings(shaped->Diagnostics(), program);
  // A clean shaping result needs no second look. Otherwise a scalar scan adds gaps the shaper did
  // not list. ScalarMapping matters here: with OpenTypeShaping, AnalyzeEmbeddedFontTextCore would
  // call back into this method.
  if (!found.empty())
    found = MergeByIndex(
        std::move(found),
        AnalyzeEmbeddedFontTextCore(text, program, core::text::PdfTextShapingMode::ScalarMapping, source));
  return WithRun(std::move(found), run);
}

std::vector<PdfTextEncodingDiagnostic> AnalyzeEmbeddedFontText(
    std::u16string_view text, core::fonts::PdfTrueTypeFontProgram& program,
    const core::fonts::PdfTextShapingOptions& shaping, const std::optional<RunLocation>& run,
    const std::string& source) {
  std::u16string storage;
  // Zero-width spaces only mark optional breaks and need no glyph, so they are taken out first.
  // The view may point into storage, which must therefore live as long as it does.
  const std::u16string_view stripped = WithoutZeroWidthSpaces(text, storage);
  // The run is withheld from this call so that its place is stamped once, after the indexes are
  // mapped back to the text with its zero-width spaces.
  if (auto whole = AnalyzeCompleteRun(stripped, program, shaping, true, std::nullopt, source))
    return WithRun(RestoreOptionalBreakDiagnosticIndices(text, std::move(*whole)), run);
  // Every character of every run is looked up: the map is taken once.
  const core::fonts::PdfUnicodeGlyphMap& cmap = *program.Parsed().UnicodeToGlyph();
  const std::string encoding =
      "embedded " + PdfEmbeddedFontDiagnostics::FontKindName(program) + " font '" + program.FontName() + "'";
  std::vector<PdfTextEncodingDiagnostic> diagnostics;
  for (std::size_t i = 0; i < stripped.size();) {
    std::size_t length = 1;
    // Most units are whole scalars; only a surrogate needs its pair read.
    const char16_t unit = stripped[i];
    const char32_t scalar = unit >= 0xD800 && unit <= 0xDFFF ? ScalarAt(stripped, i, length) : unit;
    // Other control characters are looked up like any character and are reported when the font has
    // no glyph for them.
    if (!IsLayoutControl(unit) && cmap.CoveringGlyph(scalar) == 0) {
      // A control character is not put into the finding as text; its code point alone identifies
      // it.
      const bool control = stripped[i] < 0x20 || stripped[i] == 0x7F;
      diagnostics.emplace_back(source, std::string(), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                               std::string(), kEmbeddedRemediation, encoding, control,
                               control ? std::string() : core::text::Utf16ToUtf8(stripped.substr(i, length)),
                               PdfEmbeddedFontDiagnostics::FormatCodePoint(scalar),
                               static_cast<std::int32_t>(i));
    }
    i += length;
  }
  return WithRun(RestoreOptionalBreakDiagnosticIndices(text, std::move(diagnostics)), run);
}

// Builds plain settings of its own, so no language, font features or shaping provider from the
// document's options take part. The text is neither stripped nor segmented here, so indexes need
// no mapping.
std::vector<PdfTextEncodingDiagnostic> AnalyzeEmbeddedFontTextCore(
    std::u16string_view text, core::fonts::PdfTrueTypeFontProgram& program,
    core::text::PdfTextShapingMode mode, const std::string& source) {
  core::fonts::PdfTextShapingOptions::Settings settings;
  settings.DiagnosticContext = source;
  settings.FontName = program.FontName();
  settings.ShapingMode = mode;
  settings.RecordUsage = false;
  settings.ThrowOnMissingGlyph = false;
  settings.SkipLineControls = true;
  settings.ReportControlCharacters = true;
  const core::fonts::PdfTextShapingOptions options(std::move(settings));
  if (mode == core::text::PdfTextShapingMode::OpenTypeShaping) {
    // Segmenting is off, so text with a tab or line break gets no answer here and falls through to
    // the raw scan below.
    if (auto whole = AnalyzeCompleteRun(text, program, options, false, std::nullopt, source))
      return std::move(*whole);
  }
  return PdfEmbeddedFontDiagnostics::FromFindings(
      core::fonts::PdfUnicodeScalarTextShaper::AnalyzeRawDiagnostics(text, program, options), program);
}

std::vector<PdfTextEncodingDiagnostic> AnalyzeGeneratedTextCore(std::u16string_view text,
                                                                PdfCreateOptions& options,
                                                                const std::optional<RunLocation>& run,
                                                                const std::string& source,
                                                                PdfStandardFont slot) {
  return AnalyzeGeneratedTextCore(text, options, nullptr, nullptr, run, source, slot);
}

std::vector<PdfTextEncodingDiagnostic> AnalyzeGeneratedTextCore(
    std::u16string_view text, PdfCreateOptions& options, const PdfTextRun* textRun,
    const PdfEmbeddedFontFallbackCandidates* fallbacks, const std::optional<RunLocation>& run,
    const std::string& source, PdfStandardFont slot) {
  // Checked before the slot is used for a lookup, and so raised even when the text is empty.
  if (!IsDefined(slot)) {
    throw core::ArgumentOutOfRangeError("font",
                                        "Generated PDF text diagnostics require a supported PDF font.");
  }
  const auto program = options.TryGetEmbeddedStandardFontProgram(slot);
  // Without an embedded program the slot writes WinAnsi, so text that fits it has nothing to
  // report, and fallbacks need not be considered.
  if (!program && IsWinAnsiText(text)) return {};
  // Candidates passed in by the caller take precedence over the set in the options.
  if (!fallbacks) fallbacks = FallbacksOf(options);
  if (program) {
    const auto shaping = ForEncodingDiagnostics(options, textRun, source, program->FontName());
    return AnalyzeGeneratedSelectedFont(text, *program, options.HasCallerOwnedEmbeddedFontFamily(slot),
                                        shaping, fallbacks, run, source);
  }
  // With neither a program nor fallbacks, WinAnsi is the only encoding left to test against.
  if (!fallbacks) return AnalyzeWinAnsiTextCore(text, source, run);
  return AnalyzeGeneratedTextWithFallback(text, CoveredByWinAnsi, *fallbacks, options.TextShapingMode(), run,
                                          source);
}

// Walks the text once; at each position exactly one branch runs and moves i past what it dealt
// with. The main font is asked first, then the fallbacks, and what nobody covers becomes a finding
// that spans the gap.
std::vector<PdfTextEncodingDiagnostic> AnalyzeGeneratedTextWithFallback(
    std::u16string_view text, const CoverageCallback& covers,
    const PdfEmbeddedFontFallbackCandidates& candidates, core::text::PdfTextShapingMode mode,
    const std::optional<RunLocation>& run, const std::string& source) {
  std::vector<PdfTextEncodingDiagnostic> diagnostics;
  // The fallback that served the preceding element, handed to the next search. It is cleared
  // whenever a control, the main font or a gap breaks the stretch.
  std::optional<std::size_t> last;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t scalarLength = 1;
    const char32_t scalar = ScalarAt(text, i, scalarLength);
    std::size_t length = 0;
    // A zero-width space needs no glyph, so it is passed over like the layout controls.
    if (IsLayoutControl(text[i]) || text[i] == u'\u200B') {
      last.reset();
      i += scalarLength;
    } else if (covers(text, i, length)) {
      last.reset();
      // A callback that claims coverage with length 0 would otherwise stall the loop.
      i += std::max<std::size_t>(length, 1);
    } else if (scalar < 0x20 || scalar == 0x7F) {
      // Control characters are tested after coverage, so one that the main font can write gives no
      // finding, and before the fallbacks, so none is searched for it.
      diagnostics.push_back(PdfEmbeddedFontDiagnostics::CreateControlCharacterDiagnostic(
          source, static_cast<std::int32_t>(i), scalar));
      last.reset();
      i += scalarLength;
    } else if (const auto found =
                   PdfFallbackFontSearch::FindCoveringFont(candidates, text, last, mode, i, length)) {
      last = found;
      i += length;
    } else {
      // The callback may have left length at 0, so at least the current scalar is consumed: two
      // units for a surrogate pair, one otherwise.
      const std::size_t end = i + std::max(length, scalarLength);
      diagnostics.push_back(
          PdfFallbackFontSearch::CreateUncoveredSpanDiagnostic(text, i, end, candidates, source));
      last.reset();
      i = end;
    }
  }
  return WithRun(std::move(diagnostics), run);
}

namespace {

// The program of the named face that writes the run, when the run's
// family resolves to a registered named family.
core::fonts::PdfTrueTypeFontProgram* NamedProgramOfRun(const PdfTextRun& run, PdfCreateOptions& options,
                                                       PdfCreateOptions::TrueTypeProgramPtr& holder) {
  if (!run.FontFamily()) return nullptr;
  const auto face = options.TryResolveNamedFontFace(*run.FontFamily(), run.Bold(), run.Italic());
  if (!face) return nullptr;
  // The caller's holder owns the program, so the raw pointer returned below is valid only while
  // holder keeps it.
  holder = options.TryGetNamedFontProgram(*face);
  return holder.get();
}

// What the caller-selected family writes itself, where the options prefer
// it for the run's family; nothing otherwise.
CoverageCallback SelectedCallerCoverage(const PdfTextRun& run, PdfCreateOptions& options,
                                        const std::string& source,
                                        PdfCreateOptions::TrueTypeProgramPtr& holder) {
  // A run without a family has nothing to prefer, and then the fallbacks get all of its text.
  const bool preferred = run.FontFamily() &&
                         options.ShouldPreferSelectedCallerFamily(core::text::Utf16ToUtf8(*run.FontFamily()));
  core::fonts::PdfTrueTypeFontProgram* program =
      preferred ? NamedProgramOfRun(run, options, holder) : nullptr;
  if (!program)
    return [](std::u16string_view, std::size_t, std::size_t& length) {
      // Length 0 with false tells the walk that nothing is covered, and the walk then measures the
      // gap by itself.
      length = 0;
      return false;
    };
  // The shaping options are copied into the callback but the program is a raw pointer, so holder
  // must outlive the callback.
  return [program, shaping = ForEncodingDiagnostics(options, &run, source, program->FontName())](
             std::u16string_view text, std::size_t index, std::size_t& length) {
    length = ElementLength(text, index);
    // Shapes the single element and asks only whether there are findings. They are thrown away, so
    // the source is left empty.
    if (auto whole =
            AnalyzeCompleteRun(text.substr(index, length), *program, shaping, false, std::nullopt, ""))
      return whole->empty();
    // Where whole-run shaping does not apply to the element, each of its scalars is looked up
    // instead.
    return ProgramCoverage(*program, shaping.ShapingMode())(text, index, length);
  };
}

// One run in the face that will write it: what the rendering profile gives
// its family first, then a registered named family's program, else its
// styled standard slot.
std::vector<PdfTextEncodingDiagnostic> AnalyzeGeneratedRun(const PdfTextRun& run, PdfCreateOptions& options,
                                                           const RunLocation& location,
                                                           const std::string& source,
                                                           PdfStandardFont defaultSlot) {
  // Fallbacks declared by the rendering profile replace the options' own set. The pointer below
  // refers into this local, which therefore has to stay alive to the end of the method.
  const std::optional<PdfEmbeddedFontFallbackSet> declared =
      options.GetEffectiveRenderingProfileDeclaredFallbacks(run.Bold(), run.Italic());
  const PdfEmbeddedFontFallbackCandidates* fallbacks =
      declared ? &declared->Candidates() : FallbacksOf(options);
  if (run.FontFamily()) {
    const std::string family = core::text::Utf16ToUtf8(*run.FontFamily());
    if (const auto profile =
            options.TryGetEffectiveRenderingProfileFallbacks(family, run.Bold(), run.Italic())) {
      PdfCreateOptions::TrueTypeProgramPtr holder;
      std::vector<PdfTextEncodingDiagnostic> found = AnalyzeGeneratedTextWithFallback(
          run.Text(), SelectedCallerCoverage(run, options, source, holder), profile->Candidates(),
          options.TextShapingMode(), location, source);
      // The profile settles the run only when it leaves no gap. Otherwise its findings are dropped
      // and the run is checked again below, so a gap is reported against the named family or the
      // slot.
      if (found.empty()) return found;
    }
  }
  PdfCreateOptions::TrueTypeProgramPtr holder;
  if (core::fonts::PdfTrueTypeFontProgram* program = NamedProgramOfRun(run, options, holder)) {
    // The family is set here, because NamedProgramOfRun returns null for a run without one.
    const std::string family = core::text::Utf16ToUtf8(*run.FontFamily());
    return AnalyzeGeneratedSelectedFont(
        run.Text(), *program, options.ShouldPreferSelectedCallerFamily(family),
        ForEncodingDiagnostics(options, &run, source, program->FontName()), fallbacks, location, source);
  }
  // A run's own standard font goes before the default slot. A bold run without one, for example,
  // is checked in the bold variant of the default slot.
  const PdfStandardFont slot = StyledSlot(run.StandardFont() ? *run.StandardFont() : defaultSlot, run);
  return AnalyzeGeneratedTextCore(run.Text(), options, &run, fallbacks, location, source, slot);
}

}  // namespace

std::vector<PdfTextEncodingDiagnostic> AnalyzeGeneratedTextRuns(const PdfRunList& runs,
                                                                PdfCreateOptions& options,
                                                                const std::string& locationPrefix,
                                                                const std::string& source,
                                                                PdfStandardFont defaultSlot) {
  // Checked before the loop, so a bad slot is an error even when the list is empty or every run
  // brings its own font.
  if (!IsDefined(defaultSlot)) {
    throw core::ArgumentOutOfRangeError("font",
                                        "Generated PDF text diagnostics require a supported PDF font.");
  }
  std::vector<PdfTextEncodingDiagnostic> diagnostics;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const PdfTextRunPtr& listed = runs[i];
    // Missing runs and runs that are a lone line break or tab are skipped but still counted, so
    // the run index in a finding matches the position in the list.
    if (!listed || listed->Text() == u"\n" || listed->Text() == u"\t") continue;
    const RunLocation location{static_cast<std::int32_t>(i), RunLocationText(locationPrefix, i)};
    // A run planned for a named fallback is checked in the faces that will
    // write its pieces; any other run is its own single piece.
    const std::vector<PdfTextRunPtr> pieces = listed->FallbackCandidate()
                                                  ? options.ResolvePlannedNamedFallbackRuns(*listed)
                                                  : std::vector<PdfTextRunPtr>{listed};
    for (const PdfTextRunPtr& run : pieces) {
      // All pieces of a split run carry the place of the listed run, since the pieces do not
      // appear in the caller's list.
      std::vector<PdfTextEncodingDiagnostic> found =
          AnalyzeGeneratedRun(*run, options, location, source, defaultSlot);
      diagnostics.insert(diagnostics.end(), std::make_move_iterator(found.begin()),
                         std::make_move_iterator(found.end()));
    }
  }
  return diagnostics;
}

std::vector<PdfTextEncodingDiagnostic> AnalyzeGeneratedEncoding(
    std::u16string_view text, PdfCreateOptions& options, bool preservePaintedGlyphs,
    core::text::OfficeTextDirection direction, const PdfTextRun::FeatureSettingsPtr& features,
    const std::string& source, PdfStandardFont slot) {
  // On this shorter path, direction, features and glyph preservation are not used, and the
  // findings carry no run place.
  if (!core::fonts::PdfExternalTextShaper::RequiresCompleteDefaultLatinShaping(text))
    return AnalyzeGeneratedTextCore(text, options, std::nullopt, source, slot);
  PdfTextRun::Formatting formatting;
  formatting.standardFont = slot;
  // The loose settings are wrapped in a temporary run, which lets the run analysis apply them. An
  // empty feature list gives way to the options' default, as in ForEncodingDiagnostics.
  const PdfTextRunPtr run =
      PdfTextRun::Normal(std::u16string(text), formatting)
          ->WithFeatureSettings(features && features->Count() > 0 ? features
                                                                  : options.DefaultFontFeatureSettings())
          ->WithTextDirection(direction)
          ->WithPaintedGlyphPreservation(preservePaintedGlyphs);
  // The empty prefix leaves the location text empty; the run index is 0.
  return AnalyzeGeneratedTextRuns({run}, options, "", source, slot);
}

}  // namespace marlune::pdf::PdfTextDiagnostics
