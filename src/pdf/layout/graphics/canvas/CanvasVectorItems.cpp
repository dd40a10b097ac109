/*
 * Paints a canvas's shape and drawing items at a box position counted from the page's top-left
 * corner, flipping y into PDF space first. Both entry points check the box and the resolved style
 * before they paint, then add the item's link, turn the links gathered since the start and mark
 * the page dirty. A drawing also opens a turned frame in the content stream, paints its scene
 * inside it and closes it again. The content stream, the page's annotation and image lists and the
 * canvas transform are state these steps share, so their order matters.
 */
#include "pdf/layout/graphics/canvas/CanvasVectorItems.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/office/OfficeTransform.h"
#include "pdf/layout/drawings/DrawingFlow.h"
#include "pdf/layout/graphics/AuthoredLayoutDiagnostics.h"
#include "pdf/layout/graphics/DrawingBlocks.h"
#include "pdf/layout/graphics/DrawingLinks.h"
#include "pdf/layout/graphics/DrawingMarkedContent.h"
#include "pdf/layout/graphics/DrawingScenes.h"
#include "pdf/layout/graphics/EffectGroups.h"
#include "pdf/layout/graphics/canvas/CanvasPainting.h"
#include "pdf/layout/graphics/canvas/CanvasRotation.h"
#include "pdf/model/canvas/PdfDrawingValidation.h"

namespace marlune::pdf {
namespace {

// Compared with each scale's distance from 1: a 500 pt scene drawn unscaled under it misses its
// box by at most 0.05 pt.
constexpr double kSceneScaleTolerance = 1e-4;

double PageHeight(const LayoutContext& context) {
  return context.currentOptions->PageHeight().ToPoints();
}

// Restores the canvas transform also when painting fails.
class SavedCanvasTransform {
 public:
  explicit SavedCanvasTransform(LayoutContext& context)
      : context_(context), saved_(context.canvasTransform) {}
  // Puts back the value copied at construction; the context is held by reference and must outlive
  // this object.
  ~SavedCanvasTransform() { context_.canvasTransform = saved_; }
  SavedCanvasTransform(const SavedCanvasTransform&) = delete;
  SavedCanvasTransform& operator=(const SavedCanvasTransform&) = delete;

