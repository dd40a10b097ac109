/*
 * Builds the record a picture is drawn from and computes page rectangles back from such records.
 * CreatePageImage keeps two rectangles: the placed one for the whole picture and the box it was
 * fitted into. The bounds functions rebuild the drawing transform from the placed rectangle,
 * rotation centre and flips, so these fields have to stay consistent with each other.
 */
#include "pdf/layout/images/PageImages.h"

#include <algorithm>

#include "core/images/OfficeImagePlacement.h"
#include "core/images/OfficeImageProjection.h"
#include "core/images/OfficeImageRenderPlan.h"

namespace marlune::pdf {

PdfWriter::PageImage CreatePageImage(const ImageBlock& block, const PdfImageStyle& style, double x, double y,
                                     double width, double height) {
  namespace images = core::images;
  PdfWriter::PageImage image;
  // The clip is given at the block's own size. A 200 by 100 block placed at 100 by 50 has its clip
  // scaled by 0.5 both ways.
  if (style.ClipPath())
    image.ClipPath = style.ClipPath()->Scale(width / block.Width(), height / block.Height());
  const images::OfficeImageSourceCrop crop = style.OfficeSourceCrop();
  const images::OfficeImageRenderPlan plan = images::OfficeImageRenderPlan::Create(
      block.Info().Width(), block.Info().Height(), x, y, width, height, style.Fit(), crop, crop.Bottom);
  // A clip from the style takes precedence; the box rectangle is used only when there is none.
  if (plan.ClipToBounds && !image.ClipPath)
    image.ClipPath = core::drawing::OfficeClipPath::Rectangle(width, height);
  const PreparedImage& prepared = block.Image();
  image.Data = prepared.Data;
  image.Info = prepared.Info;
  image.PreparedStream = prepared.ImageStream;
  image.SvgScene = prepared.Drawing;
  // The planned rectangle can differ from the box, which is why the box is stored separately
  // below.
  image.X = plan.ImageBounds.X;
  image.Y = plan.ImageBounds.Y;
  image.W = plan.ImageBounds.Width;
  image.H = plan.ImageBounds.Height;
  image.BoxX = x;
  image.BoxY = y;
  image.BoxWidth = width;
  image.BoxHeight = height;
  if (crop.HasCrop()) image.SourceCrop = crop;
  image.Rotation = style.RotationAngle();
  // The centre comes from the box, not from the placed rectangle, so fit and crop do not shift the
  // turn.
  image.RotationCenterX = x + width / 2;
  image.RotationCenterY = y + height / 2;
  image.FlipHorizontal = style.FlipHorizontal();
  image.FlipVertical = style.FlipVertical();
  image.AltText = style.AltText();
  return image;
}

// Ignores crop and clip: the empty crop and the full unit square cover the whole picture.
core::OfficeTransform::Bounds EffectivePageImageBounds(const PdfWriter::PageImage& image) {
  if (image.PlacedBounds) return *image.PlacedBounds;
  const core::images::OfficeImageProjection projection(
      {image.X, image.Y, image.W, image.H}, {}, image.Rotation, image.RotationCenterX, image.RotationCenterY,
      image.FlipHorizontal, image.FlipVertical);
  return projection.CreateUnitSquareTransform().TransformRectangleBounds(0, 0, 1, 1);
}

ImageAnnotationBounds GetImageAnnotationBounds(const PdfWriter::PageImage& image) {
  namespace images = core::images;
  // Bad coordinates or sizes are refused before a transform is built from them.
  images::OfficeImagePlacement::EnsureFinite(image.X, "x");
  images::OfficeImagePlacement::EnsureFinite(image.Y, "y");
  images::OfficeImagePlacement::EnsurePositive(image.W, "width");
  images::OfficeImagePlacement::EnsurePositive(image.H, "height");
  const images::OfficeImageSourceCrop crop = image.SourceCrop.value_or(images::OfficeImageSourceCrop());
  const images::OfficeImageProjection projection({image.X, image.Y, image.W, image.H}, crop, image.Rotation,
                                                 image.RotationCenterX, image.RotationCenterY,
                                                 image.FlipHorizontal, image.FlipVertical);
  // Crop values are fractions of the picture: 0.1 off the left and 0.2 off the right leave a strip
  // 0.7 wide starting at 0.1.
  const core::OfficeTransform::Bounds painted =
      projection.CreateUnitSquareTransform().TransformRectangleBounds(
          crop.Left, crop.Bottom, 1 - crop.Left - crop.Right, 1 - crop.Top - crop.Bottom);
  // The fields are filled in the order left, top, right, bottom, and y grows upwards, so the top
  // takes maxY.
  ImageAnnotationBounds bounds{painted.minX, painted.maxY, painted.maxX, painted.minY};
  if (image.ClipPath) {
    // The clip hangs from the box's top left corner: a box at y 100 and 50 high with a clip 30
    // high leaves 120 to 150. The outer max calls keep Right and Top from falling below Left and
    // Bottom, so a clip that misses the picture gives an empty area, which AddImageLinkAnnotation
    // skips.
    const double top = image.BoxY + image.BoxHeight;
    bounds.Left = std::max(bounds.Left, image.BoxX);
    bounds.Right = std::max(bounds.Left, std::min(bounds.Right, image.BoxX + image.ClipPath->Width()));
    bounds.Bottom = std::max(bounds.Bottom, top - image.ClipPath->Height());
    bounds.Top = std::max(bounds.Bottom, std::min(bounds.Top, top));
  }
  return bounds;
}

}  // namespace marlune::pdf
