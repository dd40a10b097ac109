#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/fonts/shaping/PdfTextShowCommand.h"
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "pdf/layout/glyphs/TextShowEncoding.h"

namespace marlune::pdf {

// The glyph identifiers (Identity-H, four hex digits per glyph) that show the
// text in an embedded TrueType program, shaped the way the program measures
// it, so measured and painted advances agree. Glyph codes carry no
// word-spacing opportunities. text is the caller's text without zero-width
// spaces; a scalar the program cannot cover is a PdfTextEncodingException
// ("text") whose index counts in request.Text, and with reportCoverage its
// findings are first added to the options.
std::shared_ptr<const core::fonts::PdfTextShowCommand> EncodeProgramTextShowCommand(
    std::u16string_view text, const TextShowRequest& request, const PdfTextRun::FeatureSettingsPtr& features,
    core::fonts::PdfTrueTypeFontProgram& program, bool reportCoverage);
// The key the program keeps the command for the text in these settings
// under (TryGetTextShow finds it; nothing is shaped, checked or recorded).
// language is the options' shaping language (ShapingLanguageOf) and must
// outlive the probe; of the request only the settings count, not its text or
// face.
core::fonts::PdfTextMemoProbe ProgramTextShowProbe(std::u16string_view text, const TextShowRequest& request,
                                                   const PdfTextRun::FeatureSettingsPtr& features,
                                                   const std::optional<std::string>& language);
// The command EncodeProgramTextShowCommand gives the text, made ahead of
// painting: its glyph usage waits in the result until the command is shown
// (RecordWaitingUsage), and nothing is reported. Null where painting would
// report the text (a scalar the program cannot cover, simplified shaping).
std::shared_ptr<const core::fonts::PdfPreparedTextShow> PrepareProgramTextShowCommand(
    std::u16string_view text, const TextShowRequest& request, const PdfTextRun::FeatureSettingsPtr& features,
    const std::optional<std::string>& language, core::fonts::PdfTrueTypeFontProgram& program);

}  // namespace marlune::pdf
