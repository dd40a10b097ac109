/*
 * Turns a picture's link target into an annotation rectangle on a page. The rectangle starts as
 * the painted bounds from GetImageAnnotationBounds, is cut to an optional clip, and is dropped
 * when nothing remains. The block overload supplies the current page's annotation list and passes
 * no clip.
 */
#include "pdf/layout/images/ImageLinks.h"

#include <algorithm>

#include "core/text/UriReference.h"
#include "core/text/WhiteSpace.h"
#include "pdf/layout/images/PageImages.h"

namespace marlune::pdf {
namespace {

// A blank catalog base counts as none. An absolute target needs no base at all.
bool ResolvesWithoutBase(const std::u16string& uri, const PdfCreateOptions& options) {
  if (core::text::IsAbsoluteUri(uri)) return true;
  return options.CatalogUriBase && !core::text::IsBlank(*options.CatalogUriBase);
}

}  // namespace

void AddImageLinkAnnotation(std::vector<PdfWriter::LinkAnnotation>& annotations, PdfCreateOptions& options,
                            const std::optional<std::u16string>& uri,
                            const std::optional<std::u16string>& contents, const PdfWriter::PageImage& image,
                            const std::optional<PdfPaintBox>& clip) {
  if (!uri || uri->empty()) return;
  ImageAnnotationBounds bounds = GetImageAnnotationBounds(image);
  // A picture from 100 to 300 under a clip from 150 to 250 keeps 150 to 250. A clip starting at
  // 320 puts Left at 320 and Right at 300, and the test below catches such inverted bounds.
  if (clip) {
    bounds.Left = std::max(bounds.Left, clip->X);
    bounds.Right = std::min(bounds.Right, clip->Right());
    bounds.Bottom = std::max(bounds.Bottom, clip->Y);
    bounds.Top = std::min(bounds.Top, clip->Top());
  }
  if (bounds.Left >= bounds.Right || bounds.Bottom >= bounds.Top) return;
  // Tested after the bounds, so a picture with no visible area reports no diagnostic, and the
  // diagnostic can state the area that stays unlinked.
  if (!ResolvesWithoutBase(*uri, options)) {
    options.AddLayoutDiagnostic("image-link-relative-without-base", "image link",
                                "The picture's relative link cannot be resolved without a catalog URI base; "
                                "the picture was kept without its link.",
                                PdfLayoutDiagnosticKind::SkippedContent,
                                PdfConversionWarningSeverity::Warning, bounds.Left, bounds.Bottom,
                                bounds.Right - bounds.Left, bounds.Top - bounds.Bottom);
    return;
  }
  PdfWriter::LinkAnnotation link;
  link.X1 = bounds.Left;
  link.Y1 = bounds.Bottom;
  link.X2 = bounds.Right;
  link.Y2 = bounds.Top;
  // The target is stored as given; a relative one is not joined to the base here.
  link.Uri = uri;
  link.Contents = contents;
  annotations.push_back(std::move(link));
}

// Needs a current page, since its annotation list is dereferenced without a test.
void AddImageLinkAnnotation(LayoutContext& context, const ImageBlock& block,
                            const PdfWriter::PageImage& image) {
  AddImageLinkAnnotation(context.currentPage->Annotations, *context.currentOptions, block.LinkUri(),
                         block.LinkContents(), image);
}

}  // namespace marlune::pdf
