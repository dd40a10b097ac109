#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "pdf/layout/graphics/borders/CollapsedTableBorders.h"
#include "pdf/layout/graphics/shapes/PaintGeometry.h"
#include "pdf/model/tables/PdfCellBorder.h"

namespace marlune::pdf {

// The borders of table cells with square corners: uniform frames, sides
// split into grid segments with hidden pieces, double, dashed and dotted
// lines, and diagonals.

// One horizontal side from Left to Right at Y. Direction is -1 for a top
// side and +1 for a bottom side (the inward sense); the neighbours are the
// cell's left and right sides, whose pair distances lengthen or shorten
// the strokes where they meet.
struct PdfCellHorizontalSide {
  const PdfCellBorderSide* Side = nullptr;
  const PdfCellBorderSide* LeftNeighbour = nullptr;
  const PdfCellBorderSide* RightNeighbour = nullptr;
  double Left = 0;
  double Right = 0;
  double Y = 0;
  std::int32_t Direction = -1;
};

// One vertical side from Top down to Bottom at X. Direction is -1 for a
// right side and +1 for a left side; the neighbours are the cell's top and
// bottom sides.
struct PdfCellVerticalSide {
  const PdfCellBorderSide* Side = nullptr;
  const PdfCellBorderSide* TopNeighbour = nullptr;
  const PdfCellBorderSide* BottomNeighbour = nullptr;
  double X = 0;
  double Top = 0;
  double Bottom = 0;
  std::int32_t Direction = -1;
};

// What the table painter knows of one cell besides its border.
struct PdfCellBorderFrame {
  // Collapsed tables queue the top and bottom sides here instead of
  // drawing them; null draws them at once.
  CollapsedTableBorders* Collector = nullptr;
  // Diagonals run corner to corner across this box, clipped to the cell;
  // none runs them across the cell itself.
  std::optional<PdfPaintBox> DiagonalBox{};
  // The lengths of the grid segments along the top and bottom (columns)
  // and along the sides (rows) of a spanning cell; empty for one segment.
  std::span<const double> HorizontalSegments{};
  std::span<const double> VerticalSegments{};
  bool Artifact = false;
  PdfPaintBox Box{};
};

// Whether any part of the border paints: the uniform side, an own side, or
// a shown diagonal (own or uniform).
bool HasRenderableCellBorder(const PdfCellBorder* border);
// A border that paints, or, when collapsed borders are collected, one whose
// top or bottom removes the edge it meets (ExplicitNone still hides what it
// overlaps).
bool HasCellBorderPaintOrConflict(const PdfCellBorder* border, bool includeConflicts);

// The lengths of the count grid tracks from first, each widened by the gap
// but the last; empty for a single track or a range outside the grid.
std::vector<double> GetCellBorderSegmentLengths(std::span<const double> gridLengths, std::int32_t first,
                                                double gap, std::int32_t count);

// One side line, doubled for a double side; nothing for a side that does
// not paint.
void DrawCellHBorder(std::string& content, const PdfCellHorizontalSide& side, bool artifact);
void DrawCellVBorder(std::string& content, const PdfCellVerticalSide& side, bool artifact);

// A side walked segment by segment (left to right, top to bottom), leaving
// out the hidden ones; the neighbours join only at the side's own ends.
// Without hidden segments or lengths it is the whole side.
void DrawCellHBorderSegments(std::string& content, const PdfCellHorizontalSide& side, bool artifact,
                             std::span<const double> lengths, const PdfCellBorderSegments& hidden);
void DrawCellVBorderSegments(std::string& content, const PdfCellVerticalSide& side, bool artifact,
                             std::span<const double> lengths, const PdfCellBorderSegments& hidden);

// A diagonal from (X1, Y1) to (X2, Y2), the y values exchanged when swap is
// set; a double side adds a second line max(1, 2w) along its normal.
void DrawCellDiagonalBorder(std::string& content, const PdfCellBorderSide* side, bool artifact, bool swap,
                            const PdfLineSegment& line);

// The shown diagonals of the border across the cell, the up one (top right
// to bottom left) first. With an outer box they run across it, clipped to
// the cell inside their own saved state.
void DrawTableCellDiagonals(std::string& content, const PdfCellBorder& border, const PdfPaintBox& cell,
                            const std::optional<PdfPaintBox>& outer, bool artifact);

// All sides and diagonals of one cell. An inset border is drawn inside the
// frame; a plain uniform border is one rectangle stroke.
void DrawCellBorder(std::string& content, const PdfCellBorder& border, const PdfCellBorderFrame& frame);

}  // namespace marlune::pdf
