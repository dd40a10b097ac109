#pragma once

#include <optional>
#include <span>
#include <vector>

#include "pdf/layout/tables/cells/TableCellTextLayout.h"

namespace marlune::pdf {

// Heights of a cell's lines and the per-line lists of one fragment of a
// row, in points. A list entry a layout does not record takes the default.

// The first count heights, or one height.
double MeasureRichLinesHeight(const std::vector<double>& heights, int count, double defaultHeight) noexcept;
double GetRichLineHeight(const std::vector<double>& heights, int index, double defaultHeight) noexcept;

// The height of up to lineLimit lines from firstLine: the top spacing from
// line 0, the recorded advances, and the ink of the last line that reaches
// below its advance. No line: the default height.
double MeasureTableCellTextHeight(const TableCellTextLayout& layout, int firstLine, int lineLimit,
                                  double defaultLineHeight);

struct TableCellLineFit {
  int FirstLine = 0;
  int LineLimit = 0;
  double DefaultLineHeight = 0;
  double AvailableHeight = 0;
  // Counts the lines without measuring them.
  bool IgnoreHeight = false;
};
// How many lines from the first fit the height: a line fits when what came
// before it plus its box height stays within the height (+0.001).
int LimitTableCellLineCountToHeight(const TableCellTextLayout& layout, const TableCellLineFit& fit);

// The lists of count lines from firstLine, cut at the layout's end and never
// empty: past the end one empty line and one default entry remain. The
// optional lists are absent when the layout does not record them.
std::span<const RichLine> SliceTableCellLines(const TableCellTextLayout& layout, int firstLine, int count);
std::vector<double> SliceTableCellLineHeights(const TableCellTextLayout& layout, int firstLine, int count,
                                              double defaultHeight);
std::optional<std::vector<std::optional<PdfAlign>>> SliceTableCellLineAlignments(
    const TableCellTextLayout& layout, int firstLine, int count);
std::optional<std::vector<double>> SliceTableCellLineXOffsets(const TableCellTextLayout& layout,
                                                              int firstLine, int count);
std::optional<std::vector<double>> SliceTableCellLineWidths(const TableCellTextLayout& layout, int firstLine,
                                                            int count, double defaultWidth);

}  // namespace marlune::pdf
