#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>

#include "pdf/model/PdfPageSize.h"
#include "pdf/model/images/PdfImageTextExclusion.h"
#include "word/drawings/WordDrawingLayout.h"

namespace marlune::word {
class WordSection;
}

namespace marlune::convert {

// Where an anchored picture stands (points from the page's top-left): x is
// measured from the page, or includes the left margin when its frame is the
// margin or the column; y is from the page, the top margin, or the
// paragraph's top when paragraph-relative.
struct NativeAnchoredImageGeometry {
  double X = 0;
  double Y = 0;
  bool MarginRelative = false;
  bool ParagraphRelative = false;
};

// Whether the section lays its body out in several columns.
bool IsNativeMultiColumnSection(const word::WordSection& section);

// The geometry of an anchor of positive size; none when a frame or an
// alignment is outside page, margin and paragraph, a margin or column frame
// has no section, or a column frame lies in a section of several columns.
std::optional<NativeAnchoredImageGeometry> TryResolveNativeAnchoredImageGeometry(
    const word::WordDrawingLayoutInfo& layout, const word::WordSection* section,
    const pdf::PdfPageSize& pageSize, const pdf::PdfPageMargins& margins, double width, double height);

// Whether a picture of that size at the geometry leaves the page (0.001 pt
// allowed); a paragraph-relative one is checked across only.
bool LeavesNativePage(const NativeAnchoredImageGeometry& geometry, const pdf::PdfPageSize& page, double width,
                      double height);

// An anchored picture that fits a fixed rectangular placement: its
// exclusion (none for wp:wrapNone), geometry and layout.
struct NativeAnchoredImageSource {
  std::optional<pdf::PdfImageTextExclusion> Exclusion;
  NativeAnchoredImageGeometry Geometry;
  word::WordDrawingLayoutInfo Layout;
};

// The drawing qualified for placement; false with the reason that names
// the gap otherwise (an unresolved anchor, a wrap that is not rectangular
// on both sides, or a rotated, grouped, effect-expanded picture, or one in
// a table cell or text box).
bool TryResolveNativeAnchoredImageSource(pugi::xml_node drawing, const word::WordSection* section,
                                         const pdf::PdfPageSize& pageSize, const pdf::PdfPageMargins& margins,
                                         double width, double height, NativeAnchoredImageSource& source,
                                         std::string& reason);

}  // namespace marlune::convert
