#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <vector>

#include "convert/drawings/vml/NativeVmlBoxes.h"
#include "convert/drawings/vml/NativeVmlShapeTypes.h"
#include "core/CancellationToken.h"

namespace marlune::word {
class WordDocument;
}
namespace marlune::pdf {
class PdfPageCanvas;
}

namespace marlune::convert {

class NativeFontMap;
struct NativeDocumentDefaults;

// What a VML drawing is drawn with: the document its pictures and text
// come from, the page the boxes are measured and clipped against, the
// shape types, the conversion's cancellation, and the defaults and fonts
// its text's styles resolve against.
struct NativeVmlCanvasContext {
  word::WordDocument& Document;
  NativeVmlShapeTypeIndex& ShapeTypes;
  double PageWidth = 0;
  double PageHeight = 0;
  core::CancellationToken Cancellation;
  const NativeDocumentDefaults& Defaults;
  const NativeFontMap* FontMap = nullptr;
};

// The page's own frame: bare numbers in top-level styles are points.
NativeVmlFrame CreateNativeVmlPageFrame(double pageWidth, double pageHeight);

// A VML group, shape, rect, line, oval or roundrect.
bool IsNativeVmlDrawable(pugi::xml_node element);
// The drawable VML elements (group, shape, rect, line, oval, roundrect)
// at or below the element: a drawable one stands for everything below
// it, other VML elements (a text box's content among them) give none,
// and the children of any other element are searched in order.
std::vector<pugi::xml_node> EnumerateNativeVmlDrawables(pugi::xml_node element);
// The drawables of the container's children, by effective z-index (none
// counts as 0), document order among equals.
std::vector<pugi::xml_node> OrderNativeVmlDrawables(pugi::xml_node container);
// The z-index of the element's own style, when a number.
std::optional<double> GetNativeVmlZIndex(pugi::xml_node element);
// The element's own z-index, else the largest of the positioned drawables
// below it (a group without one stacks as its highest child).
std::optional<double> GetNativeVmlEffectiveZIndex(pugi::xml_node element);
// A z-index as a canvas stacking key: whole, and kept where a double
// still counts in whole numbers, so a huge authored value cannot overflow.
std::int64_t ToNativeVmlStackingOrder(double zIndex);
// Whether the element's style places it on its own: absolute position, or
// any of the left, top, margin-left, margin-top and percentage offsets.
bool IsNativeVmlPositionedCoverElement(pugi::xml_node element);

// Draws the container's drawables in paint order onto the canvas; true
// when any drew. Cancellation is checked before each.
bool RenderNativeVmlChildren(pdf::PdfPageCanvas& canvas, const NativeVmlCanvasContext& context,
                             pugi::xml_node container, const NativeVmlFrame& frame);
// A group is a coordinate system only: its children are drawn in its box
// and coordinate size and origin, or in the outer frame when it has no
// box. 32 nested groups or more are an InvalidDataError.
bool RenderNativeVmlGroup(pdf::PdfPageCanvas& canvas, const NativeVmlCanvasContext& context,
                          pugi::xml_node group, const NativeVmlFrame& frame);
// A visible shape with a box: its picture, its geometry (left out whole
// when its picture cannot be drawn; without fill over a picture) and its
// text, each clipped to the page when the box reaches past it.
bool RenderNativeVmlShape(pdf::PdfPageCanvas& canvas, const NativeVmlCanvasContext& context,
                          pugi::xml_node shape, const NativeVmlFrame& frame);

bool IsNativeVmlBoxVisibleOnPage(const NativeVmlBox& box, double pageWidth, double pageHeight);
bool IsNativeVmlBoxInsidePage(const NativeVmlBox& box, double pageWidth, double pageHeight);

}  // namespace marlune::convert
