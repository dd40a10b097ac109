/*
 * Adds positioned items to a page canvas and returns the canvas, so calls can be chained. The
 * methods for text, shapes, drawings and images share one path: lengths become points, the values
 * are checked, a given style is copied, and the finished item is pushed onto items_ as the last
 * step. Clip and Effect run a callback on a nested canvas and wrap the items it collected. Effect
 * also searches those items for form fields, which allow only a few kinds of effect.
 */
#include "pdf/model/canvas/PdfPageCanvas.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Errors.h"
#include "pdf/model/canvas/PdfDrawingValidation.h"
#include "pdf/model/images/PdfImageValidation.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {
namespace {

using core::drawing::OfficeBlendMode;

// The callback fills a canvas of its own, so what it adds there stays out of the outer list until
// the caller wraps the result. An empty callback is refused before it could be called.
PdfCanvasItemList BuildNested(const PdfPageCanvas::Build& build) {
  if (!build) PdfArgument::ThrowNull("build");
  PdfPageCanvas nested(true);
  build(nested);
  return nested.Items();
}

// Opacity has a small tolerance, so 0.9999995 still counts as opaque, while the blend mode must be
// exactly Normal.
bool IsNeutralEffect(OfficeBlendMode blendMode, const core::OfficeTransform& transform, double opacity) {
  return transform == core::OfficeTransform::Identity() && std::abs(opacity - 1) <= 0.000001 &&
         blendMode == OfficeBlendMode::Normal;
}

// Widgets can be scaled with their page but not composited or sheared.
bool KeepsFormFieldsInteractive(OfficeBlendMode blendMode, const core::OfficeTransform& transform,
                                double opacity) {
  // Compared without tolerance: a scale of 2 by 2 passes, 2 by 1.5 or -1 by -1 does not. Only
  // these four matrix entries are tested, so a shift does not matter.
  return transform.m11() > 0 && transform.m11() == transform.m22() && transform.m12() == 0 &&
         transform.m21() == 0 && opacity == 1 && blendMode == OfficeBlendMode::Normal;
}

// Angles are not reduced to one turn; 450 stays 450.
double Rotation(double angle, const char* subject) {
  if (!std::isfinite(angle))
    throw core::ArgumentOutOfRangeError("rotationAngle",
                                        std::string("Canvas ") + subject + " rotation angle must be finite.");
  return angle;
}

double Size(core::OfficeLength value, const char* name) {
  return PdfArgument::Positive(value.ToPoints(), name);
}

// The text area inside the paddings, and a corner that fits the box.
void CheckTextBoxArea(const PdfCanvasTextBoxStyle& style, double width, double height) {
  // Paddings that use up the whole box are refused too. With the default 6 points on each side, a
  // width of 12 throws and 12.5 passes.
  if (width <= style.EffectivePaddingLeft() + style.EffectivePaddingRight() ||
      height <= style.EffectivePaddingTop() + style.EffectivePaddingBottom())
    throw core::ArgumentError("Canvas text box padding must leave a positive text area.", "style");
  if (style.CornerRadius().ToPoints() > std::min(width, height) / 2)
    throw core::ArgumentOutOfRangeError(
        "style", "Canvas text box corner radius cannot exceed half of the text box width or height.");
}

}  // namespace

// Appends at the end, so items_ keeps the order of the calls.
PdfPageCanvas& PdfPageCanvas::Add(PdfCanvasItemPtr item) {
  items_.push_back(std::move(item));
  return *this;
}

PdfPageCanvas& PdfPageCanvas::TextBox(const PdfRunList& runs, core::OfficeLength x, core::OfficeLength y,
                                      core::OfficeLength width, core::OfficeLength height,
                                      const PdfCanvasTextBoxStylePtr& style, double rotationAngle,
                                      PdfCanvasClippedContentCallback clippedContentCallback) {
  const double left = Coordinate(x, "x");
  const double top = Coordinate(y, "y");
  const double boxWidth = Size(width, "width");
  const double boxHeight = Size(height, "height");
  const double rotation = Rotation(rotationAngle, "text box");
  // The item gets its own copy, so later changes to the caller's style cannot reach a box that has
  // passed its checks. Without a style the defaults are used, and they go through the same area
  // check.
  PdfCanvasTextBoxStylePtr own = style ? style->Clone() : std::make_shared<PdfCanvasTextBoxStyle>();
  CheckTextBoxArea(*own, boxWidth, boxHeight);
  if (runs.empty()) throw core::ArgumentError("Canvas text box requires at least one text run.", "runs");
  PdfRunList styled;
  styled.reserve(runs.size());
  for (const PdfTextRunPtr& run : runs) {
    PdfArgument::NotNull(run, "runs");
    // The style's text settings are settled into the runs now. The results go into a new list, so
    // the caller's list stays as it was.
    styled.push_back(run->WithMissingFormatting(own->TextColor(), own->FontSize(), own->Font()));
  }
  return Add(std::make_shared<PdfCanvasTextBoxItem>(left, top, boxWidth, boxHeight, rotation,
                                                    std::move(styled), std::move(own),
                                                    std::move(clippedContentCallback)));
}

