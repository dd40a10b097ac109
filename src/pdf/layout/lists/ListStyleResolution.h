#pragma once

#include <memory>

#include "pdf/model/blocks/PdfListBlock.h"
#include "pdf/model/blocks/PdfListStyle.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {

// The style a list is laid out with: its own, with every unset field taken
// from the base style (the options' default list style, else the theme
// defaults' one); the base style for a list without one; null without
// either. The line spacing rule and multiple are taken as a pair, as are
// the marker family and standard face: only when the list's style has
// neither.
std::shared_ptr<const PdfListStyle> ResolveListStyle(const PdfListBlock& list,
                                                     const PdfCreateOptions& options);

// The marker face: the style's standard font, else the default font, in its
// regular face made bold and italic by the style's flags.
PdfStandardFont GetListMarkerFont(const PdfListStyle* style, PdfStandardFont defaultFont);
// The style's marker size, else the list's font size (points).
double GetListMarkerFontSize(const PdfListStyle* style, double fontSize);
// The marker column: the larger of the style's marker width and the widest
// marker, which a marker hanging on its alignment point counts fully when it
// is left-aligned, half when centred and not at all when right-aligned.
double GetListMarkerWidth(const PdfListStyle* style, double widestMarker);

}  // namespace marlune::pdf
