#pragma once

#include <cstdint>
#include <memory>
#include <pugixml.hpp>

#include "convert/drawings/NativeShapeGroups.h"
#include "core/drawing/OfficeDrawing.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"

namespace marlune::convert {

// A canvas holding the group's drawing at its fixed position, behind the
// text in the stack of the order key, shifted with the margin and moved
// with its paragraph as the position says.
std::shared_ptr<pdf::PdfCanvasBlock> CreateNativeGroupCanvas(const core::drawing::OfficeDrawing& drawing,
                                                             const NativeGroupPosition& position,
                                                             std::int64_t orderKey);
// The same for items already placed on a page canvas.
std::shared_ptr<pdf::PdfCanvasBlock> CreateNativeGroupCanvas(pdf::PdfCanvasItemList items,
                                                             const NativeGroupPosition& position,
                                                             std::int64_t orderKey);

// The v:group of the alternate content's fallback for the drawing chosen
// from it; null without one.
pugi::xml_node FindNativeGroupVmlFallback(pugi::xml_node drawing);

}  // namespace marlune::convert