PdfPageCanvas& PdfPageCanvas::Shape(const core::drawing::OfficeShape& shape, core::OfficeLength x,
                                    core::OfficeLength y, const PdfDrawingStylePtr& style,
                                    std::optional<std::u16string> linkUri,
                                    std::optional<std::u16string> linkContents, double rotationAngle) {
  const double left = Coordinate(x, "x");
  const double top = Coordinate(y, "y");
  const double rotation = Rotation(rotationAngle, "shape");
  // Works on a copy, because the rotation is written into the shape's Transform and the caller's
  // shape must not turn with it.
  core::drawing::OfficeShape turned = shape;
  // At 0 the Transform is left alone, so a shape without one stays without one.
  if (rotation != 0) {
    // Counter-clockwise on the page like every canvas item; the shape's own
    // frame has y down, where positive angles turn clockwise.
    const core::OfficeTransform spin =
        core::OfficeTransform::RotateDegrees(-rotation, shape.Width() / 2, shape.Height() / 2);
    // An existing transform comes first and the spin after it. The spin turns around the middle of
    // the untransformed box: for a 100 by 40 shape at 30 degrees that is -30 degrees about (50,
    // 20).
    turned.Transform = shape.Transform ? shape.Transform->Then(spin) : spin;
  }
  // Sizes and points are tested in the shape's own frame, so the rotation does not affect the
  // result. This must run before linkUri is moved into the block.
  PdfDrawingValidation::ValidateShapeDescriptor(turned, linkUri);
  // With no options given, this yields a clone of the caller's style, or null when there was none.
  const PdfDrawingStylePtr own =
      PdfDrawingValidation::CreateDrawingStyle(style, "Shape", std::nullopt, std::nullopt, std::nullopt);
  if (own) PdfDrawingValidation::ValidateDrawingStyle(own.get(), "Shape");
  auto block = std::make_shared<const ShapeBlock>(turned, own, std::move(linkUri), std::move(linkContents));
  // The block already carries the turn in its Transform; the item records the same angle beside
  // it.
  return Add(std::make_shared<PdfCanvasShapeItem>(left, top, rotation, std::move(block)));
}

// The width and height give the box on the page and are separate from the scene's own size, which
// CreateDrawingBlock checks. Unlike in Shape, the angle is kept on the item and the drawing is not
// altered.
PdfPageCanvas& PdfPageCanvas::AddDrawing(const core::drawing::OfficeDrawing& drawing, core::OfficeLength x,
                                         core::OfficeLength y, core::OfficeLength width,
                                         core::OfficeLength height, const PdfDrawingStylePtr& style,
                                         std::optional<std::u16string> linkUri,
                                         std::optional<std::u16string> linkContents, double rotationAngle,
                                         bool unchecked) {
  const double left = Coordinate(x, "x");
  const double top = Coordinate(y, "y");
  const double boxWidth = Size(width, "width");
  const double boxHeight = Size(height, "height");
  const double rotation = Rotation(rotationAngle, "drawing");
  std::shared_ptr<const DrawingBlock> block =
      PdfDrawingValidation::CreateDrawingBlock(drawing, style, std::nullopt, std::nullopt, std::nullopt,
                                               std::move(linkUri), std::move(linkContents), unchecked);
  return Add(
      std::make_shared<PdfCanvasDrawingItem>(left, top, boxWidth, boxHeight, rotation, std::move(block)));
}

PdfPageCanvas& PdfPageCanvas::Image(const core::images::ImageBytes& imageBytes, core::OfficeLength x,
                                    core::OfficeLength y, core::OfficeLength width, core::OfficeLength height,
                                    const PdfImageStylePtr& style, std::optional<std::u16string> linkUri,
                                    std::optional<std::u16string> linkContents,
                                    std::optional<std::u16string> altText, PdfCanvasImageTurn turn) {
  // Null is tested before the bytes are looked into, and both tests come before a resource is
  // created.
  if (!imageBytes) PdfArgument::ThrowNull("imageBytes");
  if (imageBytes->empty()) throw core::ArgumentError("Parameter 'imageBytes' cannot be empty.", "imageBytes");
  return ImageShared(PdfCanvasImageResource::Create(imageBytes), x, y, width, height, style,
                     std::move(linkUri), std::move(linkContents), std::move(altText), turn);
}

