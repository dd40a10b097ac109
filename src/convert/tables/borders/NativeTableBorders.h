#pragma once

#include <optional>
#include <pugixml.hpp>
#include <utility>

#include "core/office/colors/OfficeColor.h"
#include "pdf/model/tables/PdfCellBorder.h"
#include "pdf/model/tables/PdfTableCellKey.h"

namespace marlune::word {
class WordDocument;
}
namespace marlune::pdf {
class PdfTableStyle;
}

namespace marlune::convert {

struct NativeTableLayout;
struct NativeTableStyleDefaults;

// A border that every cell edge of a table shares: width in points, colour.
using NativeUniformTableBorder = std::pair<double, core::OfficeColor>;

// The border container itself when no edge names a theme colour; otherwise
// a copy in the document's scratch tree whose edges carry the resolved
// colours. The document's own element never changes.
pugi::xml_node ResolveNativeTableBorderColors(pugi::xml_node borders, word::WordDocument& document);

// A new w:tblBorders in the scratch tree: per edge the direct one, else the
// style's.
pugi::xml_node MergeNativeTableBorders(pugi::xml_node styleBorders, pugi::xml_node directBorders,
                                       word::WordDocument& document);

// The border of a set whose six edges all draw the same solid single line
// of one width and colour ("auto" and blank are black); none otherwise.
std::optional<NativeUniformTableBorder> GetNativeUniformTableBorder(pugi::xml_node borders);

// Whether any of the six edges draws.
bool HasNativeTableBorder(pugi::xml_node borders);

// One cell's border from the outer edges where it meets the table's sides
// and the inside edges elsewhere; none when none of its four draws.
pdf::PdfCellBorderPtr CreateNativeTableBorderCell(pugi::xml_node borders, std::int32_t row,
                                                  std::int32_t rowCount, std::int32_t column,
                                                  std::int32_t columnCount, std::int32_t columnSpan,
                                                  std::int32_t rowSpan);

// The per-cell borders of a set that draws but is not uniform, keyed by
// (row, first grid column); none otherwise or for an empty grid.
std::optional<pdf::PdfTableCellBorderMap> CreateNativeTableBorderCellMap(const NativeTableLayout& layout,
                                                                         pugi::xml_node borders);

// The borders a table draws: its own w:tblBorders (theme colours resolved)
// edge by edge over its style's when it has any edge, else its style's.
struct NativeEffectiveTableBorders {
  pugi::xml_node Borders;
  bool Direct = false;  // the table declares edges of its own
};
NativeEffectiveTableBorders GetNativeEffectiveTableBorders(pugi::xml_node table,
                                                           const NativeTableStyleDefaults& defaults,
                                                           word::WordDocument& document);

// The table's own w:tblBorders over its style's: a uniform border, else the
// per-cell map; with direct borders that draw nothing the table has none.
void ApplyNativeTableBorders(pugi::xml_node table, pdf::PdfTableStyle& style,
                             const NativeTableStyleDefaults& defaults, const NativeTableLayout& layout,
                             word::WordDocument& document);

}  // namespace marlune::convert
