#pragma once

#include <string>

#include "pdf/layout/passes/PdfLayoutResult.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/running/PdfWatermarks.h"

namespace marlune::pdf::PdfWriter {

// What is painted under a page's body.

// The watermark's picture, centred on the page in its own size and turned
// by its angle about its centre, joins the page's images as a background
// decoration; below full opacity it is painted in a graphics state of its
// opacity. Returns the page's record of it.
PageImage& AddImageWatermark(Page& page, const PdfCreateOptions& options, const PdfImageWatermark& watermark);

// The background prefix of a page whose images are registered: the
// options' background colour over the whole page, then the page's
// background decorations in image order, then the text watermark's
// drawing. Empty when the page has none of them. Tagged, the colour and
// the text watermark are layout artifacts (the decorations mark themselves).
std::string BuildPageBackground(const Page& page, const PdfCreateOptions& options,
                                std::string_view textWatermark = {}, bool tagged = false);

}  // namespace marlune::pdf::PdfWriter
