#pragma once

#include <memory>
#include <vector>

#include "core/CancellationToken.h"
#include "pdf/layout/tables/cells/TableCellLayout.h"
#include "pdf/layout/tables/cells/TableCellTextLayout.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/text/PdfLineSpacing.h"
#include "pdf/model/text/PdfParagraphStyle.h"

namespace marlune::pdf {

// How one cell's text is wrapped (points). Cell text is never shrunk: the
// runs keep their sizes.
struct TableCellTextRequest {
  PdfStandardFont Font = PdfStandardFont::Helvetica;
  // Null: no named fonts.
  PdfCreateOptions* Options = nullptr;
  double AvailableWidth = 0;
  double FontSize = 11;
  double LineHeight = 0;
  // A no-wrap cell whose text is wider than the cell wraps after all (the
  // style's CompressColumnMinimums).
  bool WrapOverflowingNoWrap = false;
  // Automatic column measurement: no fit-text, intrinsic widths.
  bool MeasureOnly = false;
  core::CancellationToken Cancellation;
};

// The cell's runs wrapped at the available width (a no-wrap cell at
// 1,000,000 pt), or its paragraphs laid out one after another with their
// indents, spacing, alignment and fit-text; at least one line. Errors of the
// line breaker pass, among them InvalidOperationError "The requested glyph
// width and character spacing produce an invalid text advance.".
std::shared_ptr<const TableCellTextLayout> CreateTableCellTextLayout(const TableCellLayout& cell,
                                                                     const TableCellTextRequest& request);
std::shared_ptr<const TableCellTextLayout> CreateTableCellParagraphTextLayout(
    const std::vector<PdfTableCellParagraphPtr>& paragraphs, double wrapWidth,
    const TableCellTextRequest& request);
// The breaker's style of a cell paragraph at the width: its settings, the
// indents cut so that each leaves at least 0.001 pt.
std::shared_ptr<PdfParagraphStyle> CreateTableCellParagraphStyle(const PdfTableCellParagraph& paragraph,
                                                                 double width);

// The runs of one list item wrapped at the width, at least one line.
std::shared_ptr<const TableCellTextLayout> CreateListItemTextLayout(const PdfRunList& runs,
                                                                    const PdfLineSpacing* lineSpacing,
                                                                    const TableCellTextRequest& request);

// The text that continues in the next fragment of a row split at the line:
// the remaining lines laid out again, the lines already placed standing as
// empty placeholders so that the numbering goes on; a paragraph cut at the
// line loses its spacing before and its first-line indent.
std::shared_ptr<const TableCellTextLayout> ContinueTableCellTextLayout(const TableCellTextLayout& layout,
                                                                       int firstRemainingLine,
                                                                       const TableCellLayout& cell,
                                                                       const TableCellTextRequest& request);
// The cell with other runs and paragraphs, its text the runs' texts and no
// block content.
TableCellLayout CreateContinuationCell(PdfRunList runs, const TableCellLayout& cell,
                                       std::vector<PdfTableCellParagraphPtr> paragraphs);

}  // namespace marlune::pdf
