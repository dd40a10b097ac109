#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string>

#include "convert/anchors/NativeAnchoredImageSource.h"
#include "pdf/model/canvas/PdfCanvasItems.h"
#include "pdf/model/images/ImageBlock.h"
#include "pdf/model/images/PdfImageStyle.h"
#include "pdf/model/images/PreparedImage.h"

namespace marlune::word {
class WordImage;
class WordSection;
}  // namespace marlune::word

namespace marlune::convert {

class INativePdfFlow;
class WordPdfExportOptions;

// The canvas item of a wrapped picture that qualifies for placement: the
// picture (behind the text when the anchor says so) at its geometry, with
// the text exclusion around it. Null with the reason that names the gap
// otherwise, or when the picture does not wrap the text.
pdf::PdfCanvasItemPtr TryPrepareNativeAnchoredImageItem(
    pugi::xml_node drawing, std::shared_ptr<const pdf::ImageBlock> image, double width, double height,
    const word::WordSection* section, const pdf::PdfPageSize& pageSize, const pdf::PdfPageMargins& margins,
    NativeAnchoredImageGeometry& geometry, std::string& reason);

// Places an anchored picture without text wrap (wp:wrapNone), or an
// absolutely positioned VML picture without one, where Word puts it, in
// front of or behind the text, as a canvas bound to the
// paragraph that follows: relative to the page, the margin (a column of a
// single-column section counts as the margin) or the paragraph's top.
// Reports "native-anchored-image-clipped" when the picture leaves the page.
// A wrapped picture that fits the rectangular placement contract stands
// where Word puts it too, and the text of its page wraps around it.
// False when the picture is not placed that way (it then takes the flow):
// inline, wrapped outside the contract, outside the body, in a section of several columns, or
// anchored in a frame or by an alignment the placement does not resolve.
// A header or footer picture stands on the pages of the running section,
// when one is given.
bool TryAddNativeAnchoredImage(INativePdfFlow& flow, const word::WordImage& picture,
                               const pdf::PreparedImage& prepared, double width, double height,
                               const pdf::PdfImageStylePtr& style, WordPdfExportOptions& options,
                               const std::string& source, const word::WordSection* runningSection = nullptr);

}  // namespace marlune::convert
