#pragma once

#include <optional>
#include <vector>

#include "core/CancellationToken.h"
#include "pdf/model/blocks/IPdfBlock.h"
#include "pdf/model/report/PdfTextEncodingDiagnostic.h"
#include "pdf/model/text/PdfTextEncodingPreflightException.h"

namespace marlune::pdf {

class PdfCreateOptions;
class PdfDocument;

// Every character of the document's generated text that the fonts of its
// options cannot write, in walk order: running header and footer texts of
// the document and of each composed page group, then the runs of every
// paragraph. Each finding says where the text sits ("PdfParagraph[2].Run[0]",
// "PdfHeader[page=1].Left").
std::vector<PdfTextEncodingDiagnostic> AnalyzeTextEncoding(const PdfDocument& document,
                                                           const core::CancellationToken& token);

// The findings of the blocks a running header or footer gave one page, which
// the layout makes page by page after the document's preflight
// ("PdfHeader[page=2].PdfParagraph[0].Run[0]"), read in the options of
// that page.
std::vector<PdfTextEncodingDiagnostic> AnalyzeRunningContentTextEncoding(
    const PdfBlockList& blocks, PdfCreateOptions& options, bool header, std::int32_t page,
    const core::CancellationToken& token);

// With any finding: the findings go to the options' text diagnostics and
// the exception that stops the save carries them all.
std::optional<PdfTextEncodingPreflightException> TryCreateTextEncodingPreflightException(
    const PdfDocument& document, const core::CancellationToken& token);

}  // namespace marlune::pdf
