#pragma once

#include <optional>
#include <vector>

#include "core/drawing/OfficeShape.h"
#include "core/office/OfficePoint.h"
#include "pdf/model/PdfPageSize.h"
#include "pdf/model/blocks/PdfAlign.h"

namespace marlune::word {
class WordHeaderFooter;
class WordParagraph;
class WordSection;
}  // namespace marlune::word

namespace marlune::convert {

struct NativeDocumentDefaults;

// One shape of a header or footer story and its zone; a shape anchored to
// the page also carries where Word puts it there (the top-left corner of
// its box, in points from the page's top-left), and stands there rather
// than beside its zone's text.
struct NativeHeaderFooterShape {
  core::drawing::OfficeShape Shape;
  pdf::PdfAlign Alignment = pdf::PdfAlign::Left;
  std::optional<core::OfficePoint> PagePosition;
};
using NativeHeaderFooterShapes = std::vector<NativeHeaderFooterShape>;

// The page a story's shapes are placed on: the section showing it, the page
// size and the margins as its header and footer lines widened them.
struct NativeHeaderFooterShapePage {
  const word::WordSection& Section;
  pdf::PdfPageSize Size;
  pdf::PdfPageMargins Margins;
};

// The first shape of each paragraph of the story and of its table cells,
// converted as a flow shape is (at its own size), in the zone of its
// paragraph's alignment, or inside a row of several cells the zone of its
// cell (first left, last right, others centre). One anchored to the page
// whose place resolves against the page and its margins gets its page
// position. A shape that cannot be built is left out (the story's
// diagnostics report it). None for a null story.
NativeHeaderFooterShapes GetNativeHeaderFooterShapes(const word::WordHeaderFooter* story,
                                                     const NativeDocumentDefaults& defaults,
                                                     const NativeHeaderFooterShapePage& page);

// The paragraph's first shape converted, none when it has no shape (a
// hidden one counts as none) or its first one cannot be built.
struct NativeParagraphShapeAnswer {
  bool HasShape = false;
  std::optional<core::drawing::OfficeShape> Shape;
};
NativeParagraphShapeAnswer CreateNativeHeaderFooterParagraphShape(const word::WordParagraph& paragraph,
                                                                  const NativeDocumentDefaults& defaults);

}  // namespace marlune::convert
