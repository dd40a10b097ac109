/*
 * Paints a drawing scene by walking its elements in order and handing each to the painter for its
 * kind. Groups recurse: the optional actual text wraps the optional frame turn, which wraps the
 * clip, inside which the nested scene goes through the same walk. One text metrics state is passed
 * down through that recursion by reference. Scene coordinates run down from the top left while
 * page coordinates run up, so positions are flipped at each placement and transforms are converted
 * before they reach the content.
 */
#include "pdf/layout/graphics/DrawingScenes.h"

#include <optional>
#include <string>

#include "core/Errors.h"
#include "core/drawing/OfficeDrawingShape.h"
#include "pdf/layout/graphics/DrawingEffectGroups.h"
#include "pdf/layout/graphics/DrawingPatterns.h"
#include "pdf/layout/graphics/DrawingSceneElements.h"
#include "pdf/layout/graphics/EffectGroups.h"
#include "pdf/layout/graphics/canvas/CanvasClipping.h"
#include "pdf/layout/graphics/drawingtext/DrawingLogicalText.h"
#include "pdf/layout/graphics/drawingtext/DrawingRichText.h"
#include "pdf/layout/graphics/drawingtext/DrawingText.h"
#include "pdf/layout/graphics/shapes/ClipPaths.h"
#include "pdf/layout/graphics/shapes/ShapeGeometry.h"
#include "pdf/layout/passes/StructureServices.h"

