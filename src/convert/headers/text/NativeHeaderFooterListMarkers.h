#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "convert/spacing/NativeTextSpacing.h"
#include "convert/styles/NativeRunTextStyle.h"
#include "pdf/model/text/PdfTextRun.h"
#include "word/lists/WordListInfo.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

class NativeFontMap;

// Where a zone line of a list paragraph starts its marker and its text,
// points from the zone's start, each between 0 and 14,400.
struct NativeHeaderFooterListOffsets {
  double Marker = 0;
  double Text = 0;
};

// The paragraph's own indents first, then its style's (where the style
// indent counts for lists), then the level's, then 36 pt per level with an
// 18 pt hanging.
NativeHeaderFooterListOffsets ResolveNativeHeaderFooterListOffsets(const word::WordParagraph& paragraph,
                                                                   const word::ListInfo& info);

// The spaces that stand for the marker's suffix in a zone line: a space
// suffix gives one space and no suffix nothing, unless the marker is
// centred or right-aligned; a tab suffix (and those) fills the gap to the
// text offset with spaces of the marker's size, 1 to 8,192 of them, none
// when the marker already reaches it.
std::u16string ResolveNativeHeaderFooterListMarkerSuffix(
    std::u16string_view marker, std::optional<word::WordListLevelSuffix> suffix,
    std::optional<word::WordListLevelAlignment> alignment, double fontSize, double markerOffset,
    double textOffset, const NativeTextSpacing& spacing);

// The marker run of a zone line: the body's marker run with its suffix
// spaces, moved right inside its column for centred and right-aligned
// levels, at the marker offset.
pdf::PdfTextRunPtr CreateNativeHeaderFooterListMarkerTextRun(std::u16string_view marker,
                                                             const word::ListInfo& info,
                                                             const NativeResolvedTextStyle& style,
                                                             const NativeFontMap* fontMap,
                                                             const NativeHeaderFooterListOffsets& offsets);

}  // namespace marlune::convert
