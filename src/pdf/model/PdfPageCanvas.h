#pragma once

#include <functional>

#include "core/drawing/OfficeClipPath.h"
#include "core/drawing/OfficeDrawingEffectGroup.h"
#include "core/office/OfficeLength.h"
#include "core/office/OfficeTransform.h"
#include "pdf/model/PdfCanvasItems.h"

namespace marlune::pdf {

// Builds the items of a page canvas: each call checks its request and
// appends one item (or none when it fails), and returns the canvas so that
// calls chain. Lengths come as OfficeLength and are stored as points from
// the page's top-left corner, y downwards. A canvas the document starts
// keeps its coordinates on the page (not negative); the canvases Clip and
// Effect hand to their callbacks allow negative ones, as their items may
// reach past the clip or be moved by the effect.
class PdfPageCanvas {
 public:
  using Build = std::function<void(PdfPageCanvas&)>;

  explicit PdfPageCanvas(bool allowsNegativeCoordinates = false) noexcept
      : allowsNegativeCoordinates_(allowsNegativeCoordinates) {}

  bool AllowsNegativeCoordinates() const noexcept { return allowsNegativeCoordinates_; }
  const PdfCanvasItemList& Items() const noexcept { return items_; }

  // The items build adds, painted through the clip whose top-left corner
  // stands at (x, y).
  PdfPageCanvas& Clip(const core::drawing::OfficeClipPath& clipPath, core::OfficeLength x,
                      core::OfficeLength y, const Build& build);
  // The items build adds, composited at the opacity (0 to 1) with the blend
  // mode and moved by the transform (top-left page space). Around form
  // fields, whose widgets cannot be composited, a neutral effect adds the
  // items themselves and any other but an opaque, normal, positive uniform
  // scale is refused.
  PdfPageCanvas& Effect(core::drawing::OfficeBlendMode blendMode, const core::OfficeTransform& transform,
                        double opacity, const Build& build);
  // Prepared items, appended in order.
  PdfPageCanvas& AddItems(const PdfCanvasItemList& items);

  // Whether a form field lies among the items, in clips and effects too.
  static bool ContainsInteractiveFormContent(const PdfCanvasItemList& items);

 private:
  double Coordinate(core::OfficeLength value, const char* name) const;

  PdfCanvasItemList items_;
  bool allowsNegativeCoordinates_;
};

}  // namespace marlune::pdf
