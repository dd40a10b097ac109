#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/drawing/effects/OfficeClipPath.h"
#include "core/drawing/effects/OfficeDrawingEffectGroup.h"
#include "core/office/OfficeTransform.h"
#include "pdf/model/canvas/DrawingBlock.h"
#include "pdf/model/canvas/PdfCanvasItem.h"
#include "pdf/model/canvas/ShapeBlock.h"
#include "pdf/model/images/ImageBlock.h"
#include "pdf/model/images/PdfImageTextExclusion.h"

namespace marlune::pdf {

using PdfCanvasItemPtr = std::shared_ptr<const PdfCanvasItem>;
using PdfCanvasItemList = std::vector<PdfCanvasItemPtr>;

// A shape whose box's top-left corner stands at (X, Y); the shape already
// carries the rotation, turned about its centre.
class PdfCanvasShapeItem final : public PdfCanvasItem {
 public:
  static constexpr PdfCanvasItemKind kKind = PdfCanvasItemKind::Shape;
  PdfCanvasShapeItem(double x, double y, double rotationAngle, std::shared_ptr<const ShapeBlock> shape);
  double RotationAngle() const noexcept { return rotationAngle_; }
  const ShapeBlock& Shape() const noexcept { return *shape_; }

 private:
  double rotationAngle_;
  std::shared_ptr<const ShapeBlock> shape_;
};

// A drawing scene fitted to the box whose top-left corner stands at (X, Y),
// turned by the rotation (degrees) about the box's centre.
class PdfCanvasDrawingItem final : public PdfCanvasItem {
 public:
  static constexpr PdfCanvasItemKind kKind = PdfCanvasItemKind::Drawing;
  PdfCanvasDrawingItem(double x, double y, double width, double height, double rotationAngle,
                       std::shared_ptr<const DrawingBlock> drawing);
  double Width() const noexcept { return width_; }
  double Height() const noexcept { return height_; }
  double RotationAngle() const noexcept { return rotationAngle_; }
  const DrawingBlock& Drawing() const noexcept { return *drawing_; }

 private:
  double width_;
  double height_;
  double rotationAngle_;
  std::shared_ptr<const DrawingBlock> drawing_;
};

// How a canvas picture is turned and mirrored on top of its own style:
// the rotation (degrees) about the box's centre, and flips that toggle the
// style's.
struct PdfCanvasImageTurn {
  double RotationAngle = 0;
  bool FlipHorizontal = false;
  bool FlipVertical = false;
};

// A picture whose box's top-left corner stands at (X, Y). OrderKey stacks
// anchored pictures; IsAnchored marks one the converter placed for Word.
// ImageExtras are handed unchanged to the drawn image.
class PdfCanvasImageItem final : public PdfCanvasItem {
 public:
  static constexpr PdfCanvasItemKind kKind = PdfCanvasItemKind::Image;
  using Extras = std::array<std::int32_t, 4>;
  // Coordinates finite ("Canvas coordinates must be finite."), the image
  // given.
  PdfCanvasImageItem(double x, double y, std::shared_ptr<const ImageBlock> image, std::int64_t orderKey,
                     bool isAnchored, PdfCanvasImageTurn turn = {}, Extras imageExtras = {});
  const ImageBlock& Image() const noexcept { return *image_; }
  std::int64_t OrderKey() const noexcept { return orderKey_; }
  bool IsAnchored() const noexcept { return isAnchored_; }
  double RotationAngle() const noexcept { return turn_.RotationAngle; }
  bool FlipHorizontal() const noexcept { return turn_.FlipHorizontal; }
  bool FlipVertical() const noexcept { return turn_.FlipVertical; }
  const Extras& ImageExtras() const noexcept { return imageExtras_; }

 private:
  std::shared_ptr<const ImageBlock> image_;
  std::int64_t orderKey_;
  bool isAnchored_;
  PdfCanvasImageTurn turn_;
  Extras imageExtras_;
};

// Items of a list that a wrapper places; a wrapper stands at (0, 0) unless
// it says otherwise.
class PdfCanvasWrapperItem : public PdfCanvasItem {
 public:
  const PdfCanvasItemList& Items() const noexcept { return items_; }

 protected:
  PdfCanvasWrapperItem(PdfCanvasItemKind kind, PdfCanvasItemList items);
  PdfCanvasWrapperItem(PdfCanvasItemKind kind, double x, double y, PdfCanvasItemList items);

 private:
  PdfCanvasItemList items_;
};

// Items laid out against a left margin of AnchorX: the painter moves them
// by the page's own left margin less AnchorX (mirrored pages differ).
class PdfCanvasMarginAnchorItem final : public PdfCanvasWrapperItem {
 public:
  static constexpr PdfCanvasItemKind kKind = PdfCanvasItemKind::MarginAnchor;
  PdfCanvasMarginAnchorItem(double anchorX, PdfCanvasItemList items);
  double AnchorX() const noexcept { return anchorX_; }

