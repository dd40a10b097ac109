/*
 * Constructs the canvas items and refuses bad arguments while doing so, so that a finished item
 * already meets its class's rules. The small helpers return the value they checked, which lets
 * them sit inside initializer lists. Wrapper items hand their list to PdfCanvasWrapperItem, which
 * takes it over and checks each entry before the derived members are set. An error thrown at any
 * step means that no item comes into being.
 */
#include "pdf/model/canvas/PdfCanvasItems.h"

#include <cmath>
#include <cstdint>

#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {
namespace {

// Refuses NaN and both infinities; negative coordinates pass. The name is the parameter reported
// in the error.
double Finite(double value, const char* name) {
  if (!std::isfinite(value)) throw core::ArgumentOutOfRangeError(name, "Canvas coordinates must be finite.");
  return value;
}

const PdfAnchoredImagePosition& FinitePosition(const PdfAnchoredImagePosition& position) {
  // LeftMargin must be finite even when MarginRelative is false.
  if (!std::isfinite(position.X) || !std::isfinite(position.Y) || !std::isfinite(position.LeftMargin))
    throw core::ArgumentOutOfRangeError("position", "Anchor coordinates must be finite.");
  return position;
}

double ValidOpacity(double opacity) {
  // Written as a negated range so that NaN is refused too: both comparisons are false for NaN,
  // whereas testing opacity < 0 || opacity > 1 would let it through. The bounds 0 and 1 are
  // accepted.
  if (!(opacity >= 0 && opacity <= 1))
    throw core::ArgumentOutOfRangeError("opacity", "Canvas effect opacity must be between zero and one.");
  return opacity;
}

core::drawing::OfficeBlendMode KnownBlendMode(core::drawing::OfficeBlendMode mode) {
  const auto value = static_cast<std::int32_t>(mode);
  // Accepts every number from 0 to Luminosity, so this relies on Luminosity being the highest
  // mode. A mode added after it would be refused until this bound moves.
  if (value < 0 || value > static_cast<std::int32_t>(core::drawing::OfficeBlendMode::Luminosity))
    throw core::ArgumentOutOfRangeError("blendMode", "Unsupported canvas blend mode.");
  return mode;
}

}  // namespace

// C++ leaves the order of the two Finite calls open, so when x and y are both bad either may be
// the one named. The shape is checked because Shape() dereferences it without a test.
PdfCanvasShapeItem::PdfCanvasShapeItem(double x, double y, double rotationAngle,
                                       std::shared_ptr<const ShapeBlock> shape)
    : PdfCanvasItem(kKind, Finite(x, "x"), Finite(y, "y")),
      rotationAngle_(rotationAngle),
      shape_(PdfArgument::NotNull(std::move(shape), "shape")) {}

// The width and height go through the Positive check under their own names, while the rotation is
// stored as given.
PdfCanvasDrawingItem::PdfCanvasDrawingItem(double x, double y, double width, double height,
                                           double rotationAngle, std::shared_ptr<const DrawingBlock> drawing)
    : PdfCanvasItem(kKind, Finite(x, "x"), Finite(y, "y")),
      width_(PdfArgument::Positive(width, "width")),
      height_(PdfArgument::Positive(height, "height")),
      rotationAngle_(rotationAngle),
      drawing_(PdfArgument::NotNull(std::move(drawing), "drawing")) {}

PdfCanvasImageItem::PdfCanvasImageItem(double x, double y, std::shared_ptr<const ImageBlock> image,
                                       std::int64_t orderKey, bool isAnchored, PdfCanvasImageTurn turn,
                                       Extras imageExtras)
    : PdfCanvasItem(kKind, Finite(x, "x"), Finite(y, "y")),
      image_(PdfArgument::NotNull(std::move(image), "image")),
      orderKey_(orderKey),
      isAnchored_(isAnchored),
      turn_(turn),
      imageExtras_(imageExtras) {}

// For wrappers without a place of their own, which stand at (0, 0); the list check runs in the
// constructor this delegates to.
PdfCanvasWrapperItem::PdfCanvasWrapperItem(PdfCanvasItemKind kind, PdfCanvasItemList items)
    : PdfCanvasWrapperItem(kind, 0, 0, std::move(items)) {}

PdfCanvasWrapperItem::PdfCanvasWrapperItem(PdfCanvasItemKind kind, double x, double y,
                                           PdfCanvasItemList items)
    : PdfCanvasItem(kind, x, y), items_(std::move(items)) {
  // An empty list passes here; a wrapper that needs content has to test for it itself.
  for (const PdfCanvasItemPtr& item : items_) PdfArgument::NotNull(item, "items");
}

PdfCanvasMarginAnchorItem::PdfCanvasMarginAnchorItem(double anchorX, PdfCanvasItemList items)
    : PdfCanvasWrapperItem(kKind, std::move(items)), anchorX_(Finite(anchorX, "anchorX")) {}

PdfCanvasParagraphAnchorItem::PdfCanvasParagraphAnchorItem(PdfCanvasItemList items)
    : PdfCanvasWrapperItem(kKind, std::move(items)) {}

// The order key is stored as given; nothing here sorts by it.
PdfCanvasBehindTextItem::PdfCanvasBehindTextItem(std::int64_t orderKey, PdfCanvasItemList items)
    : PdfCanvasWrapperItem(kKind, std::move(items)), orderKey_(orderKey) {}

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
  // Reads Items() because content has been moved into the base by now and can no longer be relied
  // on to hold the list.
  if (Items().empty()) throw core::ArgumentError("An anchored picture must have content.", "content");
}

// The clip's corner is checked before the wrapper base receives it, as that constructor stores
// coordinates unchecked.
PdfCanvasClipItem::PdfCanvasClipItem(double x, double y, PdfCanvasItemList items,
                                     core::drawing::OfficeClipPath clipPath)
    : PdfCanvasWrapperItem(kKind, Finite(x, "x"), Finite(y, "y"), std::move(items)),
      clipPath_(std::move(clipPath)) {}

PdfCanvasEffectItem::PdfCanvasEffectItem(double opacity, PdfCanvasItemList items,
                                         core::drawing::OfficeBlendMode blendMode,
                                         const core::OfficeTransform& transform)
    : PdfCanvasWrapperItem(kKind, std::move(items)),
      opacity_(ValidOpacity(opacity)),
      blendMode_(KnownBlendMode(blendMode)),
      transform_(transform) {}

// Runs the helpers only for their exceptions and drops the results. Opacity is tested before the
// blend mode, as in the constructor, so a call with both wrong reports the opacity in both places.
// The constructor checks its item list ahead of either.
void PdfCanvasEffectItem::CheckEffect(double opacity, core::drawing::OfficeBlendMode blendMode) {
  ValidOpacity(opacity);
  KnownBlendMode(blendMode);
}

}  // namespace marlune::pdf
