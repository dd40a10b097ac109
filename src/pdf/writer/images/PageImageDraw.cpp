/*
 * Writes the operators that draw a placed picture: outer moves and clips, marked content, the
 * matrix that maps the unit square onto the picture's place, and then the image, form or captured
 * content. A matrix or clip affects only what follows it, so this order decides what each one acts
 * on. Inline pictures are held in the content by tokens, which a later pass swaps for the output
 * of the same drawing function.
 */
#include "pdf/writer/images/PageImageDraw.h"

#include <string_view>
#include <unordered_map>

#include "core/images/OfficeImagePlacement.h"
#include "core/images/OfficeImageProjection.h"
#include "core/text/WhiteSpace.h"
#include "pdf/layout/graphics/shapes/ClipPaths.h"
#include "pdf/writer/content/ContentStreamBuilder.h"
#include "pdf/writer/content/ContentTokens.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"
#include "pdf/writer/images/SvgFormRegistry.h"

namespace marlune::pdf::PdfWriter {
namespace {

// The percent sign on a new line opens a PDF comment, so a reader skips a token that was not
// replaced.
constexpr std::string_view kTokenPrefix = "\n%VTLX_INLINE_IMAGE_";

bool IsBlank(const std::optional<std::u16string>& text) {
  return !text || core::text::IsBlank(*text);
}

void AppendTransform(ContentStreamBuilder& builder, const core::OfficeTransform& t) {
  builder.TransformMatrix(t.m11(), t.m12(), t.m21(), t.m22(), t.offsetX(), t.offsetY());
}

}  // namespace

// Turns the stored pixels upright within the unit square, by EXIF orientation value. For 6, (x, y)
// goes to (y, 1 - x), so the stored top left (0, 1) lands at the top right (1, 1).
core::OfficeTransform GetImageOrientationTransform(std::int32_t orientation) {
  switch (orientation) {
    case 2:
      return {-1, 0, 0, 1, 1, 0};
    case 3:
      return {-1, 0, 0, -1, 1, 1};
    case 4:
      return {1, 0, 0, -1, 0, 1};
    case 5:
      return {0, -1, -1, 0, 1, 1};
    case 6:
      return {0, -1, 1, 0, 0, 1};
    case 7:
      return {0, 1, 1, 0, 0, 0};
    case 8:
      return {0, 1, -1, 0, 1, 0};
    default:
      return core::OfficeTransform::Identity();
  }
}

void AppendPageImageDraw(std::string& content, const PageImage& image) {
  ContentStreamBuilder builder(content);
  if (image.CapturedTransform) {
    builder.SaveState();
    // Each clip in its own space, then on to the picture's: the matrices
    // chain, so each one only moves from the previous space to the next.
    core::OfficeTransform current;
    for (const PageImage::CanvasClip& clip : image.CanvasClips) {
      // A PDF matrix is applied on top of the current one, so the previous space is cancelled
      // first: after a clip at scale 2, one at scale 6 needs scale 3.
      if (clip.Transform != current) AppendTransform(builder, clip.Transform.Then(current.Invert()));
      builder.Rectangle(clip.Left, clip.Bottom, clip.Right - clip.Left, clip.Top - clip.Bottom).ClipPath();
      content.append(" n\n");
      current = clip.Transform;
    }
    AppendTransform(builder, image.CanvasClips.empty() ? *image.CapturedTransform
                                                       : image.CapturedTransform->Then(current.Invert()));
  }
  if (image.ClipPath) {
    builder.SaveState();
    // Set before the picture's own matrix, so the clip stays with the box and does not turn with
    // the picture's rotation.
    AppendClipPath(content, *image.ClipPath, image.BoxX, image.BoxY, image.BoxHeight);
  }
  bool marked = false;
  if (!image.SuppressMarkedContent) {
    // Alternative text wins over the artifact flags, so a picture with both is tagged as a figure.
    if (!IsBlank(image.AltText)) {
      content.append("/Figure << /Alt ").append(PdfSyntaxEscaper::LiteralTextString(*image.AltText));
      if (image.MarkedContentId) content.append(" /MCID ").append(std::to_string(*image.MarkedContentId));
      content.append(" >> BDC\n");
      marked = true;
    } else if (image.IsBackgroundDecoration || image.IsArtifact) {
      content.append("/Artifact << /Type /Layout >> BDC\n");
      marked = true;
    }
  }
  namespace images = core::images;
  images::OfficeImagePlacement::EnsureFinite(image.X, "x");
  images::OfficeImagePlacement::EnsureFinite(image.Y, "y");
  images::OfficeImagePlacement::EnsurePositive(image.W, "width");
  images::OfficeImagePlacement::EnsurePositive(image.H, "height");
  const images::OfficeImageProjection projection({image.X, image.Y, image.W, image.H}, {}, image.Rotation,
                                                 image.RotationCenterX, image.RotationCenterY,
                                                 image.FlipHorizontal, image.FlipVertical);
  core::OfficeTransform box = projection.CreateUnitSquareTransform();
  // Applied after the projection, so it moves the picture as already placed, flipped and turned.
  if (image.IsForeground && image.ForegroundTransform) box = box.Then(*image.ForegroundTransform);

  builder.SaveState();
  if (!image.GraphicsStateName.empty()) builder.GraphicsState(image.GraphicsStateName);
  AppendTransform(builder, box);
  if (image.SourceCrop && image.SourceCrop->HasCrop()) {
    const images::OfficeImageSourceCrop& crop = *image.SourceCrop;
    // Crop edges are fractions of the unit square: Left 0.1 and Right 0.2 leave a width of 0.7.
    // The crop comes after the box matrix, so it turns with the picture, and before the
    // orientation, so its edges are those of the upright picture.
    builder.Rectangle(crop.Left, crop.Bottom, 1 - crop.Left - crop.Right, 1 - crop.Top - crop.Bottom)
        .ClipPath();
    content.append(" n\n");
  }
  if (image.SvgForm) {
    // The form's box is the scene's, bottom-left at the origin.
    AppendTransform(builder,
                    core::OfficeTransform::Scale(1 / image.SvgForm->Width, 1 / image.SvgForm->Height));
    builder.XObject(image.Name);
  } else if (image.SvgContent && image.SvgScene) {
    AppendTransform(builder,
                    core::OfficeTransform::Scale(1 / image.SvgScene->Width(), 1 / image.SvgScene->Height()));
    content.append(*image.SvgContent);
    // Keeps the restore operator from running into the last captured token.
    if (!content.empty() && content.back() != '\n') content.push_back('\n');
  } else {
    if (image.Orientation != 1) AppendTransform(builder, GetImageOrientationTransform(image.Orientation));
    builder.XObject(image.Name);
  }
  // Closed in the reverse of the opening order, so that the state and marked-content pairs nest
  // properly.
  builder.RestoreState();
  if (marked) content.append("EMC\n");
  if (image.ClipPath) builder.RestoreState();
  if (image.CapturedTransform) builder.RestoreState();
}

std::string InlineImageDrawTokens::Allocate() {
  return MakeContentToken(kTokenPrefix, ++counter_);
}

std::string ReplaceInlineImageDrawTokens(const std::string& content, const std::vector<PageImage>& images) {
  std::unordered_map<std::string_view, const PageImage*> byToken;
  for (const PageImage& image : images) {
    if (image.InlineDrawToken && !image.InlineDrawToken->empty())
      byToken.try_emplace(*image.InlineDrawToken, &image);
  }
  return ReplaceContentTokens(content, kTokenPrefix, byToken, 64,
                              [](std::string& out, const auto& entry) { AppendPageImageDraw(out, entry); });
}

}  // namespace marlune::pdf::PdfWriter
