#pragma once

#include <cstdint>
#include <pugixml.hpp>

namespace marlune::pdf {
class PdfTableStyle;
}

namespace marlune::word {
class WordDocument;
}

namespace marlune::convert {

struct NativeNoteRendering;

// Whether a table of a note can stand as a table in the note's flow, laid
// out at the note width: in flow, its nested tables as the body would hold
// them, no turned text, rows and cells of paragraphs and tables only, and
// its merged cells only over body rows that may grow and break and without
// pictures. The style made for the check waits for the table's block. The
// conversion's cancellation stops it; nesting errors pass through.
bool CanProjectNativeNoteTable(word::WordDocument& document, pugi::xml_node table,
                               const NativeNoteRendering& rendering);

// Whether the row has a fixed height or may not break across pages: the
// note flow can neither grow it nor carry a merge over it.
bool HasNativeNoteTableRowConstraint(const pdf::PdfTableStyle& style, std::int32_t row);

}  // namespace marlune::convert
