#pragma once

#include <optional>
#include <pugixml.hpp>
#include <vector>

#include "core/office/colors/OfficeColor.h"
#include "pdf/model/blocks/PdfAlign.h"

namespace marlune::convert {

class INativePdfFlow;

// The items of a body paragraph's repeating sections, each a paragraph of
// its own below the paragraph, in the paragraph's alignment and colour;
// blank items are left out, line breaks and tabs become spaces.
void RenderNativeRepeatingSections(INativePdfFlow& flow, const std::vector<pugi::xml_node>& controls,
                                   pdf::PdfAlign alignment, const std::optional<core::OfficeColor>& color);

}  // namespace marlune::convert
