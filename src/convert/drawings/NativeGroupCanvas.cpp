#include "convert/drawings/NativeGroupCanvas.h"

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/canvas/PdfCanvasItems.h"
#include "pdf/model/canvas/PdfPageCanvas.h"

namespace marlune::convert {

std::shared_ptr<pdf::PdfCanvasBlock> CreateNativeGroupCanvas(const core::drawing::OfficeDrawing& drawing,
                                                             const NativeGroupPosition& position,
                                                             std::int64_t orderKey) {
  using core::OfficeLength;
  pdf::PdfPageCanvas canvas;
  canvas.AddDrawing(drawing, OfficeLength::FromPoints(position.X), OfficeLength::FromPoints(position.Y),
                    OfficeLength::FromPoints(drawing.Width()), OfficeLength::FromPoints(drawing.Height()),
                    nullptr);
  return CreateNativeGroupCanvas(canvas.Items(), position, orderKey);
}

std::shared_ptr<pdf::PdfCanvasBlock> CreateNativeGroupCanvas(pdf::PdfCanvasItemList items,
                                                             const NativeGroupPosition& position,
                                                             std::int64_t orderKey) {
  if (position.MarginOffset)
    items = {std::make_shared<pdf::PdfCanvasMarginAnchorItem>(*position.MarginOffset, std::move(items))};
  if (position.ParagraphAnchored)
    items = {std::make_shared<pdf::PdfCanvasParagraphAnchorItem>(std::move(items))};
  items = {std::make_shared<pdf::PdfCanvasBehindTextItem>(orderKey, std::move(items))};
  return std::make_shared<pdf::PdfCanvasBlock>(std::move(items));
}

pugi::xml_node FindNativeGroupVmlFallback(pugi::xml_node drawing) {
  namespace mc = core::ooxml::names::mc;
  const pugi::xml_node alternate = core::ooxml::NearestAncestor(drawing, mc::AlternateContent);
  return core::ooxml::FirstDescendant(core::ooxml::FirstChild(alternate, mc::Fallback),
                                      core::ooxml::names::v::group);
}

}  // namespace marlune::convert
