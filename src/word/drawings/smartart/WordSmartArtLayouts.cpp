/*
 * Places node texts as a row with arrows, a ring, a two-level tree or a column of boxes. Each
 * layout computes its sizes from the width and height it is given, and those that can refuse do so
 * before they add the frame, so the caller may reuse the drawing after a false. Drawing then goes
 * from back to front: the frame first, and in the ring and the tree all connectors before the
 * nodes. The functions keep no state between calls, and coordinates are points with y growing
 * downwards.
 */
#include "word/drawings/smartart/WordSmartArtLayouts.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "core/drawing/OfficeLineMarker.h"
#include "core/drawing/OfficeShape.h"
#include "core/fonts/faces/OfficeFontFaceDescriptor.h"
#include "core/office/colors/OfficeColor.h"
#include "word/drawings/smartart/WordSmartArtDrawingRenderer.h"

namespace marlune::word::WordSmartArtLayouts {
namespace {

using core::OfficeColor;
using core::drawing::OfficeDrawing;
using core::drawing::OfficeDrawingShape;
using core::drawing::OfficeLineMarker;
using core::drawing::OfficeLineMarkerKind;
using core::drawing::OfficeShape;

// Fixed colours of the diagrams drawn here.
const OfficeColor kFrameFill = OfficeColor::ParseHex("F1F5F9");
const OfficeColor kFrameStroke = OfficeColor::ParseHex("94A3B8");
const OfficeColor kNodeFill = OfficeColor::ParseHex("DBEAFE");
const OfficeColor kAccent = OfficeColor::ParseHex("2563EB");
const OfficeColor kHierarchyStroke = OfficeColor::ParseHex("475569");
const OfficeColor kNodeText = OfficeColor::ParseHex("0F172A");
constexpr double kFrameRadius = 8;
constexpr double kNodeRadius = 6;
// Space between the frame's edge and the nodes. ListHeight in the renderer counts it twice, as 16,
// so a change here has to be made there as well.
constexpr double kMargin = 8;
// Node text: 10 pt bold Calibri on 12 pt lines.
constexpr double kNodeFontSize = 10;
constexpr double kNodeLineHeight = 12;
constexpr double kNearlyZero = 0.01;

// The shape's own geometry starts at its local origin; x and y move it to its place in the
// drawing.
void Place(OfficeDrawing& drawing, OfficeShape shape, double x, double y) {
  drawing.AppendShape(std::make_shared<OfficeDrawingShape>(std::move(shape), x, y));
}

OfficeShape Filled(OfficeShape shape, const OfficeColor& fill, const OfficeColor& stroke) {
  shape.FillColor = fill;
  shape.StrokeColor = stroke;
  shape.StrokeWidth = 1;
  return shape;
}

void AddLine(OfficeDrawing& drawing, double x1, double y1, double x2, double y2, const OfficeColor& color,
             double width, std::optional<OfficeLineMarker> marker) {
  // Ends that nearly coincide give no line, as there would be no direction for a marker to point
  // in.
  if (std::abs(x1 - x2) < kNearlyZero && std::abs(y1 - y2) < kNearlyZero) return;
  // The line is placed by the top left corner of its bounds and its ends are made relative to
  // that. From (50, 10) to (20, 40) it sits at (20, 10) and runs from (30, 0) to (0, 30). The ends
  // keep their order, so the marker stays at the second one.
  const double x = std::min(x1, x2);
  const double y = std::min(y1, y2);
  OfficeShape line = OfficeShape::Line(x1 - x, y1 - y, x2 - x, y2 - y);
  line.StrokeColor = color;
  line.StrokeWidth = width;
  line.EndMarker = marker;
  Place(drawing, std::move(line), x, y);
}

}  // namespace

void AddSmartArtFrame(OfficeDrawing& drawing, double width, double height) {
  // Covers the whole drawing with an opaque-looking backdrop, so it has to be added before
  // anything else.
  Place(drawing, Filled(OfficeShape::RoundedRectangle(width, height, kFrameRadius), kFrameFill, kFrameStroke),
        0, 0);
}

void AddSmartArtFallbackNode(OfficeDrawing& drawing, const std::u16string& text, double x, double y,
                             double width, double height) {
  Place(drawing, Filled(OfficeShape::RoundedRectangle(width, height, kNodeRadius), kNodeFill, kAccent), x, y);
  core::drawing::OfficeDrawingTextSettings settings;
  settings.Text = text;
  settings.X = x + 6;
  settings.Y = y + 5;
  // Takes 6 off each side, and 5 off top and bottom below: a node 28 high keeps 18, enough for one
  // 12 point line. The floor of 1 keeps the box from vanishing in a very small node.
  settings.Width = std::max(1.0, width - 12);
  settings.Height = std::max(1.0, height - 10);
  settings.Font = core::fonts::OfficeFontInfo{WordSmartArtDrawingRenderer::kNodeFontFamily, kNodeFontSize, 1,
                                              core::fonts::OfficeFontFaceDescriptor::FromStyle(1)};
  settings.LineHeight = kNodeLineHeight;
  settings.Color = kNodeText;
  settings.Alignment = core::text::OfficeTextAlignment::Center;
  settings.VerticalAlignment = core::text::OfficeTextVerticalAlignment::Middle;
  // A word wider than its node is set smaller, as Word fits node text,
  // rather than cut.
  settings.ShrinkToFit = true;
  drawing.AddText(std::move(settings));
}

// Runs to the right from (x, y). It has no check for a tiny length, so the caller passes at least
// 1.
void AddSmartArtProcessConnector(OfficeDrawing& drawing, double x, double y, double length) {
  OfficeShape line = OfficeShape::Line(0, 0, length, 0);
  line.StrokeColor = kAccent;
  line.StrokeWidth = 1.4;
  line.EndMarker = OfficeLineMarker(OfficeLineMarkerKind::Triangle, 6, 7);
  Place(drawing, std::move(line), x, y);
}

void AddSmartArtConnector(OfficeDrawing& drawing, double x1, double y1, double x2, double y2) {
  AddLine(drawing, x1, y1, x2, y2, kAccent, 1.2, OfficeLineMarker(OfficeLineMarkerKind::Triangle, 5, 6));
}

void AddSmartArtPlainConnector(OfficeDrawing& drawing, double x1, double y1, double x2, double y2) {
  AddLine(drawing, x1, y1, x2, y2, kHierarchyStroke, 1.2, std::nullopt);
}

bool TryAddSmartArtHorizontalProcessDrawing(const std::vector<std::u16string>& texts, double width,
                                            double height, double minimumNodeHeight, OfficeDrawing& drawing) {
  const double n = static_cast<double>(texts.size());
  const double available = std::max(1.0, width - 2 * kMargin);
  // 6% of the room, held between 10 and 28: a width of 432 leaves 416 inside the margins and a gap
  // of 24.96. A single node has no gap.
  const double gap = texts.size() > 1 ? std::clamp(0.06 * available, 10.0, 28.0) : 0.0;
  const double nodeWidth = (available - std::max(n - 1, 0.0) * gap) / n;
  // Narrower nodes are left to the list. At a width of 432, seven nodes get about 38 points each
  // and fit, while eight would get about 30 and are refused.
  if (nodeWidth < 36) return false;
  AddSmartArtFrame(drawing, width, height);
  // Up to 48 high, less in a low drawing: a height of 200 gives 48 with the row at 76, a height of
  // 48 gives 32 with the row at 8.
  const double nodeHeight = std::max(minimumNodeHeight, std::min(48.0, height - 2 * kMargin));
  const double top = std::max(kMargin, (height - nodeHeight) / 2);
  double x = kMargin;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    AddSmartArtFallbackNode(drawing, texts[i], x, top, nodeWidth, nodeHeight);
    // The arrow leaves 2 points free at either end of the gap, so a gap of 24.96 holds a line of
    // 20.96. The last node has none after it.
    if (i + 1 < texts.size() && gap > 0)
      AddSmartArtProcessConnector(drawing, x + nodeWidth + 2, top + nodeHeight / 2, std::max(1.0, gap - 4));
    x += nodeWidth + gap;
  }
  return true;
}

