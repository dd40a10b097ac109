#pragma once

#include <memory>
#include <string>

#include "pdf/layout/graphics/shapes/PaintGeometry.h"
#include "pdf/model/blocks/PdfPanelStyle.h"

namespace marlune::pdf {

// The borders of panels (boxed containers and footnote panels).

// Present, coloured and wider than 0.
bool IsRenderablePanelBorderSide(const PdfPanelBorder* side) noexcept;
// The side itself; without one a side of the style's uniform border when it
// has a colour and a width; else none.
std::shared_ptr<const PdfPanelBorder> ResolvePanelSideBorder(const PdfPanelBorderPtr& side,
                                                             const PdfPanelStyle& style);

// One side as a solid rule; true when it was drawn.
bool DrawPanelHBorder(std::string& content, const PdfPanelBorder* side, bool artifact,
                      const PdfHorizontalRule& rule);
bool DrawPanelVBorder(std::string& content, const PdfPanelBorder* side, bool artifact,
                      const PdfVerticalRule& rule);

// The panel's border around the box; the top and bottom only where the
// fragment begins and ends. Without side borders on a whole fragment it is
// one frame. Otherwise each side lies outside the box by its own width, and
// a box those widths leave empty is an ArgumentError "Panel border offsets
// must leave positive border dimensions.". Rounded when the style has a
// corner radius. True when anything was drawn.
bool DrawPanelBorder(std::string& content, const PdfPanelStyle& style, const PdfPaintBox& box, bool artifact,
                     bool includeTop, bool includeBottom);

}  // namespace marlune::pdf
