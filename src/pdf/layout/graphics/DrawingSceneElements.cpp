/*
 * Places the pictures and links of a drawing scene on the current page, turning the scene's y-down
 * boxes into page boxes with y up. A picture is first offered to the SVG painter; otherwise its
 * bytes are admitted through a shared cache and become a page image record, whose token in the
 * content fixes where it is painted. A link becomes an annotation beside the content, either built
 * here for a named destination or handed to the common link routine.
 */
#include "pdf/layout/graphics/DrawingSceneElements.h"

#include <memory>
#include <optional>
#include <string>

#include "core/Errors.h"
#include "core/crypto/Sha256.h"
#include "core/text/Base64.h"
#include "core/text/Utf.h"
#include "pdf/layout/graphics/DrawingLinks.h"
#include "pdf/layout/graphics/GraphicsStates.h"
#include "pdf/layout/images/PageImages.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/passes/StructureServices.h"
#include "pdf/layout/svg/SvgDrawingImages.h"
#include "pdf/model/images/ImageBlock.h"
#include "pdf/model/images/PdfImagePreparation.h"
#include "pdf/model/images/PdfImageStyle.h"

namespace marlune::pdf {
namespace {

// Scene pictures are painted again in every pass: admitted once per content
// through the shared cache.
PreparedImage AdmitScenePicture(const core::drawing::OfficeDrawingImage::Bytes& bytes,
                                const core::CancellationToken& cancellation) {
  // The key is the Base64 form of the content's SHA-256, so equal bytes share an entry whichever
  // element holds them. The view points into the hash result, so the encoding has to stay in the
  // same expression.
  const std::string digest = core::text::EncodeBase64(std::string_view(
      reinterpret_cast<const char*>(core::crypto::Sha256::Hash(core::images::AsChars(*bytes)).data()), 32));
  PreparedImageContentCache& shared = PreparedImageContentCache::Shared();
  if (std::optional<PreparedImage> known = shared.TryGet(digest)) return *known;
  // A refusal throws before the cache is touched, so a refused picture is examined again the next
  // time it is painted.
  PreparedImage prepared = PdfImagePreparation::PrepareImageBytesCore(bytes, cancellation);
  shared.Add(digest, prepared);
  return prepared;
}

// Gives 0 to 15 for a hex digit of either case and -1 for anything else, so callers test for >= 0
// before using it.
int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// The destination name of a "#name" target: percent escapes are UTF-8
// bytes; a "%" not followed by two hex digits stays as it is.
std::u16string DestinationName(std::u16string_view target) {
  // Escaped bytes are gathered until a plain character or the end, because one character may span
  // several escapes: in "#caf%C3%A9" the bytes C3 and A9 are decoded together as one letter.
  // Decoding them singly would break it.
  std::u16string name;
  std::string bytes;
  const auto flush = [&] {
    if (bytes.empty()) return;
    name += core::text::Utf8ToUtf16(bytes);
    bytes.clear();
  };
  // Starts at 1 to skip the "#", which the caller has already checked.
  for (std::size_t i = 1; i < target.size(); ++i) {
    // Both digits must lie inside the target: "#a%41" gives "aA", while "#a%4" stays "a%4".
    if (target[i] == u'%' && i + 2 < target.size() && HexValue(target[i + 1]) >= 0 &&
        HexValue(target[i + 2]) >= 0) {
      bytes.push_back(static_cast<char>(HexValue(target[i + 1]) * 16 + HexValue(target[i + 2])));
      i += 2;
      continue;
    }
    // Pending bytes go out before the plain character, or the name would change its order.
    flush();
    name.push_back(target[i]);
  }
  flush();
  return name;
}

}  // namespace

void DrawDrawingImageAt(LayoutContext& context, const core::drawing::OfficeDrawingImage& image, double left,
                        double top, const std::array<std::int32_t, 4>& structureValues) {
  if (TryDrawSvgImageAt(context, image, nullptr, structureValues, left, top)) return;
  DrawPreparedDrawingImageAt(context, image, AdmitScenePicture(image.SharedBytes(), context.cancellation),
                             left, top, structureValues);
}

void DrawPreparedDrawingImageAt(LayoutContext& context, const core::drawing::OfficeDrawingImage& image,
                                const PreparedImage& prepared, double left, double top,
                                const std::array<std::int32_t, 4>& structureValues) {
  const core::images::OfficeImageProjection& projection = image.Projection();
  const core::images::OfficeImageRectangle& box = projection.Destination();
  auto style = std::make_shared<PdfImageStyle>();
  // The sign changes because the scene's y runs down and the page's runs up, which reverses the
  // sense of a turn.
  style->SetRotationAngle(-projection.RotationDegrees());
  style->SetAltText(image.AltText());
  const core::images::OfficeImageSourceCrop& crop = projection.SourceCrop();
  if (crop.HasCrop()) style->SetSourceCrop(PdfImageSourceCrop(crop.Left, crop.Top, crop.Right, crop.Bottom));
  const ImageBlock block(prepared, box.Width, box.Height, style, std::nullopt, std::nullopt);
  if (!context.currentPage) StartPage(context, context.pageOptions);
  // The record wants the bottom-left corner: with top 700, box.Y 20 and height 50 it stands at y
  // 630.
  PdfWriter::PageImage placed =
      CreatePageImage(block, *style, left + box.X, top - box.Y - box.Height, box.Width, box.Height);
  placed.Interpolate = image.Interpolate();
  placed.IsOpacityData = context.opacityData;
  placed.FlipHorizontal = projection.FlipHorizontal();
  placed.FlipVertical = projection.FlipVertical();
  // The centre is measured from the scene's corner, not from the picture's box, so box.X and box.Y
  // are not added.
  placed.RotationCenterX = left + projection.RotationCenterX();
  placed.RotationCenterY = top - projection.RotationCenterY();
  if (const std::optional<std::string> state = EnsureGraphicsState(
          context, core::drawing::OfficeBlendMode::Normal, image.Opacity(), image.Opacity()))
    placed.GraphicsStateName = *state;
  placed.SuppressMarkedContent = context.suppressNestedMarkedContent;
  placed.StructureElement = context.currentStructureElement;
  placed.StructureValues = structureValues;
  ReserveImageNavigationTarget(context, placed);
  // The token written to the content marks the picture's place among what is painted around it. It
  // is read from the record, so it has to be appended before the record is moved into the page's
  // list.
  placed.InlineDrawToken = context.currentPage->InlineImageTokens.Allocate();
  context.content.append(*placed.InlineDrawToken);
  context.currentPage->Images.push_back(std::move(placed));
  context.SetPageDirty(true);
}

void DrawDrawingLinkAt(LayoutContext& context, const core::drawing::OfficeDrawingLink& link, double left,
                       double top) {
  // Tested before a page is started, so a suppressed link does not open one.
  if (context.suppressLinks) return;
  if (!context.currentPage) StartPage(context, context.pageOptions);
  const double x1 = left + link.X();
  // The upper edge in page space: with top 700, Y 20 and height 15 the link spans y 665 to 680.
  const double y2 = top - link.Y();
  if (!link.Uri().starts_with(u"#")) {
    AddCanvasItemLinkAnnotation(context, x1, y2 - link.Height(), x1 + link.Width(), y2, link.Uri(),
                                link.Contents());
    context.SetPageDirty(true);
    return;
  }
  PdfWriter::LinkAnnotation annotation;
  annotation.X1 = x1;
  annotation.X2 = x1 + link.Width();
  annotation.Y2 = y2;
  annotation.Y1 = y2 - link.Height();
  annotation.DestinationName = DestinationName(link.Uri());
  annotation.Contents = link.Contents();
  context.currentPage->Annotations.push_back(std::move(annotation));
  context.SetPageDirty(true);
}

}  // namespace marlune::pdf
