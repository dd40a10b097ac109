#pragma once

#include <cstdint>
#include <vector>

#include "convert/pictures/NativeParagraphPictures.h"
#include "pdf/model/blocks/IPdfBlock.h"
#include "pdf/model/tables/PdfTableCellParagraph.h"
#include "pdf/model/text/PdfParagraph.h"

namespace marlune::word {
class WordTable;
class WordTableCell;
}  // namespace marlune::word

namespace marlune::convert {

class NativeCellElements;
struct NativeTableContext;
struct NativeTableStyleDefaults;

// The text of one table cell: every visible run in reading order, the
// paragraphs separated by one line break, and one cell paragraph per
// rendered paragraph, nested tables flattened into both in place; with
// blocks asked for, also the cell's content as ordered blocks: each nested
// table built as a table and each paragraph (but the empty one Word keeps
// after a table that ends the cell).
struct NativeCellText {
  pdf::PdfRunList Runs;
  std::vector<pdf::PdfTableCellParagraphPtr> Paragraphs;
  pdf::PdfBlockList Blocks;
};

// depth is the nesting depth of the table that owns the cell (0 for a body
// table). Nesting and content-control limits are InvalidDataErrors.
// cellStyle is the cell's table style layer, conditional formats applied;
// inlineImages are the cell's pictures that stand in their text line.
// allowBlocks: the cell's nested tables are built as tables (without a font
// map they stay text only).
NativeCellText CreateNativeCellText(const word::WordTableCell& cell, std::int32_t depth,
                                    const NativeTableStyleDefaults& cellStyle,
                                    const NativeTableContext& context, const NativeInlineImages& inlineImages,
                                    bool allowBlocks = false);
// The same over the cell's elements, which an earlier step may have read.
NativeCellText CreateNativeCellText(NativeCellElements& cell, std::int32_t depth,
                                    const NativeTableStyleDefaults& cellStyle,
                                    const NativeTableContext& context, const NativeInlineImages& inlineImages,
                                    bool allowBlocks = false);

// A nested table read as its non-empty cells in row, then column order,
// each on its own line after what the owning cell holds already.
void AppendNativeNestedTableText(word::WordTable& table, std::int32_t ownerDepth,
                                 const NativeTableContext& context, const NativeInlineImages& inlineImages,
                                 NativeCellText& text);

}  // namespace marlune::convert
