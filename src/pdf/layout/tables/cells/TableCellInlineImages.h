#pragma once

#include <cstdint>
#include <vector>

#include "pdf/model/tables/PdfTableCellParagraph.h"
#include "pdf/model/text/PdfParagraph.h"

namespace marlune::pdf {

// Text set a quarter turn in a cell carries its inline pictures projected:
// each holds its box exchanged in the turned lines, with the turn recorded,
// so that it stands upright on the page. For rotation 0, or when no run
// holds a picture, the runs come back as they are.
PdfRunList ProjectTableCellInlineImages(const PdfRunList& runs, std::int32_t textRotation);

// The same paragraph by paragraph: a paragraph whose runs changed is
// rebuilt with all its other settings, the others are kept.
std::vector<PdfTableCellParagraphPtr> ProjectTableCellInlineImageParagraphs(
    const std::vector<PdfTableCellParagraphPtr>& paragraphs, std::int32_t textRotation);

}  // namespace marlune::pdf
