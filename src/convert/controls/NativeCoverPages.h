#pragma once

#include <pugixml.hpp>

namespace marlune::convert {

// No drawing, no VML and no w:t with visible text.
bool IsNativeEmptyParagraph(pugi::xml_node paragraph);
// w:pageBreakBefore on, or a w:br of type page inside.
bool IsNativePageBreakSeparator(pugi::xml_node paragraph);
// A paragraph that only carries a cover page's VML drawing: it holds a
// positioned VML drawing, and all its visible text stands inside VML or a
// text box. Drawn on the cover's canvas, it is not written again.
bool IsNativeCanvasOnlyVmlParagraph(pugi::xml_node paragraph);
// A drawing (a w:drawing or a VML drawable) that a cover page's canvas
// draws: it lies in a "Cover Pages" content control whose content is a
// cover drawing, and it is a positioned VML drawable or a DrawingML
// drawing whose VML copy stands beside it.
bool IsNativeCoverCanvasDrawing(pugi::xml_node drawing);
// Whether body content follows the control: section properties and empty
// paragraphs are passed over, a page-break paragraph answers no, anything
// else yes.
bool HasNativeStructuredBlockContentAfter(pugi::xml_node sdt);
// Whether body content stands before the control on its page: empty
// paragraphs are passed over, a page break after a paragraph's last text
// or a section break to a new page answers no, a table, another control or
// a paragraph with text or a drawing yes.
bool HasNativeStructuredBlockContentBefore(pugi::xml_node sdt);

}  // namespace marlune::convert
