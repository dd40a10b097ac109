/*
 * Paints a tiling pattern by drawing its tile once into a forced effect group, then turning the
 * group just recorded into the pattern's cell and setting its bounds to the filled area. Links
 * live outside the content and take a second path: those the tile added are taken off the page,
 * copied for each tile, moved to page coordinates and cut to the area. The group has to be
 * recorded before its pattern data is filled in, and the budget reserved before the copies.
 */
#include "pdf/layout/graphics/DrawingPatterns.h"

#include <cstddef>
#include <vector>

#include "core/drawing/OfficeDrawing.h"
#include "pdf/layout/graphics/DrawingMarkedContent.h"
#include "pdf/layout/graphics/DrawingScenes.h"
#include "pdf/layout/graphics/EffectGroups.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"

namespace marlune::pdf {
namespace {

// While the tile is painted nothing of it is tagged (its source structure
// set aside too) and the canvas is the cell's; all are put back on every
// exit.
class TilePaintScope {
 public:
  // The initializers save the context before the body changes it. untagged_ sets the structure map
  // aside while it is built and gives it back after the destructor's body has run.
  TilePaintScope(LayoutContext& context, const core::OfficeTransform& cell)
      : context_(context),
        untagged_(context),
        suppressNestedMarkedContent_(context.suppressNestedMarkedContent),
        insideMaskContent_(context.insideMaskContent),
        canvasTransform_(context.canvasTransform) {
    context.suppressNestedMarkedContent = true;
    context.insideMaskContent = true;
    context.canvasTransform = cell;
  }
  ~TilePaintScope() {
    context_.suppressNestedMarkedContent = suppressNestedMarkedContent_;
    context_.insideMaskContent = insideMaskContent_;
    context_.canvasTransform = canvasTransform_;
  }
  TilePaintScope(const TilePaintScope&) = delete;
  TilePaintScope& operator=(const TilePaintScope&) = delete;