bool TryAddSmartArtCycleDrawing(const std::vector<std::u16string>& texts, double width, double height,
                                double minimumNodeHeight, OfficeDrawing& drawing) {
  const std::size_t n = texts.size();
  const double availableWidth = std::max(1.0, width - 2 * kMargin);
  // About a third of the room, held between 48 and 96: a width of 432 gives 141 and so 96.
  const double nodeWidth = std::min(96.0, std::max(48.0, 0.34 * availableWidth));
  const double availableHeight = std::max(1.0, height - 2 * kMargin);
  const double nodeHeight = std::max(minimumNodeHeight, std::min(40.0, 0.24 * availableHeight));
  if (nodeWidth > availableWidth || availableHeight < nodeHeight) return false;
  AddSmartArtFrame(drawing, width, height);
  // The radii belong to the node centres, so half a node is left on either side: 416 of room and
  // nodes of 96 give 160.
  const double rx = std::max(0.0, (availableWidth - nodeWidth) / 2);
  const double ry = std::max(0.0, (availableHeight - nodeHeight) / 2);
  std::vector<std::pair<double, double>> corners;
  for (std::size_t i = 0; i < n; ++i) {
    // Starts at the top, a quarter turn before angle zero, and goes clockwise because y grows
    // downwards. Four nodes land at top, right, bottom and left.
    const double angle =
        2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n) - std::numbers::pi / 2;
    // From centre to left edge, then held inside the margins. The radius already reaches just that
    // far, 216 + 160 - 48 = 328 at a width of 432, so the limits mainly catch rounding.
    const double x = std::max(
        kMargin, std::min(width - kMargin - nodeWidth, width / 2 + rx * std::cos(angle) - nodeWidth / 2));
    const double y = std::max(
        kMargin, std::min(height - kMargin - nodeHeight, height / 2 + ry * std::sin(angle) - nodeHeight / 2));
    corners.emplace_back(x, y);
  }
  // A lone node would be joined to itself. The modulo below joins the last node to the first, and
  // two nodes get a line each way.
  if (n > 1) {
    for (std::size_t i = 0; i < n; ++i) {
      const auto& [x1, y1] = corners[i];
      const auto& [x2, y2] = corners[(i + 1) % n];
      AddSmartArtConnector(drawing, x1 + nodeWidth / 2, y1 + nodeHeight / 2, x2 + nodeWidth / 2,
                           y2 + nodeHeight / 2);
    }
  }
  // Lines run from centre to centre, so the nodes are added after them to cover the parts inside
  // the boxes.
  for (std::size_t i = 0; i < n; ++i)
    AddSmartArtFallbackNode(drawing, texts[i], corners[i].first, corners[i].second, nodeWidth, nodeHeight);
  return true;
}

