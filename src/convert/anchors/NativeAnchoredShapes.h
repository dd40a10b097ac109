#pragma once

#include "core/drawing/OfficeShape.h"

namespace marlune::word {
class WordSection;
class WordShape;
}  // namespace marlune::word

namespace marlune::convert {

class INativePdfFlow;
class WordPdfExportOptions;

// Places a DrawingML shape anchored without text wrap (wp:wrapNone), or an
// absolutely positioned VML shape without one, where Word puts it, as an
// anchored picture is: on a canvas bound to the
// paragraph that follows, relative to the page, the margin (a column of a
// single-column section counts as the margin) or the paragraph's top, in
// front of the text or under it in its stacking order. A header or footer
// shape stands on the pages of the running section, when one is given.
// False when the shape is not placed that way: inline, wrapped, in no
// section, or anchored by a frame or an alignment the placement does not
// resolve. Reports "native-anchored-shape-clipped" when the shape leaves
// the page, which clips it.
bool TryAddNativeAnchoredShape(INativePdfFlow& flow, const word::WordShape& shape,
                               const core::drawing::OfficeShape& built, WordPdfExportOptions& options,
                               const word::WordSection* runningSection);

}  // namespace marlune::convert
