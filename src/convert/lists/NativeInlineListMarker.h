#pragma once

#include "convert/lists/NativeListMarkerLookup.h"
#include "convert/styles/NativeDocumentDefaults.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::pdf {
class PdfParagraph;
}

namespace marlune::convert {

class NativeFontMap;
struct NativeListMarkerMetrics;

// An inline list marker as the paragraph content writes it in front of the
// text: the marker, its metrics (none without list information) and, when
// AlignMarker is set, the width of the column it is laid out in.
struct NativeInlineListMarker {
  NativeListMarker Marker;
  const NativeListMarkerMetrics* Metrics = nullptr;
  double ColumnWidth = 0;
  bool AlignMarker = false;
};

// The marker written in front of a paragraph's own text: two spaces per
// level beyond the first, the styled marker run, then its suffix as text, or,
// when alignMarker asks for it, the marker laid out in a column of
// columnWidth points with invisible spacers before (centred and right
// levels without a measurement) and after it. Without list information the
// marker and a tab.
// metrics are the marker's, none without list information.
void AddNativeInlineListMarkerPrefix(pdf::PdfParagraph& target, const NativeListMarker& marker,
                                     const NativeListMarkerMetrics* metrics, double columnWidth,
                                     bool alignMarker, const word::WordParagraph& paragraph,
                                     const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap);

// An empty box of the width (points) that holds space on the line; nothing
// for 0.01 pt or less.
void AddNativeInlineListMarkerSpacer(pdf::PdfParagraph& target, double width);

}  // namespace marlune::convert