PdfPageCanvas& PdfPageCanvas::ImageShared(
    const PdfCanvasImageResourcePtr& imageResource, core::OfficeLength x, core::OfficeLength y,
    core::OfficeLength width, core::OfficeLength height, const PdfImageStylePtr& style,
    std::optional<std::u16string> linkUri, std::optional<std::u16string> linkContents,
    std::optional<std::u16string> altText, PdfCanvasImageTurn turn, bool isAnchored, std::int64_t orderKey,
    PdfCanvasImageItem::Extras imageExtras) {
  PdfArgument::NotNull(imageResource, "imageResource");
  const double left = Coordinate(x, "x");
  const double top = Coordinate(y, "y");
  const double boxWidth = Size(width, "width");
  const double boxHeight = Size(height, "height");
  PdfImageValidation::ValidateLinkUri(linkUri);
  // The turn was passed by value, so this writes only to the local copy.
  turn.RotationAngle = Rotation(turn.RotationAngle, "image");
  // Unlike Shape, an image has a style in every case, so the steps below use it without a null
  // test.
  const PdfImageStylePtr own = style ? style->Clone() : std::make_shared<PdfImageStyle>();
  // A given text replaces the one in the style, but only on the copy. It is set before the style
  // is validated, so the check sees the final style.
  if (altText) own->SetAltText(std::move(altText));
  PdfImageValidation::ValidateImageStyleForBox(*own, boxWidth, boxHeight);
  const PreparedImage& prepared = imageResource->Prepared();
  // The fit depends on the image's own data, so this check has to wait until the resource is
  // prepared.
  PdfImageValidation::ValidateImageFitDimensions(prepared.Info, own->Fit(), "Fit");
  auto block = std::make_shared<const ImageBlock>(prepared, boxWidth, boxHeight, own, std::move(linkUri),
                                                  std::move(linkContents));
  return Add(std::make_shared<PdfCanvasImageItem>(left, top, std::move(block), orderKey, isAnchored, turn,
                                                  imageExtras));
}

double PdfPageCanvas::Coordinate(core::OfficeLength value, const char* name) const {
  const double points = value.ToPoints();
  // Tested for both kinds of canvas, since the one that allows negative values returns them
  // without a further check.
  if (!std::isfinite(points)) throw core::ArgumentOutOfRangeError(name, "Canvas coordinates must be finite.");
  // A value of -10 comes back as it is where negatives are allowed, and throws elsewhere.
  return allowsNegativeCoordinates_ ? points : PdfArgument::NonNegative(points, name);
}

PdfPageCanvas& PdfPageCanvas::Clip(const core::drawing::OfficeClipPath& clipPath, core::OfficeLength x,
                                   core::OfficeLength y, const Build& build) {
  // The position is checked before the callback runs, so a bad one throws without calling it.
  const double left = Coordinate(x, "x");
  const double top = Coordinate(y, "y");
  PdfCanvasItemList items = BuildNested(build);
  items_.push_back(std::make_shared<PdfCanvasClipItem>(left, top, std::move(items), clipPath));
  return *this;
}

PdfPageCanvas& PdfPageCanvas::Effect(OfficeBlendMode blendMode, const core::OfficeTransform& transform,
                                     double opacity, const Build& build) {
  // Opacity and blend mode are checked first, so the callback is not run for an effect that would
  // be refused.
  PdfCanvasEffectItem::CheckEffect(opacity, blendMode);
  PdfCanvasItemList items = BuildNested(build);
  if (ContainsInteractiveFormContent(items)) {
    // A neutral effect changes nothing, so the items join this canvas directly and the fields do
    // not end up inside an effect item.
    if (IsNeutralEffect(blendMode, transform, opacity)) return AddItems(items);
    if (!KeepsFormFieldsInteractive(blendMode, transform, opacity))
      throw core::ArgumentError(
          "Interactive form fields require an opaque, unblended, positive uniform-scale canvas effect.",
          "build");
  }
  items_.push_back(std::make_shared<PdfCanvasEffectItem>(opacity, std::move(items), blendMode, transform));
  return *this;
}

PdfPageCanvas& PdfPageCanvas::AddItems(const PdfCanvasItemList& items) {
  // The whole list is checked before the first insert, so a null item leaves this canvas
  // unchanged.
  for (const PdfCanvasItemPtr& item : items) PdfArgument::NotNull(item, "items");
  // Only the pointers are copied; both lists then share the same items.
  items_.insert(items_.end(), items.begin(), items.end());
  return *this;
}

// Walks nested clips and effects with a list of pending work instead of recursion, so deep nesting
// does not use up the call stack. For a field in a clip in an effect, it takes the outer list,
// then the effect's, then the clip's. The items must not be null, as they are dereferenced
// untested.
bool PdfPageCanvas::ContainsInteractiveFormContent(const PdfCanvasItemList& items) {
  std::vector<const PdfCanvasItemList*> pending{&items};
  while (!pending.empty()) {
    const PdfCanvasItemList* list = pending.back();
    pending.pop_back();
    for (const PdfCanvasItemPtr& item : *list) {
      if (item->Kind() == PdfCanvasItemKind::FormField) return true;
      // Clips and effects are the containers searched. A new item kind that holds items needs a
      // line here, or fields inside it would go unnoticed by Effect.
      if (const auto* clip = CanvasItemAs<PdfCanvasClipItem>(*item)) pending.push_back(&clip->Items());
      if (const auto* effect = CanvasItemAs<PdfCanvasEffectItem>(*item)) pending.push_back(&effect->Items());
    }
  }
  return false;
}

}  // namespace marlune::pdf
