#pragma once

#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "core/CancellationToken.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/tables/PdfTableCell.h"

namespace marlune::word {
class WordImage;
}

namespace marlune::pdf {
class PdfInlineImage;
}

namespace marlune::convert {

class WordPdfExportOptions;

// Where a cell picture's warnings are recorded.
inline constexpr const char* kNativeTableCellImageSource = "table cell image";

// The picture's link: the absolute URI of its enclosing hyperlink, else the
// external target of the first a:hlinkClick of its drawing, normalised by
// the drawing link policy. Relative targets and refused schemes give none.
std::optional<std::u16string> GetNativeTableCellImageLink(const word::WordImage& picture);

// Whether the drawing is anchored and wraps text around it.
bool HasNativeImageTextWrap(pugi::xml_node drawing);

// The picture drawn in its cell's text line at its displayed size (144 pt
// for a side it does not give) with its style and link, cut at the top of
// an exact line box when clipsToExactLineHeight is set; none when it cannot
// be prepared, reported at "table cell image" when reportFailure is set and
// options are given. The options' token, when given, stands for token.
std::shared_ptr<const pdf::PdfInlineImage> TryCreateNativeCellInlineImage(
    const word::WordImage& picture, WordPdfExportOptions* options, const core::CancellationToken& token,
    bool reportFailure, bool clipsToExactLineHeight, const std::optional<std::u16string>& link);

// Appends the picture as a cell image stacked below the cell's text, at its
// displayed size, with its crop, turn, flips and alternative text as in the
// body (a crop it cannot show reported at "table cell image"), standing
// where alignment puts it across the cell (its paragraph's), with its link
// and, for a link, its alternative text as the link's contents. A picture that cannot be prepared adds
// nothing (it is reported); an anchored picture that wraps text is reported once per conversion as placed in
// the cell's flow.
void AddNativeTableCellImage(std::vector<pdf::PdfTableCellImagePtr>& images, const word::WordImage& picture,
                             WordPdfExportOptions* options, pdf::PdfAlign alignment);

}  // namespace marlune::convert
