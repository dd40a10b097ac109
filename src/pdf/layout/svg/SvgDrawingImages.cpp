/*
 * Paints SVG pictures that turn up inside a drawing or canvas. TryDrawSvgImageAt settles whether
 * the picture is SVG, asks SvgVectorRefusal whether vectors are possible, and otherwise hands a
 * raster to the ordinary picture path. For vectors it opens the figure's marked content and an
 * outer effect group, inside which PaintSvgPicture clips and scales the scene and draws it from a
 * shared form or element by element. AppendSvgFormDraw is the step that writes a form into the
 * content and records it on the current page.
 */
#include "pdf/layout/svg/SvgDrawingImages.h"

#include <algorithm>
#include <utility>

#include "core/images/OfficeImageInfo.h"
#include "core/images/OfficeImageReader.h"
#include "core/text/WhiteSpace.h"
#include "pdf/layout/graphics/AuthoredLayoutDiagnostics.h"
#include "pdf/layout/graphics/DrawingMarkedContent.h"
#include "pdf/layout/graphics/DrawingSceneElements.h"
#include "pdf/layout/graphics/DrawingScenes.h"
#include "pdf/layout/graphics/EffectGroups.h"
#include "pdf/layout/graphics/shapes/ClipPaths.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/svg/SvgPageImages.h"
#include "pdf/layout/svg/SvgRasterFallback.h"
#include "pdf/model/canvas/PdfDrawingStyle.h"
#include "pdf/model/images/PdfSvgImageReader.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {
namespace {

using core::OfficeTransform;
using core::drawing::OfficeBlendMode;
using core::drawing::OfficeDrawing;
using core::drawing::OfficeDrawingImage;

// Bytes of a known format speak for themselves; the content type only
// names what the bytes do not tell (a picture labelled SVG whose bytes are
// PNG stays a PNG).
bool IsSvgPicture(const OfficeDrawingImage& image) {
  namespace images = core::images;
  images::OfficeImageInfo info;
  images::PngFrameInfo frames;
  // The content type is consulted just when identification fails; a recognised format that is not
  // SVG ends the matter here.
  if (images::OfficeImageReader::TryIdentifyCore(image.ImageBytes(), {}, {}, false, frames, info))
    return info.Format() == images::OfficeImageFormat::Svg;
  return images::OfficeImageInfo::FromMimeType(image.ContentType()) == images::OfficeImageFormat::Svg;
}

// The picture's box, clipped; within it the scene scaled so that the
// visible part of the crop fills the box, drawn from its form or element
// by element.
void PaintSvgPicture(LayoutContext& context, const OfficeDrawingImage& image, const OfficeDrawing& scene,
                     const PdfWriter::SvgFormPtr& form, double left, double top) {
  const core::images::OfficeImageRectangle& box = image.Projection().Destination();
  const core::images::OfficeImageSourceCrop& crop = image.Projection().SourceCrop();
  // The size the whole uncropped scene would have. With a box 100 wide, a left crop of 0.25 and a
  // visible width of 0.5, it is 200; a scene 50 wide is then scaled by 4 and shifted left by 50,
  // so scene x 12.5 lands on the left edge of the box.
  const double fullWidth = box.Width / crop.VisibleWidth();
  const double fullHeight = box.Height / crop.VisibleHeight();
  const OfficeTransform fit =
      OfficeTransform::Scale(fullWidth / scene.Width(), fullHeight / scene.Height())
          .Then(OfficeTransform::Translate(box.X - crop.Left * fullWidth, box.Y - crop.Top * fullHeight));
  const auto draw = [&] {
    if (form) {
      // A form is placed by its bottom-left corner while elements are drawn from the top-left one,
      // hence the scene height taken off.
      AppendSvgFormDraw(context, form, left, top - scene.Height());
      return;
    }
    DrawDrawingElements(context, scene, left, top);
  };
  context.content.append("q\n");
  // The box is measured downwards from the drawing's top, the page upwards. With top 700, box.Y 20
  // and a height of 50, the clip's lower edge is at 630. The clip stands outside the scaled group,
  // so it is given in unscaled sizes.
  AppendClipPath(context.content, core::drawing::OfficeClipPath::Rectangle(box.Width, box.Height),
                 left + box.X, top - box.Y - box.Height, box.Height);
  // The clip must end on failure too: without the closing Q, the saved state would stay open in
  // content the caller still holds.
  try {
    // This group serves the scaling and carries an opacity of 1, since the picture's own opacity
    // belongs to the group around it and would otherwise be applied twice.
    RenderEffectGroup(context, OfficeBlendMode::Normal, false, draw, 1,
                      ToTopLeftPageTransform(context, left, top, fit));
  } catch (...) {
    context.content.append("Q\n");
    throw;
  }
  context.content.append("Q\n");
}

// The raster at the placed size (shared through the registry's raster
// cache) drawn as a picture of the drawing in the SVG's place.
void DrawSvgPictureRaster(LayoutContext& context, const OfficeDrawingImage& image,
                          const PdfWriter::SvgScenePtr& scene, const char* message,
                          const std::array<std::int32_t, 4>& structureValues, double left, double top) {
  const core::images::OfficeImageRectangle& box = image.Projection().Destination();
  ReportAuthoredLayoutDiagnostic(context, kSvgRasterFallbackCode, "Drawing image", message,
                                 PdfLayoutDiagnosticKind::SimplifiedContent, left + box.X, top - box.Y,
                                 box.Width, box.Height);
  const PreparedImage raster = context.svgForms->GetOrAddRaster(
      [&] { return PrepareSvgRaster(*scene, box.Width, box.Height, context.cancellation); }, box.Width,
      box.Height, scene);
  // The raster is made from the scene and a size alone, so the projection, opacity and
  // interpolation go along with it and take effect when the picture is drawn.
  const OfficeDrawingImage png(raster.Data, "image/png", image.Projection(), image.AltText(), image.Opacity(),
                               image.Interpolate());
  DrawPreparedDrawingImageAt(context, png, raster, left, top, structureValues);
}

}  // namespace

