/*
 * Paints the borders of table cells into a content stream. DrawCellBorder handles a whole cell:
 * without a collector a plain uniform border becomes one rectangle, and other borders are split
 * into four sides and the diagonals. With a collector the top and bottom sides are queued with a
 * callback that draws them, while the vertical sides and diagonals are written at once. A side is
 * cut into its shown segments, and each is stroked once, or twice for a double side, with its ends
 * fitted to the neighbouring sides.
 */
#include "pdf/layout/graphics/borders/CellBorders.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "pdf/layout/graphics/borders/CellBorderGeometry.h"
#include "pdf/layout/graphics/borders/RulesAndRows.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {

namespace {

constexpr double kEdgeTolerance = 0.001;

core::OfficeStrokeDashStyle DashOf(const PdfCellBorderSide& side) {
  return static_cast<core::OfficeStrokeDashStyle>(side.DashStyle);
}

bool HasOwnSides(const PdfCellBorder& border) {
  return border.Top || border.Right || border.Bottom || border.Left || border.DiagonalUp ||
         border.DiagonalDown;
}

// One stroked rectangle can stand for the border only when all four sides are shown alike, solid
// and single, without hidden segments or diagonals. A single deviation sends the cell through the
// drawing side by side.
bool IsPlainUniform(const PdfCellBorder& border) {
  return border.Color() && border.Width().Emu() > 0 && border.DashStyle() == PdfCellBorderDashStyle::Solid &&
         border.LineStyle() == PdfCellBorderLineStyle::Single && !HasOwnSides(border) && border.ShowTop &&
         border.ShowRight && border.ShowBottom && border.ShowLeft && !border.ShowDiagonalUp &&
         !border.ShowDiagonalDown && !border.HasHiddenSegments();
}

bool IsNear(double a, double b) {
  return std::abs(a - b) <= kEdgeTolerance;
}

// Queues a top or bottom side; the run it gets back joins the cell's left
// and right sides only where it reaches the cell's own edges.
void QueueHorizontal(CollapsedTableBorders& collector, const PdfCellBorder& border, PdfCellBorderEdge edge,
                     const PdfCellHorizontalSide& side, std::span<const double> segments, bool artifact) {
  const bool top = edge == PdfCellBorderEdge::Top;
  CollapsedTableBorders::Side queued;
  queued.TopEdge = top;
  queued.Priority = top ? border.TopPriority : border.BottomPriority;
  // A side that is not shown is queued too; the collector learns of it through this flag and the
  // priority.
  queued.Visible = border.Shows(edge);
  queued.Border = side.Side;
  queued.X1 = side.Left;
  queued.X2 = side.Right;
  queued.Y = side.Y;
  // The callback captures the side by value, so it does not depend on the caller's local line
  // still existing. The copy still holds raw pointers to the sides, which have to live until the
  // run is drawn.
  collector.Add(
      queued,
      [side, artifact](std::string& content, double x1, double x2) {
        PdfCellHorizontalSide run = side;
        // A null neighbour adds no outset or inset: a run ending at 50 on a side from 0 to 100
        // stops exactly at 50 instead of being fitted to a corner.
        run.LeftNeighbour = IsNear(x1, side.Left) ? side.LeftNeighbour : nullptr;
        run.RightNeighbour = IsNear(x2, side.Right) ? side.RightNeighbour : nullptr;
        run.Left = x1;
        run.Right = x2;
        DrawCellHBorder(content, run, artifact);
      },
      border.HiddenSegments(edge), segments);
}

}  // namespace

bool HasRenderableCellBorder(const PdfCellBorder* border) {
  if (!border) return false;
  if (IsRenderableCellBorderSide(border->UniformSide().get())) return true;
  for (const PdfCellBorderEdge edge : {PdfCellBorderEdge::Top, PdfCellBorderEdge::Right,
                                       PdfCellBorderEdge::Bottom, PdfCellBorderEdge::Left}) {
    if (IsRenderableCellBorderSide(border->OwnSide(edge).get())) return true;
  }
  for (const PdfCellBorderEdge edge : {PdfCellBorderEdge::DiagonalUp, PdfCellBorderEdge::DiagonalDown}) {
    if (IsRenderableCellBorderSide(border->ShownSide(edge))) return true;
  }
  return false;
}

