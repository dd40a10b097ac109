#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/fonts/PdfNamedFontFace.h"
#include "core/fonts/PdfTrueTypeFontProgram.h"
#include "core/text/PdfTextShapingMode.h"
#include "pdf/model/PdfCreateOptions.h"
#include "pdf/model/PdfTextRun.h"

namespace marlune::pdf {

// Which face writes a run, and whether it can write all of its text.
// Planning fallback fonts for text the selected face cannot write is not
// built yet: such a run stays whole and the text encoding refuses what it
// cannot carry.

// The run's own standard face (reduced to its family) or the default face,
// styled by the run's bold and italic flags.
PdfStandardFont ResolveFontForRun(const PdfTextRun& run, PdfStandardFont defaultFace);
// The face of the run's registered named family with the run's bold and
// italic; none without options or a registered family.
std::optional<core::fonts::PdfNamedFontFace> NamedFaceForRun(const PdfTextRun& run,
                                                             PdfCreateOptions* options);
// Exactly one tab or exactly one line feed.
bool IsLayoutControlRun(const PdfTextRun& run);

// Whether the program maps every scalar of the text to a glyph; layout
// controls and zero-width spaces pass, other control characters never do.
// With Latin ligatures, a ligature the program holds covers its letters.
bool CanWriteWithEmbeddedFont(std::u16string_view text, const core::fonts::PdfTrueTypeFontProgram& program,
                              core::text::PdfTextShapingMode shapingMode);
// The standard face's embedded program when the options bind one, else
// WinAnsi.
bool CanWriteTextWithSelectedFont(std::u16string_view text, PdfStandardFont face, PdfCreateOptions* options);
// The run's registered named family first, then its standard face.
bool CanWriteRunWithSelectedFont(const PdfTextRun& run, PdfStandardFont defaultFace,
                                 PdfCreateOptions* options);

// Runs take the bold and italic of their own standard face, or of the
// default face when they have none.
std::vector<PdfTextRunPtr> ApplyInheritedRunFontStyle(const std::vector<PdfTextRunPtr>& runs,
                                                      PdfStandardFont defaultFace);

inline constexpr int kMaxLayoutControls = 100'000;

// The runs as the layout uses them: inherited styles applied, at most
// 100,000 layout controls (a CR LF counts once; InvalidDataError "PDF text
// exceeds the 100,000-layout-control limit."), and each run of a named
// family checked for a valid face. A null run is an ArgumentNullError
// ("runs").
std::vector<PdfTextRunPtr> NormalizeFallbackRuns(const std::vector<PdfTextRunPtr>& runs,
                                                 PdfStandardFont defaultFace, PdfCreateOptions* options);

}  // namespace marlune::pdf
