#pragma once

#include <cstddef>

#include "convert/NativeElementWalk.h"

namespace marlune::convert {

class NativeFontMap;
class WordPdfExportOptions;
struct NativeDocumentDefaults;

// The last paragraph of the group that a hidden paragraph mark at start
// joins in a cell: the run of paragraphs up to the first with a visible mark,
// before the end of the cell or another element. start itself when nothing
// joins, when the start was already refused (at or before lastRefused), or
// when a member cannot join (a list item, heading, decorated paragraph, flow
// break, object, or a page break before a later member): such a group is
// reported once and lastRefused moves to the member before the one that
// failed, so that the members before it render alone without a second
// warning.
std::size_t GetNativeJoinedCellParagraphEnd(const NativeElementList& elements, std::size_t start,
                                            std::ptrdiff_t& lastRefused, WordPdfExportOptions* options,
                                            const NativeDocumentDefaults& defaults,
                                            const NativeFontMap* fontMap);

}  // namespace marlune::convert
