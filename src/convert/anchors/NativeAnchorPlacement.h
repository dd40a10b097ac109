#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>

#include "convert/anchors/NativeAnchoredImageSource.h"
#include "pdf/model/PdfPageSize.h"
#include "pdf/model/canvas/PdfCanvasItems.h"
#include "word/drawings/WordDrawingLayout.h"

namespace marlune::word {
class WordDocument;
class WordSection;
}  // namespace marlune::word

namespace marlune::convert {

class INativePdfFlow;
class WordPdfExportOptions;

// The anchor of a drawing: the layout of a w:drawing's wp:anchor, or an
// absolutely positioned VML element (the drawing's VML copy, or a VML
// picture or shape of its own) read as one against the page. None for an
// inline drawing or an element VML places in its line.
std::optional<word::WordDrawingLayoutInfo> ReadNativeAnchorLayout(pugi::xml_node drawing, pugi::xml_node vml,
                                                                  const pdf::PdfPageSize& page);

// What an anchored drawing of a paragraph is placed against: the body
// section that holds the paragraph (or, for a header or footer drawing,
// the running section), and the page margins, widened by the header and
// footer lines unless the text wraps around the drawing.
struct NativeAnchorFrame {
  const word::WordSection* Section;
  pdf::PdfPageMargins Margins;
};

// None when the drawing lies in no section (a header story outside a
// running section).
std::optional<NativeAnchorFrame> ResolveNativeAnchorFrame(INativePdfFlow& flow, word::WordDocument& document,
                                                          pugi::xml_node drawing, bool wrapped,
                                                          const WordPdfExportOptions& options,
                                                          const word::WordSection* runningSection);

// The items, laid out from (0, 0), placed as their anchor asks: moved to
// the anchor's position by an opaque group (the page clips what reaches
// past its edges), shifted with the left margin when margin-relative,
// moved with the paragraph when paragraph-relative, and under the page's
// text in the stacking order given when behind it.
pdf::PdfCanvasItemList WrapNativeAnchoredItems(pdf::PdfCanvasItemList items,
                                               const NativeAnchoredImageGeometry& geometry, double leftMargin,
                                               std::optional<std::int64_t> behindTextOrder);

}  // namespace marlune::convert
