#pragma once

#include <pugixml.hpp>

namespace marlune::core::ooxml {
class Part;
}  // namespace marlune::core::ooxml

namespace marlune::charts::read {

// Charts that plot visible cells only (c:plotVisOnly) cannot be drawn from
// their caches when a formula's range touches a hidden row or column of the
// embedded workbook: the cache would show what the chart hides.
namespace OfficeOpenXmlChartSourceVisibility {

inline constexpr int kFormulaLimit = 10'000;

// Whether the chart must be refused for that reason. Asked for every
// chart. Once the workbook is involved nothing raises: a workbook that
// cannot be selected, is too large, fails its inspection or does not open
// refuses the chart, and so do formulas that are no single range or name a
// sheet the workbook lacks.
bool HasUnsupportedBubbleSourceVisibility(core::ooxml::Part& chartPart, pugi::xml_node chart);

}  // namespace OfficeOpenXmlChartSourceVisibility
}  // namespace marlune::charts::read
