/*
 * Strokes the border of a panel fragment, either as one frame or side by side. DrawPanelBorder
 * chooses the form; in the second one it resolves each side against the uniform border, grows the
 * box by the side widths and draws square sides as rules and rounded ones as clipped strokes. The
 * renderable test guards each place where a side's colour is read.
 */
#include "pdf/layout/graphics/borders/PanelBorders.h"

#include <utility>

#include "core/Errors.h"
#include "pdf/layout/graphics/borders/RoundedBorders.h"
#include "pdf/layout/graphics/borders/RulesAndRows.h"

namespace marlune::pdf {

namespace {

double WidthOf(const PdfPanelBorder* side) {
  return IsRenderablePanelBorderSide(side) ? side->Width().ToPoints() : 0;
}

}  // namespace

bool IsRenderablePanelBorderSide(const PdfPanelBorder* side) noexcept {
  return side != nullptr && side->Color.has_value() && side->Width().Emu() > 0;
}

std::shared_ptr<const PdfPanelBorder> ResolvePanelSideBorder(const PdfPanelBorderPtr& side,
                                                             const PdfPanelStyle& style) {
  // A side that is present is returned even when it has no colour or width, so it switches off the
  // uniform border on that side.
  if (side) return side;
  if (!style.BorderColor || style.BorderWidth().Emu() <= 0) return nullptr;
  auto uniform = std::make_shared<PdfPanelBorder>();
  uniform->Color = style.BorderColor;
  uniform->SetWidth(style.BorderWidth());
  return uniform;
}

bool DrawPanelHBorder(std::string& content, const PdfPanelBorder* side, bool artifact,
                      const PdfHorizontalRule& rule) {
  if (!IsRenderablePanelBorderSide(side)) return false;
  DrawHLine(content, artifact, rule, side->Width().ToPoints(), *side->Color);
  return true;
}

bool DrawPanelVBorder(std::string& content, const PdfPanelBorder* side, bool artifact,
                      const PdfVerticalRule& rule) {
  if (!IsRenderablePanelBorderSide(side)) return false;
  DrawVLine(content, artifact, rule, side->Width().ToPoints(), *side->Color);
  return true;
}

bool DrawPanelBorder(std::string& content, const PdfPanelStyle& style, const PdfPaintBox& box, bool artifact,
                     bool includeTop, bool includeBottom) {
  const double radius = style.CornerRadius().ToPoints();
  // A uniform border takes the side path too when the fragment lacks its top or bottom, since one
  // frame would close the cut edge.
  if (!style.HasSideBorders() && includeTop && includeBottom) {
    if (!style.BorderColor || style.BorderWidth().Emu() <= 0) return false;
    const double width = style.BorderWidth().ToPoints();
    if (radius <= 0) {
      DrawRowRect(content, artifact, box, width, *style.BorderColor);
    } else {
      if (artifact) content.append(kLayoutArtifactBegin);
      DrawRoundedStyledRowRect(content, core::OfficeStrokeDashStyle::Solid,
                               {box, radius, PdfRoundedCorners::All()}, width, *style.BorderColor);
      if (artifact) content.append(kLayoutArtifactEnd);
    }
    return true;
  }

  // These locals own any border made by ResolvePanelSideBorder; the raw pointers used below are
  // valid only while they live.
  const auto top = includeTop ? ResolvePanelSideBorder(style.TopBorder, style) : nullptr;
  const auto right = ResolvePanelSideBorder(style.RightBorder, style);
  const auto bottom = includeBottom ? ResolvePanelSideBorder(style.BottomBorder, style) : nullptr;
  const auto left = ResolvePanelSideBorder(style.LeftBorder, style);
  // A 100 by 50 box at (10, 20) with left 2, right 4, top 3 and bottom 1 becomes 106 by 54 at (8,
  // 19).
  const PdfPaintBox outer{box.X - WidthOf(left.get()), box.Y - WidthOf(bottom.get()),
                          box.Width + WidthOf(left.get()) + WidthOf(right.get()),
                          box.Height + WidthOf(top.get()) + WidthOf(bottom.get())};
  // Side widths only add, so this needs a box that is itself zero or negative in size. Nothing has
  // been written to content yet.
  if (outer.Width <= 0 || outer.Height <= 0) {
    throw core::ArgumentError("Panel border offsets must leave positive border dimensions.");
  }

  bool drawn = false;
  if (radius <= 0) {
    // The |= evaluates its right side each time; a short-circuiting || would stop after the first
    // side drawn.
    drawn |= DrawPanelHBorder(content, top.get(), artifact, {outer.X, outer.Right(), outer.Top()});
    drawn |= DrawPanelVBorder(content, right.get(), artifact, {outer.Right(), outer.Top(), outer.Y});
    drawn |= DrawPanelHBorder(content, bottom.get(), artifact, {outer.X, outer.Right(), outer.Y});
    drawn |= DrawPanelVBorder(content, left.get(), artifact, {outer.X, outer.Top(), outer.Y});
    return drawn;
  }
  const PdfRoundedFrame frame{outer, radius, {includeTop, includeTop, includeBottom, includeBottom}};
  const std::pair<PdfCellBorderEdge, const PdfPanelBorder*> sides[] = {
      {PdfCellBorderEdge::Top, top.get()},
      {PdfCellBorderEdge::Right, right.get()},
      {PdfCellBorderEdge::Bottom, bottom.get()},
      {PdfCellBorderEdge::Left, left.get()}};
  for (const auto& [edge, side] : sides) {
    if (!IsRenderablePanelBorderSide(side)) continue;
    const double width = side->Width().ToPoints();
    // Passing the side's own width as the reference gives no inset, so the stroke is centred on
    // the outer box's edge.
    DrawRoundedSideStroke(content, edge, artifact, frame, width, width, *side->Color);
    drawn = true;
  }
  return drawn;
}

}  // namespace marlune::pdf
