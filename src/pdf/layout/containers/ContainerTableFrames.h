#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "pdf/layout/containers/ContainerFrames.h"
#include "pdf/layout/containers/ContainerRenderScope.h"
#include "pdf/layout/graphics/shapes/PaintGeometry.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/blocks/ContainerBlock.h"
#include "pdf/model/blocks/PdfPanelStyle.h"

namespace marlune::pdf {

// The frame a container draws around the table it wraps: as wide as the
// table resolves in the panel's width less the container's left indent and
// the paddings, placed by the table's alignment, indent and offset. Other
// containers get the plain panel frame. False when the paddings leave the
// table no width.
bool TryResolveBlockContainerFrame(LayoutContext& context, const ContainerBlock& block,
                                   const PdfPanelStyle& style, double width, double left,
                                   ContainerFrame& frame);
// The same, an ArgumentError when no content width is left.
ContainerFrame ResolveBlockContainerFrame(LayoutContext& context, const ContainerBlock& block,
                                          const PdfPanelStyle& style, double width, double left);
// The frame of an open scope in the current frame: one of the last frames
// resolved for the same options, width, left margin and font size, else
// resolved and remembered.
ContainerFrame ResolveScopeContainerFrame(LayoutContext& context, ContainerRenderScope& scope);

// The wrapped table of the scope is framed by it while its fragment is open.
void RegisterContainerTableFrame(LayoutContext& context, ContainerRenderScope& scope);
void UnregisterContainerTableFrame(LayoutContext& context, const ContainerRenderScope& scope);

// The bottom of the fragment: on the last one where the wrapped table
// recorded its content end, that end less the frame's bottom inset;
// otherwise the given bottom.
double ResolveContainerTableFrameBottom(const ContainerRenderScope& scope, bool last, double bottom);

// The top padding of a fragment that continues the wrapped table at the
// row: the measured top outset of the first header row when headers repeat
// over a body row, else of the row itself; none without measured outsets.
std::optional<double> ResolveTableFrameContinuationTopPadding(const ContainerBlock& block, std::int32_t row);

// The frame border of the wrapped table around the fragment's box, inset by
// the frame inset at both sides with its strokes inside the box; the top
// and bottom sides only where asked, as a layout artifact when asked (a
// tagged page). False when nothing was drawn.
bool DrawContainerTableFrame(std::string& content, const ContainerBlock& block, const PdfPaintBox& box,
                             bool drawTop, bool drawBottom, bool artifact);

}  // namespace marlune::pdf