namespace marlune::pdf {

namespace {

using core::drawing::OfficeDrawingElementKind;

// Serves the error text for unsupported kinds. The switch has no default, so a compiler can warn
// when a new kind is left out; the last return catches values outside the enumeration.
std::string ElementClassName(OfficeDrawingElementKind kind) {
  switch (kind) {
    case OfficeDrawingElementKind::Shape:
      return "OfficeDrawingShape";
    case OfficeDrawingElementKind::Image:
      return "OfficeDrawingImage";
    case OfficeDrawingElementKind::Group:
      return "OfficeDrawingGroup";
    case OfficeDrawingElementKind::EffectGroup:
      return "OfficeDrawingEffectGroup";
    case OfficeDrawingElementKind::Link:
      return "OfficeDrawingLink";
    case OfficeDrawingElementKind::TilingPattern:
      return "OfficeDrawingTilingPattern";
    case OfficeDrawingElementKind::Text:
      return "OfficeDrawingText";
    case OfficeDrawingElementKind::RichText:
      return "OfficeDrawingRichText";
  }
  return "OfficeDrawingElement";
}

[[noreturn]] void ThrowUnsupported(OfficeDrawingElementKind kind) {
  throw core::NotSupportedError("Vantrelox.Pdf does not yet support drawing elements of type " +
                                ElementClassName(kind) + ".");
}

// The group's clip and its scene, between "q" and "Q".
void DrawDrawingGroupContent(LayoutContext& context, const core::drawing::OfficeDrawingGroup& group,
                             double left, double top, DrawingTextMetricsState& state);

}  // namespace

void DrawDrawingElements(LayoutContext& context, const core::drawing::OfficeDrawing& drawing, double left,
                         double top, DrawingTextMetricsState* state) {
  // Holds the metrics of a top-level scene for the whole loop, since state then points into it. It
  // stays empty when the caller gave a state, which keeps nested scenes on their parent's metrics.
  std::optional<DrawingTextMetricsState> own;
  if (!state) state = &own.emplace(context);
  for (const auto& element : drawing.Elements()) {
    context.cancellation.ThrowIfCancellationRequested();
    const auto draw = [&] { DrawDrawingElement(context, *element, left, top, *state); };
    // The lambda goes in by reference and itself captures the loop's locals by reference, so it is
    // valid only during this call.
    DrawSourceStructuredElement(context, *element, std::ref(draw));
  }
}

void DrawDrawingElement(LayoutContext& context, const core::drawing::OfficeDrawingElement& element,
                        double left, double top, DrawingTextMetricsState& state) {
  // The kind alone decides the cast and nothing checks it at run time, so an element's Kind() has
  // to agree with its class.
  switch (element.Kind()) {
    case OfficeDrawingElementKind::Shape: {
      const auto& placed = static_cast<const core::drawing::OfficeDrawingShape&>(element);
      // Shapes are placed by their bottom-left corner, hence the height: with top 700, Y 20 and
      // height 50 the shape stands at y 630. The other painters get the scene's origin and work
      // out the element's place themselves.
      DrawShapeGeometryAt(context, placed.Shape(), left + placed.X(),
                          top - placed.Y() - placed.Shape().Height());
      return;
    }
    case OfficeDrawingElementKind::Group:
      DrawDrawingGroupAt(context, static_cast<const core::drawing::OfficeDrawingGroup&>(element), left, top,
                         state);
      return;
    case OfficeDrawingElementKind::EffectGroup:
      DrawDrawingEffectAt(context, static_cast<const core::drawing::OfficeDrawingEffectGroup&>(element), left,
                          top, state);
      return;
    case OfficeDrawingElementKind::Text:
      DrawDrawingTextAt(context, static_cast<const core::drawing::OfficeDrawingText&>(element), left, top,
                        state);
      return;
    case OfficeDrawingElementKind::RichText:
      DrawDrawingRichTextAt(context, static_cast<const core::drawing::OfficeDrawingRichText&>(element),
                            std::nullopt, state, left, top);
      return;
    case OfficeDrawingElementKind::Image:
      DrawDrawingImageAt(context, static_cast<const core::drawing::OfficeDrawingImage&>(element), left, top);
      return;
    case OfficeDrawingElementKind::Link:
      DrawDrawingLinkAt(context, static_cast<const core::drawing::OfficeDrawingLink&>(element), left, top);
      return;
    case OfficeDrawingElementKind::TilingPattern:
      DrawDrawingPatternAt(context, static_cast<const core::drawing::OfficeDrawingTilingPattern&>(element),
                           left, top);
      return;
    default:
      ThrowUnsupported(element.Kind());
  }
}

core::OfficeTransform ToTopLeftPageTransform(const LayoutContext& context, double left, double top,
                                             const core::OfficeTransform& transform) {
  // The scene's corner measured down from the page's top: on a page 800 high, top 700 gives 100.
  // The corner is moved to the origin, the transform applied, and the corner moved back, so the
  // transform's own coordinates stay those of the scene.
  const double pageTop = context.currentOptions->PageHeight().ToPoints() - top;
  return core::OfficeTransform::Translate(-left, -pageTop)
      .Then(transform)
      .Then(core::OfficeTransform::Translate(left, pageTop));
}

void DrawDrawingGroupAt(LayoutContext& context, const core::drawing::OfficeDrawingGroup& group, double left,
                        double top, DrawingTextMetricsState& state) {
  const auto paint = [&] { DrawDrawingGroupContent(context, group, left, top, state); };
  const auto paintTurned = [&] {
    // A frame that does not turn is painted directly, without a further "q" and "Q" pair or a
    // matrix.
    if (!group.FrameTransform() || !group.FrameTransform()->Turns()) {
      paint();
      return;
    }
    // Two conversions are needed: the frame transform is first moved to the scene's place in
    // top-left page coordinates, then turned into the y-up form that the inline group writes to
    // the content.
    const core::OfficeTransform turn =
        ToTopLeftPageTransform(context, left, top, group.FrameTransform()->CreateDestinationTransform());
    RenderOpaqueEffectGroupInline(
        context, paint, ConvertTopLeftCanvasTransform(context.currentOptions->PageHeight().ToPoints(), turn));
  };
  // The group reads as its actual text, unless a surrounding span or mask
  // already speaks for it.
  if (group.ActualText() && !context.insideMaskContent && !context.suppressNestedMarkedContent) {
    // The turn is painted inside the span, so the anchor is given unturned, flipped from the
    // scene's y to the page's.
    RenderLogicalText(context, *group.ActualText(), left + group.ActualTextAnchorX(),
                      top - group.ActualTextAnchorY(), paintTurned, 0, 0, &group);
    return;
  }
  paintTurned();
}

namespace {

void DrawDrawingGroupContent(LayoutContext& context, const core::drawing::OfficeDrawingGroup& group,
                             double left, double top, DrawingTextMetricsState& state) {
  const core::drawing::OfficeClipPath& clip = group.ClipPath();
  // (gx, gy) is the bottom-left of the clip's box. With top 700, group Y 20 and clip height 50, gy
  // is 630.
  const double gx = left + group.X();
  const double gy = top - group.Y() - clip.Height();
  // The nested paint may be what starts the page; with none open yet, links count from 0.
  const std::size_t firstLink = context.currentPage ? context.currentPage->Annotations.size() : 0;
  // The clip has to be set after "q", because the matching "Q" is what lifts it again for the
  // elements that follow the group.
  context.content.append("q\n");
  AppendClipPath(context.content, clip, gx, gy, clip.Height());
  // The nested scene hangs from the clip's upper edge less the content offset, not from gy: in the
  // example above, an offset of 5 puts its top at 675. The parent's metrics state goes along, so
  // no new one is made.
  DrawDrawingElements(context, group.Drawing(), gx + group.ContentOffsetX(),
                      top - group.Y() - group.ContentOffsetY(), &state);
  // Link annotations live outside the content, so the clip does not reach
  // them: they are cut to it here.
  if (context.currentPage && context.currentPage->Annotations.size() > firstLink)
    CanvasClipRegion(clip, {gx, gy, gx + clip.Width(), gy + clip.Height()})
        .ClipCanvasLinkAnnotations(context.currentPage->Annotations, firstLink);
  context.content.append("Q\n");
}

}  // namespace

}  // namespace marlune::pdf
