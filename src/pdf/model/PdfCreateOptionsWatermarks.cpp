/*
 * Stores private copies of the image watermarks for general, first and even pages and picks one
 * for a given page. A variant's suppression flag outranks its image, and setting a variant clears
 * its flag. Without either, the general watermark applies.
 */
#include "pdf/model/PdfCreateOptions.h"
#include "pdf/model/PdfWatermarks.h"

// The image watermarks of the page variants and their choice per page.

namespace marlune::pdf {
namespace {

PdfCreateOptions::ImageWatermarkPtr CopyOf(const PdfImageWatermark* value) {
  return value ? std::make_shared<const PdfImageWatermark>(*value) : nullptr;
}

}  // namespace

void PdfCreateOptions::SetImageWatermark(const PdfImageWatermark* value) {
  imageWatermark_ = CopyOf(value);
}

void PdfCreateOptions::SetFirstPageImageWatermark(const PdfImageWatermark* value) {
  // Null removes the variant and its suppression together, so page 1 no longer has a choice of its
  // own.
  firstPageImageWatermark_ = CopyOf(value);
  firstPageImageWatermarkSuppressed_ = false;
}

void PdfCreateOptions::SetEvenPageImageWatermark(const PdfImageWatermark* value) {
  evenPageImageWatermark_ = CopyOf(value);
  evenPageImageWatermarkSuppressed_ = false;
}

PdfCreateOptions::ImageWatermarkPtr PdfCreateOptions::GetImageWatermarkForPage(
    std::int32_t variantPageNumber, std::optional<std::int32_t> displayedPageNumber) const {
  std::int32_t page = variantPageNumber;
  if (page == 1) {
    if (firstPageImageWatermark_ || firstPageImageWatermarkSuppressed_)
      return firstPageImageWatermarkSuppressed_ ? nullptr : firstPageImageWatermark_;
    // A distinct first page without its own watermark takes the general one and must not reach the
    // even-page test below.
    if (DifferentFirstPage) return imageWatermark_;
  }
  // Parity can follow the displayed number: variant page 3 displayed as 6 counts as even. The
  // first-page test above still uses the variant number.
  if (VariantByPageNumberParity && displayedPageNumber) page = *displayedPageNumber;
  if (page > 0 && page % 2 == 0 && (evenPageImageWatermark_ || evenPageImageWatermarkSuppressed_))
    return evenPageImageWatermarkSuppressed_ ? nullptr : evenPageImageWatermark_;
  return imageWatermark_;
}

}  // namespace marlune::pdf
