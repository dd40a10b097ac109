#pragma once

#include <cstddef>

#include "pdf/layout/containers/ContainerRenderScope.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/blocks/ContainerBlock.h"

namespace marlune::pdf {

inline constexpr const char* kContainerHeadMessage =
    "Element padding and its first content cannot fit within the available page height.";
inline constexpr const char* kContainerClosingMessage =
    "Element closing padding cannot fit within the available page height.";
inline constexpr const char* kKeptContainerHeightMessage =
    "Container height exceeds the available page content height while KeepTogether is enabled.";
inline constexpr const char* kKeptContainerMeasureMessage =
    "KeepTogether requires element content whose height can be determined before rendering. Remove "
    "KeepTogether or move dynamic, multi-column, deferred-table, table-of-contents, or explicit "
    "page-boundary "
    "content outside the element.";
inline constexpr const char* kKeptContainerTransitionMessage =
    "KeepTogether requires measurable element content after a page transition.";
inline constexpr const char* kChainedContainerMeasureMessage =
    "KeepWithNext requires element content whose height can be determined before rendering. Remove "
    "KeepWithNext or move dynamic, multi-column, deferred-table, table-of-contents, canvas, or explicit "
    "page-boundary content outside the element.";

// Lays out a panel at the cursor: it starts in a frame where its top padding
// and first content fit (moving whole when it keeps together, staying with
// the blocks it keeps with), lays its children out inside its paddings, and
// continues over frame advances as fragments, each painted with its own
// fill and border edges. index and blocks place it in its list; next is the
// block that follows it (null when none). The enclosing frame's options and
// width come back when it ends, also when an error passes.
void RenderContainerBlock(LayoutContext& context, const ContainerBlock& block, const PdfBlockList& blocks,
                          std::size_t index, const IPdfBlock* next);

// Whether a closing panel leaves its bottom border and padding to the joined
// panel after it (its style shares the separator and the next visual block
// is a panel with a page-start top padding): when that panel will not start
// in this frame.
bool ShouldMoveJoinedContainerSeparator(LayoutContext& context, ContainerRenderScope& scope,
                                        std::size_t index, const PdfBlockList& blocks);

// Inside a Columns block, whether the panel (whole, or its admission) fits
// a frame at one of the columns' widths.
bool CanContainerFitAnotherFlowWidth(LayoutContext& context, const ContainerBlock& block, bool whole);

}  // namespace marlune::pdf
