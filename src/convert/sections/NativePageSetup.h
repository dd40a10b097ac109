#pragma once

#include "pdf/model/PdfPageSize.h"

namespace marlune::word {
class WordSection;
}

namespace marlune::convert {

class WordPdfExportOptions;

// The page size of a section: the options' PageSize override, else the
// section's w:pgSz dimensions (never reoriented), else its named paper size,
// else the options' DefaultPageSize, else A4; the last three are turned by
// the orientation overrides or the section's w:orient. A w:pgSz side past
// the 14,400 points a PDF page can have is an OverflowError.
pdf::PdfPageSize GetNativePageSize(const word::WordSection& section, const WordPdfExportOptions& options);

// The margins of a section with the extra top and bottom distances (points)
// added, and the gutter at the top, right or left. The options' Margins
// override is returned unchanged. A negative w:top or w:bottom is Word's
// "exact" top or bottom margin and counts by its absolute value.
pdf::PdfPageMargins GetNativeMargins(const word::WordSection& section, const WordPdfExportOptions& options,
                                     double extraTop, double extraBottom);

// Mirror margins on, gutter-at-top off, and no Margins override.
bool ShouldMirrorNativeMargins(const word::WordSection& section, const WordPdfExportOptions& options);

}  // namespace marlune::convert
