#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>

#include "convert/drawings/NativeShapeGroups.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"
#include "pdf/model/text/PdfParagraphStyle.h"

namespace marlune::convert {

// A canvas holding the items of a group placed on a page canvas at its
// fixed position, behind the text in the stack of the order key, shifted
// with the margin and moved with its paragraph as the position says.
std::shared_ptr<pdf::PdfCanvasBlock> CreateNativeGroupCanvas(pdf::PdfCanvasItemList items,
                                                             const NativeGroupPosition& position,
                                                             std::int64_t orderKey);

// The paragraph style's anchored canvas with the group's items added after
// the items it holds, wrapped as CreateNativeGroupCanvas wraps them.
void AddNativeGroupCanvas(pdf::PdfParagraphStyle& style, const pdf::PdfCanvasItemList& items,
                          bool paragraphAnchored, std::int64_t orderKey, std::optional<double> marginOffset);

// The v:group of the alternate content's fallback for the drawing chosen
// from it; null without one.
pugi::xml_node FindNativeGroupVmlFallback(pugi::xml_node drawing);

}  // namespace marlune::convert
