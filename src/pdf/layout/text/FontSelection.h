#pragma once

#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "core/fonts/faces/PdfNamedFontFace.h"
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "core/text/shaping/PdfTextShapingMode.h"
#include "pdf/model/fonts/PdfTextFallbackPlan.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {

// Which face writes a run, and whether it can write all of its text. A run
// its face cannot write is split: the parts the face writes keep it, the
// rest goes to the options' fallback families. Text no fallback writes
// leaves the run whole, and the text encoding refuses what it cannot carry.

// The run's own standard face (reduced to its family) or the default face,
// styled by the run's bold and italic flags.
PdfStandardFont ResolveFontForRun(const PdfTextRun& run, PdfStandardFont defaultFace);
// The face of the run's registered named family with the run's bold and
// italic; none without options or a registered family.
std::optional<core::fonts::PdfNamedFontFace> NamedFaceForRun(const PdfTextRun& run,
                                                             PdfCreateOptions* options);
// Exactly one tab or exactly one line feed.
bool IsLayoutControlRun(const PdfTextRun& run);

// Coverage of the caller's own font: text whose marks only shaping resolves
// is shaped whole, in the run's direction and features.
struct FontCoverage {
  const PdfTextRun& Run;
  PdfCreateOptions& Options;
};

// The coverage settings of a run written in a selected program: present only
// when enabled (the caller's named family is preferred, or the standard
// face's family is the caller's own). The shaping settings are built from
// them, with the program's name, only for text that needs whole shaping,
// since coverage is asked per text element.
std::optional<FontCoverage> CreateSelectedManagedCoverageOptions(PdfCreateOptions& options,
                                                                 const PdfTextRun& run, bool enabled);

// Whether the program maps every scalar of the text to a glyph; layout
// controls and zero-width spaces pass, other control characters never do.
// With Latin ligatures, a ligature the program holds covers its letters.
// With coverage, text that needs OpenType shaping (a letter and combining
// marks the font writes as one glyph) is written when shaping it whole
// leaves nothing out.
bool CanWriteWithEmbeddedFont(std::u16string_view text, core::fonts::PdfTrueTypeFontProgram& program,
                              core::text::PdfTextShapingMode shapingMode, const FontCoverage* coverage = nullptr);
// The standard face's embedded program when the options bind one (shaped
// coverage when the face's family is the caller's), else WinAnsi.
bool CanWriteTextWithSelectedFont(std::u16string_view text, PdfStandardFont face, const PdfTextRun& run,
                                  PdfCreateOptions* options);
// The run's registered named family first, then its standard face.
bool CanWriteRunWithSelectedFont(const PdfTextRun& run, PdfStandardFont defaultFace,
                                 PdfCreateOptions* options);

// A new run of the text styled like the source: its weight, slant,
// decorations, colours, size, baseline, spacing, scaling, line-box flags,
// features, offset and direction; its family, else the given one; the
// given standard face; its link only when the text is not blank. Tab
// settings, inline elements, form fields and note references stay with
// the source.
PdfTextRunPtr CreateStyledTextRun(const std::u16string& text, const PdfTextRun& source,
                                  const std::optional<std::u16string>& family,
                                  std::optional<PdfStandardFont> face);

// Whether the face of the run writes the text element at the index (a
// zero-width space always counts as written), and the element's length.
bool TryGetSelectedFontCoveredFallbackTextLength(std::u16string_view text, std::size_t index,
                                                 PdfCreateOptions* options, PdfStandardFont defaultFace,
                                                 const PdfTextRun& run, std::size_t& length);
// The text planned over the fallbacks (in the options' shaping mode) as
// runs styled like the source: for a named set each in the family its
// candidate is registered under in the options; for a slot set each in
// the standard slot its candidate gets (TryResolveFallbackFontSlots), where
// the candidate is registered then. False (and no runs) when some of it
// stays unwritten or a candidate finds no slot.
bool TryPlanFallbackTextRuns(const PdfEmbeddedFontFallbackSet& fallbacks, std::u16string_view text,
                             PdfStandardFont selectedFace, const PdfTextRun& source, PdfCreateOptions& options,
                             std::vector<PdfTextRunPtr>& runs);
// The slot of each candidate the plan uses, in ascending candidate order:
// its own slot, else Helvetica, TimesRoman, Courier, whichever first is not
// the selected face's family, not taken by an earlier candidate, not the
// family of the default, header or footer font, and holds no font but this
// candidate's. None when a candidate finds no slot.
std::optional<std::map<std::size_t, PdfStandardFont>> TryResolveFallbackFontSlots(
    const PdfEmbeddedFontFallbackSet& fallbacks, const PdfTextFallbackPlan& plan, PdfCreateOptions* options,
    PdfStandardFont selectedFace);
// The run cut at tabs and line breaks and where its own face stops or
// starts writing; the unwritten pieces are planned over the fallbacks.
// False (and no runs) when one piece cannot be planned.
bool TryPlanFallbackRunsPreservingSelectedFont(const PdfTextRun& run, PdfStandardFont defaultFace,
                                               const PdfEmbeddedFontFallbackSet& fallbacks,
                                               PdfCreateOptions& options, std::vector<PdfTextRunPtr>& runs);
// The runs that replace a run its face cannot write, or none when the run
// stays as it is (inline elements, written text, no options or fallbacks,
// text nothing installed writes).
std::optional<std::vector<PdfTextRunPtr>> ResolveRunFallbackExpansion(const PdfTextRun& run,
                                                                      PdfStandardFont defaultFace,
                                                                      PdfCreateOptions* options);

// Runs take the bold and italic of their own standard face, or of the
// default face when they have none.
std::vector<PdfTextRunPtr> ApplyInheritedRunFontStyle(const std::vector<PdfTextRunPtr>& runs,
                                                      PdfStandardFont defaultFace);

inline constexpr int kMaxLayoutControls = 100'000;

// The runs as the layout uses them: inherited styles applied, at most
// 100,000 layout controls outside inline elements (a CR LF counts once; InvalidDataError "PDF text
// exceeds the 100,000-layout-control limit."), and each run of a named
// family checked for a valid face; runs their face cannot write are
// replaced by their fallback expansion. A null run is an ArgumentNullError
// ("runs").
std::vector<PdfTextRunPtr> NormalizeFallbackRuns(const std::vector<PdfTextRunPtr>& runs,
                                                 PdfStandardFont defaultFace, PdfCreateOptions* options);

}  // namespace marlune::pdf
