/*
 * Places an unwrapped anchored shape on a canvas block in the flow, with the same layout, frame
 * and geometry steps as an unwrapped picture. The shape is first drawn at the origin of a canvas
 * of its own, and the resulting items are then wrapped with the position. Until the block is added
 * nothing has changed in the flow, so a false result leaves the caller free to handle the shape in
 * another way.
 */
#include "convert/anchors/NativeAnchoredShapes.h"

#include <algorithm>
#include <memory>

#include "convert/NativeExportWarnings.h"
#include "convert/anchors/NativeAnchorPlacement.h"
#include "convert/anchors/NativeAnchoredImageSource.h"
#include "convert/document/INativePdfFlow.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"
#include "pdf/model/canvas/PdfPageCanvas.h"
#include "word/drawings/WordDrawingLayout.h"
#include "word/drawings/WordShape.h"

namespace marlune::convert {
namespace {

// A straight line has no height (or width) of its own; the anchor places
// it as a box that thin.
constexpr double kMinimumSide = 0.01;

}  // namespace

bool TryAddNativeAnchoredShape(INativePdfFlow& flow, const word::WordShape& shape,
                               const core::drawing::OfficeShape& built, WordPdfExportOptions& options,
                               const word::WordSection* runningSection) {
  const pugi::xml_node drawing = shape.DrawingElement();
  // DrawingML takes precedence: the VML element is read only when there is no drawing. One of the
  // two nodes is therefore empty, and the other also serves as the anchor element for the frame.
  const pugi::xml_node vml = drawing ? pugi::xml_node() : shape.VmlElement();
  const auto layout = ReadNativeAnchorLayout(drawing, vml, flow.PageSize());
  // A wrapped shape stops here, so the frame below is requested with false for the wrap.
  if (!layout || layout->WrapKind != word::WordDrawingWrapKind::None) return false;
  const std::optional<NativeAnchorFrame> frame = ResolveNativeAnchorFrame(
      flow, shape.Document(), drawing ? drawing : vml, false, options, runningSection);
  if (!frame) return false;
  const double width = std::max(built.Width(), kMinimumSide);
  const double height = std::max(built.Height(), kMinimumSide);
  const pdf::PdfPageSize page = flow.PageSize();
  const auto geometry =
      TryResolveNativeAnchoredImageGeometry(*layout, frame->Section, page, frame->Margins, width, height);
  if (!geometry) return false;
  pdf::PdfPageCanvas canvas;
  canvas.Shape(built, core::OfficeLength(), core::OfficeLength(), nullptr);
  const auto key = static_cast<std::int64_t>(layout->RelativeHeight);
  // The left margin goes in beside the geometry because X may already contain it. The stacking key
  // is passed only for a shape behind the text.
  flow.Canvas(std::make_shared<pdf::PdfCanvasBlock>(
      WrapNativeAnchoredItems(canvas.Items(), *geometry, frame->Margins.Left().ToPoints(),
                              layout->BehindDocument ? std::optional(key) : std::nullopt)));
  if (LeavesNativePage(*geometry, page, width, height))
    AddNativeExportWarning(options, "native-anchored-shape-clipped", "body paragraph shape",
                           "The anchored shape extends beyond the page; the page boundary clips its visible "
                           "appearance.");
  return true;
}

}  // namespace marlune::convert