bool TryDrawSvgImageAt(LayoutContext& context, const OfficeDrawingImage& image, PdfWriter::SvgScenePtr scene,
                       const std::array<std::int32_t, 4>& structureValues, double left, double top,
                       const void* key) {
  // A scene handed in is taken as proof that the picture is SVG, and the bytes are not looked at
  // again.
  if (!scene) {
    if (!IsSvgPicture(image)) return false;
    scene = PdfSvgImageReader::Read(image.SharedBytes(), context.cancellation);
  }
  const core::images::OfficeImageRectangle& box = image.Projection().Destination();
  if (const char* refusal = SvgVectorRefusal(*scene, box.Width, box.Height)) {
    DrawSvgPictureRaster(context, image, scene, refusal, structureValues, left, top);
    return true;
  }
  // Must come before the form is requested, because capturing and listing a form both use the
  // current page.
  if (!context.currentPage) StartPage(context, context.pageOptions);
  // A form is painted as colour: inside a soft mask the scene is drawn
  // element by element, as opacity data.
  const PdfWriter::SvgFormPtr form = context.opacityData ? nullptr : GetOrCreateSvgForm(context, scene);
  PdfDrawingStyle style;
  // Blank alternative text is left out rather than passed on as a description.
  if (image.AltText() && !core::text::IsBlank(*image.AltText())) style.SetAlternativeText(image.AltText());
  // Opened before the two switches below, so the figure itself is not suppressed by them.
  // Destruction runs in reverse, so both flags are back before the figure closes.
  const DrawingMarkedContentScope marked(context, style, true, key ? key : &image);
  const RaisedContextSwitch nested(context, &LayoutContext::suppressNestedMarkedContent, true);
  const RaisedContextSwitch links(context, &LayoutContext::suppressLinks, true);
  const OfficeTransform turn = ToTopLeftPageTransform(
      context, left, top, image.Projection().CreateFrameTransform().CreateDestinationTransform());
  // The turn wraps the clip as well as the scene, so a rotated or flipped picture is cut along its
  // own turned box.
  RenderEffectGroup(
      context, OfficeBlendMode::Normal, false,
      [&] { PaintSvgPicture(context, image, *scene, form, left, top); }, image.Opacity(), turn);
  return true;
}

void AppendSvgFormDraw(LayoutContext& context, const PdfWriter::SvgFormPtr& form, double x, double y) {
  std::vector<PdfWriter::SvgFormPtr>& forms = context.currentPage->SvgForms;
  // The same form may be drawn many times on a page, but its listing stays single; the pointer
  // identifies it.
  if (std::find(forms.begin(), forms.end(), form) == forms.end()) forms.push_back(form);
  // The saved state keeps the shift to (x, y) from moving whatever is drawn next.
  ContentStreamBuilder(context.content)
      .SaveState()
      .TransformMatrix(1, 0, 0, 1, x, y)
      .XObject(form->ResourceName)
      .RestoreState();
  context.SetPageDirty(true);
}

}  // namespace marlune::pdf
