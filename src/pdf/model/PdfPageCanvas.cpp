/*
 * Collects canvas items in order, with clips and effects holding lists of their own. Nested
 * content is built by a callback on a temporary canvas and joins the outer list only once the
 * callback has succeeded. An effect is first compared with the form fields found in its content,
 * and is then dropped, kept or rejected.
 */
#include "pdf/model/PdfPageCanvas.h"

#include <cmath>
#include <memory>
#include <vector>

#include "core/Errors.h"
#include "pdf/model/PdfArgument.h"

namespace marlune::pdf {
namespace {

using core::drawing::OfficeBlendMode;

PdfCanvasItemList BuildNested(const PdfPageCanvas::Build& build) {
  if (!build) PdfArgument::ThrowNull("build");
  PdfPageCanvas nested(true);
  build(nested);
  // The items are copied out because the temporary canvas ends with this function.
  return nested.Items();
}

bool IsNeutralEffect(OfficeBlendMode blendMode, const core::OfficeTransform& transform, double opacity) {
  // Opacity has a small tolerance: 0.9999995 counts as neutral, 0.99999 does not.
  return transform == core::OfficeTransform::Identity() && std::abs(opacity - 1) <= 0.000001 &&
         blendMode == OfficeBlendMode::Normal;
}

// Widgets can be scaled with their page but not composited or sheared.
bool KeepsFormFieldsInteractive(OfficeBlendMode blendMode, const core::OfficeTransform& transform,
                                double opacity) {
  // Opacity must be exactly 1 here. A scale of 2 on both axes passes, while 2 by 3 or a mirrored
  // axis fails; an offset in the transform is not examined.
  return transform.m11() > 0 && transform.m11() == transform.m22() && transform.m12() == 0 &&
         transform.m21() == 0 && opacity == 1 && blendMode == OfficeBlendMode::Normal;
}

}  // namespace

double PdfPageCanvas::Coordinate(core::OfficeLength value, const char* name) const {
  const double points = value.ToPoints();
  if (!std::isfinite(points)) throw core::ArgumentOutOfRangeError(name, "Canvas coordinates must be finite.");
  // The flag lifts only the ban on negative values; infinities and NaN have been refused already.
  return allowsNegativeCoordinates_ ? points : PdfArgument::NonNegative(points, name);
}

PdfPageCanvas& PdfPageCanvas::Clip(const core::drawing::OfficeClipPath& clipPath, core::OfficeLength x,
                                   core::OfficeLength y, const Build& build) {
  // Coordinates are checked before the callback runs, so a bad position fails before any nested
  // content is built.
  const double left = Coordinate(x, "x");
  const double top = Coordinate(y, "y");
  PdfCanvasItemList items = BuildNested(build);
  items_.push_back(std::make_shared<PdfCanvasClipItem>(left, top, std::move(items), clipPath));
  return *this;
}

PdfPageCanvas& PdfPageCanvas::Effect(OfficeBlendMode blendMode, const core::OfficeTransform& transform,
                                     double opacity, const Build& build) {
  PdfCanvasEffectItem::CheckEffect(opacity, blendMode);
  PdfCanvasItemList items = BuildNested(build);
  if (ContainsInteractiveFormContent(items)) {
    // A neutral effect changes nothing, so its items join this canvas directly, without a wrapper.
    // This test must come before the stricter one, which would reject an opacity of 0.9999995.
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
  // The whole list is checked before the insert, so a null item leaves the canvas unchanged.
  for (const PdfCanvasItemPtr& item : items) PdfArgument::NotNull(item, "items");
  items_.insert(items_.end(), items.begin(), items.end());
  return *this;
}

bool PdfPageCanvas::ContainsInteractiveFormContent(const PdfCanvasItemList& items) {
  // An explicit stack replaces recursion, so deep nesting does not consume the call stack. It
  // points at lists owned by the items, which must not change during the search.
  std::vector<const PdfCanvasItemList*> pending{&items};
  while (!pending.empty()) {
    const PdfCanvasItemList* list = pending.back();
    pending.pop_back();
    for (const PdfCanvasItemPtr& item : *list) {
      if (item->Kind() == PdfCanvasItemKind::FormField) return true;
      // Clips and effects are the containers searched, so a field inside a clip inside an effect
      // is still found.
      if (const auto* clip = CanvasItemAs<PdfCanvasClipItem>(*item)) pending.push_back(&clip->Items());
      if (const auto* effect = CanvasItemAs<PdfCanvasEffectItem>(*item)) pending.push_back(&effect->Items());
    }
  }
  return false;
}

}  // namespace marlune::pdf
