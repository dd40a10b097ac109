#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pdf/layout/glyphs/GlyphPaintFonts.h"
#include "pdf/layout/passes/PdfLayoutResult.h"
#include "pdf/model/text/PdfInlineElement.h"

namespace marlune::pdf {

class PdfCreateOptions;

// Where an inline picture goes besides the content: the page that records
// its image and draw token, the list its link joins (the page's own when
// none is given), and the options its link is resolved and reported with.
struct InlineElementTarget {
  PdfWriter::Page* Page = nullptr;
  std::vector<PdfWriter::LinkAnnotation>* Annotations = nullptr;
  PdfCreateOptions* Options = nullptr;
  // Measures the ink of a form widget's glyphs; may be null.
  GlyphPaintFontCache* Fonts = nullptr;
  // Where pictures and boxes with alternative text register their figure:
  // given only for the elements of marked text (tagged output), whose page
  // element, when found, is the figure's parent.
  PdfWriter::Page* StructurePage = nullptr;
  std::optional<std::int32_t> StructureParentIndex;
};

// A "Figure" of the page, under the element at the parent index when one
// is given, for an element with alternative text; returns the id its paint
// is marked with. Without a page or with blank text nothing is registered.
std::optional<std::int32_t> RegisterInlineFigureStructureElement(
    PdfWriter::Page* page, const std::optional<std::u16string>& alternativeText,
    std::optional<std::int32_t> parentIndex);

// Paints an inline element with its left edge at x and its baseline at y,
// outside any text object. A picture becomes a page image of its box (a
// projected picture turned about the box centre) drawn where its token
// stands, with its link over it; without a page or options that is an
// InvalidOperationError. A box made from a rule paints the rule's bands
// across its width, any other box its fill, then its border; a box with
// alternative text stands in a /Figure span unless a marked-content
// sequence is already open. Outside such a sequence a picture or box with
// alternative text registers its figure on the structure page, and its
// paint carries the figure's marked-content id. A form widget paints nothing: it becomes a
// widget of the page (without a page or options an InvalidOperationError).
// Other elements are an InvalidCastError.
void AppendInlineElement(std::string& content, const PdfInlineElement& element, double x, double baselineY,
                         bool insideMarkedContent, const InlineElementTarget& target = {});

}  // namespace marlune::pdf
