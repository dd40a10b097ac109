/*
 * Short builders for the table tests: Text makes a run, Paragraph and the cell builders wrap runs
 * or plain text, and Table and TextTable assemble rows into a block. The results are shared
 * pointers, so a test can use one cell in several places and rely on its identity.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pdf/PdfTestSupport.h"
#include "pdf/model/tables/PdfTableCellParagraph.h"
#include "pdf/model/tables/TableBlock.h"

namespace tabletest {

using namespace marlune::pdf;
using pdftest::Pt;

inline PdfTableCellPtr Cell(const std::u16string& text, std::int32_t columnSpan = 1,
                            std::int32_t rowSpan = 1) {
  return std::make_shared<PdfTableCell>(text, columnSpan, rowSpan);
}

// Runs and the wrapping flag go in through Parameters, with everything else left at its default.
inline PdfTableCellPtr RunsCell(PdfRunList runs, bool noWrap = false) {
  PdfTableCell::Parameters parameters;
  parameters.Runs = std::move(runs);
  parameters.NoWrap = noWrap;
  return std::make_shared<PdfTableCell>(parameters);
}

inline PdfTableCellPtr ParagraphCell(std::vector<PdfTableCellParagraphPtr> paragraphs) {
  PdfTableCell::Parameters parameters;
  parameters.Paragraphs = std::move(paragraphs);
  return std::make_shared<PdfTableCell>(parameters);
}

// The runs argument replaces whatever Runs the fields already hold, so fields is meant for indents
// and paragraph rules.
inline PdfTableCellParagraphPtr Paragraph(PdfRunList runs, PdfTableCellParagraph::Fields fields = {}) {
  fields.Runs = std::move(runs);
  return std::make_shared<const PdfTableCellParagraph>(std::move(fields));
}

inline PdfTextRunPtr Text(std::u16string text) {
  return PdfTextRun::Normal(std::move(text));
}

inline std::shared_ptr<TableBlock> Table(const PdfTableRows& rows, const PdfTableStylePtr& style = nullptr) {
  return std::make_shared<TableBlock>(&rows, style);
}

// A table of one row per entry, each row of one cell per text.
inline std::shared_ptr<TableBlock> TextTable(const std::vector<std::vector<std::u16string>>& texts,
                                             const PdfTableStylePtr& style = nullptr) {
  PdfTableRows rows;
  for (const auto& row : texts) {
    PdfTableRow cells;
    // Rows are not padded, so entries of different lengths give rows with different numbers of
    // cells.
    for (const auto& text : row) cells.push_back(Cell(text));
    rows.push_back(std::move(cells));
  }
  return Table(rows, style);
}

}  // namespace tabletest
