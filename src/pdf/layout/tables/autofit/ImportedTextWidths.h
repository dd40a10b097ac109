#pragma once

#include <span>

#include "core/CancellationToken.h"
#include "pdf/layout/tables/cells/TableCellLayout.h"
#include "pdf/layout/tables/cells/TableCellTextLayout.h"
#include "pdf/layout/text/RichSeg.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {

// The text widths of cells imported from word-processing documents, which
// count paragraph indents and break words only where the line breaker may.

struct ImportedTextWidthRequest {
  PdfStandardFont Font = PdfStandardFont::Helvetica;
  PdfCreateOptions* Options = nullptr;
  double FontSize = 11;
  // The widest line instead of the widest unbreakable word.
  bool NaturalMode = false;
  // The widest inline object instead of the widest word.
  bool ObjectMode = false;
  core::CancellationToken Cancellation;
};

// The widest line (natural mode, and any no-wrap cell), the widest inline
// object (object mode) or else the widest word of the cell's text, each with
// the indents of its line and paragraph. Without a text layout the text is
// laid out at 1,000,000 pt with lines of 1.25 × the font size.
double MeasureImportedTableTextWidth(const TableCellLayout& cell, const ImportedTextWidthRequest& request,
                                     const TableCellTextLayout* text);
// The widest piece of one word between the places the breaker may break it
// (the options' soft line breaks and hyphenation points, and line-break
// opportunities but not right after a slash), a piece that ends at a
// hyphenation point with its hyphen, plus the spacer indent for a piece
// with a text spacer, else the indent.
double MeasureImportedTableWordMinimumWithIndents(std::span<const RichSeg> word, PdfCreateOptions* options,
                                                  double spacerIndent, double indent);

}  // namespace marlune::pdf