bool HasCellBorderPaintOrConflict(const PdfCellBorder* border, bool includeConflicts) {
  if (HasRenderableCellBorder(border)) return true;
  // An explicit none paints nothing but counts when conflicts are asked for. Only the top and
  // bottom are looked at, as they are the edges whose priorities go to the collector.
  return includeConflicts && border &&
         (border->TopPriority == PdfCellBorderPriority::ExplicitNone ||
          border->BottomPriority == PdfCellBorderPriority::ExplicitNone);
}

std::vector<double> GetCellBorderSegmentLengths(std::span<const double> gridLengths, std::int32_t first,
                                                double gap, std::int32_t count) {
  // The empty result makes the segment functions draw the side whole. The sign is tested before
  // the cast because a first of -1 with a count of 2 would wrap round to 1 and pass the range
  // test.
  if (count <= 1 || first < 0 || static_cast<std::size_t>(first) + count > gridLengths.size()) return {};
  std::vector<double> lengths(gridLengths.begin() + first, gridLengths.begin() + first + count);
  // The gap after a column belongs to that column's segment, except after the last: 50, 60 and 70
  // with a gap of 2 become 52, 62 and 70.
  for (std::size_t i = 0; i + 1 < lengths.size(); ++i) lengths[i] += gap;
  return lengths;
}

void DrawCellHBorder(std::string& content, const PdfCellHorizontalSide& side, bool artifact) {
  if (!IsRenderableCellBorderSide(side.Side)) return;
  const PdfCellBorderSide& s = *side.Side;
  const double width = s.Width().ToPoints();
  const double d = side.Direction;
  // Direction is the sign toward the inside of the cell, so the outer stroke moves against it and
  // the inner one along it. For a double top side at 100 of width 1, the strokes lie at 100 and
  // 98, or at 101 and 99 when the pair extends outward.
  const PdfHorizontalRule outer{side.Left - GetCellBorderPairOutset(side.LeftNeighbour),
                                side.Right + GetCellBorderPairOutset(side.RightNeighbour),
                                side.Y - GetCellBorderPairOutset(side.Side) * d};
  DrawStyledHLine(content, DashOf(s), artifact, outer, width, *s.Color);
  if (!s.IsDouble()) return;
  // The inner stroke is shortened to end on the inner strokes of its neighbours: with a double
  // left side at 10 and an inset of 2 it starts at 12.
  const PdfHorizontalRule inner{side.Left + GetCellBorderPairInset(side.LeftNeighbour),
                                side.Right - GetCellBorderPairInset(side.RightNeighbour),
                                side.Y + GetCellBorderPairInset(side.Side) * d};
  DrawStyledHLine(content, DashOf(s), artifact, inner, width, *s.Color);
}

void DrawCellVBorder(std::string& content, const PdfCellVerticalSide& side, bool artifact) {
  if (!IsRenderableCellBorderSide(side.Side)) return;
  const PdfCellBorderSide& s = *side.Side;
  const double width = s.Width().ToPoints();
  const double d = side.Direction;
  // The horizontal case turned by a right angle: the direction now shifts X, and the outer stroke
  // grows upward at the top and downward at the bottom to reach the neighbours' outer strokes.
  const PdfVerticalRule outer{side.X - GetCellBorderPairOutset(side.Side) * d,
                              side.Top + GetCellBorderPairOutset(side.TopNeighbour),
                              side.Bottom - GetCellBorderPairOutset(side.BottomNeighbour)};
  DrawStyledVLine(content, DashOf(s), artifact, outer, width, *s.Color);
  if (!s.IsDouble()) return;
  const PdfVerticalRule inner{side.X + GetCellBorderPairInset(side.Side) * d,
                              side.Top - GetCellBorderPairInset(side.TopNeighbour),
                              side.Bottom + GetCellBorderPairInset(side.BottomNeighbour)};
  DrawStyledVLine(content, DashOf(s), artifact, inner, width, *s.Color);
}

