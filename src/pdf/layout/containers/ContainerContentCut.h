#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <tuple>

#include "pdf/layout/passes/BlockSequence.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/blocks/IPdfBlock.h"
#include "pdf/model/blocks/PdfPanelStyle.h"

namespace marlune::pdf {

// The content height a panel of a fixed size keeps (points): its maximum
// content height; a panel as tall as a frame (inside its paddings and the
// spacing after it) or taller takes the room left below the cursor, less a
// little for the spacing that may follow, so that it is never continued on
// the next page. None for a panel that grows with
// its content.
std::optional<double> ResolveContainerContentLimit(const LayoutContext& context, const PdfPanelStyle& style);

// The content heights of block lists in the panel's content frame.
using ContainerContentMeasure = std::function<MeasuredHeight(const PdfBlockList&)>;

// A panel's content as laid out: its blocks, cut and filled, and their
// height when it can be known ahead.
struct ResolvedContainerContent {
  PdfBlockList Blocks;
  MeasuredHeight Height;
};

// The contents of fixed-size panels resolved in one pass, by panel, limit
// and frame: a panel inside others is measured for each of theirs, and
// cutting it anew every time would multiply with the depth of nesting.
struct FixedPanelContentCache {
  using Key = std::tuple<std::uint64_t, double, double, double, double>;
  std::map<Key, ResolvedContainerContent> Contents;
};

// Blocks that do not fit the height as a whole, cut to it: the leading
// blocks that fit it whole, then, when the first one that does not is a
// paragraph, its leading lines that start above the limit. Width and left
// are the content frame the paragraph is wrapped for.
PdfBlockList CutContainerContentToHeight(LayoutContext& context, const PdfBlockList& blocks, double limit,
                                         const ContainerContentMeasure& measure, double width, double left);

}  // namespace marlune::pdf
