#pragma once

#include <functional>

#include "core/CancellationToken.h"
#include "core/io/Stream.h"
#include "pdf/layout/passes/PdfLayoutResult.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/saving/PdfWriteOutcome.h"

namespace marlune::pdf::PdfWriter {

// Lays the document's blocks out into pages. The writer binds the layout
// engine here; tests hand in prepared pages.
using LayoutStep = std::function<LayoutResult(PdfDocument& document, const PdfCreateOptions& options,
                                              const core::CancellationToken&)>;

// The layout engine's pass loop over the document's blocks.
LayoutStep BlockLayoutStep();

// Validates the options, lets installed families stand in for the free
// standard families of the document's and the sections' options, clears
// the glyph usage earlier writes left in the font programs, lays out, reports the standard fonts that stay
// non-embedded, serialises page by page in the fixed
// object order (page tree root first, then per page its fonts, content
// stream and page dictionary; then outlines, page labels, viewer
// preferences, catalog, Info and the pending fonts) and assembles the file
// into the destination. Nothing reaches the destination before assembly;
// the object store and the page contents are released in every case.
PdfWriteOutcome WriteCore(core::Stream& destination, PdfDocument& document, const LayoutStep& layoutStep,
                          const core::CancellationToken& token);

// The writer bound to a layout step, in the form the save pipeline calls.
PdfWriteStep CreateWriteStep(LayoutStep layoutStep = BlockLayoutStep());

}  // namespace marlune::pdf::PdfWriter
