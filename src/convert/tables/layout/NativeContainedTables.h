#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>

#include "convert/tables/layout/NativeContainedTableAnswer.h"
#include "word/tables/WordTable.h"

namespace marlune::convert {

struct NativeTableContext;
struct NativeTableLayout;
struct NativeTableStyleDefaults;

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
// Each table is asked once per table tree (the context's answers, which the
// conversion's options keep for all its stories); the table itself is styled
// at availableWidth, the tables nested in it at none, as their blocks are.
bool CanProjectNativeContainedTable(word::WordTable& table, const NativeTableContext& context,
                                    std::int32_t depth, std::optional<double> availableWidth = std::nullopt);

// The style the check made for the table at availableWidth, handed over
// once; none when it made none at that width.
std::shared_ptr<pdf::PdfTableStyle> TakeNativeContainedTableStyle(const word::WordTable& table,
                                                                  std::optional<double> availableWidth,
                                                                  const NativeTableContext& context);

// The style a check made for the table at availableWidth and keeps for the
// table's block; when none waits there, it is made now and kept.
std::shared_ptr<pdf::PdfTableStyle> GetNativeCheckedTableStyle(word::WordTable& table,
                                                               std::optional<double> availableWidth,
                                                               const NativeTableLayout& layout,
                                                               const NativeTableStyleDefaults& defaults,
                                                               const NativeTableContext& context);

// A nested table whose width is a percentage takes it of the cell that
// holds it: as its maximum in a fixed layout, as its preferred width (and
// its columns' preferences) when auto-fit.
void ApplyNativeContainedTablePercentageWidth(word::WordTable& table, const NativeTableLayout& layout,
                                              const NativeTableStyleDefaults& defaults,
                                              pdf::PdfTableStyle& style);

}  // namespace marlune::convert
