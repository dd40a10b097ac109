#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <unordered_map>

#include "word/tables/WordTable.h"

namespace marlune::pdf {
class PdfTableStyle;
}

namespace marlune::convert {

struct NativeTableContext;
struct NativeTableLayout;
struct NativeTableStyleDefaults;

// The projection answer of each w:tbl (by its node), so that a deep nesting
// asks each table once; the conversion's options keep them for all its
// stories.
using NativeContainedTableAnswers = std::unordered_map<const void*, bool>;

// Whether the table's story (body, header, footer or note) holds a floating
// table or an anchored drawing anywhere.
bool NativeTableStoryHasVariableFrame(pugi::xml_node table);

// Whether the table and every table nested in it can be laid out as tables
// inside their cells: in a story without floating frames (checked at depth
// 0) that is no header or footer, not floating itself, without turned text, content controls, note
// references or foreign elements in its grid, in the flow without caption,
// text shrinking or exact row heights, and without vertical merges, no-wrap
// auto-fit cells, pictures, check boxes or form fields in its cells.
// InvalidDataError at 128 levels; the conversion's cancellation stops it.
bool CanProjectNativeContainedTable(word::WordTable& table, const NativeTableContext& context,
                                    std::int32_t depth);

// A nested table whose width is a percentage takes it of the cell that
// holds it: as its maximum in a fixed layout, as its preferred width (and
// its columns' preferences) when auto-fit.
void ApplyNativeContainedTablePercentageWidth(word::WordTable& table, const NativeTableLayout& layout,
                                              const NativeTableStyleDefaults& defaults,
                                              pdf::PdfTableStyle& style);

}  // namespace marlune::convert
