#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

#include "pdf/model/PdfPageSize.h"
#include "pdf/model/canvas/PdfCanvasTextBoxStyle.h"

namespace marlune::word {
class WordParagraph;
class WordSection;
class WordTextBox;
}  // namespace marlune::word

namespace marlune::convert {

class NativeFontMap;
class WordPdfExportOptions;
struct NativeDocumentDefaults;

// Where a header or footer text box stands on its page (points from the
// page's top-left corner, y down).
struct NativeRunningTextBoxFrame {
  double X = 0;
  double Y = 0;
  double Width = 0;
  double Height = 0;
  bool BehindDocument = false;
};

// The frame of a plain rectangle anchored to the page with square wrapping,
// unturned and unflipped, with its relative sizes applied; none when the
// box is placed any other way or reaches past the page (by more than
// 0.001 pt).
std::optional<NativeRunningTextBoxFrame> TryGetNativeRunningTextBoxFrame(const word::WordTextBox& box,
                                                                         const word::WordSection& section,
                                                                         const WordPdfExportOptions& options,
                                                                         double pageWidth, double pageHeight);

// A wp14 relative size (thousandths of a percent of the page or of the
// room between the margins) replacing the extent; no percentage and 0 keep
// it. False for a percentage that does not read, is negative, or is
// relative to anything else.
bool TryGetNativeRunningRelativeExtent(std::optional<std::string_view> percentage,
                                       std::optional<std::string_view> relativeFrom, double pageExtent,
                                       double nearMargin, double farMargin, double& extent);

// The wp14 relative width and height of a wp:anchor applied to width and
// height (points) against the page and its margins; what the anchor does
// not size relatively keeps its value. False when a relative size cannot
// be applied.
bool TryApplyNativeRelativeExtents(pugi::xml_node anchor, double pageWidth, double pageHeight,
                                   const pdf::PdfPageMargins& margins, double& width, double& height);

// Shape paint a canvas text box cannot draw: effects, 3-D, a style fill or
// outline that is not overridden, and outlines other than plain solid
// centred ones. False without shape properties.
bool HasNativeUnsupportedRunningTextBoxPaint(pugi::xml_node shapeProperties);

// Borders or shading on the box's paragraph, its styles or the document's
// paragraph defaults.
bool HasNativeUnsupportedRunningTextBoxParagraphPaint(const word::WordParagraph& paragraph);

// A shadow, outline, emboss or imprint that may be on for a visible text
// run of the box's paragraph.
bool HasNativeUnsupportedRunningTextBoxRunPaint(const word::WordParagraph& paragraph,
                                                const std::vector<word::WordParagraph>& runs);

// The canvas style that draws the box: its insets as paddings, its
// paragraph's alignment, size and spacing, its fill and outline; null when
// the paragraph has spacing before or indents, or the box paints in a way
// the canvas cannot.
pdf::PdfCanvasTextBoxStylePtr TryCreateNativeRunningTextBoxStyle(const word::WordTextBox& box,
                                                                 const word::WordParagraph& paragraph,
                                                                 const NativeDocumentDefaults& defaults,
                                                                 const NativeFontMap* fontMap);

}  // namespace marlune::convert
