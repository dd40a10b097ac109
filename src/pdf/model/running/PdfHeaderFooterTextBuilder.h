#pragma once

#include <optional>
#include <string>

#include "pdf/model/running/PdfRunningContent.h"

namespace marlune::pdf {

// Fills one segment list of styled header or footer zone text.
class PdfHeaderFooterTextBuilder {
 public:
  explicit PdfHeaderFooterTextBuilder(PdfFooterSegmentList& segments) : segments_(segments) {}

  PdfHeaderFooterTextBuilder& Text(const std::optional<std::u16string>& s);
  PdfHeaderFooterTextBuilder& Run(const PdfTextRunPtr& run);
  PdfHeaderFooterTextBuilder& CurrentPage(const PdfTextRunPtr& style);
  PdfHeaderFooterTextBuilder& TotalPages(const PdfTextRunPtr& style);
  PdfHeaderFooterTextBuilder& DocumentPages(const PdfTextRunPtr& style);
  // A segment made earlier; null is an ArgumentNullError ("segment").
  PdfHeaderFooterTextBuilder& Segment(const PdfFooterSegmentPtr& segment);

 private:
  PdfFooterSegmentList& segments_;
};

using PdfHeaderTextBuilder = PdfHeaderFooterTextBuilder;
using PdfFooterTextBuilder = PdfHeaderFooterTextBuilder;

}  // namespace marlune::pdf
