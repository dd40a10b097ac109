#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "pdf/model/tables/TableBlock.h"

namespace marlune::word {
class WordTable;
}

namespace marlune::convert {

struct NativeTableContext;

// One Word table as one PDF table: its grid with merged cells and grid
// placeholders, the cell text, the table style resolved for the PDF and
// the table's alignment. Null for a table without rows. availableWidth is
// the room the table may take, in points; depth its nesting depth (an
// InvalidDataError from 128 on).
std::shared_ptr<pdf::TableBlock> BuildNativeTableBlock(word::WordTable& table,
                                                       std::optional<double> availableWidth,
                                                       std::int32_t depth, const NativeTableContext& context);

// One empty cell per skipped grid column (w:gridBefore, w:gridAfter);
// nothing for a count of 0 or less.
void AddNativeTableGridBeforePlaceholders(pdf::PdfTableRow& row, std::int32_t count);

}  // namespace marlune::convert
