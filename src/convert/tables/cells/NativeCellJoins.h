#pragma once

#include <cstddef>
#include <optional>

#include "convert/document/NativeElementWalk.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

class NativeFontMap;
class NativeListMarkerLookup;
class WordPdfExportOptions;
struct NativeDocumentDefaults;
struct NativeTableStyleDefaults;

// The size (points) a cell paragraph declares for a table that keeps a
// configured default table style's typography: its mark's positive w:sz,
// else its style chain's size, else the table style's run size; none when
// no layer gives one, leaving the size to the table.
std::optional<double> ResolveNativeConfiguredCellFontSize(const word::WordParagraph& paragraph,
                                                          const NativeTableStyleDefaults& cellStyle);

// The last paragraph of the group that a hidden paragraph mark at start
// joins in a cell: the run of paragraphs up to the first with a visible mark,
// before the end of the cell or another element. start itself when nothing
// joins, when the start was already refused (at or before lastRefused), or
// when a member cannot join (a list item, heading, decorated paragraph, flow
// break, object, a page break before a later member, or, under a configured
// default table style, no declared size): such a group is reported once and
// lastRefused moves to the member before the one that failed, so that the
// members before it render alone without a second warning.
std::size_t GetNativeJoinedCellParagraphEnd(const NativeElementList& elements, std::size_t start,
                                            std::ptrdiff_t& lastRefused, WordPdfExportOptions* options,
                                            const NativeDocumentDefaults& defaults,
                                            const NativeTableStyleDefaults& cellStyle,
                                            const NativeListMarkerLookup* listMarkers,
                                            const NativeFontMap* fontMap);

// Whether the group first..last is the empty paragraph Word keeps after a
// nested table that ends the cell: one plain paragraph without content,
// keeps, section, page break, list marker, heading level, bar tabs, frame,
// border or shading, right after the table and last in the cell. It shows
// its line in the cell's text but is no block of its own.
bool IsNativeNestedTableCellEndCarrier(const NativeElementList& elements, std::size_t first, std::size_t last,
                                       bool keepTogether, bool keepWithNext,
                                       const NativeListMarkerLookup* listMarkers);

}  // namespace marlune::convert
