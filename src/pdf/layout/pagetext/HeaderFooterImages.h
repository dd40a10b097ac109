#pragma once

#include <vector>

#include "pdf/layout/images/PageImages.h"
#include "pdf/layout/pagetext/HeaderFooterShapes.h"
#include "pdf/layout/pagetext/PageTextRuns.h"
#include "pdf/layout/running/RunningShapePaintCache.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/writer/images/PageImage.h"

namespace marlune::pdf::PdfWriter {

// The pictures of a simple header or footer, placed after their zone's
// text in list order with 4 pt between neighbours: a footer picture stands
// on the footer line, a header picture hangs below the header line unless
// it keeps its bottom on it.
struct PlacedHeaderFooterImage {
  int Zone = 0;
  PageImage Record;
  ImageAnnotationBounds Bounds;
};
std::vector<PlacedHeaderFooterImage> PlaceHeaderFooterImages(PdfCreateOptions& options,
                                                             std::int32_t variantPage, bool header,
                                                             const PageTextNumbers& numbers);

// The horizontal checks of the three zones, text, pictures and shapes as
// painted (a shape's paint measured once per write, in the cache):
// "header-footer-content-overflow" for a group beyond the content frame,
// "header-footer-zone-overlap" for neighbours closer than 2 pt. Shapes at
// page positions belong to no zone.
void ValidateHeaderFooterGroupLayouts(PdfCreateOptions& options, std::int32_t variantPage, bool header,
                                      const PageTextNumbers& numbers,
                                      const std::vector<PlacedHeaderFooterImage>& pictures,
                                      const std::vector<PlacedHeaderFooterShape>& shapes,
                                      RunningShapePaintCache& shapePaint);

// The checks of the header and then the footer, then their pictures
// appended to the page's images; pictures that leave the page are reported
// and kept.
void AddHeaderFooterImages(std::vector<PageImage>& pageImages, PdfCreateOptions& options,
                           const PageTextNumbers& numbers, std::int32_t variantPage,
                           const PageHeaderFooterShapes& shapes, RunningShapePaintCache& shapePaint);

}  // namespace marlune::pdf::PdfWriter
