/*
 * Keeps the text and image watermarks for all pages, the first page and even pages, and picks the
 * one a given page shows. The setters store a copy of what they are given, and null clears the
 * stored value. Both getters go through ChooseForPage, so text and images follow the same rules.
 * Suppression outranks a stored variant and is lifted by setting that variant again.
 */
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/running/PdfWatermarks.h"

// The text and image watermarks of the page variants and their choice per
// page.

namespace marlune::pdf {
namespace {

PdfCreateOptions::ImageWatermarkPtr CopyOf(const PdfImageWatermark* value) {
  return value ? std::make_shared<const PdfImageWatermark>(*value) : nullptr;
}

PdfCreateOptions::TextWatermarkPtr CopyOf(const PdfTextWatermark* value) {
  return value ? std::make_shared<const PdfTextWatermark>(value->Clone()) : nullptr;
}

// The variant a page shows: the first page's own (or none when suppressed),
// else with a distinct first page the default; an even page's own (or
// none), else the default.
template <typename Ptr>
Ptr ChooseForPage(std::int32_t variantPageNumber, std::optional<std::int32_t> displayedPageNumber,
                  bool parity, bool differentFirstPage, const Ptr& all, const Ptr& first,
                  bool firstSuppressed, const Ptr& even, bool evenSuppressed) {
  std::int32_t page = variantPageNumber;
  if (page == 1) {
    if (first || firstSuppressed) return firstSuppressed ? nullptr : first;
    // Stops a distinct first page from being treated as an even one: variant page 1 displayed as 4
    // still gets the default here, even with parity on.
    if (differentFirstPage) return all;
  }
  // Only the even test uses the displayed number. Variant page 3 displayed as 8 counts as even
  // with parity on and as odd with it off.
  if (parity && displayedPageNumber) page = *displayedPageNumber;
  // Zero and negative numbers also divide evenly by two, so the first condition sends them to the
  // default.
  if (page > 0 && page % 2 == 0 && (even || evenSuppressed)) return evenSuppressed ? nullptr : even;
  return all;
}

}  // namespace

void PdfCreateOptions::SetTextWatermark(const PdfTextWatermark* value) {
  textWatermark_ = CopyOf(value);
}

void PdfCreateOptions::SetFirstPageTextWatermark(const PdfTextWatermark* value) {
  firstPageTextWatermark_ = CopyOf(value);
  // Cleared for null as well, so passing null returns the first page to the general choice instead
  // of leaving it blank.
  firstPageTextWatermarkSuppressed_ = false;
}

void PdfCreateOptions::SetEvenPageTextWatermark(const PdfTextWatermark* value) {
  evenPageTextWatermark_ = CopyOf(value);
  evenPageTextWatermarkSuppressed_ = false;
}

PdfCreateOptions::TextWatermarkPtr PdfCreateOptions::GetTextWatermarkForPage(
    std::int32_t variantPageNumber, std::optional<std::int32_t> displayedPageNumber) const {
  return ChooseForPage(variantPageNumber, displayedPageNumber, VariantByPageNumberParity, DifferentFirstPage,
                       textWatermark_, firstPageTextWatermark_, firstPageTextWatermarkSuppressed_,
                       evenPageTextWatermark_, evenPageTextWatermarkSuppressed_);
}

void PdfCreateOptions::SetImageWatermark(const PdfImageWatermark* value) {
  // There is no suppression flag for the default: null here leaves pages without a variant of
  // their own with no image watermark.
  imageWatermark_ = CopyOf(value);
}

void PdfCreateOptions::SetFirstPageImageWatermark(const PdfImageWatermark* value) {
  firstPageImageWatermark_ = CopyOf(value);
  firstPageImageWatermarkSuppressed_ = false;
}

void PdfCreateOptions::SetEvenPageImageWatermark(const PdfImageWatermark* value) {
  evenPageImageWatermark_ = CopyOf(value);
  evenPageImageWatermarkSuppressed_ = false;
}

PdfCreateOptions::ImageWatermarkPtr PdfCreateOptions::GetImageWatermarkForPage(
    std::int32_t variantPageNumber, std::optional<std::int32_t> displayedPageNumber) const {
  return ChooseForPage(variantPageNumber, displayedPageNumber, VariantByPageNumberParity, DifferentFirstPage,
                       imageWatermark_, firstPageImageWatermark_, firstPageImageWatermarkSuppressed_,
                       evenPageImageWatermark_, evenPageImageWatermarkSuppressed_);
}

}  // namespace marlune::pdf