// The first text is the root and all others form one row of children below it; there are no deeper
// levels. The texts must not be empty.
bool TryAddSmartArtHierarchyDrawing(const std::vector<std::u16string>& texts, double width, double height,
                                    double minimumNodeHeight, OfficeDrawing& drawing) {
  const std::size_t n = texts.size();
  const double children = n >= 2 ? static_cast<double>(n - 1) : 0.0;
  const double availableHeight = std::max(1.0, height - 2 * kMargin);
  const double rowHeight = std::max(minimumNodeHeight, std::min(42.0, 0.32 * availableHeight));
  // What two rows leave over, between 8 and 36: a height of 112 has 96 of room, rows of 30.72 and
  // a gap of 34.56.
  const double verticalGap = std::min(36.0, std::max(kMargin, availableHeight - 2 * rowHeight));
  const double availableWidth = std::max(1.0, width - 2 * kMargin);
  const double horizontalGap = n >= 3 ? std::clamp(0.05 * availableWidth, 8.0, 18.0) : 0.0;
  // The children share the width evenly: four of them in 416 with gaps of 18 get 90.5 each. A lone
  // root has no children to divide by, and this value then only sets its own width.
  const double childWidth = n >= 2 ? (availableWidth - (children - 1) * horizontalGap) / children
                                   : std::clamp(0.45 * availableWidth, 54.0, 120.0);
  if (childWidth < 36 || availableHeight < rowHeight) return false;
  const double rootWidth = std::min(std::max(72.0, childWidth), std::min(140.0, availableWidth));
  const double rootX = (availableWidth - rootWidth) / 2 + kMargin;
  // Below the root and the gap, but never so low that the row crosses the bottom margin. A height
  // of 112 gives 73.28 either way.
  const double childY =
      n >= 2 ? std::min(height - kMargin - rowHeight, rowHeight + kMargin + verticalGap) : kMargin;
  AddSmartArtFrame(drawing, width, height);
  for (std::size_t i = 1; i < n; ++i) {
    // The node loop below repeats this formula; the two must agree or the lines miss their
    // children.
    const double x = kMargin + static_cast<double>(i - 1) * (childWidth + horizontalGap);
    AddSmartArtPlainConnector(drawing, rootX + rootWidth / 2, kMargin + rowHeight, x + childWidth / 2,
                              childY);
  }
  AddSmartArtFallbackNode(drawing, texts.front(), rootX, kMargin, rootWidth, rowHeight);
  for (std::size_t i = 1; i < n; ++i) {
    const double x = kMargin + static_cast<double>(i - 1) * (childWidth + horizontalGap);
    AddSmartArtFallbackNode(drawing, texts[i], x, childY, childWidth, rowHeight);
  }
  return true;
}

void AddSmartArtFallbackDrawing(const std::vector<std::u16string>& texts, double width, double height,
                                double minimumNodeHeight, OfficeDrawing& drawing) {
  AddSmartArtFrame(drawing, width, height);
  const double n = static_cast<double>(texts.size());
  const double available = std::max(height - 2 * kMargin, minimumNodeHeight);
  // Spare height is shared between the rows, but only from 2 to 8 points each. Three rows of 28 in
  // a height of 116 get (100 - 84) / 2 = 8 and start at 8, 44 and 80. In a taller drawing the gap
  // stays 8 and the rest remains empty at the bottom.
  const double gap =
      texts.size() > 1 ? std::clamp((available - n * minimumNodeHeight) / (n - 1), 2.0, 8.0) : 0.0;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    AddSmartArtFallbackNode(drawing, texts[i], kMargin,
                            kMargin + static_cast<double>(i) * (minimumNodeHeight + gap),
                            std::max(24.0, width - 2 * kMargin), minimumNodeHeight);
  }
}

}  // namespace marlune::word::WordSmartArtLayouts
