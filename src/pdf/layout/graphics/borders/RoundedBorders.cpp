/*
 * Paints fills, clips, frames and single sides of boxes whose corners may be rounded one by one. A
 * single line is made by stroking the whole rounded outline inside a clip band that lets only one
 * side through; a double line is built from two separate open tracks. DrawRoundedCellBorder picks
 * among these for a cell, hands cells without rounded corners to the square painter, and queues
 * top and bottom sides when a collector is given. Helpers that open a clip leave the graphics
 * state saved, so their caller has to restore it.
 */
#include "pdf/layout/graphics/borders/RoundedBorders.h"

#include <algorithm>
#include <cmath>

#include "pdf/layout/graphics/borders/CellBorderGeometry.h"
#include "pdf/layout/graphics/borders/CellBorders.h"
#include "pdf/layout/graphics/borders/RulesAndRows.h"
#include "pdf/layout/graphics/shapes/StrokeDash.h"

namespace marlune::pdf {

namespace {

using core::OfficeStrokeDashStyle;

// The distance of a cubic's control points from its ends, as a fraction of
// the radius, for a quarter circle.
constexpr double kBezierCircle = 0.5522847498307936;
// Allows for rounding when a queued run's ends are compared with the cell's edges.
constexpr double kEdgeTolerance = 0.001;
// How far a collapsed run's clip band reaches past the corner, in border widths.
constexpr double kRunBandWidths = 4;

double ClampedRadius(const PdfPaintBox& box, double radius) {
  // Two arcs must fit along the shorter side: radius 15 in a 40 by 20 box becomes 10. A radius of
  // 0 or less passes through, and callers treat it as square.
  return std::min(radius, std::min(box.Width, box.Height) / 2);
}

// The corners at the start and at the end of a side, in the order it runs.
bool StartCorner(const PdfRoundedCorners& corners, PdfCellBorderEdge edge) {
  // Horizontal sides run left to right and vertical ones top to bottom, so Top and Left both start
  // at the top left corner.
  return edge == PdfCellBorderEdge::Right    ? corners.TopRight
         : edge == PdfCellBorderEdge::Bottom ? corners.BottomLeft
                                             : corners.TopLeft;
}

bool EndCorner(const PdfRoundedCorners& corners, PdfCellBorderEdge edge) {
  // By the same running order Right and Bottom both end at the bottom right corner.
  return edge == PdfCellBorderEdge::Top    ? corners.TopRight
         : edge == PdfCellBorderEdge::Left ? corners.BottomLeft
                                           : corners.BottomRight;
}

bool IsHorizontal(PdfCellBorderEdge edge) {
  return edge == PdfCellBorderEdge::Top || edge == PdfCellBorderEdge::Bottom;
}

// The side straight, moved inward by the inset.
void DrawStraightSide(std::string& content, const PdfPaintBox& box, const PdfRoundedSideStroke& stroke,
                      bool artifact) {
  // Only ExtraInset moves the line here; ReferenceWidth has an effect on rounded strokes alone.
  const double e = stroke.ExtraInset;
  switch (stroke.Side) {
    case PdfCellBorderEdge::Top:
      DrawStyledHLine(content, stroke.Dash, artifact, {box.X, box.Right(), box.Top() - e}, stroke.Width,
                      stroke.Color);
      break;
    case PdfCellBorderEdge::Right:
      DrawStyledVLine(content, stroke.Dash, artifact, {box.Right() - e, box.Top(), box.Y}, stroke.Width,
                      stroke.Color);
      break;
    case PdfCellBorderEdge::Bottom:
      DrawStyledHLine(content, stroke.Dash, artifact, {box.X, box.Right(), box.Y + e}, stroke.Width,
                      stroke.Color);
      break;
    default:
      DrawStyledVLine(content, stroke.Dash, artifact, {box.X + e, box.Top(), box.Y}, stroke.Width,
                      stroke.Color);
      break;
  }
}

// The band of one side: the side itself with its corner squares, reaching
// the stroke width beyond the box.
PdfPaintBox SideBand(const PdfPaintBox& box, PdfCellBorderEdge edge, double corner, double margin) {
  // For the top of a 100 by 50 box at the origin, corner 10 and margin 2 give x -2, y 40, width
  // 104 and height 12. The margin keeps the half of the stroke outside the box from being cut off.
  // Bands of adjoining sides share the corner square, so both sides paint that arc.
  const double left = box.X - margin;
  const double bottom = box.Y - margin;
  const double fullWidth = box.Width + 2 * margin;
  const double fullHeight = box.Height + 2 * margin;
  switch (edge) {
    case PdfCellBorderEdge::Top:
      return {left, box.Top() - corner, fullWidth, corner + margin};
    case PdfCellBorderEdge::Right:
      return {box.Right() - corner, bottom, corner + margin, fullHeight};
    case PdfCellBorderEdge::Bottom:
      return {left, bottom, fullWidth, margin + corner};
    default:
      return {left, bottom, margin + corner, fullHeight};
  }
}

// One track of a double side: the side's edge moved inward by m, ending on
// the neighbouring edges (moved by their own offsets) at square corners and
// running round the corner at rounded ones.
void AppendPairedTrack(ContentStreamBuilder& b, const PdfRoundedFrame& frame, PdfCellBorderEdge edge,
                       double m, double startOffset, double endOffset) {
  const PdfPaintBox& box = frame.Box;
  // Taking m off the radius keeps the arcs of both tracks on one centre: l + v equals box.X plus
  // the clamped radius. With radius 10, a track 2 inside gets an arc of 8 and one 1 outside (m =
  // -1) an arc of 11. Once m exceeds the radius, the arc shrinks to a point.
  const double v = std::max(0.0, ClampedRadius(box, frame.Radius) - m);
  const double k = v * kBezierCircle;
  const bool roundStart = StartCorner(frame.Corners, edge);
  const bool roundEnd = EndCorner(frame.Corners, edge);
  // The track's own left, right, top and bottom lines; a negative m puts them outside the box.
  const double l = box.X + m, r = box.Right() - m, t = box.Top() - m, w = box.Y + m;
  switch (edge) {
    case PdfCellBorderEdge::Top:
      if (roundStart) {
        b.MoveTo(l, t - v).CubicTo(l, t - v + k, l + v - k, t, l + v, t);
      } else {
        // A square end stops at the neighbour's offset and not at m, so the track meets the
        // neighbour's matching track even when the two sides differ in width or spacing.
        b.MoveTo(box.X + startOffset, t);
      }
      if (roundEnd) {
        b.LineTo(r - v, t).CubicTo(r - v + k, t, r, t - v + k, r, t - v);
      } else {
        b.LineTo(box.Right() - endOffset, t);
      }
      break;
    case PdfCellBorderEdge::Right:
      if (roundStart) {
        // The same quarter arc that ends the top side. Each side draws its rounded corners in
        // full, so the corner is closed even if the neighbour does not paint.
        b.MoveTo(r - v, t).CubicTo(r - v + k, t, r, t - v + k, r, t - v);
      } else {
        b.MoveTo(r, box.Top() - startOffset);
      }
      if (roundEnd) {
        b.LineTo(r, w + v).CubicTo(r, w + v - k, r - v + k, w, r - v, w);
      } else {
        b.LineTo(r, box.Y + endOffset);
      }
      break;
    case PdfCellBorderEdge::Bottom:
      if (roundStart) {
        b.MoveTo(l, w + v).CubicTo(l, w + v - k, l + v - k, w, l + v, w);
      } else {
        b.MoveTo(box.X + startOffset, w);
      }
      if (roundEnd) {
        b.LineTo(r - v, w).CubicTo(r - v + k, w, r, w + v - k, r, w + v);
      } else {
        b.LineTo(box.Right() - endOffset, w);
      }
      break;
    default:
      if (roundStart) {
        b.MoveTo(l + v, t).CubicTo(l + v - k, t, l, t - v + k, l, t - v);
      } else {
        b.MoveTo(l, box.Top() - startOffset);
      }
      if (roundEnd) {
        b.LineTo(l, w + v).CubicTo(l, w + v - k, l + v - k, w, l + v, w);
      } else {
        b.LineTo(l, box.Y + endOffset);
      }
      break;
  }
}

void DrawPairedTrack(std::string& content, const PdfCellBorderSide& side, bool artifact,
                     const PdfRoundedFrame& frame, PdfCellBorderEdge edge, double offset, double startOffset,
                     double endOffset) {
  const PdfPaintBox& box = frame.Box;
  // Capping at half the shorter side makes the test below catch an inset that is too large: offset
  // 4 in a box 6 wide gives m = 3 and no width left, so nothing is drawn. Negative offsets are not
  // affected.
  const double m = std::min(offset, std::min(box.Width, box.Height) / 2);
  if (box.Width - 2 * m <= 0 || box.Height - 2 * m <= 0) return;
  const double width = side.Width().ToPoints();
  if (artifact) content.append(kLayoutArtifactBegin);
  ContentStreamBuilder builder(content);
  builder.SaveState().StrokeColor(*side.Color).LineWidth(width);
  // The cast carries the number over as it is, so both dash enumerations have to number their
  // styles alike.
  ApplyStrokeDashStyle(builder, static_cast<OfficeStrokeDashStyle>(side.DashStyle), false, width);
  AppendPairedTrack(builder, frame, edge, m, startOffset, endOffset);
  builder.StrokePath().RestoreState();
  if (artifact) content.append(kLayoutArtifactEnd);
}

PdfSideNeighbours NeighboursOf(PdfCellBorderEdge edge, const PdfCellBorderSide* top,
                               const PdfCellBorderSide* right, const PdfCellBorderSide* bottom,
                               const PdfCellBorderSide* left) {
  // Start and end follow the running order of the side: left then right, or top then bottom.
  // StartCorner and EndCorner rely on the same order.
  return IsHorizontal(edge) ? PdfSideNeighbours{left, right} : PdfSideNeighbours{top, bottom};
}

// A side with neither of its corners rounded, as the square painter draws it.
void DrawSquareSide(std::string& content, const PdfCellBorderSide* side, const PdfSideNeighbours& neighbours,
                    const PdfPaintBox& box, PdfCellBorderEdge edge, bool artifact) {
  switch (edge) {
    case PdfCellBorderEdge::Top:
      DrawCellHBorder(content, {side, neighbours.Start, neighbours.End, box.X, box.Right(), box.Top(), -1},
                      artifact);
      break;
    case PdfCellBorderEdge::Bottom:
      DrawCellHBorder(content, {side, neighbours.Start, neighbours.End, box.X, box.Right(), box.Y, +1},
                      artifact);
      break;
    case PdfCellBorderEdge::Right:
      DrawCellVBorder(content, {side, neighbours.Start, neighbours.End, box.Right(), box.Top(), box.Y, -1},
                      artifact);
      break;
    default:
      DrawCellVBorder(content, {side, neighbours.Start, neighbours.End, box.X, box.Top(), box.Y, +1},
                      artifact);
      break;
  }
}

// Queues a top or bottom side of a rounded cell. A run that covers only
// part of a side with a rounded corner is drawn as the whole rounded side
// clipped to the run, its ends on the cell's edges left open by the corner
// extent and a few stroke widths.
void QueueRoundedHorizontal(CollapsedTableBorders& collector, const PdfCellBorder& border,
                            PdfCellBorderEdge edge, const PdfCellBorderSide* side,
                            const PdfSideNeighbours& neighbours, const PdfRoundedCellBorderFrame& cell,
                            const PdfRoundedFrame& frame) {
  const bool top = edge == PdfCellBorderEdge::Top;
  const PdfPaintBox& box = frame.Box;
  CollapsedTableBorders::Side queued;
  queued.TopEdge = top;
  queued.Priority = top ? border.TopPriority : border.BottomPriority;
  queued.Visible = border.Shows(edge);
  queued.Border = side;
  queued.X1 = box.X;
  queued.X2 = box.Right();
  queued.Y = top ? box.Top() : box.Y;
  // One rounded end is enough to need the rounded painter, even if the other end is square.
  const bool rounded = StartCorner(frame.Corners, edge) || EndCorner(frame.Corners, edge);
  const bool artifact = cell.Artifact;
  const double referenceWidth = cell.ReferenceWidth;
  // The callback runs at the flush, long after this call, so it captures copies of the box, frame
  // and widths. The side and its neighbours are still captured as pointers, so the border they
  // belong to must live until then. Add drops sides that do not paint and Flush never draws an
  // ExplicitNone entry, which is why side is used below without a test.
  collector.Add(queued, [=](std::string& content, double x1, double x2) {
    const bool atLeft = std::abs(x1 - box.X) <= kEdgeTolerance;
    const bool atRight = std::abs(x2 - box.Right()) <= kEdgeTolerance;
    if (!rounded) {
      // A run cut short by suppression ends in the middle of the edge, where no vertical side
      // meets it, so that end gets no neighbour.
      const PdfSideNeighbours joined{atLeft ? neighbours.Start : nullptr, atRight ? neighbours.End : nullptr};
      PdfPaintBox run = box;
      run.X = x1;
      run.Width = x2 - x1;
      DrawSquareSide(content, side, joined, run, edge, artifact);
      return;
    }
    const bool whole = atLeft && atRight;
    if (!whole) {
      // With a clamped radius of 10 and a 1 pt line the reach is 14. The clip then spans 14 above
      // and below the edge, which takes in the corner arc, and 14 past each end that lies on the
      // cell's edge; a cut end is clipped exactly at the run.
      const double reach = ClampedRadius(box, frame.Radius) + kRunBandWidths * side->Width().ToPoints();
      const double from = atLeft ? x1 - reach : x1;
      const double to = atRight ? x2 + reach : x2;
      ContentStreamBuilder builder(content);
      builder.SaveState().Rectangle(from, queued.Y - reach, to - from, 2 * reach).ClipPath();
      // In PDF a clip takes effect with the next path-painting operator; n ends the path without
      // painting the band.
      content.append(" n\n");
    }
    // Drawing the full side each time keeps the arcs and the dash pattern where they would be
    // without the cut.
    DrawRoundedCellBorderSide(content, side, artifact, neighbours, frame, edge, referenceWidth);
    if (!whole) ContentStreamBuilder(content).RestoreState();
  });
}

}  // namespace

// Runs counterclockwise from the bottom left and does not close the path; callers append the h
// operator before filling, stroking or clipping. A corner that is not rounded becomes a plain
// corner point.
void AppendCornerRoundedPath(ContentStreamBuilder& b, const PdfRoundedFrame& frame) {
  const PdfPaintBox& box = frame.Box;
  const double r = ClampedRadius(box, frame.Radius);
  const double x = box.X, y = box.Y, right = box.Right(), top = box.Top();
  if (r <= 0) {
    b.MoveTo(x, y).LineTo(right, y).LineTo(right, top).LineTo(x, top);
    return;
  }
  const double k = r * kBezierCircle;
  const PdfRoundedCorners& c = frame.Corners;
  // Starting past the bottom left arc lets the last curve end exactly on this point.
  b.MoveTo(c.BottomLeft ? x + r : x, y);
  b.LineTo(c.BottomRight ? right - r : right, y);
  // For right = 100, y = 0 and r = 10, k is about 5.52: the curve goes from (90, 0) to (100, 10)
  // with control points (95.52, 0) and (100, 4.48).
  if (c.BottomRight) b.CubicTo(right - r + k, y, right, y + r - k, right, y + r);
  b.LineTo(right, c.TopRight ? top - r : top);
  if (c.TopRight) b.CubicTo(right, top - r + k, right - r + k, top, right - r, top);
  b.LineTo(c.TopLeft ? x + r : x, top);
  if (c.TopLeft) b.CubicTo(x + r - k, top, x, top - r + k, x, top - r);
  b.LineTo(x, c.BottomLeft ? y + r : y);
  if (c.BottomLeft) b.CubicTo(x, y + r - k, x + r - k, y, x + r, y);
}

// Leaves its saved state open so that the clip covers what the caller draws next. Each call needs
// a later RestoreState, or the clip stays on the rest of the page content. A radius of 0 clips to
// the plain rectangle.
void BeginRoundedClip(std::string& content, const PdfRoundedFrame& frame) {
  ContentStreamBuilder builder(content);
  builder.SaveState();
  AppendCornerRoundedPath(builder, frame);
  content.append(" h");
  builder.ClipPath();
  content.append(" n\n");
}

void DrawRoundedRowFill(std::string& content, const PdfRoundedFrame& frame, bool artifact,
                        const core::OfficeColor& color) {
  // DrawRowFill gets the artifact flag itself, so this branch must come before the marks are
  // written.
  if (frame.Radius <= 0 || !frame.Corners.Any()) {
    DrawRowFill(content, artifact, frame.Box, color);
    return;
  }
  if (artifact) content.append(kLayoutArtifactBegin);
  ContentStreamBuilder builder(content);
  builder.SaveState().FillColor(color);
  AppendCornerRoundedPath(builder, frame);
  content.append(" h");
  builder.FillPath().RestoreState();
  if (artifact) content.append(kLayoutArtifactEnd);
}

// Writes no artifact marks; a caller that wants them, such as DrawRoundedSideStrokeCore, puts them
// around the call.
void DrawRoundedStyledRowRect(std::string& content, OfficeStrokeDashStyle dash, const PdfRoundedFrame& frame,
                              double lineWidth, const core::OfficeColor& color) {
  ContentStreamBuilder builder(content);
  builder.SaveState().StrokeColor(color).LineWidth(lineWidth);
  ApplyStrokeDashStyle(builder, dash, false, lineWidth);
  AppendCornerRoundedPath(builder, frame);
  content.append(" h");
  builder.StrokePath().RestoreState();
}

void DrawRoundedSideStrokeCore(std::string& content, const PdfRoundedFrame& frame,
                               const PdfRoundedSideStroke& stroke, bool artifact) {
  const double u = stroke.Width;
  // This and the size test below return before anything is written, so marks and saved states stay
  // balanced.
  if (u <= 0) return;
  const PdfPaintBox& box = frame.Box;
  const double q = ClampedRadius(box, frame.Radius);
  if (q <= 0) {
    DrawStraightSide(content, box, stroke, artifact);
    return;
  }
  // A line wider than the reference moves inward by half the excess, which keeps its outer edge
  // where a line of the reference width would have it. Width 3 against reference 1 gives an inset
  // of 1, and the stroke reaches 1.5 - 1 = 0.5 outside the box, just as the 1 pt line does. A
  // thinner line is not moved. The cap at q keeps the inner radius from going below 0.
  const double a = std::min(std::max(0.0, (u - stroke.ReferenceWidth) / 2) + stroke.ExtraInset, q);
  const PdfRoundedFrame inner{
      {box.X + a, box.Y + a, box.Width - 2 * a, box.Height - 2 * a}, std::max(0.0, q - a), frame.Corners};
  // Since q is at most half the shorter side, the inset can use up the box but not turn it inside
  // out.
  if (inner.Box.Width <= 0 || inner.Box.Height <= 0) return;
  if (artifact) content.append(kLayoutArtifactBegin);
  // The band is measured from the original box, not the inset one, and has radius 0, so it is a
  // plain rectangle. It must be set before the outline is stroked, or all four sides would show.
  BeginRoundedClip(content, {SideBand(box, stroke.Side, q, u), 0, {}});
  DrawRoundedStyledRowRect(content, stroke.Dash, inner, u, stroke.Color);
  ContentStreamBuilder(content).RestoreState();
  if (artifact) content.append(kLayoutArtifactEnd);
}

void DrawRoundedSideStroke(std::string& content, PdfCellBorderEdge side, bool artifact,
                           const PdfRoundedFrame& frame, double referenceWidth, double width,
                           const core::OfficeColor& color) {
  DrawRoundedSideStrokeCore(content, frame,
                            {side, OfficeStrokeDashStyle::Solid, 0, referenceWidth, width, color}, artifact);
}

void DrawRoundedCellBorderSide(std::string& content, const PdfCellBorderSide* side, bool artifact,
                               const PdfSideNeighbours& neighbours, const PdfRoundedFrame& frame,
                               PdfCellBorderEdge edge, double referenceWidth) {
  // The test comes first because the code below reads the side's colour and width.
  if (!IsRenderableCellBorderSide(side)) return;
  if (side->IsDouble()) {
    DrawRoundedPairedCellBorderSide(content, *side, artifact, neighbours, frame, edge);
    return;
  }
  DrawRoundedSideStrokeCore(content, frame,
                            {edge, static_cast<OfficeStrokeDashStyle>(side->DashStyle), 0, referenceWidth,
                             side->Width().ToPoints(), *side->Color},
                            artifact);
}

void DrawRoundedPairedCellBorderSide(std::string& content, const PdfCellBorderSide& side, bool artifact,
                                     const PdfSideNeighbours& neighbours, const PdfRoundedFrame& frame,
                                     PdfCellBorderEdge edge) {
  // The outset is negated because track offsets count inward: an outset of 1 and an inset of 2
  // give tracks at -1 and 2. The neighbours' offsets take the same sign, so outer tracks end on
  // outer tracks and inner ones on inner ones.
  DrawPairedTrack(content, side, artifact, frame, edge, -GetCellBorderPairOutset(&side),
                  -GetCellBorderPairOutset(neighbours.Start), -GetCellBorderPairOutset(neighbours.End));
  DrawPairedTrack(content, side, artifact, frame, edge, GetCellBorderPairInset(&side),
                  GetCellBorderPairInset(neighbours.Start), GetCellBorderPairInset(neighbours.End));
}

void DrawRoundedCellBorder(std::string& content, const PdfCellBorder& border,
                           const PdfRoundedCellBorderFrame& cell) {
  if (!cell.Frame.Corners.Any()) {
    PdfCellBorderFrame square;
    square.Collector = cell.Collector;
    square.DiagonalBox = cell.DiagonalBox;
    square.Artifact = cell.Artifact;
    square.Box = cell.Frame.Box;
    // The box goes over at full height because DrawCellBorder applies an inset border itself; the
    // reduction below is for the rounded path only.
    DrawCellBorder(content, border, square);
    return;
  }
  PdfRoundedFrame frame = cell.Frame;
  // Only the height changes while Y stays, so the top edge moves down: height 20 with InsetTop 3
  // leaves 17. A larger inset leaves an empty box, not a negative one.
  if (border.InsetIntoCell) frame.Box.Height = std::max(0.0, frame.Box.Height - border.InsetTop);
  const PdfCellBorderSide* top = border.ShownSide(PdfCellBorderEdge::Top);
  const PdfCellBorderSide* right = border.ShownSide(PdfCellBorderEdge::Right);
  const PdfCellBorderSide* bottom = border.ShownSide(PdfCellBorderEdge::Bottom);
  const PdfCellBorderSide* left = border.ShownSide(PdfCellBorderEdge::Left);
  // Indexed by the edge's numeric value below, so this order has to match the enumeration: Top,
  // Right, Bottom, Left.
  const PdfCellBorderSide* sides[] = {top, right, bottom, left};
  for (const PdfCellBorderEdge edge : {PdfCellBorderEdge::Top, PdfCellBorderEdge::Right,
                                       PdfCellBorderEdge::Bottom, PdfCellBorderEdge::Left}) {
    const PdfCellBorderSide* side = sides[static_cast<int>(edge)];
    const PdfSideNeighbours neighbours = NeighboursOf(edge, top, right, bottom, left);
    // Comes before the renderable test because a removed side must still reach the collector to
    // hide the edge it overlaps. Left and right sides are drawn at once even when a collector is
    // set.
    if (cell.Collector && IsHorizontal(edge)) {
      QueueRoundedHorizontal(*cell.Collector, border, edge, side, neighbours, cell, frame);
      continue;
    }
    if (!IsRenderableCellBorderSide(side)) continue;
    if (StartCorner(frame.Corners, edge) || EndCorner(frame.Corners, edge)) {
      DrawRoundedCellBorderSide(content, side, cell.Artifact, neighbours, frame, edge, cell.ReferenceWidth);
    } else {
      DrawSquareSide(content, side, neighbours, frame.Box, edge, cell.Artifact);
    }
  }
  if (border.ShowDiagonalUp || border.ShowDiagonalDown) {
    // The marks go around the clip and both diagonals together, so DrawTableCellDiagonals is told
    // false and does not add its own inside them.
    if (cell.Artifact) content.append(kLayoutArtifactBegin);
    // Cuts the diagonals to the rounded outline; without it their ends would stick out past the
    // arcs.
    BeginRoundedClip(content, frame);
    DrawTableCellDiagonals(content, border, frame.Box, std::nullopt, false);
    ContentStreamBuilder(content).RestoreState();
    if (cell.Artifact) content.append(kLayoutArtifactEnd);
  }
}

}  // namespace marlune::pdf