void DrawCellHBorderSegments(std::string& content, const PdfCellHorizontalSide& side, bool artifact,
                             std::span<const double> lengths, const PdfCellBorderSegments& hidden) {
  if (hidden.empty() || lengths.empty()) {
    DrawCellHBorder(content, side, artifact);
    return;
  }
  double start = side.Left;
  for (std::size_t i = 0; i < lengths.size() && start < side.Right; ++i) {
    // The last segment runs to the end of the side whatever its length, so lengths that fall short
    // leave no gap. Lengths of 30, 30 and 30 on a side from 0 to 100 cut it at 30, 60 and 100.
    const double end = i + 1 == lengths.size() ? side.Right : std::min(side.Right, start + lengths[i]);
    if (!hidden.contains(static_cast<std::int32_t>(i)) && start < end) {
      PdfCellHorizontalSide segment = side;
      segment.Left = start;
      segment.Right = end;
      // An end made by a cut has no corner to fit. Exact comparison is enough, since an outer end
      // is copied from the side and not computed.
      if (start != side.Left) segment.LeftNeighbour = nullptr;
      if (end != side.Right) segment.RightNeighbour = nullptr;
      DrawCellHBorder(content, segment, artifact);
    }
    start = end;
  }
}

void DrawCellVBorderSegments(std::string& content, const PdfCellVerticalSide& side, bool artifact,
                             std::span<const double> lengths, const PdfCellBorderSegments& hidden) {
  if (hidden.empty() || lengths.empty()) {
    DrawCellVBorder(content, side, artifact);
    return;
  }
  double start = side.Top;
  for (std::size_t i = 0; i < lengths.size() && start > side.Bottom; ++i) {
    // Segments are counted from the top, so y falls: lengths of 40 and 60 on a side from 200 down
    // to 90 cut it at 160 and end at 90.
    const double end = i + 1 == lengths.size() ? side.Bottom : std::max(side.Bottom, start - lengths[i]);
    if (!hidden.contains(static_cast<std::int32_t>(i)) && start > end) {
      PdfCellVerticalSide segment = side;
      segment.Top = start;
      segment.Bottom = end;
      if (start != side.Top) segment.TopNeighbour = nullptr;
      if (end != side.Bottom) segment.BottomNeighbour = nullptr;
      DrawCellVBorder(content, segment, artifact);
    }
    start = end;
  }
}

void DrawCellDiagonalBorder(std::string& content, const PdfCellBorderSide* side, bool artifact, bool swap,
                            const PdfLineSegment& line) {
  if (!IsRenderableCellBorderSide(side)) return;
  PdfLineSegment drawn = line;
  // Exchanging the heights turns the line rising from the bottom left into the one falling from
  // the top left of the same box.
  if (swap) std::swap(drawn.Y1, drawn.Y2);
  const double width = side->Width().ToPoints();
  DrawStyledLine(content, DashOf(*side), artifact, drawn, width, *side->Color);
  if (!side->IsDouble()) return;
  const double dx = drawn.X2 - drawn.X1;
  const double dy = drawn.Y2 - drawn.Y1;
  const double length = std::hypot(dx, dy);
  // A line without length has no direction to offset the second stroke in, and the divisions below
  // would be by zero. The negated test also stops NaN.
  if (!(length > 0)) return;
  const double gap = std::max(1.0, 2 * width);
  // The normal of the line scaled to the gap; the first stroke stays on the diagonal itself. From
  // (0, 0) to (30, 40) with a width of 1, the second stroke is shifted by (-1.6, 1.2).
  const double nx = -dy * gap / length;
  const double ny = dx * gap / length;
  DrawStyledLine(content, DashOf(*side), artifact,
                 {drawn.X1 + nx, drawn.Y1 + ny, drawn.X2 + nx, drawn.Y2 + ny}, width, *side->Color);
}

