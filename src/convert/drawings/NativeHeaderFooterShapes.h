#pragma once

#include <optional>
#include <vector>

#include "core/drawing/OfficeShape.h"
#include "pdf/model/blocks/PdfAlign.h"

namespace marlune::word {
class WordHeaderFooter;
class WordParagraph;
}  // namespace marlune::word

namespace marlune::convert {

struct NativeDocumentDefaults;

// One shape of a header or footer story and its zone.
struct NativeHeaderFooterShape {
  core::drawing::OfficeShape Shape;
  pdf::PdfAlign Alignment = pdf::PdfAlign::Left;
};
using NativeHeaderFooterShapes = std::vector<NativeHeaderFooterShape>;

// The first shape of each paragraph of the story and of its table cells,
// converted as a flow shape is (at its own size; one placed on the page
// stays out of the zones), in the zone of its
// paragraph's alignment, or inside a row of several cells the zone of its
// cell (first left, last right, others centre). A shape that cannot be
// built is left out (the story's diagnostics report it). None for a null
// story.
NativeHeaderFooterShapes GetNativeHeaderFooterShapes(const word::WordHeaderFooter* story,
                                                     const NativeDocumentDefaults& defaults);

// The paragraph's first shape converted, none when it has no shape (a
// hidden one counts as none), or its first one is placed on the page or
// cannot be built. PageAnchored marks one that was built and is placed on
// the page: only a running story draws it.
struct NativeParagraphShapeAnswer {
  bool HasShape = false;
  bool PageAnchored = false;
  std::optional<core::drawing::OfficeShape> Shape;
};
NativeParagraphShapeAnswer CreateNativeHeaderFooterParagraphShape(const word::WordParagraph& paragraph,
                                                                  const NativeDocumentDefaults& defaults);

}  // namespace marlune::convert
