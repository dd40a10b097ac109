#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "pdf/layout/pagetext/PageTextRuns.h"
#include "pdf/layout/passes/PdfLayoutResult.h"
#include "pdf/layout/running/RunningShapePaintCache.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf::PdfWriter {

// The shapes of a simple header or footer, placed after their zone's text
// and pictures in list order with 4 pt between neighbours: a footer shape
// stands on the footer line, a header shape hangs below the header line;
// a shape with a page position stands there, apart from its zone.
// (X, Y) is the bottom-left corner of the shape's box.
struct PlacedHeaderFooterShape {
  int Zone = 0;
  double X = 0;
  double Y = 0;
  std::shared_ptr<const PdfHeaderFooterShape> Shape;
};
std::vector<PlacedHeaderFooterShape> PlaceHeaderFooterShapes(PdfCreateOptions& options,
                                                             std::int32_t variantPage, bool header,
                                                             const PageTextNumbers& numbers);

// The placed shapes of a page's header (first) and footer, placed once for
// the zone checks and the painting.
using PageHeaderFooterShapes = std::array<std::vector<PlacedHeaderFooterShape>, 2>;
PageHeaderFooterShapes PlacePageHeaderFooterShapes(PdfCreateOptions& options, const PageTextNumbers& numbers,
                                                   std::int32_t variantPage);

// The content text of the page's header shapes and then its footer shapes,
// which the page writer puts right after the page background. Each shape's
// style is checked ("Header shape", "Footer shape"); its measured paint
// (from the cache the write shares) is reported where it leaves the page,
// and what could not be measured as "header-footer-paint-bounds-unmeasured".
std::string BuildHeaderFooterShapes(RunningShapePaintCache& cache, Page& page, PdfCreateOptions& options,
                                    const PageHeaderFooterShapes& shapes);

}  // namespace marlune::pdf::PdfWriter