void DrawTableCellDiagonals(std::string& content, const PdfCellBorder& border, const PdfPaintBox& cell,
                            const std::optional<PdfPaintBox>& outer, bool artifact) {
  if (!border.ShowDiagonalUp && !border.ShowDiagonalDown) return;
  ContentStreamBuilder builder(content);
  // With an outer box the diagonals run from corner to corner of that box, and the clip leaves
  // only the piece that crosses this cell.
  if (outer) {
    builder.SaveState().Rectangle(cell.X, cell.Y, cell.Width, cell.Height).ClipPath();
    // Ends the path without painting it, so the rectangle acts only as a clip.
    content.append(" n\n");
  }
  const PdfPaintBox& across = outer ? *outer : cell;
  const PdfLineSegment corners{across.X, across.Y, across.Right(), across.Top()};
  DrawCellDiagonalBorder(content, border.ShownSide(PdfCellBorderEdge::DiagonalUp), artifact, false, corners);
  DrawCellDiagonalBorder(content, border.ShownSide(PdfCellBorderEdge::DiagonalDown), artifact, true, corners);
  // The clip lasts until the saved state is restored; left in place, it would also cut whatever is
  // drawn next.
  if (outer) builder.RestoreState();
}

void DrawCellBorder(std::string& content, const PdfCellBorder& border, const PdfCellBorderFrame& frame) {
  const PdfPaintBox box = border.InsetIntoCell ? InsetCellBorderToFrame(border, frame.Box) : frame.Box;
  if (!border.Color() && !HasOwnSides(border)) return;
  // With a collector the rectangle is ruled out, because the top and bottom have to be queued as
  // sides of their own.
  if (!frame.Collector && IsPlainUniform(border)) {
    DrawRowRect(content, frame.Artifact, box, border.Width().ToPoints(), *border.Color());
    return;
  }
  const double right = box.Right();
  const double top = box.Top();
  const PdfCellBorderSide* topSide = border.ShownSide(PdfCellBorderEdge::Top);
  const PdfCellBorderSide* rightSide = border.ShownSide(PdfCellBorderEdge::Right);
  const PdfCellBorderSide* bottomSide = border.ShownSide(PdfCellBorderEdge::Bottom);
  const PdfCellBorderSide* leftSide = border.ShownSide(PdfCellBorderEdge::Left);

  // The last value is the direction inward: down from the top line, up from the bottom one. The
  // left and right sides go along as neighbours so that double strokes meet at the corners.
  const PdfCellHorizontalSide topLine{topSide, leftSide, rightSide, box.X, right, top, -1};
  const PdfCellHorizontalSide bottomLine{bottomSide, leftSide, rightSide, box.X, right, box.Y, +1};
  if (frame.Collector) {
    QueueHorizontal(*frame.Collector, border, PdfCellBorderEdge::Top, topLine, frame.HorizontalSegments,
                    frame.Artifact);
    QueueHorizontal(*frame.Collector, border, PdfCellBorderEdge::Bottom, bottomLine, frame.HorizontalSegments,
                    frame.Artifact);
  } else {
    DrawCellHBorderSegments(content, topLine, frame.Artifact, frame.HorizontalSegments,
                            border.HiddenTopSegments);
    DrawCellHBorderSegments(content, bottomLine, frame.Artifact, frame.HorizontalSegments,
                            border.HiddenBottomSegments);
  }
  DrawCellVBorderSegments(content, {rightSide, topSide, bottomSide, right, top, box.Y, -1}, frame.Artifact,
                          frame.VerticalSegments, border.HiddenRightSegments);
  DrawCellVBorderSegments(content, {leftSide, topSide, bottomSide, box.X, top, box.Y, +1}, frame.Artifact,
                          frame.VerticalSegments, border.HiddenLeftSegments);
  DrawTableCellDiagonals(content, border, box, frame.DiagonalBox, frame.Artifact);
}

}  // namespace marlune::pdf
