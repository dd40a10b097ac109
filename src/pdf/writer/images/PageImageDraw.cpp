#include "pdf/writer/images/PageImageDraw.h"

#include <string_view>
#include <unordered_map>

#include "core/images/OfficeImagePlacement.h"
#include "core/images/OfficeImageProjection.h"
#include "core/text/WhiteSpace.h"
#include "pdf/layout/graphics/ClipPaths.h"
#include "pdf/writer/ContentStreamBuilder.h"
#include "pdf/writer/PdfSyntaxEscaper.h"

namespace marlune::pdf::PdfWriter {
namespace {

constexpr std::string_view kTokenPrefix = "\n%VTLX_INLINE_IMAGE_";

bool IsBlank(const std::optional<std::u16string>& text) {
  return !text || core::text::IsBlank(*text);
}

void AppendTransform(ContentStreamBuilder& builder, const core::OfficeTransform& t) {
  builder.TransformMatrix(t.m11(), t.m12(), t.m21(), t.m22(), t.offsetX(), t.offsetY());
}

}  // namespace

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
  if (image.ClipPath) {
    builder.SaveState();
    AppendClipPath(content, *image.ClipPath, image.BoxX, image.BoxY, image.BoxHeight);
  }
  bool marked = false;
  if (!image.SuppressMarkedContent) {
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
  if (image.IsForeground && image.ForegroundTransform) box = box.Then(*image.ForegroundTransform);

  builder.SaveState();
  if (!image.GraphicsStateName.empty()) builder.GraphicsState(image.GraphicsStateName);
  AppendTransform(builder, box);
  if (image.SourceCrop && image.SourceCrop->HasCrop()) {
    const images::OfficeImageSourceCrop& crop = *image.SourceCrop;
    builder.Rectangle(crop.Left, crop.Bottom, 1 - crop.Left - crop.Right, 1 - crop.Top - crop.Bottom)
        .ClipPath();
    content.append(" n\n");
  }
  if (image.Orientation != 1) AppendTransform(builder, GetImageOrientationTransform(image.Orientation));
  builder.XObject(image.Name);
  builder.RestoreState();
  if (marked) content.append("EMC\n");
  if (image.ClipPath) builder.RestoreState();
}

std::string InlineImageDrawTokens::Allocate() {
  std::string number = std::to_string(++counter_);
  if (number.size() < 6) number.insert(0, 6 - number.size(), '0');
  return std::string(kTokenPrefix) + number + "\n";
}

std::string ReplaceInlineImageDrawTokens(const std::string& content, const std::vector<PageImage>& images) {
  std::unordered_map<std::string_view, const PageImage*> byToken;
  for (const PageImage& image : images) {
    if (image.InlineDrawToken && !image.InlineDrawToken->empty())
      byToken.try_emplace(*image.InlineDrawToken, &image);
  }
  if (content.empty() || byToken.empty()) return content;
  std::string out;
  out.reserve(content.size() + 64 * byToken.size());
  std::size_t copied = 0;
  for (std::size_t hit = content.find(kTokenPrefix); hit != std::string::npos;) {
    const std::size_t end = content.find('\n', hit + kTokenPrefix.size());
    const auto found = end == std::string::npos
                           ? byToken.end()
                           : byToken.find(std::string_view(content).substr(hit, end + 1 - hit));
    if (found == byToken.end()) {
      hit = content.find(kTokenPrefix, hit + 1);
      continue;
    }
    // The token's leading line feed stays, so the draw never joins the
    // operator before it.
    out.append(content, copied, hit + 1 - copied);
    AppendPageImageDraw(out, *found->second);
    copied = end + 1;
    hit = content.find(kTokenPrefix, copied);
  }
  out.append(content, copied, std::string::npos);
  return out;
}

}  // namespace marlune::pdf::PdfWriter
