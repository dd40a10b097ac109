#pragma once

#include "pdf/model/blocks/IPdfBlock.h"

namespace marlune::pdf {

struct LayoutContext;
class TableOfContentsBlock;

// The blocks a table of contents stands for in this pass: its title as a
// level-1 heading, then one line per entry in its levels (the entry linked
// to its destination, a leader tab and the page number the previous pass
// gave that destination, "0000" before one did), nested by level in
// semantic blocks. When laid out (not measured), each listed destination is
// recorded for the final check.
PdfBlockList CreateTableOfContentsBlocks(LayoutContext& context, const TableOfContentsBlock& block,
                                         bool record);

void RenderTableOfContentsBlock(LayoutContext& context, const TableOfContentsBlock& block);

}  // namespace marlune::pdf
