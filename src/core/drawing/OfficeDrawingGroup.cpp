/*
 * Builds and copies a nested scene with its clip, offsets and optional logical text. The copying
 * constructor delegates to the owning one, so a single set of checks covers both. Cloning goes
 * through the same path and then carries over the effect bounds, which no constructor receives.
 */
#include "core/drawing/OfficeDrawingGroup.h"

#include <cmath>

#include "core/Errors.h"
#include "core/drawing/OfficeDrawing.h"

namespace marlune::core::drawing {
namespace {

// NaN and both infinities are rejected; zero and negative values pass.
void RequireFinite(double value, const char* name) {
  if (!std::isfinite(value))
    throw ArgumentOutOfRangeError(name, "Drawing group content offsets must be finite.");
}

}  // namespace

// The scene is cloned before anything is checked, so later changes to the caller's drawing do not
// reach the group.
OfficeDrawingGroup::OfficeDrawingGroup(const OfficeDrawing& drawing, double x, double y,
                                       const OfficeClipPath& clipPath, double contentOffsetX,
                                       double contentOffsetY,
                                       std::optional<images::OfficeImageFrameTransform> frameTransform,
                                       std::optional<std::u16string> actualText, double actualTextAnchorX,
                                       double actualTextAnchorY)
    : OfficeDrawingGroup(drawing.Clone(), x, y, clipPath, contentOffsetX, contentOffsetY, frameTransform,
                         std::move(actualText), actualTextAnchorX, actualTextAnchorY) {}

OfficeDrawingGroup::OfficeDrawingGroup(std::unique_ptr<OfficeDrawing> drawing, double x, double y,
                                       const OfficeClipPath& clipPath, double contentOffsetX,
                                       double contentOffsetY,
                                       std::optional<images::OfficeImageFrameTransform> frameTransform,
                                       std::optional<std::u16string> actualText, double actualTextAnchorX,
                                       double actualTextAnchorY)
    : OfficeDrawingElement(OfficeDrawingElementKind::Group),
      drawing_(std::move(drawing)),
      x_(x),
      y_(y),
      clipPath_(clipPath.Clone()),
      contentOffsetX_(contentOffsetX),
      contentOffsetY_(contentOffsetY),
      frameTransform_(frameTransform),
      actualText_(std::move(actualText)),
      actualTextAnchorX_(actualTextAnchorX),
      actualTextAnchorY_(actualTextAnchorY) {
  // Runs after the members are initialised, so a throw here also destroys a scene that was moved
  // in; the caller does not get it back. Absent text is accepted, but present text must have at
  // least one character.
  if (actualText_ && actualText_->empty()) throw ArgumentError("Logical text cannot be empty.", "actualText");
  if (drawing_ == nullptr) throw ArgumentNullError("drawing");
  RequireFinite(x, "x");
  RequireFinite(y, "y");
  RequireFinite(contentOffsetX, "contentOffsetX");
  RequireFinite(contentOffsetY, "contentOffsetY");
  RequireFinite(actualTextAnchorX, "actualTextAnchorX");
  RequireFinite(actualTextAnchorY, "actualTextAnchorY");
}

// Defined here because the header only forward-declares OfficeDrawing, and deleting it through
// unique_ptr needs the complete type.
OfficeDrawingGroup::~OfficeDrawingGroup() = default;

std::shared_ptr<OfficeDrawingElement> OfficeDrawingGroup::CloneElement() const {
  // Passing *drawing_ picks the copying constructor, so the clone owns a scene of its own.
  auto copy = std::make_shared<OfficeDrawingGroup>(*drawing_, x_, y_, clipPath_, contentOffsetX_,
                                                   contentOffsetY_, frameTransform_, actualText_,
                                                   actualTextAnchorX_, actualTextAnchorY_);
  copy->effectBounds_ = effectBounds_;
  return copy;
}

}  // namespace marlune::core::drawing