 private:
  LayoutContext& context_;
  SourceStructureMapScope untagged_;
  bool suppressNestedMarkedContent_;
  bool insideMaskContent_;
  core::OfficeTransform canvasTransform_;
};

// Cuts the links from first on to the rectangle; those left without area
// are removed.
void ClipLinks(std::vector<PdfWriter::LinkAnnotation>& links, std::size_t first, double left, double bottom,
               double right, double top) {
  // Backwards, so that an erase does not shift the links still to be visited.
  for (std::size_t i = links.size(); i-- > first;) {
    PdfWriter::LinkAnnotation& link = links[i];
    link.X1 = std::max(link.X1, left);
    link.Y1 = std::max(link.Y1, bottom);
    link.X2 = std::min(link.X2, right);
    link.Y2 = std::min(link.Y2, top);
    // A link at x 50 to 80 cut to right 60 keeps 50 to 60; one at 70 to 80 ends with X1 70 and X2
    // 60 and goes. The negated tests also drop NaN corners.
    if (!(link.X1 < link.X2) || !(link.Y1 < link.Y2))
      links.erase(links.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace

void DrawDrawingPatternAt(LayoutContext& context, const core::drawing::OfficeDrawingTilingPattern& pattern,
                          double left, double top) {
  context.cancellation.ThrowIfCancellationRequested();
  if (pattern.Opacity() <= 0) return;
  context.patternAnnotationBudget->RaiseLimit(pattern.MaximumTileCount());
  if (!context.currentPage) StartPage(context, context.pageOptions);
  const core::drawing::OfficeDrawing& tile = pattern.Tile();
  const double tw = tile.Width();
  const double th = tile.Height();
  // The reference is held across the painting, so the current page must stay the same one until
  // the end.
  std::vector<PdfWriter::LinkAnnotation>& links = context.currentPage->Annotations;
  const std::size_t mark = links.size();
  {
    const PdfCreateOptions& options = *context.currentOptions;
    // Maps the tile box onto the page box, so that group bounds found by inverting the canvas
    // transform come out as the tile. On a 600 x 800 page a 60 x 40 tile gives scales 10 and 20,
    // and the page maps back to 60 x 40.
    const TilePaintScope scope(context, core::OfficeTransform::Scale(options.PageWidth().ToPoints() / tw,
                                                                     options.PageHeight().ToPoints() / th));
    // Forced, because an opaque group painted inline would record no group for the code below to
    // fill in.
    RenderEffectGroup(
        context, core::drawing::OfficeBlendMode::Normal, true,
        [&] {
          DrawDrawingElements(context, tile, 0, th);
          ClipLinks(links, mark, 0, 0, tw, th);
        },
        pattern.Opacity(), core::OfficeTransform::Identity());
  }
  // A group is recorded after its paint has run, so groups nested in the tile stand before this
  // one and the last is the tile's own.
  PdfWriter::PageEffectGroup& group = context.currentPage->EffectGroups.back();
  const core::images::OfficeImageRectangle& area = pattern.Area();
  PdfWriter::PageTilingPattern placed;
  placed.X = left;
  placed.Y = top;
  placed.TileWidth = tw;
  placed.TileHeight = th;
  placed.XStep = pattern.HorizontalStep();
  placed.YStep = pattern.VerticalStep();
  placed.OriginX = pattern.OriginX();
  placed.OriginY = pattern.OriginY();
  placed.RepeatX = pattern.RepeatHorizontally();
  placed.RepeatY = pattern.RepeatVertically();
  placed.Transform = pattern.Transform();
  placed.AreaX = area.X;
  placed.AreaY = area.Y;
  placed.AreaWidth = area.Width;
  placed.AreaHeight = area.Height;
  group.TilingPattern = placed;
  // The area is y down from the pattern's corner. With left 100, top 700 and area (10, 20, 200,
  // 50) the group spans x 110 to 310 and y 630 to 680.
  group.Left = left + area.X;
  group.Bottom = top - area.Y - area.Height;
  group.Right = left + area.X + area.Width;
  group.Top = top - area.Y;
  const std::size_t linkCount = links.size() - mark;
  if (linkCount == 0) return;

  // Each tile gets its own copy of the tile's links, cut to the area.
  context.cancellation.ThrowIfCancellationRequested();
  const std::vector<core::OfficeTransform> tiles = pattern.GetTileTransforms(pattern.MaximumTileCount());
  context.patternAnnotationBudget->Reserve(static_cast<std::int64_t>(tiles.size()),
                                           static_cast<std::int64_t>(linkCount));
  // A separate copy, since the resize discards the originals and a vector cannot insert a range of
  // itself.
  const std::vector<PdfWriter::LinkAnnotation> own(links.begin() + static_cast<std::ptrdiff_t>(mark),
                                                   links.end());
  links.resize(mark);
  const double groupLeft = group.Left, groupBottom = group.Bottom, groupRight = group.Right,
               groupTop = group.Top;
  for (const core::OfficeTransform& cell : tiles) {
    context.cancellation.ThrowIfCancellationRequested();
    const std::size_t first = links.size();
    links.insert(links.end(), own.begin(), own.end());
    // Flips the tile's y-up link to y down, places it by the cell, then flips it onto the page.
    // With th 40, a cell moving by (60, 40) and top 700, y 30 to 40 becomes 0 to 10, then 40 to
    // 50, then 650 to 660.
    const core::OfficeTransform toPage = core::OfficeTransform::Scale(1, -1)
                                             .Then(core::OfficeTransform::Translate(0, th))
                                             .Then(cell)
                                             .Then(core::OfficeTransform(1, 0, 0, -1, left, top));
    TransformCanvasRectangles(links, first, toPage);
    ClipLinks(links, first, groupLeft, groupBottom, groupRight, groupTop);
  }
  context.SetPageDirty(true);
}

}  // namespace marlune::pdf
