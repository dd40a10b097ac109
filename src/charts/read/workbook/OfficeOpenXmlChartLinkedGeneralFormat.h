#pragma once

#include <pugixml.hpp>

namespace marlune::charts::read {

// A value axis whose c:numFmt is linked to the workbook shows its numbers in
// the format of their source cells, which the chart's number caches carry.
// When the linked code is "General" and every cached format the axis shows
// is "General" (or missing), drawing with "General" is faithful. Any other
// element, code or cached format answers false.
bool IsLinkedGeneralShownAsGeneral(pugi::xml_node valueAxis);

}  // namespace marlune::charts::read