 private:
  LayoutContext& context_;
  core::OfficeTransform saved_;
};

}  // namespace

void RenderCanvasShape(LayoutContext& context, const PdfCanvasShapeItem& item, double x, double y) {
  const ShapeBlock& block = item.Shape();
  const core::drawing::OfficeShape& shape = block.Shape();
  ValidateCanvasBox(context, "Canvas shape", x, y, shape.Width(), shape.Height());
  const PdfDrawingStyle& style = ResolveDrawingStyle(context, block);
  PdfDrawingValidation::ValidateDrawingStyle(&style, "Canvas shape");
  // On a page 792 pt high, y = 100 and a height of 50 give top 692 and bottom 642.
  const double top = PageHeight(context) - y;
  const double bottom = top - shape.Height();
  std::vector<PdfWriter::LinkAnnotation>& links = context.currentPage->Annotations;
  // Taken before painting, so the turn below reaches just the links added for this item and leaves
  // those of earlier items alone.
  const std::size_t firstLink = links.size();
  const std::optional<std::int32_t> figure = DrawShapeAt(context, block, style, x, shape.Width(), top);
  AddCanvasItemLinkAnnotation(context, x, bottom, x + shape.Width(), top, block.LinkUri(),
                              block.LinkContents(), figure);
  RotateCanvasLinkAnnotations(links, firstLink, item.RotationAngle(), x, bottom, shape.Width(),
                              shape.Height());
  DrawDebugCanvasItemBox(context, {x, bottom, shape.Width(), shape.Height()});
  context.SetPageDirty(true);
}

void RenderCanvasDrawing(LayoutContext& context, const PdfCanvasDrawingItem& item, double x, double y) {
  const DrawingBlock& block = item.Drawing();
  ValidateCanvasBox(context, "Canvas drawing", x, y, item.Width(), item.Height());
  const PdfDrawingStyle& style = ResolveDrawingStyle(context, block);
  PdfDrawingValidation::ValidateDrawingStyle(&style, "Canvas drawing");
  const double top = PageHeight(context) - y;
  const double bottom = top - item.Height();
  const double rotation = item.RotationAngle();
  std::vector<PdfWriter::LinkAnnotation>& links = context.currentPage->Annotations;
  const std::size_t firstLink = links.size();
  const std::size_t firstImage = context.currentPage->Images.size();
  if (rotation != 0) BeginRotatedCanvasFrame(context, rotation, x, bottom, item.Width(), item.Height());
  std::optional<std::int32_t> structureIndex;
  // A lambda, so that its scopes end before the closing Q is appended: whatever they write on
  // leaving still lands inside the turned frame.
  const auto paint = [&] {
    const core::drawing::OfficeDrawing& scene = block.Drawing();
    const DrawingMarkedContentScope figure(context, style, !ChildImagesOwnDrawingAccessibility(scene, style),
                                           &block);
    // Copied out because the scope ends with the lambda, while the link annotation added later
    // still needs the index.
    structureIndex = figure.StructureIndex();
    // The drawing stands as one figure: its elements are not tagged one by one.
    const SourceStructureMapScope untagged(context);
    const NestedMarkedContentScope nested(context, figure.Opened() || style.IsArtifact());
    const SavedCanvasTransform saved(context);
    // The frame opened above turns the content stream; this keeps the context's own transform in
    // step, combined with the one already in force instead of replacing it.
    if (rotation != 0)
      context.canvasTransform =
          CreateCanvasRotationTransform(rotation, x, bottom, item.Width(), item.Height())
              .Then(context.canvasTransform);
    const double scaleX = item.Width() / scene.Width();
    const double scaleY = item.Height() / scene.Height();
    // One axis is enough: a 200 × 100 scene in a 100 × 100 box gives 0.5 and 1 and is painted as a
    // scaled group, whereas equal sizes skip the group.
    if (std::abs(scaleX - 1) > kSceneScaleTolerance || std::abs(scaleY - 1) > kSceneScaleTolerance) {
      DrawScaledCanvasDrawing(context, scene, top, x, scaleX, scaleY);
    } else {
      DrawDrawingElements(context, scene, x, top);
    }
  };
  try {
    paint();
  } catch (...) {
    // Closes the turned frame before the error goes on, so that content written later is not
    // turned with it.
    if (rotation != 0) context.content.append("Q\n");
    throw;
  }
  AddCanvasItemLinkAnnotation(context, x, bottom, x + item.Width(), top, block.LinkUri(),
                              block.LinkContents(), structureIndex);
  if (rotation != 0) {
    context.content.append("Q\n");
    // Pictures are drawn in the turned content; their bounds turn with it.
    TransformCanvasPageImageBounds(
        context.currentPage->Images, firstImage,
        CreateCanvasRotationTransform(rotation, x, bottom, item.Width(), item.Height()));
  }
  RotateCanvasLinkAnnotations(links, firstLink, rotation, x, bottom, item.Width(), item.Height());
  // Drawn after the frame is closed, from the unturned box.
  DrawDebugCanvasItemBox(context, {x, bottom, item.Width(), item.Height()});
  context.SetPageDirty(true);
}

void DrawScaledCanvasDrawing(LayoutContext& context, const core::drawing::OfficeDrawing& scene, double top,
                             double left, double scaleX, double scaleY) {
  context.cancellation.ThrowIfCancellationRequested();
  // The elements keep their unscaled coordinates; the group's transform does the scaling, about
  // the same (left, top) they are drawn from.
  const core::OfficeTransform transform =
      ToTopLeftPageTransform(context, left, top, core::OfficeTransform::Scale(scaleX, scaleY));
  RenderEffectGroup(
      context, core::drawing::OfficeBlendMode::Normal, false,
      [&] { DrawDrawingElements(context, scene, left, top); }, 1, transform);
}

}  // namespace marlune::pdf
