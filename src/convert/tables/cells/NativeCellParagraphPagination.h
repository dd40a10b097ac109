#pragma once

#include "convert/styles/NativeParagraphStyleDefaults.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

struct NativeDocumentDefaults;
struct NativeTableStyleDefaults;

// Whether a cell paragraph keeps its lines, keeps with the next one and
// avoids widows, all three set: before Word's 2013 layout all off; after it
// the paragraph's own w:keepLines, w:keepNext and w:widowControl, else its
// style's, else the table style's (with its conditional formats), else the
// document's default paragraph properties.
NativeParagraphPaginationDefaults ResolveNativeCellParagraphPagination(
    const word::WordParagraph& paragraph, const NativeParagraphStyleDefaults& paragraphStyle,
    const NativeDocumentDefaults& defaults, const NativeTableStyleDefaults& cellStyle);

}  // namespace marlune::convert
