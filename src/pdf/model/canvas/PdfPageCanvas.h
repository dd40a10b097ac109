#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/OfficeShape.h"
#include "core/drawing/effects/OfficeClipPath.h"
#include "core/drawing/effects/OfficeDrawingEffectGroup.h"
#include "core/office/OfficeLength.h"
#include "core/office/OfficeTransform.h"
#include "pdf/model/canvas/PdfCanvasImageResource.h"
#include "pdf/model/canvas/PdfCanvasItems.h"
#include "pdf/model/canvas/PdfCanvasTextBoxItem.h"
#include "pdf/model/canvas/PdfDrawingStyle.h"
#include "pdf/model/images/PdfImageStyle.h"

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

  // Wrapped runs in a box (both sizes positive) inside the style's paddings
  // (a default style when none), turned by the rotation (degrees) about
  // the box's centre. Runs without a colour, size or standard face of
  // their own take the style's.
  PdfPageCanvas& TextBox(const PdfRunList& runs, core::OfficeLength x, core::OfficeLength y,
                         core::OfficeLength width, core::OfficeLength height,
                         const PdfCanvasTextBoxStylePtr& style, double rotationAngle = 0,
                         PdfCanvasClippedContentCallback clippedContentCallback = {});
  // A checked shape whose box's top-left corner stands at (x, y), turned by
  // the rotation about its centre, with an optional link. Rotations of
  // every item are degrees counter-clockwise on the page.
  PdfPageCanvas& Shape(const core::drawing::OfficeShape& shape, core::OfficeLength x, core::OfficeLength y,
                       const PdfDrawingStylePtr& style, std::optional<std::u16string> linkUri = {},
                       std::optional<std::u16string> linkContents = {}, double rotationAngle = 0);
  // A checked drawing scene fitted to the box, turned by the rotation about
  // the box's centre; unchecked lets the scene's shapes reach past it.
  PdfPageCanvas& AddDrawing(const core::drawing::OfficeDrawing& drawing, core::OfficeLength x,
                            core::OfficeLength y, core::OfficeLength width, core::OfficeLength height,
                            const PdfDrawingStylePtr& style, std::optional<std::u16string> linkUri = {},
                            std::optional<std::u16string> linkContents = {}, double rotationAngle = 0,
                            bool unchecked = false);
  // A picture admitted from the bytes (null or empty refused) in a box of
  // positive size, turned about the box's centre and mirrored.
  PdfPageCanvas& Image(const core::images::ImageBytes& imageBytes, core::OfficeLength x, core::OfficeLength y,
                       core::OfficeLength width, core::OfficeLength height, const PdfImageStylePtr& style,
                       std::optional<std::u16string> linkUri = {},
                       std::optional<std::u16string> linkContents = {},
                       std::optional<std::u16string> altText = {}, PdfCanvasImageTurn turn = {});
  // The same with a picture admitted once for several items; isAnchored
  // draws it from its page record in the stack of orderKey, and the extras
  // reach the drawn image unchanged. The style (copied, its clip kept, the
  // alternative text set when given) is checked for the box and its fit
  // against the picture.
  PdfPageCanvas& ImageShared(const PdfCanvasImageResourcePtr& imageResource, core::OfficeLength x,
                             core::OfficeLength y, core::OfficeLength width, core::OfficeLength height,
                             const PdfImageStylePtr& style, std::optional<std::u16string> linkUri = {},
                             std::optional<std::u16string> linkContents = {},
                             std::optional<std::u16string> altText = {}, PdfCanvasImageTurn turn = {},
                             bool isAnchored = false, std::int64_t orderKey = 0,
                             PdfCanvasImageItem::Extras imageExtras = {});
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
  PdfPageCanvas& Add(PdfCanvasItemPtr item);

  PdfCanvasItemList items_;
  bool allowsNegativeCoordinates_;
};

}  // namespace marlune::pdf
