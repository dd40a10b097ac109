/*
 * Configures a page group through chained calls, each returning the same builder. Page settings
 * and watermarks go straight to the options object, while body, header and footer are composed by
 * callbacks that run before the call returns. The header and footer builders receive those same
 * options as well as the document; the content builder receives only the document.
 */
#include "pdf/model/PdfPageBuilder.h"

#include "pdf/model/options/PdfArgument.h"
#include "pdf/model/running/PdfWatermarks.h"

namespace marlune::pdf {

PdfPageBuilder& PdfPageBuilder::Size(const PdfPageSize& size) {
  // Checked before the options are touched, so a rejected size leaves the earlier one in place.
  if (size.Width().Emu() <= 0 || size.Height().Emu() <= 0) {
    throw core::ArgumentOutOfRangeError("size", PdfArgument::PositiveMessage("size"));
  }
  options_->SetPageSize(size);
  return *this;
}

PdfPageBuilder& PdfPageBuilder::StartOnPageParity(std::optional<PdfPageParity> parity, bool usePageNumber) {
  // Both values are written on every call, so passing no parity still replaces the page-number
  // flag.
  options_->SetPageStartParity(parity);
  options_->UsePageNumberForStartParity = usePageNumber;
  return *this;
}

PdfPageBuilder& PdfPageBuilder::Content(const std::function<void(PdfContentBuilder&)>& build) {
  if (!build) PdfArgument::ThrowNull("build");
  // The builder lives only for this call, so the callback must not keep a reference to it.
  PdfContentBuilder builder(document_);
  build(builder);
  return *this;
}

PdfPageBuilder& PdfPageBuilder::Header(const std::function<void(PdfHeaderBuilder&)>& build) {
  if (!build) PdfArgument::ThrowNull("build");
  PdfHeaderBuilder builder(document_, options_);
  build(builder);
  return *this;
}

PdfPageBuilder& PdfPageBuilder::Footer(const std::function<void(PdfFooterBuilder&)>& build) {
  if (!build) PdfArgument::ThrowNull("build");
  PdfFooterBuilder builder(document_, options_);
  build(builder);
  return *this;
}

PdfPageBuilder& PdfPageBuilder::Watermark(const PdfTextWatermark* watermark) {
  // Unlike the callbacks above, a null watermark is a valid argument and is passed on unchecked;
  // the other watermark methods do the same.
  options_->SetTextWatermark(watermark);
  return *this;
}

PdfPageBuilder& PdfPageBuilder::ImageWatermark(const PdfImageWatermark* watermark) {
  options_->SetImageWatermark(watermark);
  return *this;
}

PdfPageBuilder& PdfPageBuilder::FirstPageWatermark(const PdfTextWatermark* watermark) {
  options_->SetFirstPageTextWatermark(watermark);
  return *this;
}

PdfPageBuilder& PdfPageBuilder::FirstPageImageWatermark(const PdfImageWatermark* watermark) {
  options_->SetFirstPageImageWatermark(watermark);
  return *this;
}

PdfPageBuilder& PdfPageBuilder::EvenPagesWatermark(const PdfTextWatermark* watermark) {
  options_->SetEvenPageTextWatermark(watermark);
  return *this;
}

PdfPageBuilder& PdfPageBuilder::EvenPagesImageWatermark(const PdfImageWatermark* watermark) {
  options_->SetEvenPageImageWatermark(watermark);
  return *this;
}

}  // namespace marlune::pdf
