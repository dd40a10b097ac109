/*
 * Constructs the canvas items and checks their arguments on the way in. The checking helpers
 * return what they were given, so they can stand in the initializer lists, and a bad value throws
 * before an item exists.
 */
#include "pdf/model/PdfCanvasItems.h"

#include <cmath>

#include "pdf/model/PdfArgument.h"

namespace marlune::pdf {
namespace {

// Refuses NaN and both infinities; negative coordinates pass.
double Finite(double value, const char* name) {
  if (!std::isfinite(value)) throw core::ArgumentOutOfRangeError(name, "Canvas coordinates must be finite.");
  return value;
}

// Returns the caller's own object, not a copy, so the result must be used while the argument
// lives.
const PdfAnchoredImagePosition& FinitePosition(const PdfAnchoredImagePosition& position) {
  if (!std::isfinite(position.X) || !std::isfinite(position.Y) || !std::isfinite(position.LeftMargin))
    throw core::ArgumentOutOfRangeError("position", "Anchor coordinates must be finite.");
  return position;
}

}  // namespace

PdfCanvasImageItem::PdfCanvasImageItem(double x, double y, std::shared_ptr<const ImageBlock> image,
                                       std::int64_t orderKey, bool isAnchored)
    : PdfCanvasItem(kKind, Finite(x, "x"), Finite(y, "y")),
      image_(PdfArgument::NotNull(std::move(image), "image")),
      orderKey_(orderKey),
      isAnchored_(isAnchored) {}

// A wrapper has no place of its own and sits at 0, 0. The check reads items_, since the parameter
// has been moved from by then. An empty list passes here.
PdfCanvasWrapperItem::PdfCanvasWrapperItem(PdfCanvasItemKind kind, PdfCanvasItemList items)
    : PdfCanvasItem(kind, 0, 0), items_(std::move(items)) {
  for (const PdfCanvasItemPtr& item : items_) PdfArgument::NotNull(item, "items");
}

PdfCanvasMarginAnchorItem::PdfCanvasMarginAnchorItem(double anchorX, PdfCanvasItemList items)
    : PdfCanvasWrapperItem(kKind, std::move(items)), anchorX_(Finite(anchorX, "anchorX")) {}

PdfCanvasParagraphAnchorItem::PdfCanvasParagraphAnchorItem(PdfCanvasItemList items)
    : PdfCanvasWrapperItem(kKind, std::move(items)) {}

PdfCanvasBehindTextItem::PdfCanvasBehindTextItem(std::int64_t orderKey, PdfCanvasItemList items)
    : PdfCanvasWrapperItem(kKind, std::move(items)), orderKey_(orderKey) {}

// The base is built first, so a null entry in content is reported before a bad size or position,
// and a null source after them.
PdfCanvasAnchoredImageItem::PdfCanvasAnchoredImageItem(const void* source,
                                                       std::optional<PdfImageTextExclusion> exclusion,
                                                       PdfCanvasItemList content, double width, double height,
                                                       PdfAnchoredImagePosition position)
    : PdfCanvasWrapperItem(kKind, std::move(content)),
      source_(source),
      exclusion_(std::move(exclusion)),
      width_(PdfArgument::Positive(width, "width")),
      height_(PdfArgument::Positive(height, "height")),
      position_(FinitePosition(position)) {
  if (source_ == nullptr) PdfArgument::ThrowNull("source");
  // Asks Items() because content was moved into the base.
  if (Items().empty()) throw core::ArgumentError("An anchored picture must have content.", "content");
}

}  // namespace marlune::pdf
