#include "pdf/layout/graphics/canvas/CanvasImageItems.h"

#include <optional>
#include <utility>

#include "core/drawing/OfficeDrawingImage.h"
#include "core/images/OfficeImageRenderPlan.h"
#include "pdf/layout/graphics/AuthoredLayoutDiagnostics.h"
#include "pdf/layout/graphics/canvas/CanvasPainting.h"
#include "pdf/layout/graphics/shapes/ClipPaths.h"
#include "pdf/layout/images/ImageLinks.h"
#include "pdf/layout/images/ImageStyleResolution.h"
#include "pdf/layout/images/PageImages.h"
#include "pdf/layout/passes/StructureServices.h"
#include "pdf/layout/svg/SvgDrawingImages.h"
#include "pdf/model/images/PdfImageValidation.h"

namespace marlune::pdf {
namespace {

double PageHeight(const LayoutContext& context) {
  return context.currentOptions->PageHeight().ToPoints();
}

// The record of the picture in the box, turned and flipped by the item too,
// with the item's structure values under the current structure parent. In
// a figure that suppresses nested marked content it is a layout artifact.
PdfWriter::PageImage CreateItemPageImage(const LayoutContext& context, const PdfCanvasImageItem& item,
                                         const PdfImageStyle& style, double x, double bottom) {
  const ImageBlock& block = item.Image();
  PdfWriter::PageImage image = CreatePageImage(block, style, x, bottom, block.Width(), block.Height());
  if (context.suppressNestedMarkedContent) image.IsArtifact = true;
  image.StructureElement = context.currentStructureElement;
  image.StructureValues = item.ImageExtras();
  image.Rotation += item.RotationAngle();
  image.FlipHorizontal = image.FlipHorizontal != item.FlipHorizontal();
  image.FlipVertical = image.FlipVertical != item.FlipVertical();
  return image;
}

}  // namespace

void RenderCanvasImage(LayoutContext& context, const PdfCanvasImageItem& item, double x, double y) {
  const ImageBlock& block = item.Image();
  ValidateCanvasBox(context, "Canvas image", x, y, block.Width(), block.Height());
  // The options' default style may stand in for the block's own, so the
  // style is checked against this box again.
  const PdfImageStyle& style = ResolveImageStyle(block, *context.currentOptions);
  PdfImageValidation::ValidateImageStyleForBox(style, block.Width(), block.Height());
  PdfImageValidation::ValidateImageFitDimensions(block.Info(), style.Fit(), "Fit");
  const double bottom = PageHeight(context) - y - block.Height();
  if (block.Info().Format() == core::images::OfficeImageFormat::Svg && !item.IsAnchored()) {
    RenderCanvasSvgImage(context, item, x, bottom, style);
    return;
  }
  PdfWriter::PageImage image = CreateItemPageImage(context, item, style, x, bottom);
  if (item.IsAnchored()) image.AnchorOrder = item.OrderKey();
  if (context.paragraphCanvas)
    ReportAnchoredImagePageClipping(context, x, bottom, block.Width(), block.Height());
  AddImageLinkAnnotation(context, block, image);
  // A picture of the page's own flow is drawn where it is painted, inside
  // the clips and groups around it, and so is one behind the text, whose
  // content goes under the text in its stacking order with the drawings
  // beside it; anchored pictures are drawn from their records in their
  // stack.
  if (!item.IsAnchored()) {
    image.InlineDrawToken = context.currentPage->InlineImageTokens.Allocate();
    context.content.append(*image.InlineDrawToken);
  } else if (context.canvasTransform != core::OfficeTransform::Identity()) {
    // Drawn outside the groups it was placed in, so it takes their moves.
    image.CapturedTransform = context.canvasTransform;
  }
  ReserveImageNavigationTarget(context, image);
  context.currentPage->Images.push_back(std::move(image));
  DrawDebugCanvasItemBox(context, {x, bottom, block.Width(), block.Height()});
  context.SetPageDirty(true);
}

void RenderCanvasSvgImage(LayoutContext& context, const PdfCanvasImageItem& item, double x, double bottom,
                          const PdfImageStyle& style) {
  namespace images = core::images;
  const ImageBlock& block = item.Image();
  const double width = block.Width();
  const double height = block.Height();
  const double top = PageHeight(context) - bottom - height;
  // Planned in the page's top-down space, where the drawing picture stands.
  const images::OfficeImageSourceCrop crop = style.OfficeSourceCrop();
  const images::OfficeImageRenderPlan plan = images::OfficeImageRenderPlan::Create(
      block.Info().Width(), block.Info().Height(), x, top, width, height, style.Fit(), crop, crop.Top);
  const images::OfficeImageProjection projection = plan.ToVisibleProjection(
      -(item.RotationAngle() + style.RotationAngle()), x + width / 2, top + height / 2,
      item.FlipHorizontal() != style.FlipHorizontal(), item.FlipVertical() != style.FlipVertical());
  std::optional<core::drawing::OfficeClipPath> clip = style.ClipPath();
  if (!clip && plan.ClipToBounds) clip = core::drawing::OfficeClipPath::Rectangle(width, height);
  if (clip) {
    context.content.append("q\n");
    AppendClipPath(context.content, *clip, x, bottom, height);
  }
  const PreparedImage& prepared = block.Image();
  const core::drawing::OfficeDrawingImage picture(prepared.Data, "image/svg+xml", projection, style.AltText(),
                                                  1, false);
  try {
    TryDrawSvgImageAt(context, picture, prepared.Drawing, item.ImageExtras(), 0, PageHeight(context), &block);
  } catch (...) {
    if (clip) context.content.append("Q\n");
    throw;
  }
  if (clip) context.content.append("Q\n");
  AddImageLinkAnnotation(context, block, CreateItemPageImage(context, item, style, x, bottom));
  if (context.paragraphCanvas) ReportAnchoredImagePageClipping(context, x, bottom, width, height);
  DrawDebugCanvasItemBox(context, {x, bottom, width, height});
  context.SetPageDirty(true);
}

void ReportAnchoredImagePageClipping(LayoutContext& context, double x, double bottom, double width,
                                     double height) {
  constexpr double kTolerance = 0.001;
  PdfCreateOptions& options = *context.currentOptions;
  const core::OfficeTransform::Bounds box =
      context.canvasTransform.TransformRectangleBounds(x, bottom, width, height);
  if (box.minX >= -kTolerance && box.minY >= -kTolerance &&
      box.maxX <= options.PageWidth().ToPoints() + kTolerance && box.maxY <= PageHeight(context) + kTolerance)
    return;
  options.AddLayoutDiagnostic(
      "anchored-image-page-bounds-clipped", "anchored image",
      "The anchored image extends beyond the physical page and is clipped by its boundary.",
      PdfLayoutDiagnosticKind::ClippedContent, PdfConversionWarningSeverity::Warning, box.minX, box.minY,
      box.maxX - box.minX, box.maxY - box.minY);
}

}  // namespace marlune::pdf
