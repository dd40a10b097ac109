#pragma once

#include <optional>
#include <vector>

#include "pdf/layout/graphics/shapes/PaintGeometry.h"
#include "pdf/layout/lines/RichLine.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {

// The clip a cell's text is painted in (points, y upwards).

// Widens the clip so that it reaches 2 pt beyond the start and the end of
// every line: line i starts at baseX + its offset and is as wide as its
// width, up to the shorter list. Lines that overhang the cell stay visible.
void ExpandTableCellTextClip(const std::vector<double>& xOffsets, const std::vector<double>& widths,
                             double baseX, PdfPaintBox& clip);

// The lines of a clipped cell, placed from the top as the paragraph painter
// places them; per-line lists that are null, or shorter than the lines,
// give way to the defaults.
struct TableCellVisibleLines {
  std::vector<RichLine>* Lines = nullptr;
  const std::vector<double>* Advances = nullptr;
  const std::vector<double>* Widths = nullptr;
  const std::vector<double>* XOffsets = nullptr;
  const std::vector<std::optional<PdfAlign>>* Alignments = nullptr;
  double DefaultAdvance = 0;
  double DefaultWidth = 0;
  PdfAlign DefaultAlignment = PdfAlign::Left;
  PdfCreateOptions* Options = nullptr;
  PdfStandardFont Font = PdfStandardFont::Helvetica;
  double FontSize = 0;
  double FirstBaseline = 0;
  double ContentX = 0;
  PdfPaintBox Clip{};
};
// Empties every line whose ink does not overlap the clip (touching edges do
// not overlap; an empty clip overlaps nothing): the line keeps its
// placement and paints nothing.
void OmitInvisibleTableCellViewportLines(const TableCellVisibleLines& cell);

}  // namespace marlune::pdf
