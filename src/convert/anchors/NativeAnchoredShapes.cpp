#include "convert/anchors/NativeAnchoredShapes.h"

#include <algorithm>
#include <memory>

#include "convert/anchors/NativeAnchorPlacement.h"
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
                               const core::drawing::OfficeShape& built, const WordPdfExportOptions& options,
                               const word::WordSection* runningSection) {
  const pugi::xml_node drawing = shape.DrawingElement();
  const pugi::xml_node vml = drawing ? pugi::xml_node() : shape.VmlElement();
  const auto layout = ReadNativeAnchorLayout(drawing, vml, flow.PageSize());
  if (!layout || layout->WrapKind != word::WordDrawingWrapKind::None) return false;
  const std::optional<NativeAnchorFrame> frame = ResolveNativeAnchorFrame(
      flow, shape.Document(), drawing ? drawing : vml, false, options, runningSection);
  if (!frame) return false;
  const auto geometry = TryResolveNativeAnchoredImageGeometry(
      *layout, frame->Section, flow.PageSize(), frame->Margins, std::max(built.Width(), kMinimumSide),
      std::max(built.Height(), kMinimumSide));
  if (!geometry) return false;
  // The page clips a shape that reaches past it.
  pdf::PdfPageCanvas canvas(true);
  canvas.Shape(built, core::OfficeLength::FromPoints(geometry->X),
               core::OfficeLength::FromPoints(geometry->Y), nullptr);
  const auto key = static_cast<std::int64_t>(layout->RelativeHeight);
  flow.Canvas(std::make_shared<pdf::PdfCanvasBlock>(
      WrapNativeAnchoredItems(canvas.Items(), *geometry, frame->Margins.Left().ToPoints(),
                              layout->BehindDocument ? std::optional(key) : std::nullopt)));
  return true;
}

}  // namespace marlune::convert
