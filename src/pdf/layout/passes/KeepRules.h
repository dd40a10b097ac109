#pragma once

#include <cstddef>

#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

inline constexpr int kMaximumKeepChainVisualBlocks = 256;

// Whether the block moves with the block after it.
bool KeepsWithNext(const LayoutContext& context, const IPdfBlock& block);
// Whether the block must stand whole in one frame.
bool KeepsTogetherAsWhole(const LayoutContext& context, const IPdfBlock& block);

// A table that takes no flow space and fits above the bottom margin leaves
// the cursor where it is: sets the pass's measured flag and answers true.
bool StaysInPlaceWhenItFits(LayoutContext& context, const IPdfBlock& block, double height);

// The height that the blocks from start need below a block of height first:
// every block that keeps with the next one whole, then the first visual unit
// of the block that ends the chain. Fails with a NotSupportedError past 256
// visual blocks or when a kept block cannot be measured ahead.
double MeasureKeepWithNextChainHeight(LayoutContext& context, const PdfBlockList& blocks, double first,
                                      double fontSize, double width, double leftMargin, std::size_t start);

}  // namespace marlune::pdf
