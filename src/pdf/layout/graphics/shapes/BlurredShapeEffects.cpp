/*
 * Paints a shape's blurred effect as a picture. The effect is rendered to a coverage plane at a
 * chosen density, and the plane becomes the alpha of a single-colour image that is encoded and
 * prepared once per plane and colour, then kept on the layout context. Each draw makes a new page
 * image from the prepared one, with its own opacity state, bounds and token, and writes that token
 * into the content stream under the shape's transform and clip.
 */
#include "pdf/layout/graphics/shapes/BlurredShapeEffects.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/images/codecs/PngCodec.h"
#include "core/images/raster/OfficeRasterImage.h"
#include "pdf/layout/graphics/GraphicsStates.h"
#include "pdf/layout/graphics/shapes/ClipPaths.h"
#include "pdf/layout/graphics/shapes/ShapePaths.h"
#include "pdf/layout/images/PageImages.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/model/images/ImageBlock.h"
#include "pdf/model/images/PdfImagePreparation.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {

namespace {

using core::drawing::OfficeBlurredShapeEffect;

// Limit passed along when the density is chosen. It also bounds memory, as each pixel grows to
// four bytes in the coloured copy: 16,777,216 bytes for a plane of this size.
constexpr std::int64_t kMaximumPixels = 4'194'304;
// 150 pixels per inch.
constexpr double kPixelsPerPoint = 2.0833333333333335;

// Packs red, green and blue into one cache key, so (255, 128, 0) becomes 0xFF8000. Opacity is left
// out because the graphics state applies it, which lets draws that differ only in opacity share a
// picture.
std::uint32_t PackRgb(const core::OfficeColor& color) {
  return (static_cast<std::uint32_t>(color.R()) << 16) | (static_cast<std::uint32_t>(color.G()) << 8) |
         color.B();
}

// The plane's coverage as the alpha of a picture in the colour, encoded and
// prepared; the shared plane itself is never written.
PreparedImage PrepareEffectImage(const core::drawing::OfficeCoverageCache::Entry& coverage,
                                 const core::OfficeColor& color,
                                 const core::CancellationToken& cancellation) {
  const std::vector<std::uint8_t>& alpha = *coverage.Coverage;
  std::vector<std::uint8_t> pixels(alpha.size() * 4);
  const std::uint8_t r = color.R(), g = color.G(), b = color.B();
  // The colour is written at full strength even where coverage is low, not multiplied by it: a
  // coverage of 64 gives r, g, b, 64.
  for (std::size_t i = 0; i < alpha.size(); ++i) {
    pixels[i * 4] = r;
    pixels[i * 4 + 1] = g;
    pixels[i * 4 + 2] = b;
    pixels[i * 4 + 3] = alpha[i];
  }
  const auto image =
      core::images::OfficeRasterImage::AdoptRgba32(coverage.Width, coverage.Height, std::move(pixels));
  auto png = std::make_shared<const std::vector<std::uint8_t>>(
      core::images::PngCodec::Encode(image, std::nullopt, cancellation));
  return PdfImagePreparation::PrepareImageBytesCore(png, cancellation);
}

// The page box the raster covers: its corners, in the shape's top-left box
// coordinates, mapped through the shape's transform onto the page. Canvas
// clips and groups judge the picture by these bounds.
core::OfficeTransform::Bounds PaintedRasterBounds(const core::OfficeTransform& t, double ox, double oy,
                                                  double shapeHeight, double bx, double by, double w,
                                                  double h) {
  // The bounds start inside out, so the first corner sets all four sides. All corners are needed
  // because a rotation or skew can make any of them the outermost.
  core::OfficeTransform::Bounds bounds{
      std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
      -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (const auto& [cx, cy] : {std::pair{bx, by}, {bx + w, by}, {bx, by + h}, {bx + w, by + h}}) {
    const double px = ox + t.offsetX() + cx * t.m11() + cy * t.m21();
    // Box y runs down and page y runs up, hence the subtraction from the shape's top. With an
    // identity transform, oy 500 and a shape height of 50, a corner at y = 10 lands at 540.
    const double py = oy + shapeHeight - t.offsetY() - cx * t.m12() - cy * t.m22();
    bounds.minX = std::min(bounds.minX, px);
    bounds.minY = std::min(bounds.minY, py);
    bounds.maxX = std::max(bounds.maxX, px);
    bounds.maxY = std::max(bounds.maxY, py);
  }
  return bounds;
}

}  // namespace

const PreparedImage* BlurredEffectImages::Find(const Plane& plane, std::uint32_t rgb) const {
  const auto found = entries_.find({plane.get(), rgb});
  return found == entries_.end() ? nullptr : &found->second.Image;
}

// The key holds just the plane's address, so the plane is stored with the image to stay alive as
// long as the entry; otherwise a new plane at a reused address could find the wrong picture. An
// entry with the same key is replaced.
const PreparedImage& BlurredEffectImages::Add(const Plane& plane, std::uint32_t rgb, PreparedImage image) {
  return entries_.insert_or_assign({plane.get(), rgb}, Entry{plane, std::move(image)}).first->second.Image;
}

void DrawBlurredShapeEffectAt(LayoutContext& context, const OfficeBlurredShapeEffect& effect, double x,
                              double y, double shapeHeight) {
  context.cancellation.ThrowIfCancellationRequested();
  const double axisScale = OfficeBlurredShapeEffect::GetAxisScale(effect.ShapeTransform());
  // A scale of zero, below zero or not a number draws nothing, and leaves before a page is started
  // or a picture cached.
  if (!(axisScale > 0)) return;
  // The wanted density grows with the transform, so an enlarged shape stays sharp: an axis scale
  // of 2 asks for about 4.17 pixels per unit. The value returned is the one to use from here on,
  // as the size below is derived from it.
  const double ppu = effect.ChoosePixelsPerUnit(kMaximumPixels, axisScale * kPixelsPerPoint);
  const auto coverage =
      effect.RenderCoverage(core::drawing::OfficeStrokeLineJoin::Miter,
                            core::drawing::OfficeStrokeLineCap::Flat, &context.cancellation, ppu);
  if (!context.blurredImages) context.blurredImages = std::make_shared<BlurredEffectImages>();
  const std::uint32_t rgb = PackRgb(effect.Color());
  const PreparedImage* prepared = context.blurredImages->Find(coverage.Coverage, rgb);
  if (!prepared)
    prepared = &context.blurredImages->Add(
        coverage.Coverage, rgb, PrepareEffectImage(coverage, effect.Color(), context.cancellation));

  // The token allocator and the image list belong to the page, so one must exist before either is
  // touched.
  if (!context.currentPage) StartPage(context, context.pageOptions);
  auto style = std::make_shared<PdfImageStyle>();
  // The block and page image get a unit size as the real size and place come from the matrix
  // written into the content.
  const ImageBlock block(*prepared, 1, 1, style, std::nullopt, std::nullopt);
  PdfWriter::PageImage image = CreatePageImage(block, *style, 0, 0, 1, 1);
  image.GraphicsStateName =
      EnsureGraphicsState(context, core::drawing::OfficeBlendMode::Normal, effect.Opacity(), effect.Opacity())
          .value_or("");
  image.Interpolate = true;
  image.IsOpacityData = context.opacityData;
  image.IsArtifact = true;
  // The same token goes into the content stream and stays on the image record, which ties the two
  // together.
  image.InlineDrawToken = context.currentPage->InlineImageTokens.Allocate();

  // Pixels turn back into shape units by the density they were rendered at: 300 pixels at 2.5 per
  // unit are 120 units wide.
  const double w = coverage.Width / ppu;
  const double h = coverage.Height / ppu;
  const double ox = x + effect.OffsetX();
  // A positive vertical offset moves the effect down, which is a smaller y on the page.
  const double oy = y - effect.OffsetY();
  const core::OfficeTransform transform = effect.ShapeTransform().value_or(core::OfficeTransform::Identity());
  image.PlacedBounds =
      PaintedRasterBounds(transform, ox, oy, shapeHeight, effect.CoverageLeft(), effect.CoverageTop(), w, h);
  ContentStreamBuilder builder(context.content);
  builder.SaveState();
  ApplyLocalTransform(context.content, shapeHeight, ox, oy, transform);
  // The clip comes after the transform because its path is in the shape's own coordinates, and
  // before the picture so that it cuts it. The restore below ends both.
  if (effect.ClipPath()) AppendLocalClipPath(context.content, *effect.ClipPath());
  // Maps the unit square onto the raster's box. The negative height turns the picture upright in a
  // space where y runs down: its top edge, y = 1, lands on the coverage top, and y = 0 on top + h.
  ContentStreamBuilder::AppendTransformMatrix(context.content, w, 0, 0, -h, effect.CoverageLeft(),
                                              effect.CoverageTop() + h, true);
  context.content.append(*image.InlineDrawToken);
  builder.RestoreState();
  // The image is moved away here, so its token has to be written to the content first.
  context.currentPage->Images.push_back(std::move(image));
  context.SetPageDirty(true);
}

}  // namespace marlune::pdf
