#pragma once

#include <cstdint>
#include <optional>

#include "pdf/model/text/PdfParagraph.h"
#include "word/paragraphs/values/WordValueEnums.h"

namespace marlune::word {
class WordTableCell;
}

namespace marlune::convert {

class NativeFontMap;
struct NativeDocumentDefaults;
struct NativeTableStyleDefaults;

// The quarter turn of a cell's text direction: 90 for bottom-to-top lines
// ("btLr", "lr"), -90 for top-to-bottom ones ("tbRl", "rl" and the four
// vertical forms), 0 for horizontal text and without a direction.
std::int32_t GetNativeCellTextRotation(std::optional<word::WordTextDirection> direction);

// How tall a turned cell's paragraph mark stands across the row: its font
// size (the mark's w:sz, else its character style's, the paragraph style's,
// the table style's, the document's) times the paragraph's line factor with
// the mark's fonts. None for horizontal cells, hidden marks, cells with
// inline objects or without paragraphs.
std::optional<double> GetNativeOrientedCellMarkHeight(const word::WordTableCell& cell,
                                                      const pdf::PdfRunList& runs,
                                                      const NativeDocumentDefaults& defaults,
                                                      const NativeTableStyleDefaults& cellStyle,
                                                      const NativeFontMap* fontMap);

}  // namespace marlune::convert