 private:
  double anchorX_;
};

// Items whose Y counts from the top of the block the canvas is bound to.
class PdfCanvasParagraphAnchorItem final : public PdfCanvasWrapperItem {
 public:
  static constexpr PdfCanvasItemKind kKind = PdfCanvasItemKind::ParagraphAnchor;
  explicit PdfCanvasParagraphAnchorItem(PdfCanvasItemList items);
};

// Items painted behind the page's text, stacked by OrderKey.
class PdfCanvasBehindTextItem final : public PdfCanvasWrapperItem {
 public:
  static constexpr PdfCanvasItemKind kKind = PdfCanvasItemKind::BehindText;
  PdfCanvasBehindTextItem(std::int64_t orderKey, PdfCanvasItemList items);
  std::int64_t OrderKey() const noexcept { return orderKey_; }

 private:
  std::int64_t orderKey_;
};

// Where an anchored picture's top-left corner stands: X from the page's
// left edge (laid out against a left margin of LeftMargin when
// MarginRelative), Y downwards from the page's top, or from the top of the
// paragraph it is bound to when ParagraphRelative.
struct PdfAnchoredImagePosition {
  double X = 0;
  double Y = 0;
  bool MarginRelative = false;
  double LeftMargin = 0;
  bool ParagraphRelative = false;
};

// A picture that text may wrap around: its content is placed relative to
// the picture's top-left corner at the position; with an exclusion the
// layout records where it landed and keeps the page's text clear of it.
class PdfCanvasAnchoredImageItem final : public PdfCanvasWrapperItem {
 public:
  static constexpr PdfCanvasItemKind kKind = PdfCanvasItemKind::AnchoredImage;
  // Source given, content not empty, sizes positive, position coordinates
  // finite ("Anchor coordinates must be finite.").
  PdfCanvasAnchoredImageItem(const void* source, std::optional<PdfImageTextExclusion> exclusion,
                             PdfCanvasItemList content, double width, double height,
                             PdfAnchoredImagePosition position);
  // Identifies the picture across layout passes.
  const void* Source() const noexcept { return source_; }
  const std::optional<PdfImageTextExclusion>& Exclusion() const noexcept { return exclusion_; }
  double Width() const noexcept { return width_; }
  double Height() const noexcept { return height_; }
  const PdfAnchoredImagePosition& Position() const noexcept { return position_; }

 private:
  const void* source_;
  std::optional<PdfImageTextExclusion> exclusion_;
  double width_;
  double height_;
  PdfAnchoredImagePosition position_;
};

// Items painted through a clip region whose top-left corner stands at
// (X, Y); the items keep their own page coordinates. Links, pictures and
// form fields the items place are cut to the clip too.
class PdfCanvasClipItem final : public PdfCanvasWrapperItem {
 public:
  static constexpr PdfCanvasItemKind kKind = PdfCanvasItemKind::Clip;
  // Coordinates finite ("Canvas coordinates must be finite.").
  PdfCanvasClipItem(double x, double y, PdfCanvasItemList items, core::drawing::OfficeClipPath clipPath);
  const core::drawing::OfficeClipPath& ClipPath() const noexcept { return clipPath_; }

 private:
  core::drawing::OfficeClipPath clipPath_;
};

// Items composited as one group: moved by Transform (top-left page space,
// applied to the items' page coordinates), at Opacity (0 to 1) with the
// blend mode. It stands at (0, 0).
class PdfCanvasEffectItem final : public PdfCanvasWrapperItem {
 public:
  static constexpr PdfCanvasItemKind kKind = PdfCanvasItemKind::Effect;
  // Opacity from 0 to 1 ("Canvas effect opacity must be between zero and
  // one."), a known blend mode ("Unsupported canvas blend mode.").
  PdfCanvasEffectItem(double opacity, PdfCanvasItemList items, core::drawing::OfficeBlendMode blendMode,
                      const core::OfficeTransform& transform);
  // The constructor's checks, for builders that must fail before they make
  // the items.
  static void CheckEffect(double opacity, core::drawing::OfficeBlendMode blendMode);
  double Opacity() const noexcept { return opacity_; }
  core::drawing::OfficeBlendMode BlendMode() const noexcept { return blendMode_; }
  const core::OfficeTransform& Transform() const noexcept { return transform_; }

 private:
  double opacity_;
  core::drawing::OfficeBlendMode blendMode_;
  core::OfficeTransform transform_;
};

template <typename T>
const T* CanvasItemAs(const PdfCanvasItem& item) noexcept {
  return item.Kind() == T::kKind ? static_cast<const T*>(&item) : nullptr;
}

}  // namespace marlune::pdf
