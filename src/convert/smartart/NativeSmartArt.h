#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/drawing/OfficeDrawing.h"
#include "pdf/model/blocks/PdfAlign.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

class INativePdfFlow;
class NativeObjectParagraphSpacing;
class WordPdfExportOptions;

using NativeSmartArtDrawings = std::vector<std::shared_ptr<const core::drawing::OfficeDrawing>>;

// The SmartArt drawings of a paragraph's runs, in document order: each
// diagram once (two runs showing one drawing give one), none from hidden
// runs. A diagram whose parts cannot be read is left out. With
// recordWarnings and options, each diagram records how faithful its drawing
// is ("native-smart-art-persisted-layout", "native-smart-art-layout-
// approximated"), or that it could not be drawn ("native-body-smart-art-
// unsupported", or the header/footer code with headerFooter), once per code,
// source and message.
NativeSmartArtDrawings PrepareNativeRunSmartArt(const word::WordParagraph& paragraph,
                                                const std::vector<word::WordParagraph>& runs,
                                                WordPdfExportOptions* options, const std::string& source,
                                                bool headerFooter, bool recordWarnings);

// Each drawing as a block of its own at the paragraph's alignment, without
// spacing, scaled down to the text width when wider; into the collector
// (as objects that stand outside the paragraph's line) when one is given,
// else at once. True when there was any drawing.
bool RenderNativeSmartArt(INativePdfFlow& flow, const NativeSmartArtDrawings& drawings,
                          pdf::PdfAlign alignment, NativeObjectParagraphSpacing* collector);

// The SmartArt warnings of a header or footer paragraph under the story's
// label: how faithful each diagram's drawing is, or, for a diagram in a
// table cell or a text box, that the running story does not draw it.
void RecordNativeHeaderFooterSmartArtDiagnostics(const word::WordParagraph& paragraph,
                                                 WordPdfExportOptions& options, const std::string& label);

}  // namespace marlune::convert
