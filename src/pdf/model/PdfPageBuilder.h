#pragma once

#include <functional>
#include <optional>

#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/running/PdfHeaderFooterBuilder.h"

namespace marlune::pdf {

class PdfDocument;

// Composes one page group: its size and start parity on the group's own
// options, and its body, header and footer through the builders it opens.
class PdfPageBuilder {
 public:
  PdfPageBuilder(PdfDocument* document, PdfCreateOptionsPtr options)
      : document_(document), options_(std::move(options)) {}

  const PdfCreateOptionsPtr& Options() const noexcept { return options_; }

  PdfPageBuilder& Size(const PdfPageSize& size);
  PdfPageBuilder& StartOnPageParity(std::optional<PdfPageParity> parity, bool usePageNumber);
  PdfPageBuilder& Content(const std::function<void(PdfContentBuilder&)>& build);
  PdfPageBuilder& Header(const std::function<void(PdfHeaderBuilder&)>& build);
  PdfPageBuilder& Footer(const std::function<void(PdfFooterBuilder&)>& build);
  // The group's watermarks, each a copy (null clears it); the first-page and
  // even-page setters lift that variant's suppression.
  PdfPageBuilder& Watermark(const PdfTextWatermark* watermark);
  PdfPageBuilder& ImageWatermark(const PdfImageWatermark* watermark);
  PdfPageBuilder& FirstPageWatermark(const PdfTextWatermark* watermark);
  PdfPageBuilder& FirstPageImageWatermark(const PdfImageWatermark* watermark);
  PdfPageBuilder& EvenPagesWatermark(const PdfTextWatermark* watermark);
  PdfPageBuilder& EvenPagesImageWatermark(const PdfImageWatermark* watermark);

 private:
  PdfDocument* document_;
  PdfCreateOptionsPtr options_;
};

}  // namespace marlune::pdf
